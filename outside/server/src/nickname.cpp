/*
 * Decides whether raw bytes can be a nickname, working on bytes alone and converting nothing.
 * NicknameFault makes the cheap checks of length and single bytes first, then asks the two
 * encoding checks, of which one has to pass. Its last scan steps through the bytes without bounds
 * checks and relies on IsGb18030 having accepted them.
 */
#include "nickname.h"

#include <cstdint>

#include "kvzk2_server/config.h"

namespace kvzk2_server {
namespace {

// The cast matters where char is signed: 0xE4 would otherwise become a huge unsigned number and
// miss every range.
unsigned Byte(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool Within(unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; }

// The index of a four-byte GB18030 form among all of them.
std::uint32_t FourByteIndex(unsigned b1, unsigned b2, unsigned b3, unsigned b4) {
  // A mixed-radix number whose digits have 10, 126 and 10 values after the first byte. 84 31 A4 39
  // gives ((3 * 10 + 1) * 126 + 35) * 10 + 9 = 39419.
  return (((b1 - 0x81) * 10 + (b2 - 0x30)) * 126 + (b3 - 0x81)) * 10 + (b4 - 0x30);
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned b = Byte(bytes, i);
    const std::size_t extra = b < 0x80                ? 0
                              : Within(b, 0xC2, 0xDF) ? 1
                              : Within(b, 0xE0, 0xEF) ? 2
                              : Within(b, 0xF0, 0xF4) ? 3
                                                      : 4;
    // extra == 4 marks a byte that cannot start a character. The other test finds a cut form: E2
    // needs two more bytes, and with only two left in all, 2 >= 2 refuses it.
    if (extra == 4 || extra >= bytes.size() - i) return false;
    // The mask keeps the lead byte's payload bits. For E2 82 AC it is 0x0F, so c goes from 2 to
    // 0x82 to 0x20AC.
    std::uint32_t c = extra == 0 ? b : b & (0x3Fu >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned t = Byte(bytes, i + k);
      if ((t & 0xC0) != 0x80) return false;
      c = c << 6 | (t & 0x3F);
    }
    // The lead ranges already exclude overlong two-byte forms; kLeast catches the longer ones,
    // such as E0 80 80, which decodes to 0.
    if (c < kLeast[extra] || c > 0x10FFFF || Within(c, 0xD800, 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool IsGb18030(std::string_view bytes) {
  // The four-byte forms of U+0080..U+FFFF not held by two-byte codes, and of
  // U+10000..U+10FFFF; the forms between and after name no character.
  constexpr std::uint32_t kLastBasic = 39419;                                  // 84 31 A4 39
  constexpr std::uint32_t kFirstSupplementary = 189000;                        // 90 30 81 30
  constexpr std::uint32_t kLastSupplementary = kFirstSupplementary + 0xFFFFF;  // E3 32 9A 35
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned b = Byte(bytes, i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (!Within(b, 0x81, 0xFE) || i + 1 >= bytes.size()) return false;
    const unsigned second = Byte(bytes, i + 1);
    // The second byte tells the lengths apart: 0x30 to 0x39 occurs only in four-byte forms, and
    // 0x7F and 0xFF in neither.
    if (Within(second, 0x40, 0x7E) || Within(second, 0x80, 0xFE)) {
      i += 2;
      continue;
    }
    if (!Within(second, 0x30, 0x39) || i + 3 >= bytes.size()) return false;
    const unsigned third = Byte(bytes, i + 2), fourth = Byte(bytes, i + 3);
    if (!Within(third, 0x81, 0xFE) || !Within(fourth, 0x30, 0x39)) return false;
    const std::uint32_t index = FourByteIndex(b, second, third, fourth);
    if (index > kLastBasic && !Within(index, kFirstSupplementary, kLastSupplementary)) return false;
    i += 4;
  }
  return true;
}

const char* NicknameFault(std::string_view nick) {
  if (nick.empty()) return "empty";
  if (nick.size() > bounds::kNick) return "longer than 16 bytes";
  for (const char c : nick) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return "a control character";
    if (b == ' ') return "a blank";
  }
  if (!IsUtf8(nick) && !IsGb18030(nick)) return "neither UTF-8 nor GB18030";
  // The full-width blank of the client's GB18030, read pair by pair.
  if (IsGb18030(nick)) {
    // Steps by whole characters, so B0 A1 A1 A2, two characters, does not match on its middle
    // bytes.
    for (std::size_t i = 0; i < nick.size();) {
      const auto b = static_cast<unsigned char>(nick[i]);
      if (b < 0x80) {
        ++i;
      } else if (b == 0xA1 && static_cast<unsigned char>(nick[i + 1]) == 0xA1) {
        return "a full-width blank";
      } else {
        const auto next = static_cast<unsigned char>(nick[i + 1]);
        i += next >= 0x30 && next <= 0x39 ? 4 : 2;
      }
    }
  }
  return "";
}

}  // namespace kvzk2_server
