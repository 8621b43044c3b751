#pragma once
// The reflected field stream of the commands: a command's fields are what
// its class description (under its reflected class id, command_table.h)
// lists, then those of each base up the chain, each by its own codec, with
// no count, tag or padding; nothing for a class without a description. One
// template serves every class: the record codec finds the description of T
// and keeps it (and the chain it resolves) once found, while a class not yet
// registered is asked for again on the next call.
#include <cstdint>

#include "core/codec/converter.h"
#include "core/stream/stream.h"
#include "game_command/command_table.h"

namespace KOV_CLIENT {

template <class T>
COStream& WriteReflectedFields(COStream& out, const T& command) {
  converter_helper<T>::Write(out, command);
  return out;
}

template <class T>
CIStream& ReadReflectedFields(CIStream& in, T& command) {
  converter_helper<T>::Read(in, command);
  return in;
}

// The error line of a failed field read: "input ERROR" and the class name.
void LogFieldReadError(const char* class_name);
// The failed field reads of this thread so far: how a caller of ReadFields,
// which reports nothing, tells that a read failed.
std::uint32_t FailedFieldReads();

// ReadReflectedFields that never throws: whatever a read throws (a stream
// that ends early, a bad text, a base that cannot be resolved) is logged
// once; the fields read before it keep their values, those after it theirs,
// and the stream stays just after the last value read.
template <class T>
void ReadFieldsLogged(CIStream& in, T& command) {
  try {
    ReadReflectedFields(in, command);
  } catch (...) {
    LogFieldReadError(CommandInfo<T>::class_name);
  }
}

}  // namespace KOV_CLIENT
