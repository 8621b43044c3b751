/*
 * Supplies the value structs for tasks, maps, teams and rewards, with UI_Task_Reward_Data as the
 * shared building block. Other structs hold it as base_data or in vectors, and the shop header
 * uses it for weekly-sale gifts, so a new member in it also enters the == of its holders. A holder
 * has to stand below the type it holds. Many structs inherit ComplexInfo, whose part is compared
 * along with their own members.
 */
#pragma once
// UI data records of the task, map and reward windows.
// Registered by RegisterTaskRecords (ui_data/record_families.h).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/type_code.h"
#include "records/reward_info.h"
#include "ui_data/complex_info.h"

namespace KOV_CLIENT {

struct UI_Task_Item_Data {
  int task_id = 0;
  int task_state = 0;
  int task_type = 0;
  int task_sub_type = 0;
  std::string task_name;
  int lock_status = 0;
  bool is_track = false;
  bool is_expanded = false;
  bool is_have_finish_task = false;
  bool is_refresh_task = false;
  bool is_show_tranfer_guide = false;
  bool is_first_main_pve = false;

  friend bool operator==(const UI_Task_Item_Data&, const UI_Task_Item_Data&) = default;
};

// Members marked not reflected lie between reflected ones. A copy made through the reflected
// fields alone leaves them at their defaults, which are 1 for m_value_1 and m_value_2 and 0, false
// or empty for the rest; a plain C++ copy keeps them all.
struct UI_Task_Reward_Data : ComplexInfo {
  long long reward_id = 0;
  bool b_tool = false;
  int reward_number = 0;
  std::string reward_res;
  std::string reward_name;
  std::string reward_tips;
  std::string reward_bkg;
  bool is_rand_reward = false;
  int type = 0;
  bool ispetexp = false;
  int weight = 0;
  bool is_pkg = false;
  int enhance_level = 0;
  bool precious = false;
  bool real_precious = false;
  int flyactions = 0;
  int data_from = 0;
  bool flag_already_get = false;
  std::string m_text_1;  // not reflected
  bool can_preview = false;
  bool show_new = false;
  int m_value_1 = 1;     // not reflected
  int m_value_2 = 1;     // not reflected
  std::string m_text_2;  // not reflected
  int m_value_3 = 0;     // not reflected
  int double_show_type = 0;
  int m_value_4 = 0;      // not reflected
  bool m_flag_1 = false;  // not reflected
  bool have_forever = false;
  bool is_colouration = false;
  long long sex_switch_id = 0;
  int m_value_5 = 0;         // not reflected
  bool m_flag_2 = false;     // not reflected
  std::map<int, int> m_map;  // not reflected
  bool is_custom_pos = false;

  friend bool operator==(const UI_Task_Reward_Data&, const UI_Task_Reward_Data&) = default;
};

struct UI_Quest_Branch_Data {
  int dialog_flag = 0;
  int quest_id = 0;
  int quest_state = 0;
  int type = 0;
  int sub_type = 0;
  std::string quest_name;

  friend bool operator==(const UI_Quest_Branch_Data&, const UI_Quest_Branch_Data&) = default;
};

struct UI_StoryMap_Info_Data {
  int mapid = 0;
  bool lock = true;
  int starcount = 0;
  int hard_grade = 0;
  int rank = 0;
  std::string name;
  std::string mapres;
  bool newest = false;

  friend bool operator==(const UI_StoryMap_Info_Data&, const UI_StoryMap_Info_Data&) = default;
};

struct UI_PveMap_Info_Data {
  int mapid = 0;
  // Starts false, while lock in UI_StoryMap_Info_Data and UI_PassInfo_Data starts true, so an
  // unfilled record reads as open here and as locked there.
  bool lock = false;
  int evaluation = 0;
  std::string name;
  std::string desc;
  std::string boss;
  std::string tips;

  friend bool operator==(const UI_PveMap_Info_Data&, const UI_PveMap_Info_Data&) = default;
};

struct UI_PassInfo_Data {
  int passid = 0;
  bool lock = true;
  // Starts at -1, whereas rank in UI_StoryMap_Info_Data starts at 0, so one test for an unset rank
  // does not serve both.
  int rank = -1;
  std::string name;
  std::string passres;
  bool newest = false;
  bool boss = false;
  bool monster = false;
  int hard_grade = 0;

  friend bool operator==(const UI_PassInfo_Data&, const UI_PassInfo_Data&) = default;
};

struct UI_Pve_Manual_Data : ComplexInfo {
  int idx = 0;
  std::string icon;
  std::string name_level;
  std::string map_name;

  friend bool operator==(const UI_Pve_Manual_Data&, const UI_Pve_Manual_Data&) = default;
};

struct UI_Pve_Equip_Dress_Info {
  long long item_id = 0;
  // Starts at 1, so a row that was never given a status does not read as 0.
  int get_status = 1;
  std::string item_icon;
  std::string tips;

  friend bool operator==(const UI_Pve_Equip_Dress_Info&, const UI_Pve_Equip_Dress_Info&) = default;
};

struct ui_pveteam_copyinfo : ComplexInfo {
  int copyid = 0;
  std::string name;
  bool canuse = false;
  bool chk = false;

  friend bool operator==(const ui_pveteam_copyinfo&, const ui_pveteam_copyinfo&) = default;
};

struct UI_MaterialSource_Info : ComplexInfo {
  int map_id = 0;
  int copy_id = 0;
  bool elite = false;
  std::string mapname;
  std::string copyname;
  // Opposite sense to the lock flags of the map records: the default false means not unlocked.
  // Negate the value when passing it between the two forms.
  bool unlock = false;

  friend bool operator==(const UI_MaterialSource_Info&, const UI_MaterialSource_Info&) = default;
};

// The flags are stored independently and all start false. Setting unlock does not set canuse, so
// the filling code has to write each one it needs.
struct DungeonMap_UI_Info : ComplexInfo {
  int map_id = 0;
  int dungeon_id = 0;
  std::string dungeon_icon;
  std::string dungeon_name;
  int count = 0;
  bool canuse = false;
  bool unlock = false;
  bool b_chk = false;
  bool b_choose = false;
  bool b_elite = false;
  bool b_pvenational = false;
  bool b_complete = false;

  friend bool operator==(const DungeonMap_UI_Info&, const DungeonMap_UI_Info&) = default;
};

struct Fleet_UI_Info : ComplexInfo {
  long long fleet_id = 0;
  int num = 0;
  int idx = 0;
  int m_value_1 = 0;  // not reflected
  std::string map_res;
  std::string fleet_name;
  std::string map_name;
  std::string dungeon_name;
  // Each text travels with its own flag, so repeated texts remain separate entries and the order
  // is kept. The filler in ui_data/tests writes such a pair as an object with the text as its key,
  // for example "switch 5": true.
  std::vector<std::pair<std::string, bool>> vec_career_icon;
  bool lock = false;
  std::vector<int> vec_level;
  std::vector<int> m_values;  // not reflected
  bool block = false;
  int copy_id = 0;
  // An int, unlike the long long m_create_time in UI_ShopJS_Item_Data, so a 64-bit time is
  // narrowed when stored here.
  int create_time = 0;
  bool b_elite = false;

  friend bool operator==(const Fleet_UI_Info&, const Fleet_UI_Info&) = default;
};

struct UI_PVP_Reward_Data : ComplexInfo {
  int type = 0;
  // Nothing makes start_num stay at or below end_num; the filling code has to see to it.
  int start_num = 0;
  int end_num = 0;
  int m_value_1 = 0;  // not reflected
  std::string name;
  std::string icon;
  std::string desc;
  std::vector<RewardInfo> rewards;

  friend bool operator==(const UI_PVP_Reward_Data&, const UI_PVP_Reward_Data&) = default;
};

struct UI_Reward_Complex_Data : ComplexInfo {
  std::string title;
  std::string descmix;
  std::string descnor;
  // Holds RewardInfo, as the PVP and roll records do, whereas rewardVec in UI_WB_Task_Info holds
  // UI_Task_Reward_Data. The two lists are different types and cannot be assigned to each other.
  std::vector<RewardInfo> vecReward;
  int btn_type = 0;
  bool enable = false;
  int sub_type = 0;

  friend bool operator==(const UI_Reward_Complex_Data&, const UI_Reward_Complex_Data&) = default;
};

struct UI_Roll_Details_Data : ComplexInfo {
  int index = 0;
  std::string description_str;
  std::vector<RewardInfo> rewards;

  friend bool operator==(const UI_Roll_Details_Data&, const UI_Roll_Details_Data&) = default;
};

struct UI_WB_Playing_Intro : ComplexInfo {
  bool flag_gamemode = false;
  int ptype = 0;
  std::string title;
  std::string desc;
  std::string back_res;

  friend bool operator==(const UI_WB_Playing_Intro&, const UI_WB_Playing_Intro&) = default;
};

struct UI_WB_Task_Info : ComplexInfo {
  int idx = 0;
  std::string task_name;
  std::string condition_desc;
  std::vector<UI_Task_Reward_Data> rewardVec;

  friend bool operator==(const UI_WB_Task_Info&, const UI_WB_Task_Info&) = default;
};

// Contains two ComplexInfo parts, its own inherited one and the one inside base_data. Writing one
// leaves the other untouched, and == compares both.
struct UI_Sign_Reward_Data : ComplexInfo {
  UI_Task_Reward_Data base_data;
  int signed_status = 0;
  int icon_quality = 0;
  int times = 0;

  friend bool operator==(const UI_Sign_Reward_Data&, const UI_Sign_Reward_Data&) = default;
};

// The marked members take part in == but not in reflection, so two rewards that look alike to code
// walking the fields can still be unequal.
struct UI_Tailor_Reward_Data : ComplexInfo {
  UI_Task_Reward_Data base_data;
  bool is_mysterious_reward = false;
  bool is_probability_up = false;
  bool m_flag_1 = false;  // not reflected
  std::string m_text_1;   // not reflected
  bool m_flag_2 = false;  // not reflected
  bool m_flag_3 = false;  // not reflected
  bool m_flag_4 = false;  // not reflected

  friend bool operator==(const UI_Tailor_Reward_Data&, const UI_Tailor_Reward_Data&) = default;
};

// Nests three levels: the cell, its UI_Tailor_Reward_Data entries and the base_data in each.
// Copying a cell copies the strings and the map of every reward, so pass it by reference where no
// copy is wanted.
struct UI_Tailor_Reward_Preview_Cell : ComplexInfo {
  int index = 0;
  std::vector<UI_Tailor_Reward_Data> tailor_rewards;

  friend bool operator==(const UI_Tailor_Reward_Preview_Cell&, const UI_Tailor_Reward_Preview_Cell&) = default;
};

struct UI_SelectPresentRewardInfo : ComplexInfo {
  long long id = -1;
  int cur_choose_id = 0;
  // Starts true, so a record that nobody has filled already counts as selected.
  bool tomorrow_present_selected = true;
  int showmode = 0;
  bool recommend = false;
  bool forever_have = false;
  bool b_lock = false;
  // Separate from base_data.b_tool; setting one leaves the other as it was.
  bool b_tool = false;
  std::string rewards_tips;
  UI_Task_Reward_Data base_data;

  friend bool operator==(const UI_SelectPresentRewardInfo&, const UI_SelectPresentRewardInfo&) = default;
};

struct UI_ShowPresentRewardConditionInfo : ComplexInfo {
  std::vector<UI_Task_Reward_Data> vec;
  int times = 0;
  // Nothing limits this to times, so times minus got_times can be negative.
  int got_times = 0;

  friend bool operator==(const UI_ShowPresentRewardConditionInfo&, const UI_ShowPresentRewardConditionInfo&) = default;
};

}  // namespace KOV_CLIENT

// Keep the steps of ten. The test filler takes a vector's type code minus 2 as the class id of its
// element, so class numbers packed closely together could be confused with such codes.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Task_Item_Data, 2000, 230);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Task_Reward_Data, 2000, 240);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Quest_Branch_Data, 2000, 520);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_StoryMap_Info_Data, 2000, 260);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PveMap_Info_Data, 2000, 1070);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PassInfo_Data, 2000, 270);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pve_Manual_Data, 2000, 1160);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pve_Equip_Dress_Info, 2000, 1700);
KOV_REFLECTED_CLASS(KOV_CLIENT::ui_pveteam_copyinfo, 2000, 1400);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_MaterialSource_Info, 2000, 1240);
KOV_REFLECTED_CLASS(KOV_CLIENT::DungeonMap_UI_Info, 2000, 1060);
KOV_REFLECTED_CLASS(KOV_CLIENT::Fleet_UI_Info, 2000, 1050);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PVP_Reward_Data, 2000, 1140);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Reward_Complex_Data, 2000, 1680);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Roll_Details_Data, 2000, 1080);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_WB_Playing_Intro, 2000, 1630);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_WB_Task_Info, 2000, 1640);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Sign_Reward_Data, 2000, 1650);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Tailor_Reward_Data, 2000, 1800);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Tailor_Reward_Preview_Cell, 2000, 1810);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SelectPresentRewardInfo, 2000, 1660);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_ShowPresentRewardConditionInfo, 2000, 1670);
