#pragma once
// The module's multibyte text from UTF-8 text, for log lines and file names
// built from texts that other services give in UTF-8.
#include <string>

// A copy of text converted from UTF-8 to GB18030 (code page 54936); an
// empty text stays empty. The text ends at its first 0 byte.
std::string ConvertTextEncoding(const std::string& text);
