#pragma once
// A name in its two travelling forms: the plain text, and the upper-case
// hexadecimal form of its bytes, two digits per byte, high nibble first.
// Readers of the round records and of the watcher command's named form build
// it from the hex form and take the name; writers build it from the name and
// take the hex form.
#include <cstddef>
#include <cstdint>
#include <string>

class CDynamicStreamBuf;

namespace KOV_CLIENT {

// The longest hex text that decodes (a name of 128 bytes). A longer one
// decodes to nothing, never to a shortened name.
constexpr std::size_t kMaxNameHexLength = 256;

struct NameDataBuf {
  NameDataBuf() = default;
  // from_hex clear: text is the name; the hex form is made from it (no
  // limit). from_hex set: text is the hex form; the name is the bytes it
  // spells up to the first zero byte (a pair that is no hex digit pair spells
  // 0), or empty when the text has an odd length or more than 256
  // characters. A null text leaves both forms empty.
  NameDataBuf(const char* text, bool from_hex);

  bool m_from_hex = false;
  std::string m_name;
  std::string m_hex;
};

// The byte's two upper-case digits and a terminating 0 into out, which holds
// three characters; false only when out is null.
bool g_ByteToHexPair(std::uint8_t byte, char* out);
// The byte that the two digits at pair spell ('0'-'9', 'A'-'F', 'a'-'f'); 0
// when pair is null or either character is 0 or no digit.
std::uint8_t g_HexPairToByte(const char* pair);
// The count bytes that the 2 * count characters at hex spell, pair by pair
// as g_HexPairToByte reads them, into out.
void g_HexPairsToBytes(const char* hex, std::size_t count, std::uint8_t* out);
// Empties out, then appends two digits for each of the count bytes (none for
// null bytes).
void g_BytesToHex(const void* bytes, std::string& out, std::size_t count);
// Writes the bytes that hex spells, one per pair of characters, into buffer
// from offset on; an odd last digit pairs with the terminator and gives 0.
// Writes nothing when hex is null or longer than 256 characters.
void g_HexToStream(const char* hex, CDynamicStreamBuf& buffer, std::uint32_t offset);

}  // namespace KOV_CLIENT
