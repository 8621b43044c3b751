/*
 * Defines the value records behind the hall and room windows, from room rows and seats to song
 * cards, channel cards and character creation. Five of them derive from ComplexInfo, and their
 * comparison checks that base before their own members. The defaults carry meaning, since a fresh
 * record already says something: a room player starts as an empty seat, and mode, song and dance
 * cards start as usable. Strings, lists and nested records are held by value, while the window in
 * UI_HeadImage_TagInfo is a bare pointer.
 */
#pragma once
// UI data records of the hall and room windows and their neighbours: room lists, seats,
// invitations, scene, mode, song and dance cards, music, song book, channels, role creation.
// Registered by RegisterRoomRecords (ui_data/record_families.h).
#include <map>
#include <string>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/avatar_info.h"
#include "records/channel_records.h"
#include "ui_data/bag_records.h"
#include "ui_data/complex_info.h"

namespace KOV_CLIENT {

// A forward declaration is enough because this header just stores a pointer to the type; code that
// calls into the window needs the full definition.
class TUIWnd;

// The defaulted operator== needs ComplexInfo and the text, image and number types to be comparable
// themselves. If one of them lost its operator==, this one would be deleted and comparing two rows
// would stop compiling.
struct UI_Hall_RoomList_Info : ComplexInfo {
  int m_mode_id = 0;
  long long m_room_id = 0;
  bool m_bShow = false;
  int m_skinflag = 0;
  int m_room_channel_id = 0;
  bool m_is_music = false;
  int m_level_id = 0;
  int m_min_bpm = 0;
  int m_max_bpm = 0;
  int m_watcher_number = 0;
  UI_StaticText_Data m_game_mode_data;
  UI_StaticText_Data m_game_name_data;
  UI_Image_Data m_game_top;
  UI_Image_Data m_game_playing;
  UI_Image_Data m_room_lock;
  UI_NumberRes_Data m_game_index;
  // The seat and flag lists are separate vectors. An index in one has a partner in the other only
  // if the code that fills them keeps the lengths equal, so a loop over both has to respect both
  // sizes.
  std::vector<UI_Image_Data> m_game_seat_data_list;
  std::vector<UI_Image_Data> m_game_flag_data_list;
  long long m_color_ring_id = 0;
  bool m_flag_1 = false;  // not reflected

  friend bool operator==(const UI_Hall_RoomList_Info&, const UI_Hall_RoomList_Info&) = default;
};

// The one record whose base the reflection library knows.
struct UI_Room_Player_Info : ComplexInfo {
  int team_index = 0;
  int flag_image = 0;
  int player_status = 0;
  int m_value_1 = 0;  // not reflected
  bool master = false;
  std::string player_name;
  bool local_player_master = false;
  int seat_index = 0;
  // Starts at 0 just as seat_index does, so on a fresh record the two match although nobody is
  // seated. Look at empty before concluding from a match that this is the local player's seat.
  int local_player_seat = 0;
  // True by default, with closed false, so a fresh record describes a free and open seat. Setting
  // player_name or an id does not clear it; the code that seats a player has to.
  bool empty = true;
  bool closed = false;
  bool is_team = false;
  bool is_watcher = false;
  TGenericID<long long, 2> player_persist_id;
  // The avatar and the map below are outside reflection, yet they are copied and compared with the
  // record. A change in one map entry is enough to make two otherwise equal records unequal.
  avatar_info m_avatar;      // not reflected
  std::map<int, int> m_map;  // not reflected
  int sex = 0;
  int level = 0;
  // Has the same type as player_persist_id, so using one where the other is meant compiles without
  // complaint.
  TGenericID<long long, 2> local_player_pid;
  bool is_kv_member = false;
  int m_value_2 = 0;  // not reflected
  int m_value_3 = 0;  // not reflected
  int purple_level = 0;
  bool seat_freeze = false;
  // Starts at -1, which keeps a room type of 0 distinct from one that was not set.
  int room_type = -1;
  bool is_dance_meet = false;
  int m_pve_power = 0;
  int m_value_4 = -1;  // not reflected
  int auc_prv = 0;
  int seat_item_idx = 0;
  int team_boss_type = 0;
  int m_value_5 = 0;  // not reflected
  int pve_entertain_contribution = 0;
  bool be_hire = false;
  int gm_privilege = 0;
  long long clan_id = 0;
  int m_value_6 = 0;  // not reflected
  std::string namering_eff;
  bool is_luxury_icon = false;
  std::string m_text_1;  // not reflected

  friend bool operator==(const UI_Room_Player_Info&, const UI_Room_Player_Info&) = default;
};

// Shares player_persist_id, sex and level with UI_Room_Player_Info but is not related to it by
// type, so converting between them goes member by member, and name here corresponds to player_name
// there.
struct UI_Room_Invite_Player_Info {
  long long id = 0;
  int sex = 0;
  int level = 0;
  int crystal = 0;
  std::string name;
  bool show_area_prefix = false;
  TGenericID<long long, 2> player_persist_id;
  int career = 0;
  int military_rank = 0;
  int favor = 0;
  bool is_return_player = false;
  int data_from = 0;
  bool m_flag_1 = false;  // not reflected

  friend bool operator==(const UI_Room_Invite_Player_Info&, const UI_Room_Invite_Player_Info&) = default;
};

struct UI_Room_Scene_Card_Data {
  int scene_id = 0;
  std::string scene_res;
  std::string scene_name;
  int m_value_1 = -1;  // not reflected
  std::string icon;

  friend bool operator==(const UI_Room_Scene_Card_Data&, const UI_Room_Scene_Card_Data&) = default;
};

struct UI_Room_Mode_Card_Data {
  int mode_id = 0;
  std::string mode_res;
  std::string mode_name;
  std::string mode_description;
  bool mode_hot = false;
  bool mode_new = false;
  // Starts true, so a mode has to be ruled out explicitly; a card on which this is not set counts
  // as usable.
  bool canuse = true;

  friend bool operator==(const UI_Room_Mode_Card_Data&, const UI_Room_Mode_Card_Data&) = default;
};

struct UI_Room_Song_Card_Data {
  int song_id = 0;
  bool song_new = false;
  bool song_hot = false;
  bool song_god = false;
  std::string song_name;
  std::string singer_name;
  int song_bpm = 0;
  int song_time = 0;
  int song_rank = 0;
  // can_use, local_has and song_lock are stored independently, and can_use alone starts true.
  // Setting song_lock does not clear can_use, so code that locks a song and also wants the card
  // unusable must write both.
  bool can_use = true;
  bool local_has = false;
  int ogg_id = 0;
  int load_status = 0;
  int load_percent = 0;
  bool is_play = false;
  bool song_lock = false;
  std::string song_lock_str;
  long long lock_time = 0;

  friend bool operator==(const UI_Room_Song_Card_Data&, const UI_Room_Song_Card_Data&) = default;
};

struct UI_Room_Dance_Card_Data {
  long long dance_id = 0;
  // 64 bits wide, whereas song_id in UI_Room_Song_Card_Data is an int. Going from there to here
  // loses nothing; the other way, a value above 2147483647 does not fit.
  long long song_id = 0;
  std::string dance_name;
  std::string song_name;
  std::string author;
  bool available = true;
  int play_count = 0;
  bool is_collected = false;
  int collect_count = 0;
  int comment_count = 0;
  long long create_time = 0;
  int hot_value = 0;
  bool is_my_dance = false;

  friend bool operator==(const UI_Room_Dance_Card_Data&, const UI_Room_Dance_Card_Data&) = default;
};

struct UI_Boss_RoomList_Info : ComplexInfo {
  long long room_id = 0;
  int number = 0;
  // Not checked against max_player, which also starts at 0. On an unfilled row a test such as
  // playercount >= max_player is already true, as 0 >= 0.
  int playercount = 0;
  std::string name;
  std::string boss_icon;
  bool lock = false;
  int copyid = 0;
  int state = 0;
  long long create_time = 0;
  int max_player = 0;
  bool sweep = false;

  friend bool operator==(const UI_Boss_RoomList_Info&, const UI_Boss_RoomList_Info&) = default;
};

struct UI_KvMusic_SongInfo {
  // Starts at 3 while the other numbers here start at 0, so a song type of 0 must have been
  // written by someone.
  int m_songtype = 3;
  std::string m_song_name;
  std::string m_singer;
  std::string m_album;
  bool m_playing = false;
  bool m_choose = false;
  long long m_songid = 0;
  int m_idx = 0;
  bool m_flag_ss_end = false;
  int m_load_status = 0;
  bool m_local_has = false;
  int m_load_percent = 0;
  int m_song_time = 0;

  friend bool operator==(const UI_KvMusic_SongInfo&, const UI_KvMusic_SongInfo&) = default;
};

struct UI_KvMusic_Album {
  bool m_parent = false;
  // Separate from m_isexpending, so all four combinations of the two flags can be stored; keeping
  // them consistent is up to the code that sets them.
  bool m_expend = false;
  bool m_isexpending = false;
  std::string m_album_res;
  std::string m_album_name;
  bool m_playing = false;
  bool m_choose = false;
  long long m_albumid = 0;

  friend bool operator==(const UI_KvMusic_Album&, const UI_KvMusic_Album&) = default;
};

struct UI_SongBookItem : ComplexInfo {
  bool unlocking = false;
  bool locked = false;
  bool branch = false;
  int id = 0;
  int index = 0;
  int main_line_index = 0;
  int branch_line_index = 0;
  int stage_id = 0;
  // The one number here that does not start at 0: a rank of 0 can be told from no rank, while a
  // score or star of 0 looks the same as one not filled in.
  int rank = -1;
  int star = 0;
  int modle = 0;
  int type = 0;
  int score = 0;
  int bpm = 0;
  int task_state = 0;
  std::string song_name;
  std::string singer_name;
  std::string song_png;
  std::string song_png_big;
  std::string song_eff;
  std::string song_eff_big;
  std::string task;

  friend bool operator==(const UI_SongBookItem&, const UI_SongBookItem&) = default;
};

// The macro line at the end repeats this type name letter for letter, so a change of spelling has
// to be made in both places.
struct UI_ClllectionTabData : ComplexInfo {
  int id = 0;
  int index = 0;
  bool is_new = false;
  bool has_rewrd = false;
  std::string name;
  std::string m_text_1;  // not reflected

  friend bool operator==(const UI_ClllectionTabData&, const UI_ClllectionTabData&) = default;
};

// Holds a channel and a group at the same time, and both remain present whatever is_group says.
// The comparison covers both as well, so data left over in the half not in use makes two otherwise
// equal cards differ; reset that half when a card is reused.
struct ChannelCardData {
  bool is_group = false;
  bool is_expand = false;
  bool is_new_role1 = false;
  ServerChannelInfo channel_info;
  ServerChannelGroupInfo group_info;

  friend bool operator==(const ChannelCardData&, const ChannelCardData&) = default;
};

struct UI_CreateChar_YearSetting {
  int start = 0;
  int end = 0;
  // Not checked against the other two: start 1980 and end 2010 with def left at 0 is stored as it
  // is, so the code that fills the record must set all three.
  int def = 0;

  friend bool operator==(const UI_CreateChar_YearSetting&, const UI_CreateChar_YearSetting&) = default;
};

struct UI_CreateChar_Equipment {
  int position = 0;
  int sex = 0;
  long long id = 0;

  friend bool operator==(const UI_CreateChar_Equipment&, const UI_CreateChar_Equipment&) = default;
};

struct UI_DanceMeet_TroopMember_Data {
  TGenericID<long long, 2> persist_id;
  int sex = 0;
  int level = 0;
  bool is_online = false;
  std::string name;
  bool is_founder_look = false;
  bool is_self = false;
  bool is_kickshow = false;
  int dance_skill = 0;

  friend bool operator==(const UI_DanceMeet_TroopMember_Data&, const UI_DanceMeet_TroopMember_Data&) = default;
};

// vipWnd is a window the record does not own.
struct UI_HeadImage_TagInfo {
  // Null until set, so test it before use. Comparison looks at the address: two records with equal
  // tags but different windows are unequal. The record is not told when the window is destroyed,
  // so clear the pointer or drop the record before that happens.
  TUIWnd* vipWnd = nullptr;
  int tag_size_type = 1;
  long long tag_flag = 0;
  std::string m_text_1;  // not reflected

  friend bool operator==(const UI_HeadImage_TagInfo&, const UI_HeadImage_TagInfo&) = default;
};

}  // namespace KOV_CLIENT

// The lines follow the order of the structs, so the numbers jump: 920 comes after 120, and 210
// before 200. Keep each number with its type when moving lines.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Hall_RoomList_Info, 2000, 70);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Room_Player_Info, 2000, 80);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Room_Invite_Player_Info, 2000, 90);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Room_Scene_Card_Data, 2000, 100);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Room_Mode_Card_Data, 2000, 110);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Room_Song_Card_Data, 2000, 120);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Room_Dance_Card_Data, 2000, 920);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Boss_RoomList_Info, 2000, 1320);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_KvMusic_SongInfo, 2000, 210);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_KvMusic_Album, 2000, 200);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SongBookItem, 2000, 1760);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_ClllectionTabData, 2000, 1770);
KOV_REFLECTED_CLASS(KOV_CLIENT::ChannelCardData, 2000, 1410);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_CreateChar_YearSetting, 2000, 160);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_CreateChar_Equipment, 2000, 170);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_DanceMeet_TroopMember_Data, 2000, 1280);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HeadImage_TagInfo, 2000, 910);
