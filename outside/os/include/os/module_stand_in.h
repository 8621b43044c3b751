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

}  // namespace os
