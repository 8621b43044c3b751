/*
 * Describes people, guilds, families and marriages as value structs that lists can copy and
 * compare with ==. Ids are typed by kind: guilds use kind 3, persist ids kind 2 and kv ids kind 1,
 * and another kind is another C++ type. Totals, flags and texts lie side by side with no code here
 * that derives one from another, so whoever fills a record has to keep them consistent. The macros
 * at the end give each struct its class id.
 */
#pragma once
// UI data records of the social windows: friends, guilds, families, ranks, invitations
// and marriages.
// Registered by RegisterSocialRecords (ui_data/record_families.h).
#include <set>
#include <string>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/community_records.h"
#include "records/contact_records.h"
#include "ui_data/complex_info.h"

namespace KOV_CLIENT {

// One type holds both a contact and the fields of a node with name, totals and expanded state.
// Both sets exist whatever m_bNode says, so a row reused for the other purpose keeps stale values
// unless it is reassigned as a whole.
struct UI_Friend_Block_Info {
  ZkContactData m_contact_data;
  bool m_bNode = false;
  std::string m_node_name;
  int m_total_num = 0;
  int m_online_num = 0;
  bool m_bExpand = false;
  bool m_bBlackList = false;
  // Starts at -1, as m_node_type does, so 0 already counts as a set value.
  int m_id = -1;
  bool m_bHover = false;
  bool m_bClicked = false;
  int m_node_type = -1;
  long long m_lastLogoutTime = 0;
  bool m_sendOrNot = false;
  std::string m_family_title;
  bool m_b_mobile_ol = false;
  bool m_show_pve_info = false;
  bool m_show_area_prefix = false;
  int m_value_1 = -1;  // not reflected

  friend bool operator==(const UI_Friend_Block_Info&, const UI_Friend_Block_Info&) = default;
};

struct UI_Guild_List_Data {
  TGenericID<long long, 3> guild_id;
  TGenericID<long long, 2> leader_persist_id;
  bool is_online = false;
  int rank_index = 0;
  int guild_level = 0;
  long long guild_fortune = 0;
  int guild_honour = 0;
  std::string guild_name;
  std::string leader_name;
  int leader_purple_level = 0;
  int name_color = 0;
  int name_color_rgb = 0;
  // 64 bits wide, like total_strength, while guild_today_prosperity and month_strength are int;
  // copying a wide figure into an int can lose its upper part.
  long long guild_prosperity = 0;
  int guild_today_prosperity = 0;
  int guild_prosperity_7 = 0;
  int guild_fund = 0;
  int rank_type = 0;
  int index = 0;
  int month_strength = 0;
  long long total_strength = 0;
  long long boss_damage = 0;
  int war_score = 0;
  int m_value_1 = 0;  // not reflected
  bool isChecked = false;

  friend bool operator==(const UI_Guild_List_Data&, const UI_Guild_List_Data&) = default;
};

// Registers two ids under the name "guild_id" (kinds 3 and 2); a look-up by name finds the first.
struct UI_Applying_Guild_List_Data {
  TGenericID<long long, 3> guild_id;
  // Has the C++ type of leader_persist_id and persist_id in the neighbouring records, not that of
  // guild_id above. Use the member name in C++ to reach it, since the registered name leads to the
  // other id.
  TGenericID<long long, 2> guild_id_2;
  int response_number = 0;
  int response_total = 0;
  std::string remain_time;
  std::string guild_name;
  std::string leader_name;
  int leader_purple_level = 0;
  bool is_online = false;

  friend bool operator==(const UI_Applying_Guild_List_Data&, const UI_Applying_Guild_List_Data&) = default;
};

// Has to stand above UI_Guild_Member_List_Data, which holds it by value and so needs the complete
// type.
struct UI_Guild_War_Mmember_Sore {
  int total_score = 0;
  int week_score = 0;

  friend bool operator==(const UI_Guild_War_Mmember_Sore&, const UI_Guild_War_Mmember_Sore&) = default;
};

struct UI_Guild_Member_List_Data {
  TGenericID<long long, 2> persist_id;
  int sex = 0;
  int level = 0;
  long long contribution = 0;
  int today_contribute = 0;
  bool is_online = false;
  std::string last_login_time;
  std::string name;
  std::string position;
  int position_index = 0;
  int purple_level = 0;
  // The numeric companion of the last_login_time text. Sort by this one: text compares character
  // by character, so "10" would come before "9". Setting one does not update the other.
  long long last_login_time_number = 0;
  bool can_recall = false;
  std::string recall_tips;
  long long league_time = 0;
  int sevendaymoney = 0;
  int m_value_1 = 0;  // not reflected
  int day_strength_value = 0;
  int week_strength_value = 0;
  int total_strength_value = 0;
  long long week_boss_hurt_value = 0;
  int week_feed_value = 0;
  int data_index = 0;
  // A set is sorted and free of duplicates, so inserting 3, 1, 3 gives the same result as 1, 3,
  // and == does not see the order of insertion.
  std::set<int> m_set;  // not reflected
  // Starts at -1, as nickcolor_ring does, so an untouched row differs from one set to 0.
  long long cur_nickname_ring = -1;
  UI_Guild_War_Mmember_Sore guild_war_score;
  long long nickcolor_ring = -1;

  friend bool operator==(const UI_Guild_Member_List_Data&, const UI_Guild_Member_List_Data&) = default;
};

// Overlaps with UI_Guild_Member_List_Data under other names, such as contri for contribution and
// online for is_online, so values have to be mapped one by one between the two.
struct UI_GuildMemberMng_Info {
  bool isself = false;
  TGenericID<long long, 2> persist_id;
  int sex = 0;
  std::string name;
  int lev = 0;
  long long contri = 0;
  int week_strength = 0;
  int total_strength = 0;
  int today_contri = 0;
  std::string posname;
  std::vector<std::string> vecposname;
  bool online = false;
  bool canspeak = false;
  std::string olstate;
  int myposlev = 0;
  int playerposlev = 0;
  bool showback = false;
  long long last_login_time_number = 0;
  int purple_level = 0;

  friend bool operator==(const UI_GuildMemberMng_Info&, const UI_GuildMemberMng_Info&) = default;
};

struct UI_Guild_Event_Data {
  int event_type = 0;
  std::string event_info;
  std::string event_time;

  friend bool operator==(const UI_Guild_Event_Data&, const UI_Guild_Event_Data&) = default;
};

struct UI_GuildFunc_Data {
  int type = 0;
  std::string title;
  std::string desc;
  int remainingtime = 0;
  bool iscanopen = false;
  bool ismaxlev = false;
  std::string image;
  bool hasfunmngright = false;

  friend bool operator==(const UI_GuildFunc_Data&, const UI_GuildFunc_Data&) = default;
};

struct UI_Family_Member_List_Data {
  TGenericID<long long, 2> persist_id;
  int sex = 0;
  int level = 0;
  bool is_online = false;
  bool whether_chief = false;
  bool myself_chief = false;
  std::string last_login_time;
  std::string name;
  int purple_level = 0;

  friend bool operator==(const UI_Family_Member_List_Data&, const UI_Family_Member_List_Data&) = default;
};

// The ComplexInfo part is compared too, so two events with the same type, member and texts are
// unequal when their base parts differ.
struct UI_Family_Event_Data : ComplexInfo {
  int event_type = 0;
  TGenericID<long long, 2> member_id;
  std::string event_info;
  std::string event_time;

  friend bool operator==(const UI_Family_Event_Data&, const UI_Family_Event_Data&) = default;
};

struct UI_Family_ImageBuy_Data {
  int tree_id = 0;
  int price_value = 0;
  int m_value_1 = 0;  // not reflected
  int price_type = 0;
  int have_type = -1;
  bool if_checked = false;
  std::string tree_name;
  std::string image_name;
  // Both shelf times start at 0 and nothing demands that onshelf come before offshelf. Code that
  // tests a time against them has to settle first how it reads 0.
  long long onshelf = 0;
  long long offshelf = 0;
  bool new_type = false;
  bool discount = false;

  friend bool operator==(const UI_Family_ImageBuy_Data&, const UI_Family_ImageBuy_Data&) = default;
};

struct UI_Family_Rank_Data : ComplexInfo {
  int index = 0;
  std::string family_name;
  int pvp_score = 0;
  TGenericID<long long, 2> persist_id;

  friend bool operator==(const UI_Family_Rank_Data&, const UI_Family_Rank_Data&) = default;
};

// Nothing holds the lengths of the four lists together. Code that reads them by a common index
// must check each size, and code that adds an entry must add to all of them.
struct UI_SimpleRank_Card {
  int ranktype = -1;
  std::vector<TGenericID<long long, 2>> vec_pstid;
  std::vector<std::string> vec_nick;
  std::vector<int> vec_purple;
  // std::vector<bool> packs its elements, so vec_online[i] on a non-const card yields a proxy
  // object; store it in a bool, not in auto or bool&.
  std::vector<bool> vec_online;

  friend bool operator==(const UI_SimpleRank_Card&, const UI_SimpleRank_Card&) = default;
};

// The two ids are fixed fields, but vec_nick and vec_purple are lists that start empty, so check
// their sizes before reading a second entry.
struct UI_SimpleRank_LoveCard {
  int ranktype = -1;
  TGenericID<long long, 2> m_boy_id;
  TGenericID<long long, 2> m_girl_id;
  std::vector<std::string> vec_nick;
  std::vector<int> vec_purple;

  friend bool operator==(const UI_SimpleRank_LoveCard&, const UI_SimpleRank_LoveCard&) = default;
};

struct UI_Rank_UserInfo_Data {
  SNSHomeInfo pinfo;
  int rank = 0;
  std::string zone;
  int cur_tab_type = 0;
  bool in_attention = false;

  friend bool operator==(const UI_Rank_UserInfo_Data&, const UI_Rank_UserInfo_Data&) = default;
};

struct UI_Kv_Invite_Data : ComplexInfo {
  TGenericID<long long, 1> kv;
  TGenericID<long long, 2> pstid;
  bool checked = false;
  std::string nick;
  std::string head_image;

  friend bool operator==(const UI_Kv_Invite_Data&, const UI_Kv_Invite_Data&) = default;
};

// Two matching sets of kv id, persist id, nick and favor, the second with the prefix inviter_.
// Both sets use the same types, so swapping them by mistake compiles without complaint.
struct UI_Invite_Info {
  TGenericID<long long, 1> kv;
  TGenericID<long long, 2> pstid;
  std::string nick;
  int favor = 0;
  TGenericID<long long, 2> inviter_pstid;
  TGenericID<long long, 1> inviter_kv;
  std::string inviter_nick;
  int inviter_favor = 0;

  friend bool operator==(const UI_Invite_Info&, const UI_Invite_Info&) = default;
};

struct UI_Invite_Reward_Data {
  int type = 0;
  long long boy_type_id = 0;
  long long girl_type_id = 0;
  int item_count = 0;
  std::string icon;

  friend bool operator==(const UI_Invite_Reward_Data&, const UI_Invite_Reward_Data&) = default;
};

// The dates are text, so they cannot be compared or subtracted as times without parsing, and
// break_date is empty until it is set.
struct UI_Marry_History_Data {
  int index = 0;
  std::string name;
  std::string marry_date;
  std::string break_date;
  bool is_npc = false;

  friend bool operator==(const UI_Marry_History_Data&, const UI_Marry_History_Data&) = default;
};

struct UI_Marry_Change_Card_Data {
  bool is_series = false;
  long long type_id = 0;
  int count = 0;
  std::string name;
  std::string icon;
  std::string tips;
  bool locked = false;
  int pos = 0;
  std::string show_res;
  bool use_eff = false;
  long long used_id = 0;
  int comm_type = 0;
  bool has_gift = false;
  bool own = false;
  int durability = 0;
  bool is_decorating = false;
  long long gain_time = 0;
  bool need_show = true;
  // Starts at 1 while have_num starts at 0, so an untouched card reads as 0 of 1.
  int total_num = 1;
  int have_num = 0;
  int main_type = 0;
  int group_id = 0;
  bool spec_action_icon = false;

  friend bool operator==(const UI_Marry_Change_Card_Data&, const UI_Marry_Change_Card_Data&) = default;
};

}  // namespace KOV_CLIENT

// Each number stands for one type within its group. The shop and task headers use group 2000 as
// well, so a new number has to be unused there too; the order of these lines carries no ranking.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Friend_Block_Info, 2000, 220);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Guild_List_Data, 2000, 280);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Applying_Guild_List_Data, 2000, 290);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Guild_Member_List_Data, 2000, 300);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Guild_War_Mmember_Sore, 2000, 1820);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_GuildMemberMng_Info, 2000, 330);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Guild_Event_Data, 2000, 310);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_GuildFunc_Data, 2000, 1340);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Family_Member_List_Data, 2000, 990);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Family_Event_Data, 2000, 980);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Family_ImageBuy_Data, 2000, 1000);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Family_Rank_Data, 2000, 1130);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SimpleRank_Card, 2000, 890);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SimpleRank_LoveCard, 2000, 900);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Rank_UserInfo_Data, 2000, 650);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Kv_Invite_Data, 2000, 1170);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Invite_Info, 2000, 820);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Invite_Reward_Data, 2000, 810);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Marry_History_Data, 2000, 620);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Marry_Change_Card_Data, 2000, 870);
