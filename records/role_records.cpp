/*
 * Describes the role records field by field, so that the generic codec can write and read them
 * without code of their own. The order of the Field calls is the order in the stream: moving,
 * adding or dropping one changes the format for both ends. role_base_info and the two blocks are
 * described in their own right because the larger records hold them as single fields.
 */
#include "records/role_records.h"

#include "core/reflection/register.h"
#include "records/declarations.h"

namespace records_detail {

void DeclareRoleRecords() {
  using oxa::reflection::Record;
  Record<role_base_info>("role_base_info")
      .Field("id", &role_base_info::id)
      .Field("nick", &role_base_info::nick)
      .Field("sex", &role_base_info::sex)
      .Field("value_a", &role_base_info::value_a)
      .Field("text_a", &role_base_info::text_a)
      .Field("avatar", &role_base_info::avatar)
      .Field("value_b", &role_base_info::value_b)
      .Field("value_c", &role_base_info::value_c)
      .Field("flag_a", &role_base_info::flag_a)
      .Field("text_b", &role_base_info::text_b)
      .Field("text_c", &role_base_info::text_c)
      .Field("text_d", &role_base_info::text_d)
      .Field("value_d", &role_base_info::value_d)
      .Creator();
  // The 23 words take 92 bytes, but the alignment of 8 makes the struct 96; the last four bytes
  // are padding and belong to no field.
  Record<char_info_block_a>("char_info_block_a").Field("words", &char_info_block_a::words).Creator();
  // The head and eight words fill 36 bytes of a 40-byte struct, again with the padding outside the
  // description.
  Record<char_info_block_b>("char_info_block_b")
      .Field("head", &char_info_block_b::head)
      .Field("words", &char_info_block_b::words)
      .Creator();
  Record<char_info>("char_info")
      .Field("id", &char_info::id)
      .Field("flag_a", &char_info::flag_a)
      .Field("value_a", &char_info::value_a)
      .Field("base", &char_info::base)
      .Field("block_a", &char_info::block_a)
      .Field("block_b", &char_info::block_b)
      .Creator();
  // id and base.id are separate fields; setting one does not set the other.
  Record<create_role_param>("create_role_param")
      .Field("id", &create_role_param::id)
      .Field("base", &create_role_param::base)
      .Field("value_a", &create_role_param::value_a)
      .Creator();
  Record<rand_role_nick_result>("rand_role_nick_result").Field("nick", &rand_role_nick_result::nick).Creator();
  Record<VersionKvGamePlogData>("VersionKvGamePlogData")
      .Field("open_key", &VersionKvGamePlogData::open_key)
      .Field("open_id", &VersionKvGamePlogData::open_id)
      .Field("event_name", &VersionKvGamePlogData::event_name)
      .Field("account_value", &VersionKvGamePlogData::account_value)
      .Field("value_a", &VersionKvGamePlogData::value_a)
      .Field("value_b", &VersionKvGamePlogData::value_b)
      .Field("value_c", &VersionKvGamePlogData::value_c)
      .Field("account_value_b", &VersionKvGamePlogData::account_value_b)
      .Field("account_value_c", &VersionKvGamePlogData::account_value_c)
      .Field("create_role_mode", &VersionKvGamePlogData::create_role_mode)
      .Field("extra_text", &VersionKvGamePlogData::extra_text)
      .Field("text_c", &VersionKvGamePlogData::text_c)
      .Creator();
}

}  // namespace records_detail
