/*
 * Computes the layout heights of a bag item from its type and tells the reflection library about
 * the widget, bag and item records. InitShowType reads m_nItemType and the four static heights and
 * writes four fields of the same object, so it has to run after the type is set and again after
 * each change of it. RegisterBagRecords ties each reflected name to a member pointer, in one chain
 * per type that ends with Creator. It also exposes InitShowType and the static heights by name,
 * next to the ordinary fields.
 */
#include "ui_data/bag_records.h"

#include "core/reflection/register.h"
#include "ui_data/record_families.h"

namespace KOV_CLIENT {

// Shared by all items and not const, so a write changes the result of later InitShowType calls.
// Items that were already set up keep the numbers they copied. The initial values are constants,
// so they are in place before any dynamic initialisation runs.
int UI_Bag_Item_Data::TypeHeightNone = -16;
int UI_Bag_Item_Data::TypeHeight0 = 10;
int UI_Bag_Item_Data::TypeHeight1 = 36;
int UI_Bag_Item_Data::TypeHeight2 = 167;

// Picks one row of four heights by item type and copies it to the fields in a single step at the
// end. No constructor calls this: a new item has type 0 but heights of 0 until the call. The
// heights also count in operator==, so an item that was set up differs from an otherwise equal one
// that was not.
void UI_Bag_Item_Data::InitShowType() {
  struct Heights {
    // The braced rows below are read in this order: name, state, honour, action. All four are
    // ints, so two swapped values in a row would compile without notice.
    int name, state, honour, action;
  };
  Heights h{};
  switch (m_nItemType) {
    // With the initial static values, type 0 gives name 167, state 36, honour 10 and action -16.
    case 0: h = {TypeHeight2, TypeHeight1, TypeHeight0, TypeHeightNone}; break;
    // Type 1 swaps the last two of type 0: honour -16, action 10.
    case 1: h = {TypeHeight2, TypeHeight1, TypeHeightNone, TypeHeight0}; break;
    // Type 2 is the one row where the state text gets TypeHeightNone; the honour image takes the
    // 36 instead, and action stays at 10.
    case 2: h = {TypeHeight2, TypeHeightNone, TypeHeight1, TypeHeight0}; break;
    // The honour image of type 3 has a height of its own.
    case 3: h = {TypeHeight2, TypeHeight1, 62, TypeHeight0}; break;
    // Returns before any field is written. An item that had type 1 and now has type 7 keeps the
    // heights of type 1, and a new item keeps its zeros.
    default: return;
  }
  // Reached only for types 0 to 3, so the four fields change together or not at all.
  m_nStaticTextNameHeight = h.name;
  m_nStaticTextStateHeight = h.state;
  m_nImageHonourHeight = h.honour;
  m_nButtonActionHeight = h.action;
}

// The compiler checks the member pointers but not the strings. After a member is renamed its
// pointer must follow or the build fails, while the string can stay, which keeps the reflected
// name stable for whoever looks it up.
void RegisterBagRecords() {
  using oxa::reflection::Record;
  // The widget records come first, then the item records that embed them, then the windows that
  // hold the items.
  Record<UI_StaticText_Data>("UI_StaticText_Data")
      .Field("m_bShow", &UI_StaticText_Data::m_bShow)
      .Field("m_sText", &UI_StaticText_Data::m_sText)
      .Creator();
  // m_bEnable is listed before m_bShow, the reverse of the declaration. Each entry names its own
  // member, so the two orders need not agree.
  Record<UI_Button_Data>("UI_Button_Data")
      .Field("m_bEnable", &UI_Button_Data::m_bEnable)
      .Field("m_bShow", &UI_Button_Data::m_bShow)
      .Field("m_sResourceID", &UI_Button_Data::m_sResourceID)
      .Field("m_sTips", &UI_Button_Data::m_sTips)
      .Field("m_bNeedCaption", &UI_Button_Data::m_bNeedCaption)
      .Field("m_sCaption", &UI_Button_Data::m_sCaption)
      .Creator();
  // UI_Image_Data also has a constructor that takes a resource; it is not registered here.
  Record<UI_Image_Data>("UI_Image_Data")
      .Field("m_bShow", &UI_Image_Data::m_bShow)
      .Field("m_sResourceID", &UI_Image_Data::m_sResourceID)
      .Field("m_sTips", &UI_Image_Data::m_sTips)
      .Creator();
  Record<UI_NumberRes_Data>("UI_NumberRes_Data")
      .Field("m_bShow", &UI_NumberRes_Data::m_bShow)
      .Field("m_nNumber", &UI_NumberRes_Data::m_nNumber)
      .Creator();
  // The static heights go through StaticField because they belong to the class and not to an
  // object: &UI_Bag_Item_Data::TypeHeight0 is a plain int pointer, whereas &UI_Bag_Item_Data::m_id
  // is a pointer to member. m_value_1 is left out on purpose, as the header notes. A new field of
  // the struct stays unknown to reflection until it gets a line in this chain.
  Record<UI_Bag_Item_Data>("UI_Bag_Item_Data")
      .StaticField("TypeHeightNone", &UI_Bag_Item_Data::TypeHeightNone)
      .StaticField("TypeHeight0", &UI_Bag_Item_Data::TypeHeight0)
      .StaticField("TypeHeight1", &UI_Bag_Item_Data::TypeHeight1)
      .StaticField("TypeHeight2", &UI_Bag_Item_Data::TypeHeight2)
      .Field("m_id", &UI_Bag_Item_Data::m_id)
      .Field("m_persist_id", &UI_Bag_Item_Data::m_persist_id)
      .Field("m_item_type_id", &UI_Bag_Item_Data::m_item_type_id)
      .Field("m_bEquip", &UI_Bag_Item_Data::m_bEquip)
      .Field("m_bShow", &UI_Bag_Item_Data::m_bShow)
      .Field("m_nItemType", &UI_Bag_Item_Data::m_nItemType)
      .Field("m_nStaticTextStateHeight", &UI_Bag_Item_Data::m_nStaticTextStateHeight)
      .Field("m_nStaticTextNameHeight", &UI_Bag_Item_Data::m_nStaticTextNameHeight)
      .Field("m_nImageHonourHeight", &UI_Bag_Item_Data::m_nImageHonourHeight)
      .Field("m_nButtonActionHeight", &UI_Bag_Item_Data::m_nButtonActionHeight)
      .Field("m_sTips", &UI_Bag_Item_Data::m_sTips)
      .Field("m_image_state_data", &UI_Bag_Item_Data::m_image_state_data)
      .Field("m_image_item_data", &UI_Bag_Item_Data::m_image_item_data)
      .Field("m_image_group_data", &UI_Bag_Item_Data::m_image_group_data)
      .Field("m_image_honour_data", &UI_Bag_Item_Data::m_image_honour_data)
      .Field("m_statictext_state_data", &UI_Bag_Item_Data::m_statictext_state_data)
      .Field("m_statictext_name_data", &UI_Bag_Item_Data::m_statictext_name_data)
      .Field("m_button_action_data", &UI_Bag_Item_Data::m_button_action_data)
      .Field("m_button_delete_data", &UI_Bag_Item_Data::m_button_delete_data)
      .Field("m_name_font", &UI_Bag_Item_Data::m_name_font)
      .Field("m_bLockedByNobility", &UI_Bag_Item_Data::m_bLockedByNobility)
      .Field("m_bLockedByLover", &UI_Bag_Item_Data::m_bLockedByLover)
      .Field("m_bLockedByRank", &UI_Bag_Item_Data::m_bLockedByRank)
      .Field("m_bLockedByCareer", &UI_Bag_Item_Data::m_bLockedByCareer)
      .Field("m_bLockedByUpgradeSeat", &UI_Bag_Item_Data::m_bLockedByUpgradeSeat)
      .Field("m_bLockedNoConformHorse", &UI_Bag_Item_Data::m_bLockedNoConformHorse)
      .Field("idx", &UI_Bag_Item_Data::idx)
      .Field("m_flag_choose", &UI_Bag_Item_Data::m_flag_choose)
      .Field("m_honor", &UI_Bag_Item_Data::m_honor)
      .Field("slot_count", &UI_Bag_Item_Data::slot_count)
      .Field("weapon_lev", &UI_Bag_Item_Data::weapon_lev)
      .Field("item_sub_type", &UI_Bag_Item_Data::item_sub_type)
      .Field("m_ring_invalid", &UI_Bag_Item_Data::m_ring_invalid)
      .Field("for_luckcard_suit", &UI_Bag_Item_Data::for_luckcard_suit)
      .Field("m_from_lucky", &UI_Bag_Item_Data::m_from_lucky)
      .Field("real_precious", &UI_Bag_Item_Data::real_precious)
      .Field("m_bIsDismantle", &UI_Bag_Item_Data::m_bIsDismantle)
      .Field("isPet2D", &UI_Bag_Item_Data::isPet2D)
      .Field("m_is_coloration", &UI_Bag_Item_Data::m_is_coloration)
      .Field("m_had_coloration", &UI_Bag_Item_Data::m_had_coloration)
      .Field("m_ann_best", &UI_Bag_Item_Data::m_ann_best)
      .Field("m_special_background", &UI_Bag_Item_Data::m_special_background)
      .Field("m_preview", &UI_Bag_Item_Data::m_preview)
      .Field("m_custom_btn_status", &UI_Bag_Item_Data::m_custom_btn_status)
      .Method("InitShowType", &UI_Bag_Item_Data::InitShowType)
      .Creator();
  // The element type of the vector is registered just above.
  Record<UI_Bag_Items_Wnd_Data>("UI_Bag_Items_Wnd_Data")
      .Field("m_bShow", &UI_Bag_Items_Wnd_Data::m_bShow)
      .Field("m_item_data_vector", &UI_Bag_Items_Wnd_Data::m_item_data_vector)
      .Creator();
  // Leaves out m_value_1 and m_text_1, which the header marks as not reflected. They still count
  // in operator==.
  Record<UI_Bag_Item_Simple_Data>("UI_Bag_Item_Simple_Data")
      .Field("persist_id", &UI_Bag_Item_Simple_Data::persist_id)
      .Field("item_type_id", &UI_Bag_Item_Simple_Data::item_type_id)
      .Field("name", &UI_Bag_Item_Simple_Data::name)
      .Field("equip_power", &UI_Bag_Item_Simple_Data::equip_power)
      .Field("buy_time", &UI_Bag_Item_Simple_Data::buy_time)
      .Field("main_type", &UI_Bag_Item_Simple_Data::main_type)
      .Field("sub_type", &UI_Bag_Item_Simple_Data::sub_type)
      .Field("first_tab_name", &UI_Bag_Item_Simple_Data::first_tab_name)
      .Field("second_tab_name", &UI_Bag_Item_Simple_Data::second_tab_name)
      .Field("ui_first_tab_type", &UI_Bag_Item_Simple_Data::ui_first_tab_type)
      .Field("is_exist", &UI_Bag_Item_Simple_Data::is_exist)
      .Field("m_bLockedByCareer", &UI_Bag_Item_Simple_Data::m_bLockedByCareer)
      .Creator();
  // Uses the same two field names as UI_Bag_Items_Wnd_Data, but its vector holds
  // UI_Bag_Item_Simple_Data, so the two windows' lists cannot be exchanged.
  Record<UI_Bag_Simple_Items_Wnd_Data>("UI_Bag_Simple_Items_Wnd_Data")
      .Field("m_bShow", &UI_Bag_Simple_Items_Wnd_Data::m_bShow)
      .Field("m_item_data_vector", &UI_Bag_Simple_Items_Wnd_Data::m_item_data_vector)
      .Creator();
  Record<UI_ItemProcess_ItemCard_Data>("UI_ItemProcess_ItemCard_Data")
      .Field("ui_id", &UI_ItemProcess_ItemCard_Data::ui_id)
      .Field("idx", &UI_ItemProcess_ItemCard_Data::idx)
      .Field("count", &UI_ItemProcess_ItemCard_Data::count)
      .Field("bShow", &UI_ItemProcess_ItemCard_Data::bShow)
      .Field("item_type", &UI_ItemProcess_ItemCard_Data::item_type)
      .Field("name", &UI_ItemProcess_ItemCard_Data::name)
      .Field("res", &UI_ItemProcess_ItemCard_Data::res)
      .Field("is_lock", &UI_ItemProcess_ItemCard_Data::is_lock)
      .Field("has_gift", &UI_ItemProcess_ItemCard_Data::has_gift)
      .Field("is_nonsale", &UI_ItemProcess_ItemCard_Data::is_nonsale)
      .Field("is_news", &UI_ItemProcess_ItemCard_Data::is_news)
      .Field("is_time_limit", &UI_ItemProcess_ItemCard_Data::is_time_limit)
      .Field("is_titbit", &UI_ItemProcess_ItemCard_Data::is_titbit)
      .Field("is_zhenpin", &UI_ItemProcess_ItemCard_Data::is_zhenpin)
      .Field("is_pro_sale", &UI_ItemProcess_ItemCard_Data::is_pro_sale)
      .Field("is_pro_ticket", &UI_ItemProcess_ItemCard_Data::is_pro_ticket)
      .Creator();
  // Names here follow the members exactly, with their mixed prefixes: nTab and sName beside
  // item_type_id. A lookup has to use the same spelling.
  Record<UI_Gift_Item_Data>("UI_Gift_Item_Data")
      .Field("item_type_id", &UI_Gift_Item_Data::item_type_id)
      .Field("persist_id", &UI_Gift_Item_Data::persist_id)
      .Field("calc_mode", &UI_Gift_Item_Data::calc_mode)
      .Field("item_number", &UI_Gift_Item_Data::item_number)
      .Field("nTab", &UI_Gift_Item_Data::nTab)
      .Field("nIndex", &UI_Gift_Item_Data::nIndex)
      .Field("uniq_id", &UI_Gift_Item_Data::uniq_id)
      .Field("is_tool", &UI_Gift_Item_Data::is_tool)
      .Field("sName", &UI_Gift_Item_Data::sName)
      .Field("sTips", &UI_Gift_Item_Data::sTips)
      .Field("sResourceID", &UI_Gift_Item_Data::sResourceID)
      .Field("weapon_lev", &UI_Gift_Item_Data::weapon_lev)
      .Field("sNameFont", &UI_Gift_Item_Data::sNameFont)
      .Field("item_sub_type", &UI_Gift_Item_Data::item_sub_type)
      .Creator();
  Record<UI_Tool_Use_Data>("UI_Tool_Use_Data")
      .Field("type_id", &UI_Tool_Use_Data::type_id)
      .Field("name", &UI_Tool_Use_Data::name)
      .Field("resource", &UI_Tool_Use_Data::resource)
      .Field("tips", &UI_Tool_Use_Data::tips)
      .Field("number", &UI_Tool_Use_Data::number)
      .Creator();
  // m_item_id is a plain 64-bit number and m_id a TGenericID, although the names look alike.
  Record<UI_SetHorse_Item_Data>("UI_SetHorse_Item_Data")
      .Field("m_item_id", &UI_SetHorse_Item_Data::m_item_id)
      .Field("m_id", &UI_SetHorse_Item_Data::m_id)
      .Field("m_have", &UI_SetHorse_Item_Data::m_have)
      .Field("m_bSet", &UI_SetHorse_Item_Data::m_bSet)
      .Field("m_bCheck", &UI_SetHorse_Item_Data::m_bCheck)
      .Field("m_type", &UI_SetHorse_Item_Data::m_type)
      .Field("m_bLockedByUpgradeSeat", &UI_SetHorse_Item_Data::m_bLockedByUpgradeSeat)
      .Field("m_item_icon", &UI_SetHorse_Item_Data::m_item_icon)
      .Field("m_item_name", &UI_SetHorse_Item_Data::m_item_name)
      .Field("m_description", &UI_SetHorse_Item_Data::m_description)
      .Field("m_item_tips", &UI_SetHorse_Item_Data::m_item_tips)
      .Creator();
}

}  // namespace KOV_CLIENT
