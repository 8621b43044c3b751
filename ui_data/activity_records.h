/*
 * Plain value records that carry what the activity windows show, with no logic beyond defaults and
 * comparison. Larger records hold smaller ones by value, mostly in vectors, so copying a record
 * copies its whole tree, and each inner type stands before the type that holds it. Every type has
 * a defaulted operator==, which covers all its fields, including any added later. Records that
 * derive from ComplexInfo have virtual functions and so cannot be filled by a braced list of
 * fields; the others can. The lines after the namespace give each type its pair of numbers for the
 * reflection library.
 */
#pragma once
// UI data records of the activity windows: the weekday calendar, the activity and gift
// centres, tickets, fireworks, purple-level gifts, scratch cards, elf mining, honour cups and medals.
// Registered by RegisterActivityRecords (ui_data/record_families.h).
#include <string>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/reward_info.h"
#include "ui_data/complex_info.h"
#include "ui_data/task_records.h"

namespace KOV_CLIENT {

// Innermost level of the weekday calendar: one activity with its rewards. As an aggregate it can
// be filled by a braced list, so reordering the fields would change what such a list means.
struct Activity_Weekday_Iinfo_sameTime_one {
  int id = 0;
  bool bsimple_img = true;
  std::string name;
  std::string res_icon;
  std::string desc;
  std::vector<RewardInfo> rewardVec;
  // Starts at -1, so an entry nobody ranked differs from one with index 0.
  int priorityIdx = -1;

  friend bool operator==(const Activity_Weekday_Iinfo_sameTime_one&,
                         const Activity_Weekday_Iinfo_sameTime_one&) = default;
};

// Groups the activities that share one start_time. The comparison goes through the vector in
// order, so the same activities in another order make the groups unequal.
struct Activity_Weekday_Iinfo_sameTime_mul {
  int start_time = 0;
  std::vector<Activity_Weekday_Iinfo_sameTime_one> vec_sameTime_activity_one;

  friend bool operator==(const Activity_Weekday_Iinfo_sameTime_mul&,
                         const Activity_Weekday_Iinfo_sameTime_mul&) = default;
};

// Three levels deep: with two activities at one start time and one at another, the outer vector
// has two groups, of sizes 2 and 1. Nothing here sorts the groups or keeps their start times
// distinct; whoever fills the record does that.
struct Activity_Weekday_Iinfo : ComplexInfo {
  int idx = -1;
  std::string time_desc;
  std::vector<Activity_Weekday_Iinfo_sameTime_mul> vec_sameTime_activity_mul;

  friend bool operator==(const Activity_Weekday_Iinfo&, const Activity_Weekday_Iinfo&) = default;
};

struct UI_ActivityCenterInfo : ComplexInfo {
  // A default record is not all zeros: this starts at 2 and filter_type at -1. Code that resets a
  // record should assign a fresh one instead of clearing fields to 0.
  int main_type = 2;
  int sub_type = 0;
  int filter_type = -1;
  int start_time = 0;
  std::string name;
  std::string time_desc;
  int complete_state = 0;
  int difficulty = 0;
  std::string icon;
  // Two reward lists with different element types. Neither is derived from the other, so a filler
  // has to set both where both are wanted.
  std::vector<UI_Task_Reward_Data> rewardVecForUI;
  std::vector<RewardInfo> rewardVec;
  bool isShowGoBtn = false;
  int param1 = 0;

  friend bool operator==(const UI_ActivityCenterInfo&, const UI_ActivityCenterInfo&) = default;
};

struct Gift_Bag_Info : ComplexInfo {
  int id = 0;
  std::string res;
  int state = 0;
  int tag = 0;
  int type = 0;
  std::string name;
  std::string url;

  friend bool operator==(const Gift_Bag_Info&, const Gift_Bag_Info&) = default;
};

struct Gift_Center_Info : ComplexInfo {
  int id = 0;
  int state = 0;
  int type = 0;
  int category = 0;
  bool b_buyresult = false;
  bool b_finish = false;
  std::string name;
  std::string url;
  std::string desc;
  std::string time;
  std::string get_time;
  // Both values take part in operator==, so two records whose reflected fields all match can still
  // compare unequal.
  int m_value_1 = 0;  // not reflected
  int m_value_2 = 0;  // not reflected
  std::vector<RewardInfo> rewards;

  friend bool operator==(const Gift_Center_Info&, const Gift_Center_Info&) = default;
};

struct Ticket_Activity_Info : ComplexInfo {
  int a_type = 0;
  // Independent of count: setting one does not change the other.
  bool rand_count = false;
  int count = 0;
  std::string title;
  std::string desc;
  int state = 0;

  friend bool operator==(const Ticket_Activity_Info&, const Ticket_Activity_Info&) = default;
};

struct UI_Firework_Info : ComplexInfo {
  std::string name;
  long long id = 0;
  long long action_id = 0;

  friend bool operator==(const UI_Firework_Info&, const UI_Firework_Info&) = default;
};

struct UI_Consume_Gift_Data : ComplexInfo {
  int gift_id = 0;
  std::string icon;
  bool can_get = false;
  std::string gift_name;

  friend bool operator==(const UI_Consume_Gift_Data&, const UI_Consume_Gift_Data&) = default;
};

struct UI_Pay_Lead_Purple_Gift_Data : ComplexInfo {
  std::string m_name;
  std::string m_desc;
  std::string m_gift_pic;
  std::vector<RewardInfo> rewards;

  friend bool operator==(const UI_Pay_Lead_Purple_Gift_Data&, const UI_Pay_Lead_Purple_Gift_Data&) = default;
};

// Holds its gifts by value, so the comparison of two levels reaches down to the rewards of each
// gift.
struct UI_Pay_Lead_Purple_Data : ComplexInfo {
  int m_level = 0;
  std::string m_level_pic;
  std::vector<UI_Pay_Lead_Purple_Gift_Data> m_v_purple_gifts;

  friend bool operator==(const UI_Pay_Lead_Purple_Data&, const UI_Pay_Lead_Purple_Data&) = default;
};

struct UI_NSCard_Info : ComplexInfo {
  int card_id = 0;
  int ser_id = 0;
  long long item_id = 0;
  std::string name;
  std::string namefont;
  std::string icon;
  int star_count = 0;
  std::string tip;
  bool unlock = false;

  friend bool operator==(const UI_NSCard_Info&, const UI_NSCard_Info&) = default;
};

struct ScratchCard_CardInfoComplex : ComplexInfo {
  int index = 0;
  int mask = 0;
  // Kept as text, so leading zeros survive.
  std::string card_number;

  friend bool operator==(const ScratchCard_CardInfoComplex&, const ScratchCard_CardInfoComplex&) = default;
};

struct ScratchCardPlayerInfoComplex : ComplexInfo {
  bool online = false;
  TGenericID<long long, 2> playerid;
  std::string nickname;

  friend bool operator==(const ScratchCardPlayerInfoComplex&, const ScratchCardPlayerInfoComplex&) = default;
};

struct ScratchCard_RewardInfoComplex : ComplexInfo {
  // Not the size of rewardvec: a default record has 3 here and an empty list.
  int rewardinfo = 3;
  std::vector<RewardInfo> rewardvec;

  friend bool operator==(const ScratchCard_RewardInfoComplex&, const ScratchCard_RewardInfoComplex&) = default;
};

// One flag for each of the eight neighbours of a grid; the grid itself has none. All start false,
// so a neighbour beyond the edge cannot be told from one whose flag is simply not set.
struct AdjacentGridState {
  bool left_up = false;
  bool up = false;
  bool right_up = false;
  bool left = false;
  bool right = false;
  bool left_down = false;
  bool down = false;
  bool right_down = false;

  friend bool operator==(const AdjacentGridState&, const AdjacentGridState&) = default;
};

struct UI_Elf_Mining_Grid_Data {
  // The -1 defaults mark a grid that is not filled yet, while rewardnum and grid_sub_state start
  // at 0.
  int grid_id = -1;
  int grid_state = -1;
  int grid_type = -1;
  std::string grid_icon;
  std::string grid_tips;
  int grid_spade_type = -1;
  bool islast_point = false;
  // The grid's own copy, without a link to the neighbours. When a neighbour changes, nothing here
  // updates these flags.
  AdjacentGridState adjacent8state;
  int rewardnum = 0;
  int border_pos = -1;
  int grid_sub_state = 0;

  friend bool operator==(const UI_Elf_Mining_Grid_Data&, const UI_Elf_Mining_Grid_Data&) = default;
};

struct UI_Elf_Mining_Line_Complex {
  int line = -1;
  // Compared exactly by operator==, so a tiny difference makes two lines unequal, and a NaN makes
  // a line unequal even to its own copy.
  float alpha = 0;
  std::vector<UI_Elf_Mining_Grid_Data> grid_vec;

  friend bool operator==(const UI_Elf_Mining_Line_Complex&, const UI_Elf_Mining_Line_Complex&) = default;
};

struct ElfMining_HistoryRewardInfoComplex : ComplexInfo {
  std::string info;
  std::vector<RewardInfo> rewardvec;

  friend bool operator==(const ElfMining_HistoryRewardInfoComplex&,
                         const ElfMining_HistoryRewardInfoComplex&) = default;
};

struct UI_HonorCupData {
  long long id = 0;
  int level = 0;
  int status = 0;
  std::string res;
  std::string name;
  std::string desc;
  // conds, progs and cond_flags are separate vectors, and nothing forces equal lengths. Check each
  // size before reading all three with one index.
  std::vector<std::string> conds;
  std::vector<std::string> progs;
  std::vector<int> cond_flags;
  std::vector<UI_Task_Reward_Data> rewards;

  friend bool operator==(const UI_HonorCupData&, const UI_HonorCupData&) = default;
};

// Has the same fields as UI_HonorCupData except that got replaces level. The two are still
// unrelated types, so a change to the shared part has to be made in both.
struct UI_HonorMedalData {
  long long id = 0;
  int got = 0;
  int status = 0;
  std::string res;
  std::string name;
  std::string desc;
  std::vector<std::string> conds;
  std::vector<std::string> progs;
  std::vector<int> cond_flags;
  std::vector<UI_Task_Reward_Data> rewards;

  friend bool operator==(const UI_HonorMedalData&, const UI_HonorMedalData&) = default;
};

}  // namespace KOV_CLIENT

// These lines stand outside the namespace and so use qualified names. The first number is 2000
// throughout and the second differs for each type; a new type needs a pair of its own. The order
// of the lines follows neither the numbers nor the declarations.
KOV_REFLECTED_CLASS(KOV_CLIENT::Activity_Weekday_Iinfo, 2000, 1010);
KOV_REFLECTED_CLASS(KOV_CLIENT::Activity_Weekday_Iinfo_sameTime_mul, 2000, 1600);
KOV_REFLECTED_CLASS(KOV_CLIENT::Activity_Weekday_Iinfo_sameTime_one, 2000, 1590);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_ActivityCenterInfo, 2000, 1560);
KOV_REFLECTED_CLASS(KOV_CLIENT::Gift_Bag_Info, 2000, 1020);
KOV_REFLECTED_CLASS(KOV_CLIENT::Gift_Center_Info, 2000, 1110);
KOV_REFLECTED_CLASS(KOV_CLIENT::Ticket_Activity_Info, 2000, 970);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Firework_Info, 2000, 940);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Consume_Gift_Data, 2000, 1270);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pay_Lead_Purple_Data, 2000, 1220);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pay_Lead_Purple_Gift_Data, 2000, 1210);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_NSCard_Info, 2000, 1180);
KOV_REFLECTED_CLASS(KOV_CLIENT::ScratchCard_CardInfoComplex, 2000, 1440);
KOV_REFLECTED_CLASS(KOV_CLIENT::ScratchCardPlayerInfoComplex, 2000, 1450);
KOV_REFLECTED_CLASS(KOV_CLIENT::ScratchCard_RewardInfoComplex, 2000, 1480);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Elf_Mining_Line_Complex, 2000, 1580);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Elf_Mining_Grid_Data, 2000, 1570);
KOV_REFLECTED_CLASS(KOV_CLIENT::AdjacentGridState, 2000, 1610);
KOV_REFLECTED_CLASS(KOV_CLIENT::ElfMining_HistoryRewardInfoComplex, 2000, 1620);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HonorCupData, 2000, 600);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_HonorMedalData, 2000, 610);
