/*
 * Rejects a nickname by its byte length first and then walks it one GB18030 character at a time,
 * so a space is matched at a character boundary and not inside another character.
 */
#include "client_flow/create_newrole/nickname_rules.h"

#include <algorithm>

namespace KOV_CLIENT {
namespace {

constexpr std::size_t kMaxNickBytes = 16;

}  // namespace

std::size_t Gb18030CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x81 || lead == 0xFF || text.size() < 2) return 1;
  const auto second = static_cast<unsigned char>(text[1]);
  // A second byte from 0x30 to 0x39 marks a four-byte character; a text cut after three of its
  // bytes gives 3.
  const std::size_t length = second >= 0x30 && second <= 0x39 ? 4 : 2;
  return std::min(length, text.size());
}

const char* NicknameRuleTip(std::string_view nick) {
  if (nick.empty()) return "不填昵称可不行哦";
  if (nick.size() > kMaxNickBytes) return "该昵称过长了，请重新输入";
  for (std::size_t i = 0; i < nick.size();) {
    const std::size_t length = Gb18030CharLength(nick.substr(i));
    const std::string_view c = nick.substr(i, length);
    if (c == " " || c == "\xA1\xA1") return "该昵称包含空格，请重新输入";
    i += length;
  }
  return nullptr;
}

}  // namespace KOV_CLIENT
