#pragma once
// Text replacement shared by the stage and its clips.
#include <string>

namespace KOV_CLIENT {

// Replaces every occurrence of from in text by to, left to right, going on
// after each inserted to (so a to that holds from is not replaced again).
// An empty from replaces nothing.
void replace_all(std::string& text, const std::string& from, const std::string& to);

}  // namespace KOV_CLIENT
