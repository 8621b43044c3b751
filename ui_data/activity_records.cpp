/*
 * Describes twelve plain record types to the reflection library, so that their fields are known by
 * text name as well as by C++ member. One function does it all, with one independent chain per
 * type: the type and its name, then its fields as pairs of name and member pointer, then Creator
 * to end the chain. Nothing is kept in this code itself; the result of a call lives in the
 * library.
 */
#include "ui_data/activity_records.h"

#include "core/reflection/register.h"
#include "ui_data/record_families.h"

namespace KOV_CLIENT {

// The compiler checks the member pointers but not the strings. Renaming a struct member breaks the
// build here until the pointer is changed, while a stale or mistyped name still compiles. When a
// block is copied for a new type, the template argument, the type name and the member qualifiers
// all have to change together.
void RegisterActivityRecords() {
  using oxa::reflection::Record;
  Record<Gift_Bag_Info>("Gift_Bag_Info")
      .Field("id", &Gift_Bag_Info::id)
      .Field("res", &Gift_Bag_Info::res)
      .Field("state", &Gift_Bag_Info::state)
      .Field("tag", &Gift_Bag_Info::tag)
      .Field("type", &Gift_Bag_Info::type)
      .Field("name", &Gift_Bag_Info::name)
      .Field("url", &Gift_Bag_Info::url)
      .Creator();
  // The key is "a_type" here, while Gift_Bag_Info uses plain "type"; the two are not
  // interchangeable in a lookup by name.
  Record<Ticket_Activity_Info>("Ticket_Activity_Info")
      .Field("a_type", &Ticket_Activity_Info::a_type)
      .Field("rand_count", &Ticket_Activity_Info::rand_count)
      .Field("count", &Ticket_Activity_Info::count)
      .Field("title", &Ticket_Activity_Info::title)
      .Field("desc", &Ticket_Activity_Info::desc)
      .Field("state", &Ticket_Activity_Info::state)
      .Creator();
  Record<UI_Firework_Info>("UI_Firework_Info")
      .Field("name", &UI_Firework_Info::name)
      .Field("id", &UI_Firework_Info::id)
      .Field("action_id", &UI_Firework_Info::action_id)
      .Creator();
  // Uses prefixed keys, "gift_id" and "gift_name", where Gift_Bag_Info has "id" and "name".
  Record<UI_Consume_Gift_Data>("UI_Consume_Gift_Data")
      .Field("gift_id", &UI_Consume_Gift_Data::gift_id)
      .Field("icon", &UI_Consume_Gift_Data::icon)
      .Field("can_get", &UI_Consume_Gift_Data::can_get)
      .Field("gift_name", &UI_Consume_Gift_Data::gift_name)
      .Creator();
  // Three separate identifiers are registered, card_id, ser_id and item_id, and there is no plain
  // "id".
  Record<UI_NSCard_Info>("UI_NSCard_Info")
      .Field("card_id", &UI_NSCard_Info::card_id)
      .Field("ser_id", &UI_NSCard_Info::ser_id)
      .Field("name", &UI_NSCard_Info::name)
      .Field("namefont", &UI_NSCard_Info::namefont)
      .Field("icon", &UI_NSCard_Info::icon)
      .Field("star_count", &UI_NSCard_Info::star_count)
      .Field("tip", &UI_NSCard_Info::tip)
      .Field("unlock", &UI_NSCard_Info::unlock)
      .Field("item_id", &UI_NSCard_Info::item_id)
      .Creator();
  Record<ScratchCard_CardInfoComplex>("ScratchCard_CardInfoComplex")
      .Field("index", &ScratchCard_CardInfoComplex::index)
      .Field("mask", &ScratchCard_CardInfoComplex::mask)
      .Field("card_number", &ScratchCard_CardInfoComplex::card_number)
      .Creator();
  // This type name has no underscore after "ScratchCard", unlike the one above. Keep both
  // spellings, since the string has to match exactly.
  Record<ScratchCardPlayerInfoComplex>("ScratchCardPlayerInfoComplex")
      .Field("online", &ScratchCardPlayerInfoComplex::online)
      .Field("playerid", &ScratchCardPlayerInfoComplex::playerid)
      .Field("nickname", &ScratchCardPlayerInfoComplex::nickname)
      .Creator();
  Record<UI_Elf_Mining_Line_Complex>("UI_Elf_Mining_Line_Complex")
      .Field("line", &UI_Elf_Mining_Line_Complex::line)
      .Field("alpha", &UI_Elf_Mining_Line_Complex::alpha)
      .Field("grid_vec", &UI_Elf_Mining_Line_Complex::grid_vec)
      .Creator();
  // Some keys are run together, such as "islast_point" and "rewardnum"; they follow the member
  // names, so do not tidy the string alone.
  Record<UI_Elf_Mining_Grid_Data>("UI_Elf_Mining_Grid_Data")
      .Field("grid_id", &UI_Elf_Mining_Grid_Data::grid_id)
      .Field("grid_state", &UI_Elf_Mining_Grid_Data::grid_state)
      .Field("grid_type", &UI_Elf_Mining_Grid_Data::grid_type)
      .Field("grid_icon", &UI_Elf_Mining_Grid_Data::grid_icon)
      .Field("grid_tips", &UI_Elf_Mining_Grid_Data::grid_tips)
      .Field("grid_spade_type", &UI_Elf_Mining_Grid_Data::grid_spade_type)
      .Field("islast_point", &UI_Elf_Mining_Grid_Data::islast_point)
      .Field("adjacent8state", &UI_Elf_Mining_Grid_Data::adjacent8state)
      .Field("rewardnum", &UI_Elf_Mining_Grid_Data::rewardnum)
      .Field("border_pos", &UI_Elf_Mining_Grid_Data::border_pos)
      .Field("grid_sub_state", &UI_Elf_Mining_Grid_Data::grid_sub_state)
      .Creator();
  // One field per neighbouring direction, row by row from the upper left: three above, two beside
  // and three below make eight. The middle cell has no field.
  Record<AdjacentGridState>("AdjacentGridState")
      .Field("left_up", &AdjacentGridState::left_up)
      .Field("up", &AdjacentGridState::up)
      .Field("right_up", &AdjacentGridState::right_up)
      .Field("left", &AdjacentGridState::left)
      .Field("right", &AdjacentGridState::right)
      .Field("left_down", &AdjacentGridState::left_down)
      .Field("down", &AdjacentGridState::down)
      .Field("right_down", &AdjacentGridState::right_down)
      .Creator();
  // Shares nine of its ten fields with UI_HonorMedalData below; only "level" here and "got" there
  // differ. A change to a shared field usually concerns both blocks, as neither is built from the
  // other.
  Record<UI_HonorCupData>("UI_HonorCupData")
      .Field("id", &UI_HonorCupData::id)
      .Field("level", &UI_HonorCupData::level)
      .Field("status", &UI_HonorCupData::status)
      .Field("res", &UI_HonorCupData::res)
      .Field("name", &UI_HonorCupData::name)
      .Field("desc", &UI_HonorCupData::desc)
      .Field("conds", &UI_HonorCupData::conds)
      .Field("progs", &UI_HonorCupData::progs)
      .Field("cond_flags", &UI_HonorCupData::cond_flags)
      .Field("rewards", &UI_HonorCupData::rewards)
      .Creator();
  Record<UI_HonorMedalData>("UI_HonorMedalData")
      .Field("id", &UI_HonorMedalData::id)
      .Field("got", &UI_HonorMedalData::got)
      .Field("status", &UI_HonorMedalData::status)
      .Field("res", &UI_HonorMedalData::res)
      .Field("name", &UI_HonorMedalData::name)
      .Field("desc", &UI_HonorMedalData::desc)
      .Field("conds", &UI_HonorMedalData::conds)
      .Field("progs", &UI_HonorMedalData::progs)
      .Field("cond_flags", &UI_HonorMedalData::cond_flags)
      .Field("rewards", &UI_HonorMedalData::rewards)
      .Creator();
}

}  // namespace KOV_CLIENT
