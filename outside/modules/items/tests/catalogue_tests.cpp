// The item catalogue's reader and bounds, and the stand-in's answers and
// reference counts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "items/item_services.h"
#include "items/stand_in.h"
#include "records/appearance_records.h"
#include "records/player_full_info.h"

namespace {

template <class Face>
Face* Ask(items::StandIn& stand_in) {
  void* out = nullptr;
  return stand_in.Player()->QueryInterface(Face::kInterfaceId, &out) == 0 ? static_cast<Face*>(out) : nullptr;
}

constexpr const char* kSample = R"(<catalogue>
  <item id="7" type="1000" sub="9" night="8" keeps_outfit="1"><res pos="4" name="coat"/><piece pos="4" id="70"/></item>
  <item id="8" type="1000" sub="9"><res pos="4" name="coat_n"/></item>
  <item id="70" type="1000" sub="4" sex="1"/>
  <item id="x1" type="1000"/>
  <item id="9" type="oops"/>
  <default pos="3" sex="0" id="30"/>
  <default pos="3" sex="1" id="31"/>
  <res_code name="fan" code="14"/>
  <astrolabe key="2" effect="a.eff"/>
</catalogue>)";

TEST(ItemCatalogue, ReadsEntriesAndSkipsTheOnesWhoseNumbersDoNotParse) {
  // Made before the load, because the skip messages are written while the catalogue is read.
  corekit::LogCapture log;
  items::StandIn stand_in;
  ASSERT_TRUE(stand_in.LoadText(kSample));
  auto* player = Ask<IZkItemPlayer>(stand_in);
  ASSERT_NE(player, nullptr);
  const IItem* suit = player->FindItem(7);
  ASSERT_NE(suit, nullptr);
  EXPECT_EQ(suit->GetType(), 1000);
  EXPECT_EQ(suit->GetSubType(), 9);
  ASSERT_NE(suit->GetDressInfo(), nullptr);
  EXPECT_TRUE(suit->GetDressInfo()->KeepsOutfit());
  EXPECT_EQ(suit->GetDressInfo()->GetNightVersion(), 8u);
  ASSERT_EQ(suit->GetDressInfo()->GetResourceList().size(), 1u);
  EXPECT_EQ(suit->GetDressInfo()->GetResourceList()[0].name, "coat");
  // Item 70 has neither a res nor a piece, and answers null instead of an empty dress info.
  EXPECT_EQ(player->FindItem(70)->GetDressInfo(), nullptr);
  EXPECT_EQ(player->FindItem(9), nullptr);
  EXPECT_EQ(player->GetItemTypeById(12345), 0);
  // The arguments are position and sex: the sample gives 30 for (3, 0) and 31 for (3, 1). Position
  // 4 has no default, which reads as 0.
  EXPECT_EQ(player->GetResMng()->GetDefaultItem(3, 1), 31u);
  EXPECT_EQ(player->GetResMng()->GetDefaultItem(4, 1), 0u);
  // The two bad items, each with its line.
  EXPECT_TRUE(log.Contains("[items] item catalogue line 5: <item> skipped, a number of it does not parse"));
  EXPECT_TRUE(log.Contains("[items] item catalogue line 6: <item> skipped, a number of it does not parse"));
  player->Release();

  auto* game_data = Ask<IGameDataService>(stand_in);
  ASSERT_NE(game_data, nullptr);
  EXPECT_EQ(game_data->GetTableSet()->GetResourceCode("fan"), 14u);
  EXPECT_EQ(game_data->GetTableSet()->GetResourceCode("nothing"), 0u);
  game_data->Release();
  auto* astrolabe = Ask<IAstrolabeTable>(stand_in);
  std::string effect;
  EXPECT_TRUE(astrolabe->GetEffect(2, effect));
  EXPECT_EQ(effect, "a.eff");
  EXPECT_FALSE(astrolabe->GetEffect(3, effect));
  astrolabe->Release();
  EXPECT_EQ(stand_in.OpenReferences(), 0);
  // One query for each of the three Ask calls. Releasing lowers OpenReferences but not this count.
  EXPECT_EQ(stand_in.Queries(), 3);
}

TEST(ItemCatalogue, RefusesWholeWhatIsOverTheBoundsOrDoesNotParse) {
  items::StandIn stand_in;
  ASSERT_TRUE(stand_in.LoadText(kSample));
  corekit::LogCapture log;
  // Each refusal keeps the catalogue that was there.
  EXPECT_FALSE(stand_in.LoadText("<catalogue><item id=\"1\""));
  std::string many = "<c>";
  // The <= makes one element too many, 100001. They carry no item, yet they count towards the
  // bound.
  for (std::size_t i = 0; i <= items::kMaxCatalogueEntries; ++i) many += "<a/>";
  many += "</c>";
  EXPECT_FALSE(stand_in.LoadText(many));
  EXPECT_TRUE(log.Contains("[items] item catalogue refused: more than 100000 entries"));
  // One byte over: 16777216 + 1 = 16777217. Blanks alone would not parse either, so the log line
  // is what shows that the size was the reason.
  const std::string huge(items::kMaxCatalogueBytes + 1, ' ');
  EXPECT_FALSE(stand_in.LoadText(huge));
  EXPECT_TRUE(log.Contains("[items] item catalogue refused: 16777217 bytes, over 16777216"));
  EXPECT_FALSE(stand_in.LoadText(""));
  // Item 7 comes from the first load and is still there after four refused ones.
  EXPECT_TRUE(stand_in.HasItem(7));
  // Exactly the bound of entries is taken.
  std::string bound = "<c>";
  for (std::size_t i = 0; i < items::kMaxCatalogueEntries; ++i) bound += "<a/>";
  EXPECT_TRUE(stand_in.LoadText(bound + "</c>"));
  // A load that succeeds replaces the whole catalogue, even when the new one has no items.
  EXPECT_FALSE(stand_in.HasItem(7));
}

TEST(ItemCatalogue, TheShippedCatalogueLoads) {
  corekit::LogCapture log;
  items::StandIn stand_in;
  // The path is relative, so the test has to run in a directory whose parent holds resources.
  ASSERT_TRUE(stand_in.LoadFile("../resources/config/lgc/item_catalogue.xml"));
  EXPECT_GT(stand_in.ItemCount(), 40u);
  // A skipped entry does not make LoadFile fail, so only the log can show one. The line is printed
  // to tell which entry it was.
  for (const std::string& line : log.Texts()) EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
  // The finders' samples: every table on some item, the bag and the chair's sets.
  auto* player = Ask<IZkItemPlayer>(stand_in);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->FindItem(80013), nullptr);
  EXPECT_TRUE(player->FindItem(80013)->GetResInfo()->HasActionInfo());
  EXPECT_NE(player->FindItem(80300)->GetAttachInfo(), nullptr);
  EXPECT_NE(player->FindItem(80023)->GetExtraInfo(), nullptr);
  const IChairInfo* chair = player->FindItem(80102)->GetChairInfo();
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(chair->GetChairKind(), 5);
  EXPECT_NE(player->GetItemBag()->GetItem(80014), nullptr);
  EXPECT_TRUE(player->IsTransformableBack(80050));
  player->Release();
  auto* library = Ask<IActionLibrary>(stand_in);
  ASSERT_NE(library, nullptr);
  // The chair's parameter 2 is the id of an action set. The chair is read after player was
  // released, so this relies on the item outliving that reference.
  const IActionSet* poses = library->GetActionSet(chair->GetParam(2, 1), true);
  ASSERT_NE(poses, nullptr);
  EXPECT_STREQ(poses->GetActionName(0, 10, 1), "swing_sit");
  EXPECT_NE(library->GetActionSet(chair->GetParam(8, 1), true), nullptr);
  library->Release();
  EXPECT_EQ(stand_in.OpenReferences(), 0);
}

TEST(ItemServices, DressSuitTableTestEquipmentAndCombines) {
  items::StandIn stand_in;
  ASSERT_TRUE(stand_in.LoadText(kSample));
  auto* player = Ask<IZkItemPlayer>(stand_in);
  EquipmentConfigInfo table;
  table.equipment_typeid[3] = 99;
  // Pairs of position and item. Position 3 already holds 99, so the 5 is not used; position 8 is
  // empty and takes the 6.
  const InitialClothes initial{{3, 5}, {8, 6}};
  // The pieces at their positions; initial clothes only where it is empty.
  EXPECT_TRUE(player->DressSuit(7, 0, table, 0, 1, 0, &initial, 0));
  // The piece's id 70 goes into the table, not the id 7 of the suit that was asked for.
  EXPECT_EQ(table.equipment_typeid[4], 70);
  EXPECT_EQ(table.equipment_typeid[3], 99);
  EXPECT_EQ(table.equipment_typeid[8], 6);
  // A suit without pieces puts itself at its resources' positions.
  EXPECT_TRUE(player->DressSuit(8, 0, table, 0, 1, 0, nullptr, 0));
  // The suit overwrites the 70 left by the first call: only initial clothes give way to what is
  // already worn.
  EXPECT_EQ(table.equipment_typeid[4], 8);
  // The copy lets the whole table be compared, so an unknown suit that changed even one position
  // before failing would show.
  EquipmentConfigInfo untouched = table;
  EXPECT_FALSE(player->DressSuit(4242, 0, table, 0, 1, 0, nullptr, 0));
  EXPECT_EQ(table, untouched);

  ItemTable items = {};
  // Zero means an empty position, so a table of zeros passes.
  EXPECT_TRUE(player->TestItemTable(items));
  items[4] = 7;
  EXPECT_TRUE(player->TestItemTable(items));
  items[5] = 4242;
  // One unknown id fails the whole table, although item 7 at position 4 is known.
  EXPECT_FALSE(player->TestItemTable(items));
  // The item made for one sex tells the table's sex.
  items[5] = 70;
  // Item 7 has no sex in the sample, so the 1 can only come from item 70.
  EXPECT_EQ(player->GetTableSex(items, 0), 1);
  items[5] = 0;
  EXPECT_EQ(player->GetTableSex(items, 0), 0);

  PlayerFullInfo record;
  record.m_sex = 1;
  record.m_avatar.avatar.body_parts[4] = 7;
  player->FillEquipment(record, 1, 0);
  // The default for sex 0 would be 30, so 31 shows that the one for sex 1 was taken.
  EXPECT_EQ(record.m_avatar.avatar.body_parts[3], 31);  // empty: the default
  EXPECT_EQ(record.m_avatar.avatar.body_parts[4], 7);   // worn: kept
  EXPECT_EQ(record.m_avatar.avatar.body_parts[55], 0);  // beyond 0 to 8
  player->Release();
}

TEST(ItemServices, ThePlayersEquipmentAndPetAreWhatTheyWereLastGiven) {
  items::StandIn stand_in;
  auto* player = Ask<IZkItemPlayer>(stand_in);
  EquipmentConfigInfo equipment;
  equipment.equipment_typeid[2] = 5;
  PetLook pet;
  pet.nickname = "kept";
  // Before the player is known nothing is answered, and nothing changed.
  EXPECT_FALSE(player->GetCurrentEquipment(equipment));
  EXPECT_FALSE(player->GetCurrentPet(pet));
  EXPECT_EQ(equipment.equipment_typeid[2], 5);
  EXPECT_EQ(pet.nickname, "kept");

  ItemTable table = {};
  table[3] = 31;
  stand_in.SetEquipment(&table);
  table[3] = 0;  // the stand-in keeps its own copy
  ASSERT_TRUE(player->GetCurrentEquipment(equipment));
  EXPECT_EQ(equipment.equipment_typeid[3], 31);
  // The given table replaces the caller's whole equipment: the 5 put at position 2 above becomes 0
  // and is not merged.
  EXPECT_EQ(equipment.equipment_typeid[2], 0);
  // A whole record of the player goes first.
  PlayerFullInfo record;
  record.m_avatar.avatar.body_parts[3] = 32;
  stand_in.SetPlayerRecord(&record);
  ASSERT_TRUE(player->GetCurrentEquipment(equipment));
  // The table with 31 is still set at this point, so 32 shows that the record wins.
  EXPECT_EQ(equipment.equipment_typeid[3], 32);
  stand_in.SetPlayerRecord(nullptr);
  // Both sources have to be cleared before the equipment counts as unknown again.
  stand_in.SetEquipment(nullptr);
  EXPECT_FALSE(player->GetCurrentEquipment(equipment));

  PetLook shown;
  shown.id = 9;
  shown.items[7] = 70;
  stand_in.SetPet(&shown);
  ASSERT_TRUE(player->GetCurrentPet(pet));
  EXPECT_EQ(pet.id, 9u);
  EXPECT_EQ(pet.items[7], 70u);
  // An empty nickname is written too, so nothing of the caller's old pet is left.
  EXPECT_EQ(pet.nickname, "");
  stand_in.SetPet(nullptr);
  EXPECT_FALSE(player->GetCurrentPet(pet));
  player->Release();
}

TEST(ItemServices, MissingInterfacesAndTablesAnswerNothing) {
  items::StandIn stand_in;
  ASSERT_TRUE(stand_in.LoadText(kSample));
  stand_in.SetMissing(IZkItemPlayer::kInterfaceId, true);
  EXPECT_EQ(Ask<IZkItemPlayer>(stand_in), nullptr);
  stand_in.SetMissing(IZkItemPlayer::kInterfaceId, false);
  // These two leave the interfaces in place and take away only the object that a getter hands out,
  // so Ask succeeds and the getter answers null.
  stand_in.SetMissing(items::StandIn::kResMngMissing, true);
  stand_in.SetMissing(items::StandIn::kTableSetMissing, true);
  auto* player = Ask<IZkItemPlayer>(stand_in);
  EXPECT_EQ(player->GetResMng(), nullptr);
  auto* game_data = Ask<IGameDataService>(stand_in);
  EXPECT_EQ(game_data->GetTableSet(), nullptr);
  // One reference each for player and game_data; the Ask that failed above took none.
  EXPECT_EQ(stand_in.OpenReferences(), 2);
  player->Release();
  game_data->Release();
  EXPECT_EQ(stand_in.OpenReferences(), 0);
  // An id the stand-in does not answer goes to the fallback, when there is one.
  void* out = nullptr;
  EXPECT_NE(stand_in.Player()->QueryInterface(5643, &out), 0);
  stand_in.SetFallback(stand_in.Player());
  stand_in.RemoveItem(7);
  EXPECT_FALSE(stand_in.HasItem(7));
}

// Look-ups through growth, ids that share a slot, replacement, removal
// and a reload: every id added is found as its latest item, no other is.
TEST(ItemCatalogue, FindsEveryItemThroughGrowthReplacementAndRemoval) {
  items::StandIn stand_in;
  auto* player = Ask<IZkItemPlayer>(stand_in);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->FindItem(0), nullptr);
  // Multiples of a large power of two end in the same slot of a small table.
  std::vector<std::uint64_t> ids;
  // Shifting by 40 leaves the low 40 bits zero. With the small ids added next, this makes 80
  // different ids.
  for (std::uint64_t i = 1; i <= 40; ++i) ids.push_back(i << 40);
  for (std::uint64_t i = 1; i <= 40; ++i) ids.push_back(i);
  // Adding an id again replaces its item; sub_type marks which of the two a look-up finds.
  const auto add = [&stand_in](std::uint64_t id, std::int32_t sub_type) {
    items::ItemFields fields;
    fields.id = id;
    fields.type = 1000;
    fields.sub_type = sub_type;
    stand_in.AddItem(fields);
  };
  // Everything is added before the first look-up, so ids stored early must still be found after
  // the table has grown.
  for (const std::uint64_t id : ids) add(id, 1);
  for (const std::uint64_t id : ids) {
    const IItem* item = player->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_EQ(item->GetSubType(), 1) << id;
  }
  // Neighbours of ids that are present, one in each range: a look-up among crowded slots must
  // still end with null.
  EXPECT_EQ(player->FindItem(41), nullptr);
  EXPECT_EQ(player->FindItem(41ull << 40), nullptr);
  add(5, 2);
  EXPECT_EQ(player->FindItem(5)->GetSubType(), 2);
  // Replacing item 5 must not count it twice, so the count stays at 80.
  EXPECT_EQ(stand_in.ItemCount(), ids.size());
  for (std::uint64_t i = 1; i <= 40; i += 2) stand_in.RemoveItem(i << 40);
  // Odd multiples were removed and even ones stay. Removing an item must not cut off others that
  // were stored past it because they shared its slot.
  for (std::uint64_t i = 1; i <= 40; ++i) EXPECT_EQ(player->FindItem(i << 40) != nullptr, i % 2 == 0) << i;
  for (std::uint64_t i = 1; i <= 40; ++i) EXPECT_NE(player->FindItem(i), nullptr) << i;
  stand_in.RemoveItem(12345);
  // 80 items less the 20 odd multiples; removing the unknown id 12345 changes nothing.
  EXPECT_EQ(stand_in.ItemCount(), 60u);
  ASSERT_TRUE(stand_in.LoadText(R"(<catalogue><item id="3" type="1000" sub="7"/></catalogue>)"));
  EXPECT_EQ(player->FindItem(3)->GetSubType(), 7);
  EXPECT_EQ(player->FindItem(4), nullptr);
  // This item outlived the removals, so its absence shows that a load also drops items that came
  // from AddItem.
  EXPECT_EQ(player->FindItem(2ull << 40), nullptr);
  player->Release();
}

}  // namespace
