#pragma once
// The codecs a field record carries: the stream and variant codec and the
// JSON codec of the field's type, one process-wide instance per type, shared
// by every field and method argument of that type.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/codec/converter.h"
#include "core/codec/json_converter.h"
#include "core/generic_id.h"
#include "core/reflection/codec_base.h"
#include "core/reflection/member.h"

namespace oxa::reflection {

// The codec pair that registration stores for fields of type T; null for a
// type without such a codec (only method arguments may have one: a field
// type must have both, see RegisterField).
template <class T>
struct FieldCodecs {
  static const converter_base* Stream() {
    if constexpr (HasConverter<T>)
      return &converter<T>::instance();
    else
      return nullptr;
  }
  static const json_converter_base* Json() {
    if constexpr (HasJsonConverter<T>)
      return &json_converter<T>::instance();
    else
      return nullptr;
  }
};

// The size of T's stream form when it is T's memory form on this
// (little-endian) host: integers and floats (not bool, whose reading keeps
// one bit, nor char, whose arrays are texts), ids, and fixed arrays of them;
// 0 for every other type.
template <class T>
struct PackedForm {
  static constexpr std::uint32_t size =
      std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, long double>
          ? sizeof(T)
          : 0;
};
template <int N>
struct PackedForm<TGenericID<long long, N>> {
  static_assert(sizeof(TGenericID<long long, N>) == sizeof(long long));
  static constexpr std::uint32_t size = sizeof(long long);
};
template <class E, std::size_t N>
struct PackedForm<E[N]> {
  static constexpr std::uint32_t size = PackedForm<E>::size * N;
};

// The shape of T's stream form for a record's plan (Field::Form) and its
// size: the packed bytes, or a text's capacity.
template <class T>
struct PlanForm {
  static constexpr Field::Form form = PackedForm<T>::size > 0 ? Field::Form::kPacked : Field::Form::kCodec;
  static constexpr std::uint32_t size = PackedForm<T>::size;
};
template <>
struct PlanForm<bool> {
  static constexpr Field::Form form = Field::Form::kBool;
  static constexpr std::uint32_t size = 1;
};
template <>
struct PlanForm<std::string> {
  static constexpr Field::Form form = Field::Form::kString;
  static constexpr std::uint32_t size = 0;
};
template <std::size_t N>
struct PlanForm<char[N]> {
  static constexpr Field::Form form = Field::Form::kText;
  static constexpr std::uint32_t size = N;
};

// A record whose stream form is the walk of its class (the generic record
// codec), not a form of its own.
template <class T>
inline constexpr bool WalkedRecord = requires {
  requires converter_helper<T>::kWalked;
};

}  // namespace oxa::reflection
