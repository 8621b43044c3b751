#pragma once
// The codecs a field record carries: the stream and variant codec and the
// JSON codec of the field's type, one process-wide instance per type, shared
// by every field and method argument of that type.
#include "core/codec/converter.h"
#include "core/codec/json_converter.h"
#include "core/reflection/codec_base.h"

namespace oxa::reflection {

// The codec pair that registration stores for fields of type T; null for a
// type without such a codec (only method arguments may have one: a field
// type must have both, see RegisterField).
template <class T>
struct FieldCodecs {
  static const converter_base* Stream() {
    if constexpr (HasConverter<T>) return &converter<T>::instance();
    else return nullptr;
  }
  static const json_converter_base* Json() {
    if constexpr (HasJsonConverter<T>) return &json_converter<T>::instance();
    else return nullptr;
  }
};

}  // namespace oxa::reflection
