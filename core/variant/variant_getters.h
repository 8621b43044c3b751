#pragma once
// The typed layer of the scalar codecs: each scalar type's stream form, its
// variants and the getter that reads a value out of a variant.
//
// Getter results: 0 done, -1 no variant, 2 another kind, 4 no value
// (ValuePtr is null); the output is written only on 0. No kind is converted
// into another.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/stream/stream.h"
#include "core/variant/variant.h"

// The typed layer under the codec of T. Every codec type provides:
//   kFundamental  what converter<T>::IsFundamental answers;
//   kMinSize      the fewest bytes its stream form takes (0: possibly none);
//   Write (COStream&, const T&), Read (CIStream&, T&)   its stream form;
//   NewVariant (), MakeVariant (const T&)               new variants;
//   FromVariant (const variant*, T*) -> int             the fill rule.
// Scalars are here; records, vectors, pairs and fixed arrays in core/codec/.
template <class T>
struct converter_helper;

namespace converter_detail {

// A value kept by value in its scalar variant and written as in memory.
template <class T>
struct HeldScalar {
  static constexpr bool kFundamental = true;
  static constexpr std::uint32_t kMinSize = std::is_same_v<T, std::string> ? 5 : sizeof(T);
  static void Write(COStream& out, const T& value) { out << value; }
  static void Read(CIStream& in, T& value) { in >> value; }
  static variant* NewVariant() { return variant_impl<0, T>::Make(T{}); }
  static variant* MakeVariant(const T& value) { return variant_impl<0, T>::Make(value); }
};

// The scalar fill rule: no variant -1, another kind 2, no value 4, else the
// size bytes at ValuePtr are copied out and 0.
int CopyScalar(const variant* v, int kind, void* out, std::size_t size);

// A held scalar filled by the scalar rule from its own kind.
template <class T>
struct CopiedScalar : HeldScalar<T> {
  static int FromVariant(const variant* v, T* out) {
    return CopyScalar(v, variant_choice<0, T>::kind, out, sizeof *out);
  }
};

}  // namespace converter_detail

// The 8- and 16-bit integers and the unsigned 64-bit word: their own width,
// little-endian; variants of kinds 1, 2, 3, 4 and 8.
template <>
struct converter_helper<signed char> : converter_detail::CopiedScalar<signed char> {};
template <>
struct converter_helper<unsigned char> : converter_detail::CopiedScalar<unsigned char> {};
template <>
struct converter_helper<short> : converter_detail::CopiedScalar<short> {};
template <>
struct converter_helper<unsigned short> : converter_detail::CopiedScalar<unsigned short> {};
template <>
struct converter_helper<unsigned long long> : converter_detail::CopiedScalar<unsigned long long> {};

// A byte buffer: u32 used size, then the used bytes. Reading replaces the
// content; a length past the remaining bytes throws stream_error 1 before the
// buffer changes. Its variant holds a copy (kind 12).
template <>
struct converter_helper<CDynamicStreamBuf> : converter_detail::HeldScalar<CDynamicStreamBuf> {
  static constexpr std::uint32_t kMinSize = 4;
  // Kind 12; the buffer then holds exactly the variant's bytes.
  static int FromVariant(const variant* v, CDynamicStreamBuf* out);
};

template <>
struct converter_helper<bool> : converter_detail::HeldScalar<bool> {
  // Kind 0.
  static int FromVariant(const variant* v, bool* out);
};

template <>
struct converter_helper<int> : converter_detail::HeldScalar<int> {
  // Kind 5.
  static int FromVariant(const variant* v, int* out);
  // The 4 bytes at ValuePtr, whatever the kind; 4 when there is no value.
  static int CopyOut(const variant* v, void* out);
};

template <>
struct converter_helper<long long> : converter_detail::HeldScalar<long long> {
  // Kind 7; also the getter of every TGenericID<long long,N> (its value).
  static int FromVariant(const variant* v, long long* out);
};

template <>
struct converter_helper<float> : converter_detail::HeldScalar<float> {
  // Kind 9.
  static int FromVariant(const variant* v, float* out);
};

template <>
struct converter_helper<std::string> : converter_detail::HeldScalar<std::string> {
  // Kind 11. The stream form stops at the text's first 0 byte.
  static int FromVariant(const variant* v, std::string* out);
};

// Every form of the id is that of its number.
template <int N>
struct converter_helper<TGenericID<long long, N>> : converter_detail::HeldScalar<TGenericID<long long, N>> {
  static void Write(COStream& out, const TGenericID<long long, N>& id) { out << id.value; }
  static void Read(CIStream& in, TGenericID<long long, N>& id) { in >> id.value; }
  static int FromVariant(const variant* v, TGenericID<long long, N>* out) {
    return converter_helper<long long>::FromVariant(v, &out->value);
  }
};

// A text the value points to (method arguments only). Written as a text;
// read as a pointer into the reader's buffer, valid while that buffer lives
// and does not grow. Its variant is a raw pointer (kind 13).
template <>
struct converter_helper<const char*> {
  static constexpr bool kFundamental = true;
  static constexpr std::uint32_t kMinSize = 5;
  static void Write(COStream& out, const char* text) { out << text; }
  static void Read(CIStream& in, const char*& text) { in.ReadCString(text); }
  static variant* NewVariant() { return variant_impl<0, const char*>::Make(nullptr); }
  static variant* MakeVariant(const char* text) { return variant_impl<0, const char*>::Make(text); }
  static int FromVariant(const variant* v, const char** out) {
    return converter_detail::CopyScalar(v, VariantKind::Pointer, out, sizeof *out);
  }
};

namespace converter_detail {
// The stream form of a char[capacity] (capacity > 0), for its codec and for
// record plans, which know the capacity only at run time.
inline void WriteTextArray(COStream& out, const char* text, std::size_t capacity) {
  // The stream's text form ends at the first 0 byte already.
  out << std::string_view(text, capacity);
}
// Copies at most capacity - 1 of the length characters at source, then zeroes.
inline void AssignTextArray(char* text, std::size_t capacity, const char* source, std::size_t length) {
  const std::size_t n = length < capacity - 1 ? length : capacity - 1;
  std::memcpy(text, source, n);
  std::memset(text + n, 0, capacity - n);
}
inline void ReadTextArray(CIStream& in, char* text, std::size_t capacity) {
  std::string_view read;
  in >> read;
  AssignTextArray(text, capacity, read.data(), read.size());
}
}  // namespace converter_detail

// A text of at most N - 1 characters in place. Longer texts are cut; the
// bytes after the text are zeroed. Its variant is a text (kind 11).
template <std::size_t N>
struct converter_helper<char[N]> {
  static_assert(N > 0);
  static constexpr bool kFundamental = true;
  static constexpr std::uint32_t kMinSize = 5;
  static void Write(COStream& out, const char (&text)[N]) { converter_detail::WriteTextArray(out, text, N); }
  static void Read(CIStream& in, char (&text)[N]) { converter_detail::ReadTextArray(in, text, N); }
  static variant* NewVariant() { return variant_impl<0, std::string>::Make(std::string()); }
  static variant* MakeVariant(const char (&text)[N]) {
    return variant_impl<0, std::string>::Make(std::string(text, ::strnlen(text, N)));
  }
  // Any failure of the text getter gives -1.
  static int FromVariant(const variant* v, char (*out)[N]) {
    std::string read;
    if (converter_helper<std::string>::FromVariant(v, &read) != 0) return -1;
    converter_detail::AssignTextArray(*out, N, read.data(), ::strnlen(read.data(), read.size()));
    return 0;
  }
};

// An address (void* and window pointers): all 8 bytes in the stream; its
// variant is a raw pointer (kind 13), which has no stream form.
template <class T>
requires(std::is_void_v<T> || std::is_class_v<T>) struct converter_helper<T*> {
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 8;
  static void Write(COStream& out, T* pointer) { out << static_cast<const void*>(pointer); }
  static void Read(CIStream& in, T*& pointer) {
    void* read = nullptr;
    in >> read;
    pointer = static_cast<T*>(read);
  }
  static variant* NewVariant() { return variant_impl<0, T*>::Make(nullptr); }
  static variant* MakeVariant(T* pointer) { return variant_impl<0, T*>::Make(pointer); }
  static int FromVariant(const variant* v, T** out) {
    return converter_detail::CopyScalar(v, VariantKind::Pointer, out, sizeof *out);
  }
};

// variant_cast<std::string> is converter_helper<std::string>::FromVariant.
template <class T>
int variant_cast(const variant* v, T* out);
template <>
inline int variant_cast<std::string>(const variant* v, std::string* out) {
  return converter_helper<std::string>::FromVariant(v, out);
}

// A value parsed from a text variant (kind 11): 0, or -1 on any failure.
// bool: the whole text, lower-cased, is "true" or "false"; out is written
// only then. int, unsigned int, long long, float: ParseText (core/text/str_to_number.h),
// the number with blanks around it and nothing else, as a text stream reads
// it; the stream's extraction writes out whenever the leaf is a text, also
// when the result is -1 (42abc stores 42, abc stores 0, a blank text
// nothing; for unsigned int, whose readers start from 0, a blank text
// stores 0 too).
template <class T>
int ParseVariantText(const variant* v, T* out);
template <>
int ParseVariantText<bool>(const variant* v, bool* out);
template <>
int ParseVariantText<int>(const variant* v, int* out);
template <>
int ParseVariantText<unsigned int>(const variant* v, unsigned int* out);
template <>
int ParseVariantText<long long>(const variant* v, long long* out);
template <>
int ParseVariantText<float>(const variant* v, float* out);
