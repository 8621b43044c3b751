#pragma once
// A dynamic value: one scalar, text, byte buffer or raw pointer, or a node
// with ordered children (an array, or a compound whose children have names).
// Whoever creates a variant owns it; a node owns its children. Variants are
// used by one thread at a time. A const variant guards its shape, not the
// values reached through it.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/generic_id.h"
#include "core/stream/stream_buf.h"

namespace oxa::reflection {
class Class;
}

// The kind every variant answers; also its tag in the stream form.
namespace VariantKind {
constexpr int Bool = 0;
constexpr int Char = 1;
constexpr int UChar = 2;
constexpr int Short = 3;
constexpr int UShort = 4;
constexpr int Int = 5;
constexpr int UInt = 6;
constexpr int LongLong = 7;  // also every TGenericID<long long,N>
constexpr int ULongLong = 8;
constexpr int Float = 9;
constexpr int Double = 10;
constexpr int Text = 11;     // std::string
constexpr int Bytes = 12;    // CDynamicStreamBuf
constexpr int Pointer = 13;  // a raw pointer; it has no stream form
constexpr int Array = 14;
constexpr int Compound = 15;
}  // namespace VariantKind

class variant {
 public:
  virtual int Kind() const = 0;
  // False in every variant of this system.
  virtual bool ReservedQuery() const { return false; }
  // A scalar's size in memory (a text's length, a buffer's used size); a
  // node's: the sum over its children.
  virtual int ByteSize() const = 0;
  // The held value (a text: its std::string; a buffer: its
  // CDynamicStreamBuf); null for nodes.
  virtual void* ValuePtr() const { return nullptr; }
  virtual unsigned Count() const { return 0; }
  // The first child of that name, or null.
  virtual variant* ChildByName(std::string_view) const { return nullptr; }
  // The child at index, or null when index is negative or not below Count.
  virtual variant* ChildAt(int) const { return nullptr; }
  // A new, empty element appended to a typed array; null elsewhere.
  virtual variant* AppendNew() { return nullptr; }
  // Ownership of child passes to the node only when these return 0; -1
  // leaves it with the caller.
  virtual int AddChild(variant*, std::string_view) { return -1; }
  virtual int SetChild(variant*, std::string_view) { return -1; }
  // The class record a compound was shaped after, or null.
  virtual oxa::reflection::Class* GetClass() const { return nullptr; }
  virtual ~variant() = default;
  // 0 with the name of the child at index copied into out; -1 when there is
  // no such child (out unchanged).
  virtual int NameAt(std::string& /*out*/, int /*index*/) const { return -1; }

  // A deep copy through the stream form (CloneVariant): compounds come back
  // as free compounds, arrays as arrays named "0", "1"...; null when the tree
  // holds a raw pointer or a null child.
  variant* Clone() const;

 protected:
  variant() = default;
  variant(const variant&) = default;
  variant& operator=(const variant&) = default;
};

// Type selection of the scalar variants: the kind of T and the type its
// variant holds.
template <int Tag, class T>
struct variant_choice {};

namespace variant_detail {
template <int K, class H>
struct Choice {
  static constexpr int kind = K;
  using held_type = H;
};
}  // namespace variant_detail

template <>
struct variant_choice<0, bool> : variant_detail::Choice<VariantKind::Bool, bool> {};
template <>
struct variant_choice<0, char> : variant_detail::Choice<VariantKind::Char, char> {};
template <>
struct variant_choice<0, signed char> : variant_detail::Choice<VariantKind::Char, signed char> {};
template <>
struct variant_choice<0, unsigned char> : variant_detail::Choice<VariantKind::UChar, unsigned char> {};
template <>
struct variant_choice<0, short> : variant_detail::Choice<VariantKind::Short, short> {};
template <>
struct variant_choice<0, unsigned short> : variant_detail::Choice<VariantKind::UShort, unsigned short> {};
template <>
struct variant_choice<0, int> : variant_detail::Choice<VariantKind::Int, int> {};
template <>
struct variant_choice<0, unsigned int> : variant_detail::Choice<VariantKind::UInt, unsigned int> {};
template <>
struct variant_choice<0, long long> : variant_detail::Choice<VariantKind::LongLong, long long> {};
template <>
struct variant_choice<0, unsigned long long> : variant_detail::Choice<VariantKind::ULongLong, unsigned long long> {};
template <>
struct variant_choice<0, float> : variant_detail::Choice<VariantKind::Float, float> {};
template <>
struct variant_choice<0, double> : variant_detail::Choice<VariantKind::Double, double> {};
template <>
struct variant_choice<0, std::string> : variant_detail::Choice<VariantKind::Text, std::string> {};
template <>
struct variant_choice<0, CDynamicStreamBuf> : variant_detail::Choice<VariantKind::Bytes, CDynamicStreamBuf> {};
template <class T>
struct variant_choice<0, T*> : variant_detail::Choice<VariantKind::Pointer, T*> {};
template <int N>
struct variant_choice<0, TGenericID<long long, N>> : variant_detail::Choice<VariantKind::LongLong, long long> {};

template <class T>
concept ScalarVariantType = requires {
  { variant_choice<0, T>::kind } -> std::convertible_to<int>;
  typename variant_choice<0, T>::held_type;
};

// Base of the scalar variants: one value of T, held by value.
template <class T>
class variant_concrete_helper : public variant {
 public:
  explicit variant_concrete_helper(T value) : value_(std::move(value)) {}

  int ByteSize() const override {
    if constexpr (std::is_same_v<T, std::string>)
      return static_cast<int>(value_.size());
    else if constexpr (std::is_same_v<T, CDynamicStreamBuf>)
      return static_cast<int>(value_.Size());
    else
      return static_cast<int>(sizeof(T));
  }
  void* ValuePtr() const override { return const_cast<T*>(&value_); }

  T& Value() { return value_; }
  const T& Value() const { return value_; }

 private:
  T value_;
};

// The concrete variant of a type; the scalar ones are defined here, those
// of records and vectors by the codec layer.
template <int Tag, class T>
class variant_impl;

template <ScalarVariantType T>
class variant_impl<0, T> final : public variant_concrete_helper<typename variant_choice<0, T>::held_type>,
                                 public variant_choice<0, T> {
 public:
  using held_type = typename variant_choice<0, T>::held_type;

  explicit variant_impl(held_type value) : variant_concrete_helper<held_type>(std::move(value)) {}

  // A new variant holding a copy of value (a buffer keeps its capacity).
  static variant_impl* Make(const T& value) {
    if constexpr (std::is_same_v<T, held_type>)
      return new variant_impl(value);
    else
      return new variant_impl(value.value);  // a TGenericID holds its number
  }

  int Kind() const override { return variant_choice<0, T>::kind; }
};
