#pragma once
#include <string>

namespace com::kov::xml::parse::dom {

// One error line (category SystemLog) in the registry's log: "[xmldom] "
// followed by text.
void LogError(const std::string& text);

}  // namespace com::kov::xml::parse::dom
