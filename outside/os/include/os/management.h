#pragma once
// The machine's management service, queried as the system's management
// instrumentation was: initialise it for the calling thread, set the
// process's security, create a locator, connect it to a namespace, set the
// proxy's security, enumerate the instances of a class and read each
// object's properties by name. The one namespace is "root\cimv2" and its one
// class "Win32_VideoController", whose instances come from sysfs
// (class/drm): the description from the driver and the PCI ids, the memory
// where the driver reports it, the resolution from a connected connector's
// current mode, every other property null.
#include <cstdint>
#include <string>

namespace os {

// 0 succeeds, negative fails; an enumerator's Next may also answer
// kManagementNoMore or kManagementTimedOut.
using ManagementResult = std::int32_t;
constexpr ManagementResult kManagementOk = 0;
constexpr ManagementResult kManagementNoMore = 1;
constexpr ManagementResult kManagementTimedOut = 0x40004;
constexpr ManagementResult kManagementFailed = static_cast<ManagementResult>(0x80004005u);

// A property's value: null, an integer of one of the variant types, or text.
struct ManagementValue {
  enum class Type { kNull, kInt32, kUInt32, kInt64, kUInt64, kText };
  Type type = Type::kNull;
  std::int64_t integer = 0;  // kUInt64 keeps its bits
  std::wstring text;
};

// The variant conversions: an integer that fits, or a text that is a decimal
// that fits. False for null and for anything else.
bool ManagementValueToInt32(const ManagementValue& value, std::int32_t* out);
bool ManagementValueToUInt32(const ManagementValue& value, std::uint32_t* out);

// The objects below are released, never deleted.
class ManagementObject {
 public:
  // A property that has no value is null.
  virtual ManagementResult Get(const wchar_t* property, ManagementValue* value) = 0;
  virtual void Release() = 0;

 protected:
  ~ManagementObject() = default;
};

class ManagementEnumerator {
 public:
  // kManagementOk with the next object in *object, kManagementNoMore at the
  // end, or a failure (a time-out among them) with no object.
  virtual ManagementResult Next(std::uint32_t timeout_ms, ManagementObject** object) = 0;
  virtual void Release() = 0;

 protected:
  ~ManagementEnumerator() = default;
};

class ManagementServices {
 public:
  virtual ManagementResult SetProxySecurity(int authentication_level, int impersonation_level) = 0;
  // flags 1: the class's own instances only.
  virtual ManagementResult CreateInstanceEnum(const wchar_t* class_name, int flags,
                                              ManagementEnumerator** enumerator) = 0;
  virtual void Release() = 0;

 protected:
  ~ManagementServices() = default;
};

class ManagementLocator {
 public:
  virtual ManagementResult ConnectServer(const wchar_t* namespace_path, ManagementServices** services) = 0;
  virtual void Release() = 0;

 protected:
  ~ManagementLocator() = default;
};

// For the calling thread, until UninitializeManagement.
ManagementResult InitializeManagement();
void UninitializeManagement();
// The process's default security: authentication level 4 (packet),
// impersonation level 3 (impersonate).
ManagementResult InitializeManagementSecurity(int authentication_level, int impersonation_level);
ManagementResult CreateManagementLocator(ManagementLocator** locator);

}  // namespace os
