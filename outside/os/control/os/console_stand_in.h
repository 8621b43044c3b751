#pragma once
// Test control of the console output: the lines written last. The module
// never includes this.
#include <string>
#include <utility>
#include <vector>

namespace os {

// The texts of the last console lines (at most 64, oldest first), as
// PrintConsoleLine was given them, whether the console output was on or not.
std::vector<std::string> LastConsoleLines();
void ClearConsoleLines();

// The console lines body writes, each with its line break: the console's
// text without the time stamps.
template <class Body>
std::string ConsoleTextOf(Body&& body) {
  ClearConsoleLines();
  std::forward<Body>(body)();
  std::string text;
  for (const std::string& line : LastConsoleLines()) text += line + "\n";
  return text;
}

}  // namespace os
