/*
 * Value records for the home, photo, topic, diary and comment windows. None derives from
 * ComplexInfo, so they have no virtual functions and can be filled by braced lists in declaration
 * order. Several embed a whole player, comment or diary structure and add a few fields for the
 * window around it. Their defaulted operator== compares the embedded structure as well, so it
 * works only while that structure can itself be compared.
 */
#pragma once
// UI data records of the home and community windows: photos, visitors, topics, diaries,
// albums and comments.
// Registered by RegisterHomeRecords (ui_data/record_families.h).
#include <string>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/community_records.h"

namespace KOV_CLIENT {

struct UI_Home_HotPhoto_Card_Data {
  SNSPlayerinfo playerInfo;
  long long photo_id = 0;
  long long album_id = 0;
  std::string photo_name;
  std::string path;
  std::string uir;
  std::string url;
  int count_comment = 0;
  int count_zan = 0;
  // Text here, while other records of these windows keep times as 64-bit numbers.
  std::string time;
  // Starts true while is_refresh_comment starts false, so a new card asks for one kind of refresh
  // and not the other.
  bool is_refresh = true;
  bool is_refresh_comment = false;

  friend bool operator==(const UI_Home_HotPhoto_Card_Data&, const UI_Home_HotPhoto_Card_Data&) = default;
};

struct UI_PlayerRecommend_Data {
  long long pid = 0;
  int zoneid = 0;
  long long head_id = 0;
  std::string head_url;
  std::string uir_res;
  std::string path;
  std::string nick;
  // Starts true, so a recommended player counts as selected until the flag is cleared.
  bool select = true;
  int identity = 0;
  int sex = 0;

  friend bool operator==(const UI_PlayerRecommend_Data&, const UI_PlayerRecommend_Data&) = default;
};

struct UI_HomeVisitor_Data {
  long long time = 0;
  std::string head_url;
  // Starts at -1, not 0, so head 0 differs from a head that was not set. head_id in
  // UI_PlayerRecommend_Data starts at 0 instead.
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
  // The player is split over three fields: topic_player_id, topic_player_kv and
  // topic_player_zoneid. Code that copies the player's identity has to take all three.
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

struct UI_HomeTopic_Diary_Data {
  TGenericID<long long, 2> diary_id;
  std::string icon;
  std::string contents;
  int hot = 0;
  SNSPlayerinfo playerinfo;

  friend bool operator==(const UI_HomeTopic_Diary_Data&, const UI_HomeTopic_Diary_Data&) = default;
};

struct UI_Topic_Info_Data {
  // A plain number, whereas topic_id in UI_TopicTextCard_Data is a TGenericID; the equal names do
  // not mean equal types.
  long long topic_id = 0;
  std::string topic_title;
  std::string image_url;
  std::string topic_desc;
  bool b_need_image = false;
  int reponse_count = 0;
  int b_active = 0;

  friend bool operator==(const UI_Topic_Info_Data&, const UI_Topic_Info_Data&) = default;
};

struct UI_PhotoInfo_ForDiary {
  SNSPlayerinfo playerinfo;
  bool selected = false;
  // A number, with image_urlid as a separate string. In UI_Photo_View_Data the field called
  // image_id is itself a string.
  long long image_id = 0;
  std::string icon;
  std::string name;
  std::string path;
  std::string image_urlid;
  // Starts true while selected starts false; the two are independent.
  bool setselectbycontainer = true;

  friend bool operator==(const UI_PhotoInfo_ForDiary&, const UI_PhotoInfo_ForDiary&) = default;
};

struct UI_DiaryAttach_Info {
  int type = 0;
  int op_state = 0;
  std::string name;
  std::string icon;
  std::string path;

  friend bool operator==(const UI_DiaryAttach_Info&, const UI_DiaryAttach_Info&) = default;
};

struct UI_Photo_View_Data {
  int id = 0;
  std::string res;
  bool need_update = false;
  long long album_id = 0;
  std::string image_id;
  SNSPlayerinfo playerinfo;
  // Starts true, the opposite of is_local in UI_Myhome_FrontPage_AlbumCard_Data, so a filler
  // should set both explicitly.
  bool local = true;

  friend bool operator==(const UI_Photo_View_Data&, const UI_Photo_View_Data&) = default;
};

struct UI_Myhome_Photo_Theme_Data {
  bool is_used = false;
  // Identifies one owned entry, while type_id below is a plain number and count is kept beside
  // them.
  TGenericID<long long, 2> persist_id;
  int count = 0;
  long long type_id = 0;
  std::string res;

  friend bool operator==(const UI_Myhome_Photo_Theme_Data&, const UI_Myhome_Photo_Theme_Data&) = default;
};

struct UI_Myhome_FrontPage_AlbumCard_Data {
  std::string name;
  std::string res;
  std::string photo_url;
  int count = 0;
  long long album_id = 0;
  bool is_local = false;
  bool is_self = false;
  // Not derived from is_self or is_local: a default card has both false and can_del still true. A
  // filler has to clear it for albums that must not be deleted.
  bool can_del = true;
  SNSPlayerinfo playerInfo;

  friend bool operator==(const UI_Myhome_FrontPage_AlbumCard_Data&,
                         const UI_Myhome_FrontPage_AlbumCard_Data&) = default;
};

// album_id and photo_pstid are both plain 64-bit numbers, so the compiler does not notice when
// they are swapped in a braced list.
struct UI_Myhome_Web_AlbumCard_Data {
  long long album_id = 0;
  long long photo_pstid = 0;
  int comment_count = 0;
  long long create_time = 0;
  std::string photo_name;
  std::string photo_uir;
  bool is_refresh = true;
  SNSPlayerinfo playerInfo;

  friend bool operator==(const UI_Myhome_Web_AlbumCard_Data&, const UI_Myhome_Web_AlbumCard_Data&) = default;
};

// Wraps the comment and adds only its index. Two records with the same comment but different idx
// are unequal.
struct UI_HomeLand_SimpleComment_Data {
  CommentData commentinfo;
  int idx = 0;

  friend bool operator==(const UI_HomeLand_SimpleComment_Data&, const UI_HomeLand_SimpleComment_Data&) = default;
};

struct UI_HomeLand_Social_Data {
  SNSHomeInfo pinfo;
  // The number and the flag below are set separately: toggling in_attention does not adjust
  // attention_num.
  int attention_num = 0;
  bool in_attention = false;

  friend bool operator==(const UI_HomeLand_Social_Data&, const UI_HomeLand_Social_Data&) = default;
};

// Adds no field of its own. The wrapper gives the window's data a distinct type, with its own pair
// of numbers below.
struct UI_HomeLand_CommentAggregate_Data {
  CommentAggregateInfo info;

  friend bool operator==(const UI_HomeLand_CommentAggregate_Data&, const UI_HomeLand_CommentAggregate_Data&) = default;
};

struct UI_SysBlog_Blog_Data {
  DiaryInfo diaryinfo;
  bool up = true;

  friend bool operator==(const UI_SysBlog_Blog_Data&, const UI_SysBlog_Blog_Data&) = default;
};

// Holds a time alone, as a type separate from UI_SysBlog_Blog_Data.
struct UI_SysBlog_Time_Data {
  long long time = 0;

  friend bool operator==(const UI_SysBlog_Time_Data&, const UI_SysBlog_Time_Data&) = default;
};

}  // namespace KOV_CLIENT

// A type listed here has its numbers whether or not a Record chain describes its fields. The
// second number differs for each type and follows no order in the list, so search the lines before
// adding one.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Home_HotPhoto_Card_Data, 2000, 530);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PlayerRecommend_Data, 2000, 540);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HomeVisitor_Data, 2000, 550);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_TopicTextCard_Data, 2000, 570);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HomeTopic_Diary_Data, 2000, 580);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Topic_Info_Data, 2000, 730);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PhotoInfo_ForDiary, 2000, 370);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_DiaryAttach_Info, 2000, 380);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Photo_View_Data, 2000, 410);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Myhome_Photo_Theme_Data, 2000, 420);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Myhome_FrontPage_AlbumCard_Data, 2000, 430);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Myhome_Web_AlbumCard_Data, 2000, 560);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HomeLand_SimpleComment_Data, 2000, 640);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HomeLand_Social_Data, 2000, 670);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HomeLand_CommentAggregate_Data, 2000, 630);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SysBlog_Blog_Data, 2000, 740);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SysBlog_Time_Data, 2000, 750);
