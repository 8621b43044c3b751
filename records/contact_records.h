#pragma once
// One entry of the contact list. ZkContactData is the same record under the
// client's own class: it answers ContactData's type name and id and writes
// ContactData's generic form. As a field of a UI data record it has a class
// of its own (1120:10) with no fields and ContactData as its base, so such a
// field writes ContactData's fields too: both give the same bytes.
#include <cstdint>

#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class ContactData;
class ZkContactData;
KOV_REFLECTED_CLASS(ContactData, 280, 10);
KOV_REFLECTED_CLASS(ZkContactData, 1120, 10);

class ContactData : public SharedRecord<ContactData, IPersistable, ISerializable> {
 public:
  // m_created is the server time (g_GetServerTime) when the record is made.
  ContactData();
  ContactData(const ContactData& other);
  // Every member; each fixed text is copied up to its terminator, at most
  // its size - 1 characters, and ends with a terminator whatever the source
  // holds, the bytes after it zero.
  ContactData& operator=(const ContactData& other);

  std::int32_t m_value_1 = 0;
  long long m_created;
  std::int32_t m_value_3 = 0;
  std::int32_t m_block_4[8] = {};
  char m_name[17] = {};
  std::int32_t m_block_6[7] = {};
  std::int32_t m_block_7[5] = {};
  std::uint8_t m_flag = 0;
  std::int32_t m_block_9[3] = {};
  char m_text[33] = {};
  std::int32_t m_block_11[9] = {};
  char m_short_text[9] = {};
  std::int32_t m_block_13[4] = {-1, -1, -1, -1};

  friend bool operator==(const ContactData&, const ContactData&) = default;
};

class ZkContactData final : public ContactData {
 public:
  friend bool operator==(const ZkContactData&, const ZkContactData&) = default;
};
