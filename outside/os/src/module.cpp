#include "os/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "os/console.h"
#include "os/module_stand_in.h"

namespace os {
namespace {

thread_local int t_last_error = 0;
thread_local std::string t_last_error_text;

void SetError(int code, std::string text) {
  t_last_error = code;
  t_last_error_text = std::move(text);
}

// Kept until the process ends (a back thread may load late): never destroyed.
struct Failures {
  std::mutex mutex;
  std::vector<ModuleLoadFailure> list;
};
Failures& TheFailures() {
  static Failures* failures = new Failures;
  return *failures;
}

// The failed load's error, also kept and said once per module.
ModuleHandle FailLoad(const char* name, int code, std::string text) {
  {
    Failures& failures = TheFailures();
    std::lock_guard lock(failures.mutex);
    bool known = false;
    for (const ModuleLoadFailure& failure : failures.list) known = known || failure.name == name;
    if (!known) {
      failures.list.push_back({name, text});
      PrintConsoleLine(("os: cannot load " + std::string(name) + ": " + text).c_str());
    }
  }
  SetError(code, std::move(text));
  return nullptr;
}

bool EndsWithDll(const std::string& s) {
  if (s.size() < 4) return false;
  const char* tail = s.c_str() + s.size() - 4;
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'd' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 'l' &&
         std::tolower(static_cast<unsigned char>(tail[3])) == 'l';
}

std::mutex g_missing_mutex;
std::vector<std::string> g_missing;

bool IsMissing(const std::string& file) {
  std::lock_guard lock(g_missing_mutex);
  for (const std::string& name : g_missing)
    if (ModuleFileName(name.c_str()) == file) return true;
  return false;
}

std::vector<ModuleExport> g_missing_exports;

// Whether symbol of the loaded module is one of the missing exports.
bool IsMissingExport(ModuleHandle module, const char* symbol) {
  std::lock_guard lock(g_missing_mutex);
  if (g_missing_exports.empty()) return false;
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) return false;
  const std::string path = map->l_name;
  const std::string file = path.substr(path.rfind('/') + 1);
  for (const ModuleExport& missing : g_missing_exports)
    if (missing.symbol == symbol && ModuleFileName(missing.module.c_str()) == file) return true;
  return false;
}

std::string DirName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string ModuleFileName(const char* name) {
  if (name == nullptr || *name == '\0') return {};
  std::string base(name);
  if (base.find_first_of("/\\:") != std::string::npos || base.find("..") != std::string::npos) return {};
  if (EndsWithDll(base)) base.resize(base.size() - 4);
  if (base.empty()) return {};
  return "lib" + base + ".so";
}

std::string ModuleDirectoryOf(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 && map != nullptr &&
      map->l_name != nullptr && map->l_name[0] != '\0') {
    char resolved[PATH_MAX];
    if (realpath(map->l_name, resolved) != nullptr) return DirName(resolved);
    return DirName(map->l_name);
  }
  // The main program has an empty name in the link map.
  char exe[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return ".";
  exe[n] = '\0';
  return DirName(exe);
}

__attribute__((noinline)) ModuleHandle LoadLibrary(const char* name) {
  const std::string file = ModuleFileName(name);
  if (file.empty())
    return FailLoad(name != nullptr ? name : "", kErrorInvalidName,
                    "refused module name (only a bare name is loaded, from the folder of the module that asks)");
  const std::string path = ModuleDirectoryOf(__builtin_return_address(0)) + "/" + file;
  if (IsMissing(file))
    return FailLoad(name, kErrorModuleNotFound, path + ": cannot open shared object file: No such file or directory");
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    return FailLoad(name, kErrorModuleNotFound, why != nullptr ? why : path);
  }
  return handle;
}

void* GetProcAddress(ModuleHandle module, const char* symbol) {
  if (module == nullptr || symbol == nullptr) {
    SetError(kErrorInvalidName, "no module or symbol");
    return nullptr;
  }
  if (IsMissingExport(module, symbol)) {
    SetError(kErrorProcNotFound, std::string("undefined symbol: ") + symbol);
    return nullptr;
  }
  dlerror();
  void* proc = dlsym(module, symbol);
  if (proc == nullptr) {
    const char* why = dlerror();
    SetError(kErrorProcNotFound, why != nullptr ? why : symbol);
  }
  return proc;
}

void FreeLibrary(ModuleHandle module) {
  if (module != nullptr) dlclose(module);
}

void SetMissingModules(std::vector<std::string> names) {
  std::lock_guard lock(g_missing_mutex);
  g_missing = std::move(names);
}

void SetMissingExports(std::vector<ModuleExport> exports) {
  std::lock_guard lock(g_missing_mutex);
  g_missing_exports = std::move(exports);
}

std::vector<ModuleLoadFailure> FailedModuleLoads() {
  Failures& failures = TheFailures();
  std::lock_guard lock(failures.mutex);
  return failures.list;
}

int GetLastError() { return t_last_error; }

const std::string& GetLastErrorText() { return t_last_error_text; }

}  // namespace os
