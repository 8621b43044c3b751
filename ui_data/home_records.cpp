/*
 * Registers seven of the home record types with the reflection library, namely those made up of
 * numbers, flags, strings and generic IDs. Each chain pairs a reflected name with a member pointer
 * and ends with Creator.
 */
#include "ui_data/home_records.h"

#include "core/reflection/register.h"
#include "ui_data/record_families.h"

namespace KOV_CLIENT {

// The order of the chains is free as far as these types go, since none of them holds another.
void RegisterHomeRecords() {
  using oxa::reflection::Record;
  Record<UI_PlayerRecommend_Data>("UI_PlayerRecommend_Data")
      .Field("pid", &UI_PlayerRecommend_Data::pid)
      .Field("zoneid", &UI_PlayerRecommend_Data::zoneid)
      .Field("head_id", &UI_PlayerRecommend_Data::head_id)
      .Field("head_url", &UI_PlayerRecommend_Data::head_url)
      .Field("uir_res", &UI_PlayerRecommend_Data::uir_res)
      .Field("path", &UI_PlayerRecommend_Data::path)
      .Field("nick", &UI_PlayerRecommend_Data::nick)
      .Field("select", &UI_PlayerRecommend_Data::select)
      .Field("identity", &UI_PlayerRecommend_Data::identity)
      .Field("sex", &UI_PlayerRecommend_Data::sex)
      .Creator();
  // pstid and kv are TGenericID types with different second arguments, 2 and 1, so they are
  // distinct types in reflection as in C++.
  Record<UI_HomeVisitor_Data>("UI_HomeVisitor_Data")
      .Field("time", &UI_HomeVisitor_Data::time)
      .Field("head_url", &UI_HomeVisitor_Data::head_url)
      .Field("sys_head", &UI_HomeVisitor_Data::sys_head)
      .Field("nick", &UI_HomeVisitor_Data::nick)
      .Field("pstid", &UI_HomeVisitor_Data::pstid)
      .Field("kv", &UI_HomeVisitor_Data::kv)
      .Field("sex", &UI_HomeVisitor_Data::sex)
      .Field("zoneid", &UI_HomeVisitor_Data::zoneid)
      .Field("vlev", &UI_HomeVisitor_Data::vlev)
      .Creator();
  // topic_isopen is registered as a stored flag. It is not computed from the start and end times,
  // so it can disagree with them.
  Record<UI_TopicTextCard_Data>("UI_TopicTextCard_Data")
      .Field("topic_id", &UI_TopicTextCard_Data::topic_id)
      .Field("topic_player_id", &UI_TopicTextCard_Data::topic_player_id)
      .Field("topic_player_kv", &UI_TopicTextCard_Data::topic_player_kv)
      .Field("topic_player_zoneid", &UI_TopicTextCard_Data::topic_player_zoneid)
      .Field("topic_img_id", &UI_TopicTextCard_Data::topic_img_id)
      .Field("topic_img_url", &UI_TopicTextCard_Data::topic_img_url)
      .Field("topic_caption", &UI_TopicTextCard_Data::topic_caption)
      .Field("topic_content", &UI_TopicTextCard_Data::topic_content)
      .Field("topic_follow_count", &UI_TopicTextCard_Data::topic_follow_count)
      .Field("topic_start_time", &UI_TopicTextCard_Data::topic_start_time)
      .Field("topic_end_time", &UI_TopicTextCard_Data::topic_end_time)
      .Field("topic_isopen", &UI_TopicTextCard_Data::topic_isopen)
      .Creator();
  // The string "reponse_count" has to keep this spelling, as it is the name a lookup uses.
  // b_active is an int in spite of its prefix, unlike b_need_image, which is a bool.
  Record<UI_Topic_Info_Data>("UI_Topic_Info_Data")
      .Field("topic_id", &UI_Topic_Info_Data::topic_id)
      .Field("topic_title", &UI_Topic_Info_Data::topic_title)
      .Field("image_url", &UI_Topic_Info_Data::image_url)
      .Field("topic_desc", &UI_Topic_Info_Data::topic_desc)
      .Field("b_need_image", &UI_Topic_Info_Data::b_need_image)
      .Field("reponse_count", &UI_Topic_Info_Data::reponse_count)
      .Field("b_active", &UI_Topic_Info_Data::b_active)
      .Creator();
  Record<UI_DiaryAttach_Info>("UI_DiaryAttach_Info")
      .Field("type", &UI_DiaryAttach_Info::type)
      .Field("op_state", &UI_DiaryAttach_Info::op_state)
      .Field("name", &UI_DiaryAttach_Info::name)
      .Field("icon", &UI_DiaryAttach_Info::icon)
      .Field("path", &UI_DiaryAttach_Info::path)
      .Creator();
  // res is listed before type_id, the reverse of the declaration; each entry names its own member,
  // so the pairing holds.
  Record<UI_Myhome_Photo_Theme_Data>("UI_Myhome_Photo_Theme_Data")
      .Field("is_used", &UI_Myhome_Photo_Theme_Data::is_used)
      .Field("persist_id", &UI_Myhome_Photo_Theme_Data::persist_id)
      .Field("count", &UI_Myhome_Photo_Theme_Data::count)
      .Field("res", &UI_Myhome_Photo_Theme_Data::res)
      .Field("type_id", &UI_Myhome_Photo_Theme_Data::type_id)
      .Creator();
  // A single field, but still registered as a record of its own, not as a bare number.
  Record<UI_SysBlog_Time_Data>("UI_SysBlog_Time_Data")
      .Field("time", &UI_SysBlog_Time_Data::time)
      .Creator();
}

}  // namespace KOV_CLIENT
