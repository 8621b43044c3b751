// One table over every record: a filled record differs from a new one in
// every field of its description (nested records field by field), and its
// stream form reads back into a new record that writes the same form.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/reflection/class.h"
#include "core/reflection/codec_base.h"
#include "records/tests/record_samples.h"
#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;
using oxa::reflection::Class;
using oxa::reflection::Field;

Bytes FieldBytes(const Field& field, const void* object) {
  CDynamicStreamBuf buffer(16);
  COStream out(buffer);
  field.Converter()->Write(out, field.In(object));
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// A record member written in its own form, not by its description.
bool HasOwnForm(const Field& field) { return field.TypeCode() == oxa::reflection::ClassType<avatar_info>::id; }

// Every field of cls holds another value in filled than in fresh; a field
// whose type is a record written by its description is looked into instead.
void ExpectEveryFieldFilled(Class& cls, const void* fresh, const void* filled, const std::string& path) {
  oxa::reflection::ForEachField(cls, [&](const Field& field) {
    const std::string name = path + "." + field.Name();
    if (Class* nested = oxa::reflection::FindClassById(field.TypeCode()); nested != nullptr && !HasOwnForm(field)) {
      ExpectEveryFieldFilled(*nested, field.In(fresh), field.In(filled), name);
    } else {
      EXPECT_NE(FieldBytes(field, fresh), FieldBytes(field, filled)) << name << " keeps its default";
    }
  });
}

// The start of the whole object behind its ISerializable face.
const void* Whole(const ISerializable& record) { return dynamic_cast<const void*>(&record); }

TEST(RecordForms, EveryRecordRoundTripsWithEveryFieldFilled) {
  RegisterAll();
  for (const record_samples::Sample& sample : record_samples::Samples()) {
    SCOPED_TRACE(sample.name);
    const record_samples::RecordPtr fresh = sample.make_default();
    const record_samples::RecordPtr filled = sample.make_filled();
    EXPECT_STREQ(filled->GetTypeName(), sample.name);
    EXPECT_EQ(filled->GetTypeId(), sample.type_id);
    Class* cls = oxa::reflection::FindClassById(static_cast<int>(filled->GetTypeId()));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name(), sample.name);
    EXPECT_FALSE(cls->Fields().empty());
    ExpectEveryFieldFilled(*cls, Whole(*fresh), Whole(*filled), sample.name);

    const Bytes form = WriteBytes(*filled);
    const record_samples::RecordPtr back = sample.make_default();
    EXPECT_EQ(ReadBytes(*back, form), form.size());
    EXPECT_EQ(WriteBytes(*back), form);

    // A copy through the interface writes the same form too; the creator
    // makes a record of the class.
    const record_samples::RecordPtr copy = sample.make_default();
    copy->CopyFrom(*filled);
    EXPECT_EQ(WriteBytes(*copy), form);
    EXPECT_NE(WriteBytes(*fresh), form);
  }
}

}  // namespace
