#pragma once
// UI data records of the home and community windows: photos, visitors, topics, diaries,
// albums and comments.
// Registered by RegisterHomeRecords (ui_data/record_families.h).
#include <string>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"

namespace KOV_CLIENT {

struct UI_PlayerRecommend_Data {
  long long pid = 0;
  int zoneid = 0;
  long long head_id = 0;
  std::string head_url;
  std::string uir_res;
  std::string path;
  std::string nick;
  bool select = true;
  int identity = 0;
  int sex = 0;

  friend bool operator==(const UI_PlayerRecommend_Data&, const UI_PlayerRecommend_Data&) = default;
};

struct UI_HomeVisitor_Data {
  long long time = 0;
  std::string head_url;
  long long sys_head = -1;
  std::string nick;
  TGenericID<long long, 2> pstid;
  TGenericID<long long, 1> kv;
  int sex = 0;
  int zoneid = 0;
  int vlev = 0;

  friend bool operator==(const UI_HomeVisitor_Data&, const UI_HomeVisitor_Data&) = default;
};

struct UI_TopicTextCard_Data {
  TGenericID<long long, 2> topic_id;
  TGenericID<long long, 2> topic_player_id;
  TGenericID<long long, 1> topic_player_kv;
  int topic_player_zoneid = 0;
  long long topic_img_id = 0;
  std::string topic_img_url;
  std::string topic_caption;
  std::string topic_content;
  int topic_follow_count = 0;
  long long topic_start_time = 0;
  long long topic_end_time = 0;
  bool topic_isopen = false;

  friend bool operator==(const UI_TopicTextCard_Data&, const UI_TopicTextCard_Data&) = default;
};

struct UI_Topic_Info_Data {
  long long topic_id = 0;
  std::string topic_title;
  std::string image_url;
  std::string topic_desc;
  bool b_need_image = false;
  int reponse_count = 0;
  int b_active = 0;

  friend bool operator==(const UI_Topic_Info_Data&, const UI_Topic_Info_Data&) = default;
};

struct UI_DiaryAttach_Info {
  int type = 0;
  int op_state = 0;
  std::string name;
  std::string icon;
  std::string path;

  friend bool operator==(const UI_DiaryAttach_Info&, const UI_DiaryAttach_Info&) = default;
};

struct UI_Myhome_Photo_Theme_Data {
  bool is_used = false;
  TGenericID<long long, 2> persist_id;
  int count = 0;
  long long type_id = 0;
  std::string res;

  friend bool operator==(const UI_Myhome_Photo_Theme_Data&, const UI_Myhome_Photo_Theme_Data&) = default;
};

struct UI_SysBlog_Time_Data {
  long long time = 0;

  friend bool operator==(const UI_SysBlog_Time_Data&, const UI_SysBlog_Time_Data&) = default;
};

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PlayerRecommend_Data, 2000, 540);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HomeVisitor_Data, 2000, 550);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_TopicTextCard_Data, 2000, 570);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Topic_Info_Data, 2000, 730);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_DiaryAttach_Info, 2000, 380);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Myhome_Photo_Theme_Data, 2000, 420);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SysBlog_Time_Data, 2000, 750);
