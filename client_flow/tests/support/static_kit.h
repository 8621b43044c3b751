#pragma once
// The UI-main module's stand-in links the window kit of libkov_client.so. A
// test binary that links the kit itself must never load it: the process
// would hold two kits. Including this makes the module missing for the
// whole binary; its tests name further missing modules through
// static_kit::SetMissingModules, which keeps it missing.
#include <string>
#include <utility>
#include <vector>

#include "os/module_stand_in.h"

namespace static_kit {

inline void SetMissingModules(std::vector<std::string> names) {
  names.push_back("uimain");
  os::SetMissingModules(std::move(names));
}

inline const bool kWithoutUIMainModule = [] {
  SetMissingModules({});
  return true;
}();

}  // namespace static_kit
