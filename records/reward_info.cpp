/*
 * Gives a reward its defaults, its fixed binary chain and its field-by-field description. The
 * constructor goes through Reset. Write and Read walk the same thirteen members in the same order,
 * so a change to one chain needs the same change in the other.
 */
#include "records/reward_info.h"

#include <algorithm>
#include <iterator>

#include "core/codec/record_codec.h"
#include "core/reflection/register.h"
#include "core/variant/variant_views.h"
#include "records/declarations.h"

// The scalar members have no initialisers in the class, so a member added there must be set here
// too, or a new reward starts with an indeterminate value.
void RewardInfo::Reset() {
  type = 0;
  boy_type_id = 0;
  girl_type_id = 0;
  item_count = 0;
  m_value_5 = 0;
  m_value_6 = -1;
  m_value_7 = -1;
  m_value_8 = -1;
  m_value_9 = -1;
  m_text.clear();
  m_value_11 = 0;
  m_scale = 1.0f;
  m_value_13 = -1;
  m_flag = 0;
  m_value_15 = 0;
  m_data.Clear();
  std::fill(std::begin(m_values_17), std::end(m_values_17), 0);
}

void converter_helper<RewardInfo>::Write(COStream& out, const RewardInfo& r) {
  // The chain carries no tags, so position alone tells the reader what a value is. A default
  // reward takes 24 bytes up to item_count, 16 for the next four values, 5 for the empty text
  // (length and closing 0), then 4 each for m_value_11, m_value_13, the empty buffer's length and
  // m_value_15: 61 in all, which is kMinSize.
  out << r.type << r.boy_type_id << r.girl_type_id << r.item_count << r.m_value_5 << r.m_value_6 << r.m_value_7
      << r.m_value_8 << r.m_text << r.m_value_11 << r.m_value_13 << r.m_data << r.m_value_15;
}

void converter_helper<RewardInfo>::Read(CIStream& in, RewardInfo& r) {
  in >> r.type >> r.boy_type_id >> r.girl_type_id >> r.item_count >> r.m_value_5 >> r.m_value_6 >> r.m_value_7 >>
      r.m_value_8 >> r.m_text >> r.m_value_11 >> r.m_value_13 >> r.m_data >> r.m_value_15;
}

variant* converter_helper<RewardInfo>::NewVariant() { return new variant_impl<0, RewardInfo>(); }

variant* converter_helper<RewardInfo>::MakeVariant(const RewardInfo& reward) {
  return new variant_impl<0, RewardInfo>(&reward);
}

int converter_helper<RewardInfo>::FromVariant(const variant* v, RewardInfo* out) {
  return converter_detail::FillRecord(v, oxa::reflection::ClassType<RewardInfo>::id, out);
}

namespace records_detail {

// Every member in declaration order, for the variant and JSON forms; the
// stream form stays the fixed chain above. The four values of m_values_17
// are four fields: a fixed array would stop a fill by position.
void DeclareRewardInfo() {
  oxa::reflection::Record<RewardInfo> reward("RewardInfo");
  reward.Field("type", &RewardInfo::type)
      .Field("boy_type_id", &RewardInfo::boy_type_id)
      .Field("girl_type_id", &RewardInfo::girl_type_id)
      .Field("item_count", &RewardInfo::item_count)
      .Field("m_value_5", &RewardInfo::m_value_5)
      .Field("m_value_6", &RewardInfo::m_value_6)
      .Field("m_value_7", &RewardInfo::m_value_7)
      .Field("m_value_8", &RewardInfo::m_value_8)
      .Field("m_value_9", &RewardInfo::m_value_9)
      .Field("m_text", &RewardInfo::m_text)
      .Field("m_value_11", &RewardInfo::m_value_11)
      .Field("m_scale", &RewardInfo::m_scale)
      .Field("m_value_13", &RewardInfo::m_value_13)
      .Field("m_flag", &RewardInfo::m_flag)
      .Field("m_value_15", &RewardInfo::m_value_15)
      .Field("m_data", &RewardInfo::m_data);
  // A member pointer cannot name one element of an array, so each field is registered by its byte
  // offset: the start of the array plus 0, 4, 8 and 12.
  const std::uint32_t values = oxa::reflection::OffsetOf(&RewardInfo::m_values_17);
  const char* const kNames[] = {"m_values_17_0", "m_values_17_1", "m_values_17_2", "m_values_17_3"};
  for (std::uint32_t i = 0; i < 4; ++i) {
    oxa::reflection::RegisterField<std::int32_t>(reward.Get(), values + i * sizeof(std::int32_t), kNames[i]);
  }
  reward.Creator();
}

}  // namespace records_detail
