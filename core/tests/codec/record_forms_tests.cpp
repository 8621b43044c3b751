// One record, four forms: its stream bytes, its variant view, a fill from
// that view and its JSON value agree field by field, in the one field order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/codec/converter.h"
#include "core/codec/json_converter.h"
#include "core/tests/codec/sample_records.h"

namespace {

using namespace codec_samples;
using oxa::reflection::Class;
using oxa::reflection::Field;
using Bytes = std::vector<std::uint8_t>;
using Ptr = std::unique_ptr<variant>;

Bytes Contents(const CBasicStreamBuf& buffer) { return Bytes(buffer.Data(), buffer.Data() + buffer.Size()); }

Bytes FieldBytes(const Field& field, const Sample& record) {
  CDynamicStreamBuf buffer(16);
  COStream out(buffer);
  field.Converter()->Write(out, field.In(&record));
  return Contents(buffer);
}

Class& SampleClass() {
  RegisterSampleRecords();
  Class* cls = oxa::reflection::FindClassById(oxa::reflection::ClassType<Sample>::id);
  EXPECT_NE(cls, nullptr);
  return *cls;
}

// The fields whose types have no variant form (pairs and fixed arrays),
// which the sample keeps at the end of the chain.
bool HasVariantForm(const Field& field) {
  return field.Name() != "switches" && field.Name() != "scores" && field.Name() != "slots" && field.Name() != "seats";
}

TEST(RecordForms, EveryFormAgreesFieldByFieldOwnFieldsFirst) {
  Class& cls = SampleClass();
  const Sample source = FilledSample();

  CDynamicStreamBuf stream(128);
  COStream out(stream);
  converter<Sample>::instance().Write(out, &source);
  const Ptr view(converter<Sample>::instance().MakeVariant(&source));
  rapidjson::Document doc;
  rjson::Value json;
  rjson::ToJson(json, source, doc.GetAllocator());

  const std::vector<std::string> order{"flag",     "count",  "big",     "ratio",  "text",    "tag",     "account",
                                       "player",   "clan",   "handle",  "window", "inner",   "numbers", "bigs",
                                       "bits",     "words",  "players", "inners", "empties", "name",    "scale",
                                       "switches", "scores", "slots",   "seats"};
  ASSERT_EQ(view->Kind(), VariantKind::Compound);
  ASSERT_EQ(view->Count(), order.size());
  ASSERT_TRUE(json.IsObject());
  ASSERT_EQ(json.MemberCount(), order.size());

  Bytes concatenated;
  int index = 0;
  oxa::reflection::ForEachField(cls, [&](const Field& field) {
    const auto i = static_cast<std::size_t>(index);
    SCOPED_TRACE(field.Name());
    EXPECT_EQ(field.Name(), order[i]);
    const Bytes bytes = FieldBytes(field, source);
    concatenated.insert(concatenated.end(), bytes.begin(), bytes.end());

    // The view's child at the field's position carries its name and value.
    std::string name;
    EXPECT_EQ(view->NameAt(name, index), 0);
    EXPECT_EQ(name, field.Name());
    Sample filled;
    const int result = field.Converter()->FromVariant(view->ChildAt(index), field.In(&filled));
    if (HasVariantForm(field)) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(FieldBytes(field, filled), bytes);
    } else {
      EXPECT_EQ(result, 1);
    }

    // So does the JSON member at that position.
    const auto& member = json.MemberBegin()[index];
    EXPECT_EQ(std::string(member.name.GetString()), field.Name());
    Sample read;
    field.JsonConverter()->ReadMember(field.Name(), json, field.In(&read));
    EXPECT_EQ(FieldBytes(field, read), bytes);
    ++index;
  });
  // The stream form is the fields' forms end to end, nothing between.
  EXPECT_EQ(Contents(stream), concatenated);
}

TEST(RecordForms, RoundTripsGiveTheSameRecordBack) {
  Class& cls = SampleClass();
  const Sample source = FilledSample();
  {
    CDynamicStreamBuf buffer(128);
    COStream out(buffer);
    converter<Sample>::instance().Write(out, &source);
    CIStream in(buffer);
    std::unique_ptr<Sample> back(static_cast<Sample*>(cls.NewInstance()));
    converter<Sample>::instance().Read(in, back.get());
    EXPECT_EQ(in.Position(), buffer.Size());
    EXPECT_TRUE(*back == source);
  }
  {
    rapidjson::Document doc;
    rjson::Value json;
    rjson::ToJson(json, source, doc.GetAllocator());
    Sample back;
    rjson::FromJson(json, back);
    EXPECT_TRUE(back == source);
  }
  {
    // The fill stops with 1 at the first pair (no variant form): everything
    // before it, which is every other field, came from the view.
    const Ptr view(converter<Sample>::instance().MakeVariant(&source));
    Sample back;
    EXPECT_EQ(converter<Sample>::instance().FromVariant(view.get(), &back), 1);
    EXPECT_TRUE(back.switches.empty());
    back.switches = source.switches;
    back.scores = source.scores;
    std::copy(std::begin(source.slots), std::end(source.slots), back.slots);
    std::copy(std::begin(source.seats), std::end(source.seats), back.seats);
    EXPECT_TRUE(back == source);
  }
}

}  // namespace
