#pragma once
// The module's record of the calls it received (roundplay_stand_in.h).
#include <cstdint>
#include <string>

namespace roundplay {

void Record(const std::string& line);
const std::string& Journal();
void Forget();
// "null", or "0x" and the value's hexadecimal digits, every bit of it.
std::string PointerText(const void* pointer);
std::string ValueText(std::intptr_t value);

}  // namespace roundplay
