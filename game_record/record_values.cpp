/*
 * Converts single values of the tree into numbers, bools, strings and bytes. Numbers and bools go
 * through ParseVariantText; strings, names and blobs first take their text from TextOf, which
 * turns away null and non-text values. Each function reports success, so callers can drop the
 * result or try another type.
 */
#include "game_record/record_values.h"

#include "core/variant/variant_getters.h"
#include "name_codec/name_data_buf.h"
#include "xml/config/utf8_gb18030_converter.h"

namespace KOV_CLIENT::round_record {
namespace {

// The parse writes its target also when it fails (what a text stream's
// extraction leaves); the target sees only a whole number.
template <class T>
bool ConvertNumber(const variant* value, T& out) {
  T parsed = out;
  // ParseVariantText returns 0 on success.
  if (ParseVariantText<T>(value, &parsed) != 0) return false;
  out = parsed;
  return true;
}

// The text of a text value, or null.
const std::string* TextOf(const variant* value) {
  // The kind is checked first because the cast below is valid only for a value that holds a
  // std::string.
  if (value == nullptr || value->Kind() != VariantKind::Text) return nullptr;
  return static_cast<const std::string*>(value->ValuePtr());
}

}  // namespace

bool Convert(const variant* value, std::int32_t& out) { return ConvertNumber(value, out); }
bool Convert(const variant* value, long long& out) { return ConvertNumber(value, out); }
bool Convert(const variant* value, std::uint32_t& out) { return ConvertNumber(value, out); }
bool Convert(const variant* value, float& out) { return ConvertNumber(value, out); }
bool Convert(const variant* value, bool& out) { return ParseVariantText<bool>(value, &out) == 0; }

bool Convert(const variant* value, std::string& out) {
  const std::string* text = TextOf(value);
  if (text == nullptr) return false;
  out = *text;
  return true;
}

bool ConvertUtf8(const variant* value, std::string& out) {
  const std::string* text = TextOf(value);
  if (text == nullptr) return false;
  const Utf8Gb18030Converter converted(text->c_str(), true);
  // Copied into out while the converter is still alive.
  out = converted.gb18030();
  return true;
}

bool ConvertHexName(const variant* value, std::string& out) {
  const std::string* text = TextOf(value);
  if (text == nullptr) return false;
  out = NameDataBuf(text->c_str(), true).m_name;
  return true;
}

bool DecodeHexBlob(const variant* value, CDynamicStreamBuf& out) {
  const std::string* text = TextOf(value);
  // Keeps count within the stack buffer: 4096 digits give 2048 bytes and fill it exactly. It
  // stands before Clear, so a refused blob leaves out's content in place. An empty text passes
  // with count 0 and empties out.
  if (text == nullptr || text->size() % 2 != 0 || text->size() > 2 * kMaxBlobBytes) return false;
  std::uint8_t bytes[kMaxBlobBytes];
  const std::size_t count = text->size() / 2;
  g_HexPairsToBytes(text->data(), count, bytes);
  out.Clear();
  out.Write(bytes, 0, static_cast<std::uint32_t>(count));
  return true;
}

}  // namespace KOV_CLIENT::round_record
