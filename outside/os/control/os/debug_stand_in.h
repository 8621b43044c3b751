#pragma once
// Test control of the debugger output: the texts written last. The module
// never includes this.
#include <string>
#include <vector>

namespace os {

// The last texts written (at most 64), oldest first.
std::vector<std::string> LastDebugOutputs();
void ClearDebugOutputs();

}  // namespace os
