#pragma once
// Reading values out of variants. Results: 0 done, -1 no variant, 2 another
// kind, 4 no value (ValuePtr is null); the output is written only on 0.
// No kind is converted into another.
#include <string>

#include "core/variant/variant.h"

// The typed layer under the codec of T; here its variant getters.
template <class T>
struct converter_helper;

template <>
struct converter_helper<std::string> {
  // Kind 11.
  static int FromVariant(const variant* v, std::string* out);
};

template <>
struct converter_helper<int> {
  // Kind 5.
  static int FromVariant(const variant* v, int* out);
  // The 4 bytes at ValuePtr, whatever the kind; 4 when there is no value.
  static int CopyOut(const variant* v, void* out);
};

template <>
struct converter_helper<long long> {
  // Kind 7; also the getter of every TGenericID<long long,N> (its value).
  static int FromVariant(const variant* v, long long* out);
};

template <>
struct converter_helper<bool> {
  // Kind 0.
  static int FromVariant(const variant* v, bool* out);
};

// variant_cast<std::string> is converter_helper<std::string>::FromVariant.
template <class T>
int variant_cast(const variant* v, T* out);
template <>
inline int variant_cast<std::string>(const variant* v, std::string* out) {
  return converter_helper<std::string>::FromVariant(v, out);
}

// A value parsed from a text variant (kind 11); -1 on any failure. bool: the
// whole text, lower-cased, is "true" or "false". int, long long, float: the
// number with blanks around it and nothing else, as a text stream reads it.
template <class T>
int ParseVariantText(const variant* v, T* out);
template <>
int ParseVariantText<bool>(const variant* v, bool* out);
template <>
int ParseVariantText<int>(const variant* v, int* out);
template <>
int ParseVariantText<long long>(const variant* v, long long* out);
template <>
int ParseVariantText<float>(const variant* v, float* out);
