/*
 * Value records for single widgets and for the bag and item windows built from them. A bag item
 * embeds its images, texts and buttons by value, and a window record holds a vector of items, so a
 * copy of a window is independent of its source. Visibility is set on each level separately:
 * window, item and widget have their own m_bShow, with different defaults. The only logic is
 * InitShowType, which derives layout heights from the item type, and the defaulted comparisons,
 * which cover the fields that are not reflected too.
 */
#pragma once
// UI data records of the states of single widgets (static texts, buttons, images, number images)
// and the records of the bag and item windows.
// Registered by RegisterBagRecords (ui_data/record_families.h).
#include <string>
#include <utility>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "ui_data/complex_info.h"

namespace KOV_CLIENT {

struct UI_StaticText_Data {
  bool m_bShow = false;
  std::string m_sText;

  friend bool operator==(const UI_StaticText_Data&, const UI_StaticText_Data&) = default;
};

// Hidden but enabled by default, so setting m_bShow alone gives a button that can be used.
// m_sCaption has its own switch, m_bNeedCaption, which is not set by assigning a caption.
struct UI_Button_Data {
  bool m_bShow = false;
  bool m_bEnable = true;
  std::string m_sResourceID;
  std::string m_sTips;
  bool m_bNeedCaption = false;
  std::string m_sCaption;

  friend bool operator==(const UI_Button_Data&, const UI_Button_Data&) = default;
};

struct UI_Image_Data {
  // Has to be spelled out, because the constructor below suppresses the implicit one, and members
  // such as m_image_item_data are built without arguments.
  UI_Image_Data() = default;
  // A hidden image of that resource, without tips.
  explicit UI_Image_Data(std::string resource_id) : m_sResourceID(std::move(resource_id)) {}

  bool m_bShow = false;
  std::string m_sResourceID;
  std::string m_sTips;

  friend bool operator==(const UI_Image_Data&, const UI_Image_Data&) = default;
};

struct UI_NumberRes_Data {
  bool m_bShow = false;
  int m_nNumber = 0;

  friend bool operator==(const UI_NumberRes_Data&, const UI_NumberRes_Data&) = default;
};

// The full record of one bag item. It starts shown while its embedded widgets start hidden, so a
// filler has to set m_bShow on each widget that should appear.
struct UI_Bag_Item_Data : ComplexInfo {
  long long m_id = 0;
  TGenericID<long long, 2> m_persist_id;
  long long m_item_type_id = 0;
  int item_sub_type = 0;
  bool m_bEquip = false;
  bool m_bShow = true;
  int m_nItemType = 0;
  // Results of InitShowType, not inputs: they stay 0 until it runs and go stale when m_nItemType
  // changes without another call.
  int m_nStaticTextStateHeight = 0;
  int m_nStaticTextNameHeight = 0;
  int m_nImageHonourHeight = 0;
  int m_nButtonActionHeight = 0;
  std::string m_sTips;
  // Starts with a resource but still hidden. The braces without an equals sign are needed, since
  // the constructor of UI_Image_Data is explicit.
  UI_Image_Data m_image_state_data{"Mybag_Cardbiaozb"};
  UI_Image_Data m_image_item_data;
  // These two are lists, unlike the single images above, and start empty.
  std::vector<UI_Image_Data> m_image_group_data;
  std::vector<UI_Image_Data> m_image_honour_data;
  UI_StaticText_Data m_statictext_state_data;
  UI_StaticText_Data m_statictext_name_data;
  UI_Button_Data m_button_action_data;
  UI_Button_Data m_button_delete_data;
  std::string m_name_font;
  // One flag for each reason, so several can be set at once. No field sums them up; code that asks
  // whether an item is locked has to test each one.
  bool m_bLockedByNobility = false;
  bool m_bLockedByLover = false;
  bool m_bLockedByRank = false;
  bool m_bLockedByCareer = false;
  bool m_bLockedByUpgradeSeat = false;
  bool m_bLockedNoConformHorse = false;
  bool m_ring_invalid = false;
  int idx = 0;
  bool m_flag_choose = false;
  int m_honor = 0;
  int slot_count = 0;
  int weapon_lev = 0;
  bool for_luckcard_suit = false;
  bool m_from_lucky = false;
  bool real_precious = false;
  bool m_bIsDismantle = false;
  int m_value_1 = 0;  // not reflected
  bool isPet2D = false;
  bool m_is_coloration = false;
  bool m_had_coloration = false;
  bool m_ann_best = false;
  std::string m_special_background;
  bool m_preview = false;
  int m_custom_btn_status = 0;

  // The four layout heights of the item types; registered as static fields, in no form.
  static int TypeHeightNone;
  // Copied into an item by InitShowType, so a new value reaches an item only at its next call.
  static int TypeHeight0;
  static int TypeHeight1;
  static int TypeHeight2;

  // Sets the four heights from m_nItemType (0 to 3); any other type leaves them.
  void InitShowType();

  friend bool operator==(const UI_Bag_Item_Data&, const UI_Bag_Item_Data&) = default;
};

// Same layout and defaults as UI_Bag_Simple_Items_Wnd_Data, with another element type.
struct UI_Bag_Items_Wnd_Data {
  // A default window is shown, even with an empty list.
  bool m_bShow = true;
  std::vector<UI_Bag_Item_Data> m_item_data_vector;

  friend bool operator==(const UI_Bag_Items_Wnd_Data&, const UI_Bag_Items_Wnd_Data&) = default;
};

// A flat record without widgets, locks other than m_bLockedByCareer, or layout heights. It does
// not derive from ComplexInfo, so it has no virtual functions and no Release.
struct UI_Bag_Item_Simple_Data {
  TGenericID<long long, 2> persist_id;
  long long item_type_id = 0;
  std::string name;
  int equip_power = 0;
  long long buy_time = 0;
  int main_type = 0;
  int sub_type = 0;
  int m_value_1 = 0;  // not reflected
  std::string first_tab_name;
  std::string second_tab_name;
  std::string m_text_1;  // not reflected
  int ui_first_tab_type = 0;
  // True by default: a filler has to clear it for an item that is not there.
  bool is_exist = true;
  bool m_bLockedByCareer = false;

  friend bool operator==(const UI_Bag_Item_Simple_Data&, const UI_Bag_Item_Simple_Data&) = default;
};

struct UI_Bag_Simple_Items_Wnd_Data {
  bool m_bShow = true;
  std::vector<UI_Bag_Item_Simple_Data> m_item_data_vector;

  friend bool operator==(const UI_Bag_Simple_Items_Wnd_Data&, const UI_Bag_Simple_Items_Wnd_Data&) = default;
};

struct UI_ItemProcess_ItemCard_Data {
  // ui_id, idx and item_type start at -1 and bShow at false, so an empty card is hidden and cannot
  // be taken for entry 0.
  long long ui_id = -1;
  int idx = -1;
  int count = 0;
  bool bShow = false;
  long long item_type = -1;
  std::string name;
  std::string res;
  // The flags from here on are independent; nothing stops several from being set on one card.
  bool is_lock = false;
  bool has_gift = false;
  bool is_nonsale = false;
  bool is_news = false;
  bool is_time_limit = false;
  bool is_titbit = false;
  bool is_zhenpin = false;
  bool is_pro_sale = false;
  bool is_pro_ticket = false;

  friend bool operator==(const UI_ItemProcess_ItemCard_Data&, const UI_ItemProcess_ItemCard_Data&) = default;
};

struct UI_Gift_Item_Data {
  long long item_type_id = 0;
  TGenericID<long long, 2> persist_id;
  int calc_mode = 0;
  int item_number = 0;
  int nTab = 0;
  int nIndex = 0;
  int uniq_id = 0;
  // The one flag of this record, and it starts true, so entries that are not tools must clear it.
  bool is_tool = true;
  std::string sName;
  std::string sTips;
  std::string sResourceID;
  int weapon_lev = 0;
  std::string sNameFont;
  int item_sub_type = 0;

  friend bool operator==(const UI_Gift_Item_Data&, const UI_Gift_Item_Data&) = default;
};

struct UI_Tool_Use_Data {
  long long type_id = 0;
  std::string name;
  std::string resource;
  std::string tips;
  int number = 0;

  friend bool operator==(const UI_Tool_Use_Data&, const UI_Tool_Use_Data&) = default;
};

struct UI_SetHorse_Item_Data {
  long long m_item_id = 0;
  TGenericID<long long, 2> m_id;
  // m_have, m_bSet and m_bCheck are stored separately, and nothing here keeps a combination such
  // as set without have from occurring.
  bool m_have = false;
  bool m_bSet = false;
  bool m_bCheck = false;
  int m_type = 0;
  bool m_bLockedByUpgradeSeat = false;
  std::string m_item_icon;
  std::string m_item_name;
  std::string m_description;
  std::string m_item_tips;

  friend bool operator==(const UI_SetHorse_Item_Data&, const UI_SetHorse_Item_Data&) = default;
};

}  // namespace KOV_CLIENT

// The numbers follow neither the order of the lines nor that of the declarations:
// UI_NumberRes_Data has 60, ahead of UI_Bag_Item_Data with 40. Compare with the lines of the other
// record headers before choosing a number for a new type.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_StaticText_Data, 2000, 10);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Button_Data, 2000, 20);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Image_Data, 2000, 30);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_NumberRes_Data, 2000, 60);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Bag_Item_Data, 2000, 40);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Bag_Items_Wnd_Data, 2000, 50);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Bag_Item_Simple_Data, 2000, 1780);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Bag_Simple_Items_Wnd_Data, 2000, 1790);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_ItemProcess_ItemCard_Data, 2000, 440);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Gift_Item_Data, 2000, 1420);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Tool_Use_Data, 2000, 250);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_SetHorse_Item_Data, 2000, 1090);
