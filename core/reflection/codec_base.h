#pragma once
// The two codec interfaces a field record carries, type-erased over the
// address of a value of the field's type. Each codec type has one
// process-wide instance, shared by every field and method argument of that
// type (core/codec/converter.h, core/codec/json_converter.h).
#include <string>

#include <rapidjson/fwd.h>

#include "core/stream/stream.h"

class variant;

// The stream and variant codec of one type.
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

// The JSON codec of one type: one member of a JSON object.
class json_converter_base {
 public:
  // Appends the member (name, *value) at the end of object's members (an
  // existing member of that name stays); nothing when the value's JSON form
  // is null. rjson::bad_node_exception when object is not an object.
  virtual void WriteMember(const std::string& name, rapidjson::Value& object, const void* value,
                           rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator) const = 0;
  // Reads the first member of that name into *value; without one, *value
  // stays as it was. rjson::bad_node_exception when object is not an object,
  // rjson::bad_value_exception (or bad_node_exception for a record) when the
  // member's kind does not fit.
  virtual void ReadMember(const std::string& name, const rapidjson::Value& object, void* value) const = 0;

 protected:
  ~json_converter_base() = default;
};
