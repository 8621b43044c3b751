#include "records/contact_records.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/reflection/register.h"
#include "core/time/server_time.h"
#include "records/declarations.h"

namespace {

template <std::size_t N>
void CopyText(char (&to)[N], const char (&from)[N]) {
  const std::size_t length = strnlen(from, N - 1);
  std::copy_n(from, length, to);
  std::fill(to + length, to + N, '\0');
}

}  // namespace

ContactData::ContactData() : m_created(g_GetServerTime()) {}

ContactData::ContactData(const ContactData& other) : SharedRecord(other), m_created(other.m_created) { *this = other; }

ContactData& ContactData::operator=(const ContactData& other) {
  if (this == &other) return *this;
  m_value_1 = other.m_value_1;
  m_created = other.m_created;
  m_value_3 = other.m_value_3;
  std::copy(std::begin(other.m_block_4), std::end(other.m_block_4), m_block_4);
  CopyText(m_name, other.m_name);
  std::copy(std::begin(other.m_block_6), std::end(other.m_block_6), m_block_6);
  std::copy(std::begin(other.m_block_7), std::end(other.m_block_7), m_block_7);
  m_flag = other.m_flag;
  std::copy(std::begin(other.m_block_9), std::end(other.m_block_9), m_block_9);
  CopyText(m_text, other.m_text);
  std::copy(std::begin(other.m_block_11), std::end(other.m_block_11), m_block_11);
  CopyText(m_short_text, other.m_short_text);
  std::copy(std::begin(other.m_block_13), std::end(other.m_block_13), m_block_13);
  return *this;
}

namespace records_detail {

void DeclareContactRecords() {
  using oxa::reflection::Record;
  Record<ContactData>("ContactData")
      .Field("m_value_1", &ContactData::m_value_1)
      .Field("m_created", &ContactData::m_created)
      .Field("m_value_3", &ContactData::m_value_3)
      .Field("m_block_4", &ContactData::m_block_4)
      .Field("m_name", &ContactData::m_name)
      .Field("m_block_6", &ContactData::m_block_6)
      .Field("m_block_7", &ContactData::m_block_7)
      .Field("m_flag", &ContactData::m_flag)
      .Field("m_block_9", &ContactData::m_block_9)
      .Field("m_text", &ContactData::m_text)
      .Field("m_block_11", &ContactData::m_block_11)
      .Field("m_short_text", &ContactData::m_short_text)
      .Field("m_block_13", &ContactData::m_block_13)
      .Creator();
  // No fields of its own: a field of this class walks ContactData's.
  Record<ZkContactData, ContactData>("ZkContactData").Creator();
}

}  // namespace records_detail
