#pragma once
// Process-wide named settings: signed 64-bit numbers and texts by name.
#include <cstdint>

class ISettings {
 public:
  virtual void SetNamedInt64(const char* name, std::int64_t value) = 0;
  // 0 for a name that holds no number.
  virtual std::int64_t GetNamedInt64(const char* name) = 0;
  // Null for a name that holds no text. The text stays valid until the same
  // name is set again.
  virtual const char* GetNamedString(const char* name) = 0;
  virtual void SetNamedString(const char* name, const char* value) = 0;

 protected:
  ~ISettings() = default;
};
