#pragma once
// The typed layer of reflected records (see converter_helper). Every form of
// a record goes through the class record registered under its class id
// (FindClassOf: looked up until found, then kept), in the one field order: the class's own fields in
// registration order, then each base's up the chain. A class that is not
// registered writes and reads nothing, so a writer and a reader that
// disagree on registration fall out of step silently. SuperClassError passes
// after the fields before the unresolvable base were handled.
#include <cstdint>

#include "core/reflection/class.h"
#include "core/stream/stream.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_views.h"

namespace converter_detail {

// Each field by its codec, no count, name or tag: the reader must know the
// type. A read that fails throws stream_error at once; the fields already
// read keep their values.
void WriteRecord(COStream& out, oxa::reflection::Class* cls, const void* record);
void ReadRecord(CIStream& in, oxa::reflection::Class* cls, void* record);
// Fills the fields by position from v's children, never by name: -1 when v
// is null, 1 when the class (cls) is not registered, else the first non-zero
// result of a field (the fields before it stay filled), else 0. Children
// beyond the fields are ignored; fields beyond the children keep their
// values.
int FillRecord(const variant* v, oxa::reflection::Class* cls, void* record);

// The same by class id, looked up on every call.
inline void WriteRecord(COStream& out, int class_id, const void* record) {
  WriteRecord(out, oxa::reflection::FindClassById(class_id), record);
}
inline void ReadRecord(CIStream& in, int class_id, void* record) {
  ReadRecord(in, oxa::reflection::FindClassById(class_id), record);
}
inline int FillRecord(const variant* v, int class_id, void* record) {
  return FillRecord(v, oxa::reflection::FindClassById(class_id), record);
}

}  // namespace converter_detail

template <oxa::reflection::ReflectedType T>
struct converter_helper<T> {
  static constexpr bool kFundamental = false;
  static constexpr std::uint32_t kMinSize = 0;  // a class without fields takes none
  static void Write(COStream& out, const T& record) { converter_detail::WriteRecord(out, oxa::reflection::FindClassOf<T>(), &record); }
  static void Read(CIStream& in, T& record) { converter_detail::ReadRecord(in, oxa::reflection::FindClassOf<T>(), &record); }
  // A compound of the fields' new variants, or of their values.
  static variant* NewVariant() { return new variant_impl<0, T>(); }
  static variant* MakeVariant(const T& record) { return new variant_impl<0, T>(&record); }
  static int FromVariant(const variant* v, T* out) { return converter_detail::FillRecord(v, oxa::reflection::FindClassOf<T>(), out); }
};
