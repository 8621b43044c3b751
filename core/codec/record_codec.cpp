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
    switch (field.StreamForm()) {
      case Field::Form::kPacked:
        AddToRun(Kind::kRun, field, offset, field.FormSize());
        break;
      case Field::Form::kBool:
        AddToRun(Kind::kBools, field, offset, 1);
        break;
      case Field::Form::kString:
        steps_.push_back({Kind::kString, offset, 0, field.Converter(), 0, 0});
        break;
      case Field::Form::kText:
        steps_.push_back({Kind::kText, offset, field.FormSize(), field.Converter(), 0, 0});
        break;
      case Field::Form::kCodec:
        steps_.push_back({Kind::kCodec, offset, 0, field.Converter(), 0, 0});
        break;
    }
    return true;
  });
}

void RecordPlan::AddToRun(Kind kind, const Field& field, std::uint32_t offset, std::uint32_t size) {
  Step* last = steps_.empty() ? nullptr : &steps_.back();
  if (last == nullptr || last->kind != kind || last->offset + last->size != offset) {
    steps_.push_back({kind, offset, 0, nullptr, static_cast<std::uint32_t>(fields_.size()), 0});
    last = &steps_.back();
  }
  last->size += size;
  ++last->field_count;
  fields_.push_back({offset, field.Converter()});
}

[[gnu::flatten]] void RecordPlan::Write(COStream& out, const void* record) const {
  const auto* base = static_cast<const std::uint8_t*>(record);
  for (const Step& step : steps_) {
    const std::uint8_t* field = base + step.offset;
    switch (step.kind) {
      case Kind::kRun:
      case Kind::kBools:  // a bool's memory form is the byte 0 or 1 its codec writes
        out.Put(field, step.size);
        break;
      case Kind::kString:
        converter_helper<std::string>::Write(out, *reinterpret_cast<const std::string*>(field));
        break;
      case Kind::kText:
        WriteTextArray(out, reinterpret_cast<const char*>(field), step.size);
        break;
      case Kind::kCodec:
        step.codec->Write(out, field);
        break;
    }
  }
}

[[gnu::flatten]] void RecordPlan::Read(CIStream& in, void* record) const {
  auto* base = static_cast<std::uint8_t*>(record);
  for (const Step& step : steps_) {
    std::uint8_t* field = base + step.offset;
    switch (step.kind) {
      case Kind::kRun:
        if (in.Remaining() < step.size) {
          ReadFieldByField(in, step, base);
          break;
        }
        in.SetPosition(in.Position() + in.Buffer().Read(field, in.Position(), step.size));
        break;
      case Kind::kBools:
        if (in.Remaining() < step.size) {
          ReadFieldByField(in, step, base);
          break;
        }
        // Each keeps bit 0 of its byte, as the bool codec reads it.
        {
          const std::uint8_t* bytes = in.Skip(step.size);
          for (std::uint32_t i = 0; i < step.size; ++i) field[i] = bytes[i] & 1;
        }
        break;
      case Kind::kString:
        converter_helper<std::string>::Read(in, *reinterpret_cast<std::string*>(field));
        break;
      case Kind::kText:
        ReadTextArray(in, reinterpret_cast<char*>(field), step.size);
        break;
      case Kind::kCodec:
        step.codec->Read(in, field);
        break;
    }
  }
}

void RecordPlan::ReadFieldByField(CIStream& in, const Step& run, std::uint8_t* base) const {
  for (std::uint32_t i = 0; i < run.field_count; ++i) {
    const RunField& field = fields_[run.first_field + i];
    field.codec->Read(in, base + field.offset);
  }
}

}  // namespace converter_detail
