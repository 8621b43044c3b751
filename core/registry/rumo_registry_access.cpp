/*
 * Finds the process's service registry in a dynamically loaded module and answers small queries
 * through it. The first successful lookup is cached, so later calls skip the loader. The setting
 * reader turns a missing registry into 0, while the user id reader needs both a registry and an
 * active application.
 */
#include "core/registry/rumo_registry_access.h"

#include <atomic>
#include <cstring>
#include <string>

#include "core/registry/application.h"
#include "core/text/text_utils.h"
#include "os/console.h"
#include "os/module.h"

void* g_LoadLibraryProc(void** out_proc, const char* module_name, const char* export_name) {
  char file[1024];
  g_SafeStrCopy(file, sizeof file - 4, module_name, sizeof file);
  std::strcat(file, ".dll");
  os::ModuleHandle module = os::LoadLibrary(file);
  if (module == nullptr) {
    os::PrintConsoleLine(
        ("Cannot Load Library " + std::string(file) + ", error code=" + std::to_string(os::GetLastError())).c_str());
    return nullptr;
  }
  void* proc = os::GetProcAddress(module, export_name);
  // A missing export stores null here; a failed load has returned earlier and leaves *out_proc
  // untouched.
  if (out_proc != nullptr) *out_proc = proc;
  return proc;
}

IRumoRegistry* g_GetRumoRegistry() {
  static std::atomic<IRumoRegistry*> cached{nullptr};
  IRumoRegistry* registry = cached.load(std::memory_order_acquire);
  if (registry != nullptr) return registry;
  void* proc = nullptr;
  if (g_LoadLibraryProc(&proc, "corekit", "_GetRumoRegistry") != nullptr)
    registry = reinterpret_cast<GetRumoRegistryProc>(proc)();
  if (registry == nullptr) {
    os::PrintConsoleLine("GetRumoRegistry() error");
    return nullptr;
  }
  // Pairs with the acquire load above, so a thread that sees the pointer also sees what was
  // written before this store.
  cached.store(registry, std::memory_order_release);
  return registry;
}

std::int64_t g_GetSharedIntSetting(const char* name) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  return registry != nullptr ? registry->GetSettings()->GetNamedInt64(name) : 0;
}

const ComponentUserID& g_GetSelfUserID() { return g_GetRumoRegistry()->GetAppIdentity()->GetUserID(); }
