#include "core/codec/record_codec.h"

#include "core/reflection/codec_base.h"
#include "core/reflection/member.h"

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

std::unique_ptr<RecordPlan> RecordPlan::Build(Class& cls) {
  auto plan = std::make_unique<RecordPlan>();
  try {
    if (!plan->Add(cls, 0)) return nullptr;
  } catch (const oxa::reflection::SuperClassError&) {
    return nullptr;
  }
  return plan;
}

bool RecordPlan::Add(Class& cls, std::uint32_t base) {
  return ForEachField(cls, [this, base](const Field& field) {
    const std::uint32_t offset = base + field.Offset();
    if (field.IsWalkedRecord()) {
      Class* member = oxa::reflection::FindClassById(field.TypeCode());
      return member != nullptr && Add(*member, offset);
    }
    const std::uint32_t size = field.PackedSize();
    if (size == 0) {
      steps_.push_back({offset, 0, field.Converter(), 0, 0});
      return true;
    }
    Step* last = steps_.empty() ? nullptr : &steps_.back();
    if (last == nullptr || last->size == 0 || last->offset + last->size != offset) {
      steps_.push_back({offset, 0, nullptr, static_cast<std::uint32_t>(fields_.size()), 0});
      last = &steps_.back();
    }
    last->size += size;
    ++last->field_count;
    fields_.push_back({offset, field.Converter()});
    return true;
  });
}

void RecordPlan::Write(COStream& out, const void* record) const {
  const auto* base = static_cast<const std::uint8_t*>(record);
  for (const Step& step : steps_) {
    if (step.size > 0) {
      out.Put(base + step.offset, step.size);
    } else {
      step.codec->Write(out, base + step.offset);
    }
  }
}

void RecordPlan::Read(CIStream& in, void* record) const {
  auto* base = static_cast<std::uint8_t*>(record);
  for (const Step& step : steps_) {
    if (step.size == 0) {
      step.codec->Read(in, base + step.offset);
    } else if (in.Remaining() >= step.size) {
      in.SetPosition(in.Position() + in.Buffer().Read(base + step.offset, in.Position(), step.size));
    } else {
      for (std::uint32_t i = 0; i < step.field_count; ++i) {
        const RunField& field = fields_[step.first_field + i];
        field.codec->Read(in, base + field.offset);
      }
    }
  }
}

}  // namespace converter_detail
