#include "core/codec/record_codec.h"

#include "core/reflection/codec_base.h"

namespace converter_detail {

using oxa::reflection::Class;
using oxa::reflection::Field;
using oxa::reflection::ForEachField;

void WriteRecord(COStream& out, Class* cls, const void* record) {
  if (cls == nullptr) return;
  ForEachField(*cls, [&](const Field& field) { field.Converter()->Write(out, field.In(record)); });
}

void ReadRecord(CIStream& in, Class* cls, void* record) {
  if (cls == nullptr) return;
  ForEachField(*cls, [&](const Field& field) { field.Converter()->Read(in, field.In(record)); });
}

int FillRecord(const variant* v, Class* cls, void* record) {
  if (v == nullptr) return -1;
  if (cls == nullptr) return 1;
  const unsigned count = v->Count();
  unsigned index = 0;
  int result = 0;
  ForEachField(*cls, [&](const Field& field) {
    if (index >= count) return false;
    result = field.Converter()->FromVariant(v->ChildAt(static_cast<int>(index++)), field.In(record));
    return result == 0;
  });
  return result;
}

}  // namespace converter_detail
