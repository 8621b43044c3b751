/*
 * Holds the state of shop cards and related rows as plain value structs whose only operation is a
 * defaulted ==. That comparison covers the members marked not reflected and an inherited
 * ComplexInfo part too, so two records can agree in all reflected fields and still be unequal.
 * Scalar members have initialisers, so a new record starts in a known state. The macros at the end
 * tie each struct to a class id, by which the reflection code refers to it.
 */
#pragma once
// UI data records of the shop windows: item cards of the main, pawn, PvE and JS shops,
// advertisements, weekly sales, ticket-bank deposits and player-card items.
// Registered by RegisterShopRecords (ui_data/record_families.h).
#include <string>
#include <utility>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"
#include "records/commodity_price.h"
#include "ui_data/bag_records.h"
#include "ui_data/complex_info.h"
#include "ui_data/task_records.h"

namespace KOV_CLIENT {

// Without a constructor the struct is an aggregate, so a member inserted in the middle shifts the
// meaning of positional brace initialisers, while == picks it up by itself. Not all defaults are
// zero: reset a card by assigning a fresh UI_Shop_Item_Data, not by zeroing its fields.
struct UI_Shop_Item_Data {
  int m_id = 0;
  int m_number = 0;
  bool m_istool = false;
  bool m_is_gift_comm = false;
  bool m_is_gift_bag = false;
  bool m_is_random_item = false;
  bool m_is_embo = false;
  int m_show_type = 0;
  long long m_itemid = 0;
  // Starts true, while m_bShow of the pawn and PvE cards and m_show of UI_ShopJS_Item_Data start
  // false.
  bool m_show = true;
  std::string m_name;
  std::string m_name_font;
  UI_Image_Data m_image_item_data;
  UI_Image_Data m_image_item_activity_data;
  UI_Image_Data m_image_item_tryon_data;
  std::vector<UI_Image_Data> m_image_group_data;
  int m_fashion_star_count = 0;
  bool titbit = false;
  bool zhenpin = false;
  std::string m_tips;
  int m_org_price = 0;
  int m_cur_price = 0;
  bool m_price_isyb = false;
  UI_Button_Data m_button_shop_buy_data;
  UI_Button_Data m_button_shop_buyforother_data;
  UI_Button_Data m_button_shop_collect_data;
  UI_Button_Data m_button_collection_buy_data;
  UI_Button_Data m_button_collection_delete_data;
  bool m_canbuy = false;
  bool m_canSubscribe = true;
  bool m_cancoll = false;
  bool m_page_nosale = false;
  int m_goddeed_lv = 0;
  int m_cur_goddeed_lv = 0;
  bool m_page_nosal_gem = false;
  int m_sub_state = 0;
  bool m_bLockedByNobility = false;
  bool m_bLockedByPetLevel = false;
  bool m_bLockedByLover = false;
  bool m_bLockedByUpgradeSeat = false;
  bool m_bLockedByNoConformHorse = false;
  int m_shoptype = 0;
  int m_guildlev = 0;
  int m_itemlev_request = 0;
  int m_price_type = 0;
  int m_item_type = 0;
  bool m_flag_special_in_weeklysale = false;
  // An untouched card has -1 in both type fields and 100 in both discount fields, so a test
  // against 0 does not tell whether they were set.
  int discount_type = -1;
  int discount = 100;
  int tips_discount_type = -1;
  int tips_discount = 100;
  int buy_needlevel = 0;
  bool time_limit_sale = false;
  long long m_offshelf_time = 0;
  bool m_is_dressmatch = false;
  // Starts at -1, as m_kvt_limit does, which keeps 0 apart from the untouched state.
  int m_remained = -1;
  bool set_meal = false;
  bool from_js_setmeal = false;
  bool real_precious = false;
  bool m_page_amatista_diamond = false;
  int m_kvt_level = 0;
  int m_kvt_limit = -1;
  bool m_is_kvt_limit = false;
  bool m_is_beach_chair_type = false;
  bool m_is_ticket_buy = false;
  bool m_is_exchange = false;
  bool m_is_free = false;
  bool m_is_coloration = false;
  int jump_id = 0;
  bool m_guild_new = false;
  bool m_guild_specil = false;
  bool m_custom_pos = false;

  friend bool operator==(const UI_Shop_Item_Data&, const UI_Shop_Item_Data&) = default;
};

// Shares many names with UI_Shop_Item_Data but not all the types: m_id is a generic id instead of
// an int, and m_image_item_data is a string instead of UI_Image_Data. Moving a card from one to
// the other has to go field by field.
struct UI_PawnShop_Item_Data {
  int m_ui_idx = 0;
  TGenericID<long long, 2> m_id;
  int m_number = 0;
  long long m_itemid = 0;
  std::string m_name;
  std::string m_name_font;
  std::string m_text_1;  // not reflected
  std::string m_image_item_data;
  UI_Image_Data m_image_item_activity_data;
  bool m_bShow = false;
  int m_fashion_star_count = 0;
  bool titbit = false;
  std::string m_tips;
  int m_org_price = 0;
  int m_cur_price = 0;
  bool m_price_isyb = false;
  bool m_bLockedByNobility = false;
  bool m_bLockedByPetLevel = false;
  bool m_bLockedByLover = false;
  bool m_bLockedByMilitaryRank = false;
  int m_showtype = 0;
  long long onshelf_time = 0;
  bool m_tool = false;
  bool m_type_first = false;
  int m_time_type = 0;
  int m_bid_type = 0;
  long long auction_id = 0;
  bool m_is_nonsale = false;
  int m_enhance_lev = 0;
  TGenericID<long long, 2> m_ownid;
  // Code that walks the reflected fields does not carry this or the other marked members over,
  // while a plain copy does. A record rebuilt from reflected fields alone therefore has 0 here and
  // -1 in m_value_2.
  int m_value_1 = 0;      // not reflected
  bool m_flag_1 = false;  // not reflected
  long long sprite_appearance = 0;
  int m_value_2 = -1;     // not reflected
  bool m_flag_2 = false;  // not reflected
  bool m_is_coloration = false;
  bool m_had_coloration = false;
  bool m_ann_best = false;
  std::string m_custom_pos_str;

  friend bool operator==(const UI_PawnShop_Item_Data&, const UI_PawnShop_Item_Data&) = default;
};

// Close to the pawn card but a separate type without a shared base, so a change to the common
// fields has to be made in both. m_bLockedByPost has no counterpart there.
struct UI_PveShop_Item_Data {
  TGenericID<long long, 2> m_id;
  int m_number = 0;
  long long m_itemid = 0;
  std::string m_name;
  std::string m_name_font;
  std::string m_image_item_data;
  UI_Image_Data m_image_item_activity_data;
  bool m_bShow = false;
  int m_fashion_star_count = 0;
  bool titbit = false;
  std::string m_tips;
  int m_org_price = 0;
  int m_cur_price = 0;
  bool m_price_isyb = false;
  bool m_bLockedByNobility = false;
  bool m_bLockedByPetLevel = false;
  bool m_bLockedByLover = false;
  bool m_bLockedByMilitaryRank = false;
  bool m_bLockedByPost = false;
  int m_buyType = 0;
  bool m_suipian_enough = false;
  int m_showType = 0;
  int m_canExchange_num = 0;

  friend bool operator==(const UI_PveShop_Item_Data&, const UI_PveShop_Item_Data&) = default;
};

struct UI_ShopJS_Item_Data : ComplexInfo {
  int m_showtype = 0;
  long long m_type = 0;
  bool m_show = false;
  std::string m_name;
  UI_Image_Data m_item_icon_data;
  UI_Image_Data m_item_activity_data;
  std::string m_tips;
  // A list takes the place of the m_org_price and m_cur_price pair of the other cards. It starts
  // empty, so check it before taking the first price.
  std::vector<CommodityPrice> m_price_info;
  int m_cur_dl_item = 0;
  bool lock = false;
  bool show_qd = true;
  bool show_guild_price = false;
  bool has_gift = false;
  bool is_gift = false;
  bool exist = false;
  bool is_experience = false;
  bool is_purple_sale = false;
  bool m_is_giftbag = false;
  bool m_is_random_item = false;
  bool time_limit_sale = false;
  long long m_offshelf_time = 0;
  bool m_need_lock_num = false;
  bool m_b_offshelf = false;
  bool m_select_status = false;
  long long m_create_time = 0;
  bool m_flag_can_use_discoupon = false;
  // Nothing here ties the three coupon members together: m_cur_dis_coupon need not occur in this
  // list, and m_vec_dis_coupon_used is not updated with it. Code that changes one has to bring the
  // others into line.
  std::vector<std::pair<long long, TGenericID<long long, 2>>> m_vec_dis_coupon;
  TGenericID<long long, 2> m_cur_dis_coupon;
  std::vector<TGenericID<long long, 2>> m_vec_dis_coupon_used;
  bool m_is_amatista_diamond = false;
  bool m_is_free = false;

  friend bool operator==(const UI_ShopJS_Item_Data&, const UI_ShopJS_Item_Data&) = default;
};

struct UI_Shop_AD_Info {
  std::string m_img_url;
  int m_type = 0;
  std::string m_url;
  long long m_item_id = 0;

  friend bool operator==(const UI_Shop_AD_Info&, const UI_Shop_AD_Info&) = default;
};

struct UI_Ad_Shop_Data {
  int m_interval = 0;
  // Order counts: the same advertisements in another sequence make an unequal record.
  std::vector<UI_Shop_AD_Info> m_adinfo;

  friend bool operator==(const UI_Ad_Shop_Data&, const UI_Ad_Shop_Data&) = default;
};

struct UI_WeeklySales_Info : ComplexInfo {
  long long item_type = 0;
  std::string name;
  std::string res;
  bool lock = true;
  int star_count = 0;
  std::string tooltip;
  bool b_pve_ring = false;
  bool b_pkg = false;
  int price_new = 0;
  int price_old = 0;
  int price_type = 0;
  int m_value_1 = 1;  // not reflected
  int sale_type = 0;
  // Adding to vec_gifts does not set this flag, so write both together.
  bool hasgift = false;
  std::vector<UI_Task_Reward_Data> vec_gifts;

  friend bool operator==(const UI_WeeklySales_Info&, const UI_WeeklySales_Info&) = default;
};

struct UI_TicketBank_Deposit_Item_Data {
  long long id = 0;
  int balance = 0;
  std::string date_dep;
  int day_limit = 0;
  int bonus = 0;
  int day_remain = 0;

  friend bool operator==(const UI_TicketBank_Deposit_Item_Data&, const UI_TicketBank_Deposit_Item_Data&) = default;
};

// Registers two flags under the name "m_bLockByPeer"; a look-up by name finds the first.
struct UI_PlayerCard_SC_Item_Data {
  bool m_self = false;
  int m_honour = 0;
  std::string m_name;
  bool m_sigle = true;
  long long m_favor = 0;
  std::vector<long long> m_vec_item;
  std::string m_itemicon;
  std::vector<std::string> m_vecitemicons;
  bool m_show = false;
  std::string m_tips;
  std::string m_namefont;
  bool m_samesex = true;
  int m_idx = 0;
  bool m_bLockByPeer = false;
  // Counts in == on its own, so two records can differ in this flag although a look-up by the
  // shared name gives the same answer for both.
  bool m_bLockByPeer_2 = false;

  friend bool operator==(const UI_PlayerCard_SC_Item_Data&, const UI_PlayerCard_SC_Item_Data&) = default;
};

}  // namespace KOV_CLIENT

// The test catalogue in ui_data/tests keeps the declared id beside the id written in its row, so a
// number changed here has to be changed there as well.
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Shop_Item_Data, 2000, 130);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PawnShop_Item_Data, 2000, 1030);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PveShop_Item_Data, 2000, 1040);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_ShopJS_Item_Data, 2000, 140);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Shop_AD_Info, 2000, 180);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Ad_Shop_Data, 2000, 190);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_WeeklySales_Info, 2000, 1250);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_TicketBank_Deposit_Item_Data, 2000, 1100);
KOV_REFLECTED_CLASS(KOV_CLIENT::UI_PlayerCard_SC_Item_Data, 2000, 150);
