// The versioned form of avatar_info, byte for byte.
#include "records/avatar_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

// A version word and n entries per table (extra only when asked), entry i of
// body_parts 1000 + i and of body_parts_extra -1000 - i.
Bytes Form(std::int32_t version, int n, bool extra) {
  Le le;
  le.I32(version);
  for (int i = 0; i < n; ++i) le.I64(1000 + i);
  if (extra) {
    for (int i = 0; i < n; ++i) le.I64(-1000 - i);
  }
  return le.bytes;
}

// Form writes values from 1000 up or from -1000 down, so a 7 or 8 found after a read marks an
// entry that the read did not touch.
avatar_info Marked() {
  avatar_info avatar;
  std::fill(std::begin(avatar.body_parts), std::end(avatar.body_parts), 7);
  std::fill(std::begin(avatar.body_parts_extra), std::end(avatar.body_parts_extra), 8);
  return avatar;
}

// 4 bytes of version and 2 * 64 entries of 8 bytes make 1028.
TEST(AvatarInfo, ADefaultWriteIsVersionFourAndZeros) {
  const avatar_info avatar;
  Bytes expected = Le().I32(4).bytes;
  expected.resize(1028, 0);
  EXPECT_EQ(WriteBytes(avatar), expected);
}

TEST(AvatarInfo, EachVersionReadsItsEntriesAndLeavesTheRest) {
  struct Case {
    std::int32_t version;
    int entries;
    bool extra;
    std::size_t size;
  };
  // The size is 4 + 8 bytes per entry: version 2 has 53 in each table, 4 + 2 * 53 * 8 = 852.
  // Versions below 1 carry no extra table, and versions above 4 are read like version 1, with 48
  // entries per table.
  const Case cases[] = {
      {-3, 48, false, 388}, {0, 48, false, 388}, {1, 48, true, 772}, {2, 53, true, 852},
      {3, 56, true, 900},   {4, 64, true, 1028}, {5, 48, true, 772}, {7, 48, true, 772},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const Bytes form = Form(c.version, c.entries, c.extra);
    ASSERT_EQ(form.size(), c.size);
    avatar_info avatar = Marked();
    EXPECT_EQ(ReadBytes(avatar, form), c.size);
    // The version is stored as read, even -3 or 7.
    EXPECT_EQ(avatar.version, c.version);
    for (int i = 0; i < avatar_info::kSlots; ++i) {
      SCOPED_TRACE(i);
      const bool read = i < c.entries;
      EXPECT_EQ(avatar.body_parts[i], read ? 1000 + i : 7);
      EXPECT_EQ(avatar.body_parts_extra[i], read && c.extra ? -1000 - i : 8);
    }
  }
}

// Writing ignores the version that was read: the word becomes 4 and both tables go out with 64
// entries. Entries 53 to 63, absent from version 2, keep the zeros of the new object.
TEST(AvatarInfo, AnOldFormWrittenAgainIsTheCurrentForm) {
  avatar_info avatar;
  ReadBytes(avatar, Form(2, 53, true));
  const Bytes again = WriteBytes(avatar);
  ASSERT_EQ(again.size(), 1028u);
  Bytes expected = Le().I32(4).bytes;
  // Each round starts a builder from the bytes so far and appends one entry.
  for (int i = 0; i < 64; ++i) expected = Le{expected}.I64(i < 53 ? 1000 + i : 0).bytes;
  for (int i = 0; i < 64; ++i) expected = Le{expected}.I64(i < 53 ? -1000 - i : 0).bytes;
  EXPECT_EQ(again, expected);
}

TEST(AvatarInfo, AFormThatEndsEarlyKeepsTheEntriesBeforeTheEnd) {
  Bytes form = Form(4, 64, true);
  // 4 + 512 + 80 + 3 = 599 bytes: the eleventh extra entry has 3 of its 8 bytes.
  form.resize(4 + 64 * 8 + 10 * 8 + 3);  // ten whole extra entries and a piece
  avatar_info avatar = Marked();
  try {
    ReadBytes(avatar, form);
    FAIL() << "no stream_error";
  } catch (const stream_error& e) {
    EXPECT_EQ(e.code, stream_error::kOutOfRange);
  }
  // A failed read is not rolled back. Whole entries before the end stay in the object, and the
  // broken one keeps its old value, so a caller that catches the error holds a mix of old and new.
  EXPECT_EQ(avatar.body_parts[63], 1063);
  EXPECT_EQ(avatar.body_parts_extra[9], -1009);
  EXPECT_EQ(avatar.body_parts_extra[10], 8);
}

TEST(AvatarInfo, CopiesTakeTheVersionAndBothTables) {
  avatar_info source = Marked();
  source.version = 2;
  avatar_info target;
  // Called through the base, as code that knows only ISerializable would copy it.
  static_cast<ISerializable&>(target).CopyFrom(source);
  EXPECT_EQ(target.version, 2);
  EXPECT_TRUE(std::equal(std::begin(source.body_parts_extra), std::end(source.body_parts_extra),
                         std::begin(target.body_parts_extra)));
}

}  // namespace
