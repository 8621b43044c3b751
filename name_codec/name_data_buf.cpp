/*
 * Converts names to hex digits and back. Decoding runs from the constructor through g_HexToStream,
 * which checks the length, to g_HexPairsToBytes and the digit table; encoding runs through
 * g_BytesToHex and g_ByteToHexPair. A bad digit raises no error but gives a zero byte.
 */
#include "name_codec/name_data_buf.h"

#include <cstring>

#include "core/stream/stream_buf.h"

namespace KOV_CLIENT {
namespace {

// Each byte's digit value, or -1 for any other character (bytes of 128
// and up included).
constexpr struct DigitTable {
  signed char value[256];
  constexpr DigitTable() : value() {
    // The fill comes first, since the three loops after it overwrite only the 22 digit characters.
    for (int c = 0; c < 256; ++c) value[c] = -1;
    for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) value[c] = static_cast<signed char>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c) value[c] = static_cast<signed char>(c - 'a' + 10);
  }
} kDigits;

// Plain char may be signed, so without the cast a byte such as 0xB0 would index at -80.
int DigitValue(char c) { return kDigits.value[static_cast<unsigned char>(c)]; }

std::uint8_t PairValue(char high, char low) {
  const int h = DigitValue(high), l = DigitValue(low);
  // "4A" gives 4 * 16 + 10 = 74, while "4G" gives 0, not 64: one bad digit voids the pair.
  return h < 0 || l < 0 ? 0 : static_cast<std::uint8_t>(h * 16 + l);
}

}  // namespace

NameDataBuf::NameDataBuf(const char* text, bool from_hex) : m_from_hex(from_hex) {
  if (text == nullptr) return;
  if (!from_hex) {
    m_name = text;
    g_BytesToHex(m_name.data(), m_hex, m_name.size());
    return;
  }
  m_hex = text;
  if (m_hex.size() % 2 != 0) return;
  CDynamicStreamBuf bytes(128);
  g_HexToStream(m_hex.c_str(), bytes, 0);
  // At most 256 bytes count, and the name ends at the first zero byte.
  const std::size_t n = bytes.Size() < 256 ? bytes.Size() : 256;
  const auto* data = reinterpret_cast<const char*>(bytes.Data());
  // The decoded bytes need not hold a zero, hence the bounded search: "41G242" decodes to 41 00 42
  // and gives "A".
  m_name.assign(data, ::strnlen(data, n));
}

bool g_ByteToHexPair(std::uint8_t byte, char* out) {
  if (out == nullptr) return false;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out[0] = kDigits[byte >> 4];
  out[1] = kDigits[byte & 0x0F];
  out[2] = '\0';
  return true;
}

std::uint8_t g_HexPairToByte(const char* pair) {
  // The first character is tested before the second, so an empty string is not read past its
  // terminator.
  if (pair == nullptr || pair[0] == '\0' || pair[1] == '\0') return 0;
  return PairValue(pair[0], pair[1]);
}

void g_HexPairsToBytes(const char* hex, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = PairValue(hex[2 * i], hex[2 * i + 1]);
}

void g_BytesToHex(const void* bytes, std::string& out, std::size_t count) {
  // Cleared before bytes is read, so bytes must not point into out.
  out.clear();
  if (bytes == nullptr) return;
  out.reserve(count * 2);
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  char pair[3];
  for (std::size_t i = 0; i < count; ++i) {
    g_ByteToHexPair(p[i], pair);
    out.append(pair, 2);
  }
}

void g_HexToStream(const char* hex, CDynamicStreamBuf& buffer, std::uint32_t offset) {
  if (hex == nullptr) return;
  const std::size_t length = std::strlen(hex);
  if (length > kMaxNameHexLength) return;
  // The longest text, 256 digits, fills 128 bytes; 255 digits give 127 and the added zero.
  std::uint8_t bytes[kMaxNameHexLength / 2 + 1];
  g_HexPairsToBytes(hex, length / 2, bytes);
  auto n = static_cast<std::uint32_t>(length / 2);
  if (length % 2 != 0) bytes[n++] = 0;  // the odd digit pairs with the terminator
  buffer.Write(bytes, offset, n);
}

}  // namespace KOV_CLIENT
