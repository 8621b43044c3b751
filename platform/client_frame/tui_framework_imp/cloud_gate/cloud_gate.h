#pragma once
// The cloud bridge: the outside module "cloudgate.dll", told when an input
// field gains or loses the focus and when prioritised pop-up windows open
// and close. It is loaded on first use, once: a module that is missing then
// stays missing, and a loaded one is never freed. Calls answer the export's
// result, or a failure code when the module or the export is not there;
// callers ignore the answer. Frame thread only.
#include <cstdint>

#include "os/module.h"

namespace KOV_CLIENT {

constexpr std::int32_t kCloudGateFailure = static_cast<std::int32_t>(0x80004005);
constexpr std::int32_t kCloudGateInvalidArgument = static_cast<std::int32_t>(0x80070057);

// The command texts, byte for byte.
inline constexpr const char* kCloudCmdInputFocused = "{\"cmd_id\":\"2\", \"cmd_param\":\"0\"}";
inline constexpr const char* kCloudCmdInputUnfocused = "{\"cmd_id\":\"2\", \"cmd_param\":\"1\"}";
inline constexpr const char* kCloudCmdPriorityPopup = "{\"cmd_id\":\"1\", \"cmd_param\":\"5\"}";

// One bridge module and its load-once state.
class CloudGateBridge {
 public:
  // module_name as os::LoadLibrary takes it ("cloudgate.dll"); kept, not copied.
  explicit CloudGateBridge(const char* module_name) : m_moduleName(module_name) {}
  CloudGateBridge(const CloudGateBridge&) = delete;
  CloudGateBridge& operator=(const CloudGateBridge&) = delete;

  // The export called without arguments. A missing export is named in the
  // debugger output.
  std::int32_t Call(const char* export_name);
  // The export called with (data, length).
  std::int32_t CallWithData(const char* export_name, const char* data, std::uint32_t length);
  // "SendData" with the text's bytes (no terminator); an empty or null text
  // is refused with kCloudGateInvalidArgument and loads nothing.
  std::int32_t SendData(const char* text);

 private:
  // The export, or null after writing its name to the debugger output.
  void* Export(const char* export_name);

  const char* m_moduleName;
  bool m_tried = false;
  os::ModuleHandle m_module = nullptr;
};

// The process's bridge over "cloudgate.dll".
CloudGateBridge& g_CloudGate();

std::int32_t g_CloudGateCall(const char* export_name);
std::int32_t g_CloudGateCallWithData(const char* export_name, const char* data, std::uint32_t length);
std::int32_t g_CloudGateSendData(const char* text);

}  // namespace KOV_CLIENT
