#pragma once
// The interface of the shared data records: the value objects that windows
// and logic components pass as remote-call arguments, results and signal
// payloads. Other modules call these operations by position: the order of
// declaration is binding.
#include <cstdint>

#include "core/stream/stream.h"

class ISerializable {
 public:
  // Deletes the whole record, whichever face it is called through.
  virtual void Release() = 0;
  // The record's class name ("char_info").
  virtual const char* GetTypeName() const = 0;
  // (group << 16) | member number; both are multiples of 10.
  virtual std::uint32_t GetTypeId() const = 0;
  // Copies every field of other, which must be a record of the same class
  // (not checked).
  virtual void CopyFrom(const ISerializable& other) = 0;
  // Appends the record's stream form. Failures are the stream's own
  // stream_error, which passes.
  virtual void Write(COStream& out) const = 0;
  // Reads the stream form into this record; stream_error passes, and the
  // fields read before it keep their new values.
  virtual void Read(CIStream& in) = 0;

 protected:
  // Records end through Release (or their own destructor).
  ~ISerializable() = default;
};

// The marker some records carry; they are deleted through it.
class IPersistable {
 public:
  virtual ~IPersistable() = default;
};
