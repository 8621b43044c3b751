#pragma once
// Test control of the message boxes: the texts shown last. The module never
// includes this.
#include <string>
#include <vector>

namespace os {

// The texts of the last message boxes (at most 64), oldest first.
std::vector<std::string> ShownMessageBoxes();
void ClearMessageBoxes();

}  // namespace os
