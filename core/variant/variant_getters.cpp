/*
 * Reads typed values out of variants in two ways: the FromVariant getters copy a value whose kind
 * matches exactly, and the ParseVariantText functions turn a text into a bool or a number.
 * ValuePtr gives an untyped pointer, so the kind test before it is what makes the cast or memcpy
 * that follows valid. The getters tell their failures apart by code, while the parsers fold them
 * into -1.
 */
#include "core/variant/variant_getters.h"

#include <cstring>
#include <string_view>

#include "core/text/str_to_number.h"

namespace {

// The extraction stores straight into out, also when the text then proves
// not to be one number alone (42abc stores 42).
template <class T>
int ParseNumber(const variant* v, T* out) {
  if (v == nullptr || v->Kind() != VariantKind::Text) return -1;
  const auto* text = static_cast<const std::string*>(v->ValuePtr());
  return text != nullptr && ParseText(*text, out) ? 0 : -1;
}

// Whether text is word (in lower case) in any letter case, compared in
// place: the words are ASCII letters, which no other byte lowers to.
bool IsInAnyCase(const std::string& text, std::string_view word) {
  // Equal lengths keep text[i] in range below, and rule out a word with blanks around it.
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Only A to Z are shifted, by 32: 'T' (84) becomes 't' (116).
    if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != static_cast<unsigned char>(word[i])) return false;
  }
  return true;
}

}  // namespace

// Copies raw bytes, so it suits only trivially copyable types, and size must be the width of the
// type that kind stands for.
int converter_detail::CopyScalar(const variant* v, int kind, void* out, std::size_t size) {
  if (v == nullptr) return -1;
  if (v->Kind() != kind) return 2;
  const void* value = v->ValuePtr();
  if (value == nullptr) return 4;
  std::memcpy(out, value, size);
  return 0;
}

// Assigns the string as an object; a bytewise copy would leave two strings owning the same
// storage.
int converter_helper<std::string>::FromVariant(const variant* v, std::string* out) {
  if (v == nullptr) return -1;
  if (v->Kind() != VariantKind::Text) return 2;
  const void* value = v->ValuePtr();
  if (value == nullptr) return 4;
  *out = *static_cast<const std::string*>(value);
  return 0;
}

int converter_helper<int>::FromVariant(const variant* v, int* out) {
  if (v == nullptr) return -1;
  if (v->Kind() != VariantKind::Int) return 2;
  return CopyOut(v, out);
}

// Tests neither v for null nor its kind, which FromVariant does first; a direct caller must pass a
// variant whose value spans at least 4 bytes.
int converter_helper<int>::CopyOut(const variant* v, void* out) {
  const void* value = v->ValuePtr();
  if (value == nullptr) return 4;
  std::memcpy(out, value, 4);
  return 0;
}

int converter_helper<long long>::FromVariant(const variant* v, long long* out) {
  return converter_detail::CopyScalar(v, VariantKind::LongLong, out, sizeof *out);
}

int converter_helper<CDynamicStreamBuf>::FromVariant(const variant* v, CDynamicStreamBuf* out) {
  if (v == nullptr) return -1;
  if (v->Kind() != VariantKind::Bytes) return 2;
  const void* value = v->ValuePtr();
  if (value == nullptr) return 4;
  *out = *static_cast<const CDynamicStreamBuf*>(value);
  return 0;
}

int converter_helper<bool>::FromVariant(const variant* v, bool* out) {
  return converter_detail::CopyScalar(v, VariantKind::Bool, out, sizeof *out);
}

int converter_helper<float>::FromVariant(const variant* v, float* out) {
  return converter_detail::CopyScalar(v, VariantKind::Float, out, sizeof *out);
}

// Nothing is trimmed and digits do not count: "TRUE" gives true, while "1" gives -1 and leaves out
// as it was.
template <>
int ParseVariantText<bool>(const variant* v, bool* out) {
  if (v == nullptr || v->Kind() != VariantKind::Text) return -1;
  const auto* text = static_cast<const std::string*>(v->ValuePtr());
  if (text == nullptr) return -1;
  if (IsInAnyCase(*text, "true")) {
    *out = true;
  } else if (IsInAnyCase(*text, "false")) {
    *out = false;
  } else {
    return -1;
  }
  return 0;
}

template <>
int ParseVariantText<int>(const variant* v, int* out) {
  return ParseNumber(v, out);
}

// Repeats the tests of ParseNumber before storing 0, so that out stays untouched when there is no
// text to parse.
template <>
int ParseVariantText<unsigned int>(const variant* v, unsigned int* out) {
  // A text that gives no number leaves 0, a blank one included.
  if (v != nullptr && v->Kind() == VariantKind::Text && v->ValuePtr() != nullptr) *out = 0;
  return ParseNumber(v, out);
}

template <>
int ParseVariantText<long long>(const variant* v, long long* out) {
  return ParseNumber(v, out);
}

template <>
int ParseVariantText<float>(const variant* v, float* out) {
  return ParseNumber(v, out);
}
