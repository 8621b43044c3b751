/*
 * Moves records of reflected classes to and from streams and fills them from variants. The free
 * functions walk the class's fields on each call and hand every field to its codec. RecordPlan
 * does the walk once: Build flattens the chain through Add and AddToRun into steps, which Write
 * and Read then replay without looking up a class. Both ways must agree on the bytes, since a
 * stream written by one may be read by the other.
 */
#include "core/codec/record_codec.h"

#include "core/codec/container_codecs.h"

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
    // Checked before ChildAt, so no child past the end is asked for: with 2 children and 3 fields
    // the third field ends the walk and the result is still 0.
    if (index >= count) return false;
    result = field.Converter()->FromVariant(v->ChildAt(static_cast<int>(index++)), field.In(record));
    return result == 0;
  });
  return result;
}

std::unique_ptr<RecordPlan> RecordPlan::Build(Class& cls) {
  auto plan = std::make_unique<RecordPlan>();
  // An unregistered base gives null just as a missing member class does, so PlanOf keeps nothing
  // and tries again on its next call.
  try {
    if (!plan->Add(cls, 0)) return nullptr;
  } catch (const oxa::reflection::SuperClassError&) {
    return nullptr;
  }
  // A record without fields has no step, and whole_run_ then keeps its default.
  if (plan->steps_.size() == 1 && plan->steps_[0].kind == Kind::kNone) {
    const Step& run = plan->steps_[0];
    plan->whole_run_ = {run.run_offset, run.run_size, run.bool_count > 0};
  }
  return plan;
}

bool RecordPlan::Add(Class& cls, std::uint32_t base) {
  return ForEachField(cls, [this, base](const Field& field) {
    // Offsets count from the outermost record: a member record at 16 whose field lies at 4 gives
    // 20, so a run can carry on across the edge of a member record.
    const std::uint32_t offset = base + field.Offset();
    if (field.IsWalkedRecord()) {
      Class* member = oxa::reflection::FindClassById(field.TypeCode());
      return member != nullptr && Add(*member, offset);
    }
    switch (field.StreamForm()) {
      case Field::Form::kPacked: AddToRun(field, offset, field.FormSize(), false); break;
      case Field::Form::kBool: AddToRun(field, offset, 1, true); break;
      case Field::Form::kString:
        steps_.push_back({Kind::kString, offset, 0, field.Converter(), 0, 0, 0, 0, 0, 0});
        break;
      case Field::Form::kText:
        steps_.push_back({Kind::kText, offset, field.FormSize(), field.Converter(), 0, 0, 0, 0, 0, 0});
        break;
      case Field::Form::kCodec: steps_.push_back({Kind::kCodec, offset, 0, field.Converter(), 0, 0, 0, 0, 0, 0}); break;
    }
    return true;
  });
}

void RecordPlan::AddToRun(const Field& field, std::uint32_t offset, std::uint32_t size, bool is_bool) {
  Step* last = steps_.empty() ? nullptr : &steps_.back();
  // A run goes on only where the record's bytes do.
  if (last == nullptr || (last->run_size > 0 && last->run_offset + last->run_size != offset)) {
    // A 4-byte number at 0 and a bool at 4 make a run that ends at 5; a number at 8 then starts a
    // new step, because the stream has no bytes for the gap.
    steps_.push_back({Kind::kNone, 0, 0, nullptr, 0, 0, 0, 0, 0, 0});
    last = &steps_.back();
  }
  // The empty run behind a string, text or codec field starts at the first packed field after it,
  // wherever that lies. Only the last step grows, so its entries in fields_ and bools_ stay
  // together and a first index with a count finds them.
  if (last->run_size == 0) {
    last->run_offset = offset;
    last->first_field = static_cast<std::uint32_t>(fields_.size());
    last->first_bool = static_cast<std::uint32_t>(bools_.size());
  }
  last->run_size += size;
  ++last->field_count;
  fields_.push_back({offset, field.Converter()});
  if (is_bool) {
    ++last->bool_count;
    bools_.push_back(offset);
  }
}

[[gnu::flatten]] void RecordPlan::Write(COStream& out, const void* record) const {
  const auto* base = static_cast<const std::uint8_t*>(record);
  for (const Step& step : steps_) {
    const std::uint8_t* field = base + step.offset;
    switch (step.kind) {
      case Kind::kNone: break;
      case Kind::kString:
        converter_helper<std::string>::Write(out, *reinterpret_cast<const std::string*>(field));
        break;
      case Kind::kText: WriteTextArray(out, reinterpret_cast<const char*>(field), step.text_size); break;
      case Kind::kCodec: step.codec->Write(out, field); break;
    }
    // A bool's memory form is the byte 0 or 1 its codec writes.
    if (step.run_size > 0) CopyBytes(out.Claim(step.run_size), base + step.run_offset, step.run_size);
  }
}

[[gnu::flatten]] void RecordPlan::Read(CIStream& in, void* record) const {
  auto* base = static_cast<std::uint8_t*>(record);
  for (const Step& step : steps_) {
    std::uint8_t* field = base + step.offset;
    switch (step.kind) {
      case Kind::kNone: break;
      case Kind::kString: converter_helper<std::string>::Read(in, *reinterpret_cast<std::string*>(field)); break;
      case Kind::kText: ReadTextArray(in, reinterpret_cast<char*>(field), step.text_size); break;
      case Kind::kCodec: step.codec->Read(in, field); break;
    }
    if (step.run_size > 0) ReadRun(in, step, base);
  }
}

[[gnu::always_inline]] inline void RecordPlan::ReadRun(CIStream& in, const Step& step, std::uint8_t* base) const {
  // Tested before Skip, so that the field-by-field read starts at the run's first byte.
  if (in.Remaining() < step.run_size) [[unlikely]] {
    ReadFieldByField(in, step, base);
    return;
  }
  std::uint8_t* run = base + step.run_offset;
  const std::uint8_t* bytes = in.Skip(step.run_size);
  // Each bool keeps bit 0 of its byte, as the bool codec reads it.
  if (step.bool_count == step.run_size) {
    // A bool takes one byte, so equal counts mean a run of bools alone.
    for (std::uint32_t i = 0; i < step.run_size; ++i) run[i] = bytes[i] & 1;
    return;
  }
  CopyBytes(run, bytes, step.run_size);
  // bools_ holds offsets from the record's start, hence base and not run.
  for (std::uint32_t i = 0; i < step.bool_count; ++i) base[bools_[step.first_bool + i]] &= 1;
}

void RecordPlan::ReadFieldByField(CIStream& in, const Step& step, std::uint8_t* base) const {
  for (std::uint32_t i = 0; i < step.field_count; ++i) {
    const RunField& field = fields_[step.first_field + i];
    field.codec->Read(in, base + field.offset);
  }
}

}  // namespace converter_detail
