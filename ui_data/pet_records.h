/*
 * Holds the value records that carry what the pet windows show: equip slots, work and training
 * cards, items, skills, tools, creation and exploration. The records have no logic beyond a
 * defaulted comparison, which goes through the members in declaration order and stops at the first
 * difference. Members marked as not reflected take part in it too, so two records can differ while
 * their reflected fields agree. The block after the namespace ties a pair of numbers to each type.
 */
#pragma once
// UI data records of the pet windows.
// Registered by RegisterPetRecords (ui_data/record_families.h).
#include <string>

#include "core/reflection/type_code.h"

namespace KOV_CLIENT {

// A fresh slot has item_id 0 but item_type -1, so a type of 0 can be told from a type that was not
// set.
struct UI_PetEquipSlot_Info {
  long long item_id = 0;
  std::string item_res;
  int item_type = -1;
  std::string item_tip;

  friend bool operator==(const UI_PetEquipSlot_Info&, const UI_PetEquipSlot_Info&) = default;
};

struct UI_PetWork_Info {
  int worktype = 0;
  int worksubtype = 0;
  std::string icon;
  std::string name;
  std::string tip;
  bool chk = false;
  bool enable = false;

  friend bool operator==(const UI_PetWork_Info&, const UI_PetWork_Info&) = default;
};

struct UI_PetTrainingCard_Data {
  int mainID = 0;
  int worktype = 0;
  std::string icon;
  std::string name;
  std::string tip;
  int need_energy = 0;
  int need_g = 0;
  int need_time = 0;
  // Stored apart from enable, an int beside a bool, and neither is derived from the other here.
  // Code that changes one has to set the other as well if they are to agree.
  int req_meet_status = 0;
  bool enable = false;
  int add_skill = 0;
  int add_knowledge = 0;
  int add_charm = 0;

  friend bool operator==(const UI_PetTrainingCard_Data&, const UI_PetTrainingCard_Data&) = default;
};

struct UI_PetItem_Info {
  bool isprop = false;
  long long item_id = 0;
  std::string name;
  std::string icon;
  std::string tip;
  // Starts at -1, so a count that was not filled in differs from a real count of 0.
  int count = -1;
  bool lock = false;
  bool chk = false;
  bool equiped = false;
  int nDurabilityTime = 0;
  int m_value_1 = 0;  // not reflected
  // The req_ and pet_ values pair up by suffix, so a reader can compare them without another
  // lookup: req_craft 20 against pet_craft 15 leaves a gap of 5. The record itself draws no
  // conclusion from them.
  int req_knowledge = 0;
  int req_craft = 0;
  int req_charm = 0;
  int pet_knowledge = 0;
  int pet_craft = 0;
  int pet_charm = 0;
  bool is2D = false;

  friend bool operator==(const UI_PetItem_Info&, const UI_PetItem_Info&) = default;
};

struct UI_Pet_Skill_Card_Data {
  bool b_learned = false;
  bool b_upable = false;
  bool b_max_level = false;
  // 64 bits wide here but an int in UI_PetSkill_Data, so carrying an id over to that record
  // narrows it; a value above 2147483647 does not fit.
  long long id = 0;
  int level = 0;
  int type = 0;
  std::string name;
  std::string tips;
  std::string res;
  std::string m_text_1;  // not reflected
  std::string m_text_2;  // not reflected
  std::string m_text_3;  // not reflected
  std::string m_text_4;  // not reflected
  int m_value_1 = 0;     // not reflected
  std::string m_text_5;  // not reflected

  friend bool operator==(const UI_Pet_Skill_Card_Data&, const UI_Pet_Skill_Card_Data&) = default;
};

struct UI_PetSkill_Data {
  bool in_cd = false;
  long long cd_second = 0;
  // Starts at 0, so check it before dividing by it. Both cooldown values are integers: 3 / 10
  // gives 0, and a fraction needs a conversion first.
  long long cd_max = 0;
  bool active = false;
  bool learned = false;
  bool can_learn = false;
  bool can_use = false;
  bool unlock = false;
  int id = 0;
  int lev = 0;
  std::string res;
  bool showtipwnd = false;
  std::string tips;

  friend bool operator==(const UI_PetSkill_Data&, const UI_PetSkill_Data&) = default;
};

struct UI_PetSkill_SimpleInfo {
  std::string icon;
  std::string intro;
  std::string m_text_1;  // not reflected
  std::string m_text_2;  // not reflected
  int m_value_1 = 0;     // not reflected
  int m_value_2 = 0;     // not reflected

  friend bool operator==(const UI_PetSkill_SimpleInfo&, const UI_PetSkill_SimpleInfo&) = default;
};

struct UI_PetSkillTip_Item {
  std::string icon;
  std::string name;
  bool type_action = false;

  friend bool operator==(const UI_PetSkillTip_Item&, const UI_PetSkillTip_Item&) = default;
};

struct UI_Pet_ToolNameCard_Data {
  long long id = 0;
  std::string name;
  std::string icon;
  bool unlock = false;
  long long cur_cd = 0;
  long long cd_max = 0;
  bool iscloth = false;
  int clothsex = 0;

  friend bool operator==(const UI_Pet_ToolNameCard_Data&, const UI_Pet_ToolNameCard_Data&) = default;
};

struct UI_Pet_ToolResCard_Data {
  // have and need are stored raw, without clamping, so the difference can go negative: have 7 and
  // need 5 make need - have equal to -2.
  int have = 0;
  int need = 0;
  std::string name;
  std::string res;
  std::string tips;

  friend bool operator==(const UI_Pet_ToolResCard_Data&, const UI_Pet_ToolResCard_Data&) = default;
};

struct UI_Pet_Create_Data {
  int id = 0;
  std::string icon;
  std::string name;
  std::string desc;
  int num = 0;
  long long times = 0;
  int exp = 0;

  friend bool operator==(const UI_Pet_Create_Data&, const UI_Pet_Create_Data&) = default;
};

struct UI_Pet_Explore_Card_Data {
  long long id = 0;
  int energy = 0;
  int gb = 0;
  int time = 0;
  std::string name;
  std::string res;

  friend bool operator==(const UI_Pet_Explore_Card_Data&, const UI_Pet_Explore_Card_Data&) = default;
};

struct UI_Pet_Explore_RewardCard_Data {
  long long id = 0;
  std::string res;
  std::string tips;

  friend bool operator==(const UI_Pet_Explore_RewardCard_Data&, const UI_Pet_Explore_RewardCard_Data&) = default;
};

}  // namespace KOV_CLIENT

// These lines stand outside the namespace, which is why the type names are written in full. The
// second number does not follow the order of the structs: 470 comes before 360. The photo and room
// headers also use 2000 as the first number, so one that looks free here may be taken there, as
// 390 is by UI_AddPhotoInfo.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetEquipSlot_Info, 2000, 340);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetWork_Info, 2000, 350);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetTrainingCard_Data, 2000, 470);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetItem_Info, 2000, 360);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pet_Skill_Card_Data, 2000, 460);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetSkill_Data, 2000, 860);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetSkill_SimpleInfo, 2000, 840);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PetSkillTip_Item, 2000, 850);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pet_ToolNameCard_Data, 2000, 480);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pet_ToolResCard_Data, 2000, 490);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pet_Create_Data, 2000, 1540);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pet_Explore_Card_Data, 2000, 500);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Pet_Explore_RewardCard_Data, 2000, 510);
