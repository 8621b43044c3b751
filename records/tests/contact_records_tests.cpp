/*
 * Checks what a new contact record holds, what copying does to its fixed-size text arrays, and
 * which bytes a ZkContactData writes. The copy checks work on raw character arrays, so they also
 * look at the bytes behind the visible text. The form check registers the classes first, writes
 * one record by several routes, compares the bytes, and reads them back into a fresh record.
 */
#include "records/contact_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/codec/converter.h"
#include "core/time/server_time.h"
#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

TEST(ContactData, MadeAtTheServerTimeWithItsDefaults) {
  const std::int64_t before = g_GetServerTime();
  const ContactData contact;
  // The clock is read before and after construction and only a range is checked, since it may move
  // on between the readings.
  EXPECT_GE(contact.m_created, before);
  EXPECT_LE(contact.m_created, g_GetServerTime());
  EXPECT_EQ(contact.m_block_13[0], -1);
  EXPECT_EQ(contact.m_block_13[3], -1);
  EXPECT_STREQ(contact.GetTypeName(), "ContactData");
  EXPECT_EQ(contact.GetTypeId(), 0x0118000Au);
}

TEST(ContactData, CopiedTextsKeepTheirTerminator) {
  ContactData full;
  std::memcpy(full.m_name, "sixteen-chars-16", 16);
  // Neither this text nor the short one is terminated in its last byte.
  std::memset(full.m_text, 't', sizeof full.m_text);
  std::memset(full.m_short_text, 's', sizeof full.m_short_text);
  full.m_block_4[7] = 8;
  full.m_flag = 1;
  ContactData copy;
  // Stale characters make sure that the terminator at index 16 is put there by CopyFrom and is not
  // a zero left from construction.
  std::memset(copy.m_name, 'x', sizeof copy.m_name);
  static_cast<ISerializable&>(copy).CopyFrom(full);
  EXPECT_EQ(std::string(copy.m_name), "sixteen-chars-16");
  EXPECT_EQ(copy.m_name[16], '\0');
  EXPECT_EQ(std::string(copy.m_text), std::string(32, 't'));
  EXPECT_EQ(std::string(copy.m_short_text), std::string(8, 's'));
  EXPECT_EQ(copy.m_block_4[7], 8);
  EXPECT_EQ(copy.m_flag, 1);
  EXPECT_EQ(copy.m_created, full.m_created);
  // A shorter text leaves zeros after it.
  std::strcpy(full.m_name, "ab");
  // strcpy wrote only three bytes, so full.m_name still holds "teen-chars-16" from index 3 on; the
  // copy must have zeros there.
  const ContactData constructed(full);
  EXPECT_EQ(std::memcmp(constructed.m_name, "ab\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 17), 0);
  // Assigned to itself a record keeps every byte, an unterminated text too.
  std::memset(full.m_text, 't', sizeof full.m_text);
  ContactData& same = full;
  // A copy into another record cuts the 33 characters to 32 and a terminator, so self-assignment
  // must not go through that step.
  full = same;
  EXPECT_EQ(std::string(full.m_name), "ab");
  EXPECT_EQ(std::memcmp(full.m_text, std::string(33, 't').data(), 33), 0);
}

TEST(ZkContactData, AnswersAndWritesAsContactDataAlsoAsAFieldOfItsOwnClass) {
  RegisterAll();
  ZkContactData zk;
  zk.m_value_1 = 5;
  std::strcpy(zk.m_name, "friend");
  zk.m_block_13[2] = 3;
  EXPECT_STREQ(zk.GetTypeName(), "ContactData");
  EXPECT_EQ(zk.GetTypeId(), 0x0118000Au);

  ContactData plain;
  static_cast<ContactData&>(plain) = zk;
  const Bytes form = WriteBytes(plain);
  // 4 + 8 + 4 bytes make the 16 compared below. The creation time is zk's, so the assignment has
  // to carry it over.
  const Bytes head = Le().I32(5).I64(zk.m_created).I32(0).bytes;
  ASSERT_GT(form.size(), head.size());
  EXPECT_EQ(Bytes(form.begin(), form.begin() + 16), head);
  EXPECT_EQ(WriteBytes(zk), form);

  // As a field of class 1120:10: the same bytes, read back the same.
  CDynamicStreamBuf buffer(256);
  COStream out(buffer);
  converter<ZkContactData>::instance().Write(out, &zk);
  EXPECT_EQ(Bytes(buffer.Data(), buffer.Data() + buffer.Size()), form);
  ZkContactData read;
  CBorrowedStreamBuf in_buffer(form.data(), static_cast<std::uint32_t>(form.size()));
  CIStream in(in_buffer);
  converter<ZkContactData>::instance().Read(in, &read);
  EXPECT_EQ(in.Position(), form.size());
  EXPECT_EQ(read, zk);
}

}  // namespace
