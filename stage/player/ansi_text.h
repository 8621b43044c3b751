#pragma once
// The stage files are UTF-8; the player keeps names in the system's ANSI
// code page (GB18030). A null text gives "".
#include <string>

namespace KOV_CLIENT {

// A u8 literal as the bytes of the files it is compared with: the
// program's plain literals are in the system's code page.
inline const char* Utf8Text(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string AnsiToUtf8(const char* text);
std::string Utf8ToAnsi(const char* text);

}  // namespace KOV_CLIENT
