#pragma once
// The codecs a field record carries: the stream and variant codec and the
// JSON codec of the field's type, one process-wide instance per type, shared
// by every field and method argument of that type.
#include "core/stream/stream.h"

class variant;

// The stream and variant codec of one type, reached through field records
// with the address of a value of that type.
class converter_base {
 public:
  // True for the scalar and text types, false for records, vectors, arrays
  // and pointers.
  virtual bool IsFundamental() const = 0;
  // A new variant of the type's kind holding its default value.
  virtual variant* NewVariant() const = 0;
  // A new variant holding a copy of *value.
  virtual variant* MakeVariant(const void* value) const = 0;
  // Fills *value from v; 0 done, -1 no variant, 1 class not registered, 2
  // another kind, 4 no value.
  virtual int FromVariant(const variant* v, void* value) const = 0;
  // Appends the stream form of *value.
  virtual COStream& Write(COStream& out, const void* value) const = 0;
  // Reads the stream form into *value; stream_error passes.
  virtual CIStream& Read(CIStream& in, void* value) const = 0;

 protected:
  ~converter_base() = default;
};

// The JSON codec of one type; its operations come with the JSON layer.
class json_converter_base;

namespace oxa::reflection {

// The codec pair that registration stores for fields of type T. Until the
// codec layer provides T's instances here, fields of T carry none.
template <class T>
struct FieldCodecs {
  static const converter_base* Stream() { return nullptr; }
  static const json_converter_base* Json() { return nullptr; }
};

}  // namespace oxa::reflection
