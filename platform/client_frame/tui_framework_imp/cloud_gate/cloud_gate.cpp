/*
 * Resolves exports of an outside module by name and calls them, with no state beyond the handle
 * and the tried flag. The free functions all go through the one bridge of g_CloudGate, whose Call,
 * CallWithData and SendData each end in Export; a null address from there becomes
 * kCloudGateFailure.
 */
#include "platform/client_frame/tui_framework_imp/cloud_gate/cloud_gate.h"

#include <cstring>

#include "os/debug.h"

namespace KOV_CLIENT {

void* CloudGateBridge::Export(const char* export_name) {
  if (!m_tried) {
    // lib<name>.so beside this module only: a bridge planted on a search
    // path or in the working directory is never picked up.
    m_module = os::LoadLibrary(m_moduleName);
    // Set even when the load failed, so a missing module costs one attempt and not one for each
    // call.
    m_tried = true;
  }
  if (m_module == nullptr) return nullptr;
  void* proc = os::GetProcAddress(m_module, export_name);
  if (proc == nullptr) os::OutputDebugString(export_name);
  return proc;
}

std::int32_t CloudGateBridge::Call(const char* export_name) {
  void* proc = Export(export_name);
  if (proc == nullptr) return kCloudGateFailure;
  // The cast is unchecked: parameters, result and calling convention must be those the export was
  // built with.
  return reinterpret_cast<std::int32_t (*)()>(proc)();
}

std::int32_t CloudGateBridge::CallWithData(const char* export_name, const char* data, std::uint32_t length) {
  void* proc = Export(export_name);
  if (proc == nullptr) return kCloudGateFailure;
  return reinterpret_cast<std::int32_t (*)(const char*, std::uint32_t)>(proc)(data, length);
}

std::int32_t CloudGateBridge::SendData(const char* text) {
  if (text == nullptr || *text == 0) return kCloudGateInvalidArgument;
  return CallWithData("SendData", text, static_cast<std::uint32_t>(std::strlen(text)));
}

CloudGateBridge& g_CloudGate() {
  // Built on the first call; the bridge keeps only the pointer, which a literal satisfies.
  static CloudGateBridge bridge("cloudgate.dll");
  return bridge;
}

std::int32_t g_CloudGateCall(const char* export_name) { return g_CloudGate().Call(export_name); }

std::int32_t g_CloudGateCallWithData(const char* export_name, const char* data, std::uint32_t length) {
  return g_CloudGate().CallWithData(export_name, data, length);
}

std::int32_t g_CloudGateSendData(const char* text) { return g_CloudGate().SendData(text); }

}  // namespace KOV_CLIENT
