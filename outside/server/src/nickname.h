#pragma once
// What a login server takes as a new role's nickname.
#include <string_view>

namespace kvzk2_server {

// Why nick cannot be a role's nickname, "" when it can: empty, longer than
// the bound, a control character (a zero byte too), a blank, a full-width
// blank, or bytes that are text in neither UTF-8 nor GB18030 (a cut form,
// a byte no character starts with, a form past the last character).
// Faults that name something it holds start with "a ".
const char* NicknameFault(std::string_view nick);

// Whether bytes are well-formed UTF-8: no overlong forms, surrogates or
// characters past U+10FFFF, nothing cut.
bool IsUtf8(std::string_view bytes);
// Whether bytes are well-formed GB18030: single bytes below 0x80, two-byte
// codes, and four-byte forms of the basic plane and the supplementary
// planes, nothing cut.
bool IsGb18030(std::string_view bytes);

}  // namespace kvzk2_server
