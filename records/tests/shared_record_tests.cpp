// The record interface and the generic forms, over records of the tests' own
// and the shared records with more than one face.
#include "records/shared_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/reflection/register.h"
#include "records/appearance_records.h"
#include "records/tests/record_test_support.h"

namespace generic_tests {

// A record whose fields no description lists.
class Undescribed final : public SharedRecord<Undescribed, ISerializable> {
 public:
  int value = 0;
};

// A reflected base and a record derived from it.
class Parent : public ISerializable {
 public:
  int parent_value = 0;

 protected:
  // Protected, so that outside code cannot delete a record through a Parent pointer.
  ~Parent() = default;
};

class Child final : public SharedRecord<Child, Parent> {
 public:
  int own = 0;
  std::string text;
};

// Declared as a reflected class below but given no Record in RegisterTestRecords, so a record
// derived from it has a base that cannot be resolved.
class MissingBase : public ISerializable {
 protected:
  ~MissingBase() = default;
};

class Orphan final : public SharedRecord<Orphan, MissingBase> {
 public:
  int own = 0;
};

}  // namespace generic_tests

// An identity alone is not a description: Undescribed gets no Record entry, which is the case its
// test needs.
KOV_REFLECTED_CLASS(generic_tests::Undescribed, 9800, 10);
KOV_REFLECTED_CLASS(generic_tests::Parent, 9800, 20);
KOV_REFLECTED_CLASS(generic_tests::Child, 9800, 30);
KOV_REFLECTED_CLASS(generic_tests::MissingBase, 9800, 40);
KOV_REFLECTED_CLASS(generic_tests::Orphan, 9800, 50);

namespace {

using namespace generic_tests;
using namespace record_tests;

void RegisterTestRecords() {
  // A local static is initialised once per process, so the tests may call this in any order and
  // number without describing a class twice.
  [[maybe_unused]] static const bool registered = [] {
    using oxa::reflection::Record;
    Record<Parent>("Parent").Field("parent_value", &Parent::parent_value);
    Record<Child, Parent>("Child").Field("own", &Child::own).Field("text", &Child::text).Creator();
    Record<Orphan, MissingBase>("Orphan").Field("own", &Orphan::own).Creator();
    return true;
  }();
}

TEST(GenericForm, WithoutADescriptionNothingIsWrittenOrRead) {
  Undescribed record;
  record.value = 5;
  EXPECT_TRUE(WriteBytes(record).empty());
  // The four bytes offered are not consumed either, and value keeps its 5 rather than turning into
  // 9.
  EXPECT_EQ(ReadBytes(record, Le().I32(9).bytes), 0u);
  EXPECT_EQ(record.value, 5);
}

TEST(GenericForm, OwnFieldsComeBeforeTheBasesAndReadBackInPlace) {
  RegisterTestRecords();
  Child record;
  record.own = 7;
  record.text = "ab";
  record.parent_value = -1;
  // 15 bytes: own takes 4, the text 4 + 2 + 1 for its length, characters and ending 0, and the
  // base's parent_value the last 4.
  const Bytes form = Le().I32(7).Text("ab").I32(-1).bytes;
  EXPECT_EQ(WriteBytes(record), form);

  Child back;
  EXPECT_EQ(ReadBytes(back, form), form.size());
  EXPECT_EQ(back.own, 7);
  EXPECT_EQ(back.text, "ab");
  EXPECT_EQ(back.parent_value, -1);
}

TEST(GenericForm, AnUnresolvableBaseThrowsAfterTheOwnFields) {
  RegisterTestRecords();
  Orphan record;
  record.own = 3;
  CDynamicStreamBuf buffer(16);
  COStream out(buffer);
  try {
    record.Write(out);
    // Reached only when Write did not throw; FAIL also leaves the test, so the size check below is
    // skipped then.
    FAIL() << "no SuperClassError";
  } catch (const oxa::reflection::SuperClassError& e) {
    EXPECT_STREQ(e.what(), "Unable to resolve super class of Orphan");
  }
  // The 4 bytes of own are in the buffer already: the base is resolved after them, and the
  // exception takes nothing back.
  EXPECT_EQ(buffer.Size(), 4u);
}

TEST(GenericForm, AStreamThatEndsEarlyThrowsAndKeepsWhatWasRead) {
  RegisterTestRecords();
  Child record;
  record.own = 1;
  record.text = "old";
  record.parent_value = 2;
  // own, then a text whose length runs past the end.
  const Bytes cut = Le().I32(40).Put(std::uint32_t{10}).Raw({'x'}).bytes;
  try {
    ReadBytes(record, cut);
    FAIL() << "no stream_error";
  } catch (const stream_error& e) {
    EXPECT_EQ(e.code, stream_error::kOutOfRange);
  }
  // A failed read does not roll back: own has its new 40, while text, whose 10 announced
  // characters are not there, and the base's field behind it keep their old values.
  EXPECT_EQ(record.own, 40);
  EXPECT_EQ(record.text, "old");
  EXPECT_EQ(record.parent_value, 2);
}

TEST(RecordInterface, NamesAndIdsComeFromTheDeclaredIdentity) {
  const FavoriteInfo favorite;
  const EquipmentConfigInfo equipment;
  EXPECT_STREQ(static_cast<const ISerializable&>(favorite).GetTypeName(), "FavoriteInfo");
  EXPECT_EQ(static_cast<const ISerializable&>(favorite).GetTypeId(), 0x04060032u);
  EXPECT_STREQ(static_cast<const ISerializable&>(equipment).GetTypeName(), "EquipmentConfigInfo");
  EXPECT_EQ(static_cast<const ISerializable&>(equipment).GetTypeId(), 0x0406003Cu);
}

TEST(RecordInterface, EveryOperationOfALaterFaceActsOnTheWholeRecord) {
  RegisterAll();
  auto* source = new EquipmentConfigInfo;
  auto* target = new EquipmentConfigInfo;
  ISerializable* source_face = source;
  ISerializable* target_face = target;
  // ISerializable is the second face: its address is not the object's.
  ASSERT_NE(static_cast<void*>(source_face), static_cast<void*>(source));
  IEquipmentConfigInfo* third = source;
  // Set through the third face: 12 goes to equipment_typeid[63] and 34 to
  // equipment_pstid[63].value, which the checks below read from the object itself.
  third->SetSlot(63, 12, 34);
  std::strcpy(source->equipment_desc, "desc");

  target_face->CopyFrom(*source_face);
  EXPECT_STREQ(target->equipment_desc, "desc");
  EXPECT_EQ(target->equipment_typeid[63], 12);
  EXPECT_EQ(target->equipment_pstid[63].value, 34);

  const Bytes form = WriteBytes(*source_face);
  // The first three terms are the text: a 4-byte length, the 4 characters of "desc" and the ending
  // 0, so the unused rest of the array is not written.
  EXPECT_EQ(form.size(), 4u + 4 + 1 + 1024);
  auto* read = new EquipmentConfigInfo;
  ISerializable* read_face = read;
  EXPECT_EQ(ReadBytes(*read_face, form), form.size());
  EXPECT_EQ(read->equipment_pstid[63].value, 34);
  // Writing the read record again must give the same bytes, so slot 63 and the text have to
  // survive both directions.
  EXPECT_EQ(WriteBytes(*read_face), form);

  // Released through the second face; ASan reports a wrong address or size.
  source_face->Release();
  target_face->Release();
  read_face->Release();
  ISerializable* favorite = new FavoriteInfo;
  favorite->Release();
}

}  // namespace
