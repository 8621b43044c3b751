#pragma once
// The nickname rules the role-creation page checks before it asks the
// server: the text is GB18030 as the nickname field gives it.
#include <cstddef>
#include <string_view>

namespace KOV_CLIENT {

// The tip of the first rule the nickname breaks, null when it keeps them
// all: empty, longer than 16 bytes, or holding a blank or a full-width space
// (the character A1 A1; the two bytes inside or across other characters do
// not count).
const char* NicknameRuleTip(std::string_view nick);

// The byte length of the GB18030 character that starts text (1, 2 or 4),
// never past its end.
std::size_t Gb18030CharLength(std::string_view text);

}  // namespace KOV_CLIENT
