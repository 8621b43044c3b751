// The reflected field stream of the commands.
#include "game_command/field_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/register.h"
#include "corekit/stand_in.h"
#include "game_command/command_registry.h"
#include "game_command/tests/command_test_support.h"

namespace {

using namespace command_tests;
using oxa::reflection::Class;
using oxa::reflection::ClassId;
using oxa::reflection::FindClassById;

// Commands of this test's own, under ids no description of the module uses.
class UndescribedCmd : public GameCommandImpl<UndescribedCmd, GameCommandBase> {
 public:
  std::int32_t value = 5;
};
// Has no description until the last test records one; that test needs the lookups before it to
// fail, so nothing else here may register this class.
class LateCmd : public GameCommandImpl<LateCmd, GameCommandBase> {
 public:
  std::int32_t value = 6;
};
// Never gets a description in these tests, which is what leaves OrphanCmd with a base that cannot
// be resolved.
class OrphanBaseCmd : public GameCommandImpl<OrphanBaseCmd, GameCommandBase> {};
class OrphanCmd : public GameCommandImpl<OrphanCmd, OrphanBaseCmd> {
 public:
  std::int32_t value = 7;
};

}  // namespace

// The four numbers differ from one another, and group 3990 keeps them apart from the module's
// commands, which sit under group 2030.
KOV_REFLECTED_CLASS(UndescribedCmd, 3990, 10);
KOV_REFLECTED_CLASS(LateCmd, 3990, 20);
KOV_REFLECTED_CLASS(OrphanBaseCmd, 3990, 30);
KOV_REFLECTED_CLASS(OrphanCmd, 3990, 40);

// Used outside the unnamed namespace, because a template can only be specialised from a namespace
// that encloses it. All four classes share id 9000, so the tests construct them directly instead
// of asking Create for them.
#define KOV_TEST_COMMAND_INFO(cls, base)             \
  template <>                                        \
  struct KOV_CLIENT::CommandInfo<cls> {              \
    static constexpr int id = 9000;                  \
    static constexpr const char* name = "CMD_" #cls; \
    static constexpr const char* class_name = #cls;  \
    using Base = base;                               \
  }
KOV_TEST_COMMAND_INFO(UndescribedCmd, KOV_CLIENT::GameCommandBase);
KOV_TEST_COMMAND_INFO(LateCmd, KOV_CLIENT::GameCommandBase);
KOV_TEST_COMMAND_INFO(OrphanBaseCmd, KOV_CLIENT::GameCommandBase);
KOV_TEST_COMMAND_INFO(OrphanCmd, OrphanBaseCmd);
#undef KOV_TEST_COMMAND_INFO

namespace {

// Command 126, for example, has number 1260 under group 2030.
int CommandClassId(int command_id) { return ClassId(2030, 10 * command_id); }

CDynamicStreamBuf BufferOf(const std::vector<std::uint8_t>& bytes) {
  CDynamicStreamBuf buffer(0);
  buffer.Write(bytes.data(), 0, static_cast<std::uint32_t>(bytes.size()));
  return buffer;
}

// One field of a command in its stream form.
std::vector<std::uint8_t> FieldForm(const oxa::reflection::Field& field, const void* command) {
  // Goes through the field's own converter, so two commands can be compared field by field as
  // bytes without knowing the field's type.
  CDynamicStreamBuf buffer(0);
  COStream out(buffer);
  field.Converter()->Write(out, field.In(command));
  return {buffer.Data(), buffer.Data() + buffer.Size()};
}

class FieldStream : public testing::Test {
 protected:
  void SetUp() override { RegisterDescriptions(); }
};

TEST_F(FieldStream, EveryClassHasItsDescriptionUnderItsId) {
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    Class* cls = FindClassById(CommandClassId(row.id));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name(), row.class_name);
    Class* base = cls->GetSuperClass();
    // Command 0 is the root of the hierarchy; every other row must name a base, and that base must
    // resolve.
    if (row.id == 0) {
      EXPECT_EQ(base, nullptr);
      EXPECT_EQ(cls->Fields().size(), 2u);  // the player id and the extra value
    } else {
      ASSERT_NE(base, nullptr);
      EXPECT_EQ(base->Name(), row.base_name);
    }
  }
  // The ids of the examples: command id, number under group 2030, class.
  struct Example {
    int id;
    int number;
    const char* class_name;
  };
  const Example examples[] = {{0, 0, "GameCommandBase"},        {1, 10, "NoteResultCmd"},
                              {2, 20, "NoteBarResultCmd"},      {8, 80, "RespRoundCmd"},
                              {126, 1260, "SpyVotePlayersCmd"}, {500, 5000, "H5NoteResultCmd"},
                              {501, 5010, "H5HungUpCmd"},       {502, 5020, "H5CompleteGuideCmd"}};
  for (const Example& example : examples) {
    SCOPED_TRACE(example.class_name);
    // The id is put together by hand here, so a mistake in ClassId or CommandClassId cannot hide
    // itself.
    Class* cls = FindClassById((2030 << 16) | example.number);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name(), example.class_name);
    EXPECT_EQ(Create(example.id)->GetCommandId(), example.id);
  }
  // 2030 is 0x7EE, which shifted up 16 bits gives 0x07EE0000; the class number fills the low half.
  EXPECT_EQ(oxa::reflection::ClassType<GameCommandBase>::id, 0x07EE0000);
  EXPECT_EQ(oxa::reflection::ClassType<H5CompleteGuideCmd>::id, 0x07EE0000 + 5020);
}

// Each class's sample, all of whose registered fields differ from their
// defaults, comes back equal from a fresh command's read of its stream.
TEST_F(FieldStream, EveryClassRoundTripsItsFields) {
  for (const CommandRow& row : CommandRows()) {
    SCOPED_TRACE(row.name);
    Owned sample = Create(row.id);
    row.fill(*sample);
    Owned fresh = Create(row.id);
    Class* cls = FindClassById(CommandClassId(row.id));
    ASSERT_NE(cls, nullptr);
    // Guards the sample itself: a field that fill left at its default would compare equal at the
    // end even if the stream had dropped it.
    oxa::reflection::ForEachField(*cls, [&](const oxa::reflection::Field& field) {
      EXPECT_NE(FieldForm(field, sample.get()), FieldForm(field, fresh.get())) << field.Name();
    });
    const std::vector<std::uint8_t> bytes = FieldBytes(*sample);
    CDynamicStreamBuf buffer = BufferOf(bytes);
    CIStream in(buffer);
    // ReadFields reports a broken stream through the log and does not throw, so an empty log is
    // part of what success means here.
    corekit::LogCapture log;
    fresh->ReadFields(in);
    EXPECT_TRUE(log.Texts().empty());
    // Stopping exactly at the end shows that reading consumed as many bytes as writing produced.
    EXPECT_EQ(in.Position(), bytes.size());
    EXPECT_TRUE(row.equal(*fresh, *sample));
  }
}

TEST_F(FieldStream, ADerivedClassWritesItsFieldsBeforeItsBases) {
  DjNoteResultCmd dj;
  dj.LocalTime = 1000;
  dj.DJRType = 3;
  dj.Result = 2;
  dj.BarIndex = 9;
  dj.NoteIndex = 4;
  dj.TrackIndex = 1;
  dj.ScoreFlipCount = 1;
  dj.m_need_to_local = false;
  dj.m_IsKeyNote = true;
  dj.SetPlayerId(PlayerId(0x0102030405060708));
  dj.m_extra_value = 0x0A0B0C;
  CDynamicStreamBuf expected(0);
  COStream out(expected);
  // The expected bytes are written by hand in stream order: 8 for the class's own two fields, 23
  // for the note result (five integers and three one-byte flags) and 12 for the base, 43 in all.
  out << std::int32_t{1000} << std::int32_t{3};  // DjNoteResultCmd
  out << std::int32_t{2} << std::int32_t{9} << std::int32_t{4} << std::int32_t{1} << std::int32_t{1};
  // The first flag is m_need_to_net, which the sample leaves at its default of true.
  out << true << false << true;                           // NoteResultCmd
  out << 0x0102030405060708LL << std::int32_t{0x0A0B0C};  // GameCommandBase
  const std::vector<std::uint8_t> want(expected.Data(), expected.Data() + expected.Size());
  EXPECT_EQ(FieldBytes(dj), want);
  EXPECT_EQ(want.size(), 43u);
}

TEST_F(FieldStream, AClassWithoutADescriptionWritesAndReadsNothing) {
  UndescribedCmd command;
  command.value = 9;
  command.SetPlayerId(PlayerId(4));
  // The base does have a description, yet the player id is not written either: a class that is not
  // found ends the walk before its bases.
  EXPECT_TRUE(FieldBytes(command).empty());
  // Thirteen bytes would be enough for the class's own value or for the base's 12 bytes, so an
  // attempted read would show in the position or the fields.
  CDynamicStreamBuf buffer = BufferOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  CIStream in(buffer);
  corekit::LogCapture log;
  command.ReadFields(in);
  EXPECT_EQ(in.Position(), 0u);
  EXPECT_EQ(command.value, 9);
  EXPECT_EQ(command.GetPlayerId(), PlayerId(4));
  EXPECT_TRUE(log.Texts().empty());
}

TEST_F(FieldStream, AStreamThatEndsEarlyIsLoggedOnceAndKeepsTheRest) {
  // The note result's Result, then two bytes of its BarIndex.
  CDynamicStreamBuf buffer(0);
  COStream out(buffer);
  out << std::int32_t{3};
  out.Put("\x01\x02", 2);
  Owned command = Create(1);
  CIStream in(buffer);
  corekit::LogCapture log;
  command->ReadFields(in);
  const auto lines = log.Lines();
  // The base's fields are missing from the stream as well, but the first failure ends the read, so
  // there is no second line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "input ERRORNoteResultCmd\n");
  EXPECT_EQ(lines[0].category, 10);
  EXPECT_EQ(lines[0].level, 400);
  // The failed four-byte read of BarIndex leaves the two remaining bytes unconsumed.
  EXPECT_EQ(in.Position(), 4u);
  const auto& note = dynamic_cast<NoteResultCmd&>(*command);
  EXPECT_EQ(note.Result, 3);
  EXPECT_EQ(note.BarIndex, 0);
  // Fields after the break keep the defaults they had before the call.
  EXPECT_EQ(note.NoteIndex, -1);
  EXPECT_TRUE(note.m_need_to_net);

  // An empty stream into the base: its name, its defaults.
  Owned base = Create(0);
  CDynamicStreamBuf empty(0);
  CIStream nothing(empty);
  log.Clear();
  base->ReadFields(nothing);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"input ERRORGameCommandBase"});
  EXPECT_EQ(base->GetPlayerId(), PlayerId(0));

  // A text without its 0 byte: the stream's own notice, then the one error.
  SpySyncWordsCmd words;
  CDynamicStreamBuf bad(0);
  COStream bad_out(bad);
  // The player id 5 and the type 2 are complete and must survive; the read breaks in the text that
  // follows them.
  bad_out << std::int64_t{5} << std::int32_t{2} << std::uint32_t{1} << std::uint32_t{1};
  bad_out.Put("xy", 2);
  CIStream bad_in(bad);
  log.Clear();
  words.ReadFields(bad_in);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"invalid string", "input ERRORSpySyncWordsCmd"}));
  EXPECT_EQ(words.m_hostPlayerId, PlayerId(5));
  EXPECT_EQ(words.m_syncType, 2);
}

TEST_F(FieldStream, ABaseThatCannotBeResolvedPassesOnWritingAndIsLoggedOnReading) {
  // OrphanBaseCmd has no description of its own.
  oxa::reflection::Record<OrphanCmd, OrphanBaseCmd>("OrphanCmd").Field("value", &OrphanCmd::value).Creator();
  OrphanCmd command;
  CDynamicStreamBuf buffer(0);
  COStream out(buffer);
  // Writing lets the exception out to the caller, while reading the same class below turns it into
  // a log line.
  EXPECT_THROW(command.WriteFields(out), oxa::reflection::SuperClassError);
  EXPECT_EQ(buffer.Size(), 4u);  // the class's own field went first
  CIStream in(buffer);
  corekit::LogCapture log;
  // Cleared first, so that the 7 found afterwards can only have come from the stream.
  command.value = 0;
  command.ReadFields(in);
  // The line names the class being read, not the base that could not be found.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"input ERROROrphanCmd"});
  EXPECT_EQ(command.value, 7);
}

TEST_F(FieldStream, AClassFoundIsNotLookedUpAgain) {
  NoteBarResultCmd command;
  // This first call makes sure both classes have been found; the counts must be taken after it, or
  // the first lookups would be counted as repeats.
  FieldBytes(command);
  const int own = CommandClassId(2);
  const int base = CommandClassId(0);
  const std::uint64_t own_lookups = corekit::TypeMapLookupsById(own);
  const std::uint64_t base_lookups = corekit::TypeMapLookupsById(base);
  const std::vector<std::uint8_t> bytes = FieldBytes(command);
  // Writing and reading are both repeated, since either could go back to the type map.
  for (int i = 0; i < 10; ++i) {
    FieldBytes(command);
    CDynamicStreamBuf buffer = BufferOf(bytes);
    CIStream in(buffer);
    command.ReadFields(in);
  }
  EXPECT_EQ(corekit::TypeMapLookupsById(own), own_lookups);
  EXPECT_EQ(corekit::TypeMapLookupsById(base), base_lookups);
}

TEST_F(FieldStream, AClassRegisteredAfterAFailedLookupIsFoundOnTheNextCall) {
  const int id = oxa::reflection::ClassType<LateCmd>::id;
  LateCmd command;
  // Counted before the first attempt, so that both failed calls fall inside the difference.
  const std::uint64_t before = corekit::TypeMapLookupsById(id);
  EXPECT_TRUE(FieldBytes(command).empty());
  EXPECT_TRUE(FieldBytes(command).empty());
  // A lower bound, as one call may ask more than once; what matters is that a failure is not
  // remembered, or the later registration would go unnoticed.
  EXPECT_GE(corekit::TypeMapLookupsById(id), before + 2);  // asked again each time
  oxa::reflection::Record<LateCmd, GameCommandBase>("LateCmd").Field("value", &LateCmd::value).Creator();
  const std::vector<std::uint8_t> bytes = FieldBytes(command);
  // Four bytes of the class's own value, then the base's 8-byte player id and 4-byte extra value.
  // The check must stop the test on failure, because the copy below reads the first four bytes.
  ASSERT_EQ(bytes.size(), 4u + 12u);
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data(), 4);
  EXPECT_EQ(value, 6);
}

}  // namespace
