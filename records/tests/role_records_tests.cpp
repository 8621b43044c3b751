// Role records: defaults, copies and texts longer than their arrays.
#include "records/role_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/tests/record_samples.h"
#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

TEST(RoleRecords, DefaultsAreThoseOfTheRole) {
  const role_base_info base;
  EXPECT_EQ(base.flag_a, 1);
  for (const char* text : {base.nick, base.text_a, base.text_b, base.text_c, base.text_d}) EXPECT_STREQ(text, "");
  EXPECT_EQ(base.avatar.version, 4);
  const VersionKvGamePlogData data;
  EXPECT_EQ(data.value_a, -1);
  EXPECT_EQ(data.value_b, -1);
  EXPECT_EQ(data.value_c, 0);
}

TEST(RoleRecords, APeersTextLongerThanItsArrayIsCut) {
  RegisterAll();
  // A nick of 30 characters where 16 fit, then the other fields as written.
  create_role_param written;
  written.base = record_samples::FilledRoleBase();
  Bytes form = WriteBytes(written);
  const std::string long_nick(30, 'n');
  Le nick;
  nick.Text(long_nick);
  // The nick's form starts after the param's id (8 bytes) and the base's id (8).
  const std::size_t at = 16;
  // The bytes the nick takes in the form: a 4-byte length, its characters and the ending 0.
  // Erasing one byte more or less would shift every field behind it.
  const std::size_t old_size = 4 + std::strlen(written.base.nick) + 1;
  form.erase(form.begin() + at, form.begin() + at + old_size);
  form.insert(form.begin() + at, nick.bytes.begin(), nick.bytes.end());

  create_role_param read;
  // Reading must use up the whole form: the 14 characters that do not fit are still stepped over,
  // or sex and text_d would be read from the wrong place.
  EXPECT_EQ(ReadBytes(read, form), form.size());
  EXPECT_EQ(std::string(read.base.nick), std::string(16, 'n'));
  EXPECT_EQ(read.base.sex, written.base.sex);
  EXPECT_STREQ(read.base.text_d, written.base.text_d);
}

TEST(RoleRecords, CharInfoCopiesWholeAndEndsThroughEitherFace) {
  auto* role = new char_info;
  role->base = record_samples::FilledRoleBase();
  role->block_b.words[7] = 9;
  ISerializable* face = role;
  // The two addresses must differ, or the Release at the end would not show that a call through
  // the inner face finds the start of the object.
  ASSERT_NE(static_cast<void*>(face), static_cast<void*>(role));
  const char_info copy(*role);
  // Compares the whole array, so the bytes behind the ending 0 count too.
  EXPECT_EQ(std::memcmp(copy.base.text_b, role->base.text_b, sizeof copy.base.text_b), 0);
  EXPECT_EQ(copy.base.avatar.body_parts[63], role->base.avatar.body_parts[63]);
  EXPECT_EQ(copy.block_b.words[7], 9);
  EXPECT_EQ(alignof(char_info_block_a), 8u);
  EXPECT_EQ(sizeof(char_info_block_b) % 8, 0u);
  // Ends *role, so nothing may read it afterwards; copy lives on the stack and is unaffected.
  face->Release();
}

}  // namespace
