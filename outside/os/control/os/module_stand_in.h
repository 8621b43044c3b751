#pragma once
// Test control of module loading: a module can be made missing, so that what
// a caller does without it can be seen. The module never includes this.
#include <string>
#include <vector>

namespace os {

// From now on LoadLibrary fails for these names (as LoadLibrary spells them,
// ".dll" dropped) with kErrorModuleNotFound, as for a file that is not there.
// An empty list makes every module available again.
void SetMissingModules(std::vector<std::string> names);

// One export of one module (as SetMissingModules names it).
struct ModuleExport {
  std::string module;
  std::string symbol;
};

// From now on GetProcAddress finds none of these exports (kErrorProcNotFound);
// the modules' other exports stay. An empty list restores every export.
void SetMissingExports(std::vector<ModuleExport> exports);

// A LoadLibrary that failed: the name as the caller gave it, and why (for a
// file that would not load, the loader's text, with the file's full path).
struct ModuleLoadFailure {
  std::string name;
  std::string reason;
};

// Every failed LoadLibrary of the process so far, in order, each module once.
// Each also printed a console line "os: cannot load <name>: <reason>".
std::vector<ModuleLoadFailure> FailedModuleLoads();

}  // namespace os
