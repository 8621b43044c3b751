#include "core/variant/variant_getters.h"

#include <cctype>
#include <cstring>

#include "core/text/str_to_number.h"

namespace {

// The extraction stores straight into out, also when the text then proves
// not to be one number alone (42abc stores 42).
template <class T>
int ParseNumber(const variant* v, T* out) {
  if (v == nullptr || v->Kind() != VariantKind::Text || v->ValuePtr() == nullptr) return -1;
  return ParseText(*static_cast<const std::string*>(v->ValuePtr()), out) ? 0 : -1;
}

}  // namespace

int converter_detail::CopyScalar(const variant* v, int kind, void* out, std::size_t size) {
  if (v == nullptr) return -1;
  if (v->Kind() != kind) return 2;
  const void* value = v->ValuePtr();
  if (value == nullptr) return 4;
  std::memcpy(out, value, size);
  return 0;
}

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

template <>
int ParseVariantText<bool>(const variant* v, bool* out) {
  std::string text;
  if (converter_helper<std::string>::FromVariant(v, &text) != 0) return -1;
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "true") {
    *out = true;
  } else if (text == "false") {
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
