#pragma once
// The host's action tables: for an actor type and a sub type, entries of an
// id and an action file name, read one by one. The host root answers the
// provider under IActionTableProvider::kInterfaceId (a reference the caller
// gives back with Release).
#include <cstdint>

namespace KOV_CLIENT {

class IActionTableReader {
 public:
  // The next entry into *id and *file_name (valid until the next call;
  // null when the entry has none); false once there is no more.
  virtual bool Next(std::int32_t* id, const char** file_name) = 0;
  virtual void Release() = 0;

 protected:
  ~IActionTableReader() = default;
};

class IActionTableProvider {
 public:
  static constexpr int kInterfaceId = 30978;
  // Null when the host has no table of that type; the caller releases it.
  virtual IActionTableReader* OpenActionTable(int actor_type, int sub_type) = 0;
  virtual void Release() = 0;

 protected:
  ~IActionTableProvider() = default;
};

}  // namespace KOV_CLIENT
