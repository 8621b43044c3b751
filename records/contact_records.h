#pragma once
// One entry of the contact list. ZkContactData is the same record under the
// client's own class: it answers ContactData's type name and id and writes
// ContactData's generic form. As a field of a UI data record it has an id of
// its own (1120:10), whose description is not this module's: such a field
// writes what a description registered under that id lists.
#include <cstdint>

#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class ContactData;
class ZkContactData;
KOV_REFLECTED_CLASS(ContactData, 280, 10);
KOV_REFLECTED_CLASS(ZkContactData, 1120, 10);

class ContactData : public SharedRecord<ContactData, IPersistable, ISerializable> {
 public:
  std::int32_t m_value_1 = 0;
  // When the record was made, in seconds; nothing sets it yet.
  long long m_created = 0;
  std::int32_t m_value_3 = 0;
  std::uint32_t m_block_4[8] = {};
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
