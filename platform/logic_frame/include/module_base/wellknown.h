#pragma once
// The root interface of the framework's objects.
#include <cstdint>

// The standard unspecified-failure code.
constexpr std::int32_t kWellknownFail = static_cast<std::int32_t>(0x80004005u);

class IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 1;

  // Stores the object's face of interface_id in *out and returns 0; any
  // other code when the object has no such face (out then untouched).
  virtual std::int32_t QueryInterface(std::uint32_t interface_id, void** out) = 0;
  // Objects that live inside their owner answer 1 and 0; only events count
  // their references for real.
  virtual std::int32_t AddRef() = 0;
  virtual std::int32_t Release() = 0;

 protected:
  ~IWellknown() = default;
};
