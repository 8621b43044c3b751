#include "appearance/item_resource_finder.h"

#include <gtest/gtest.h>

#include "appearance/tests/finder/finder_test_support.h"
#include "module_base/interface_ptr.h"
#include "records/appearance_records.h"
#include "vfs/download.h"
#include "vfs/vfs.h"

namespace appearance_test {
namespace {

using KOV_CLIENT::ResourceList;

class ItemFinder : public FinderTest {};

TEST_F(ItemFinder, InstanceStoresTheServicesOnlyWhenItMakesTheFinder) {
  EXPECT_TRUE(creation_stored);
  auto* first = KOV_CLIENT::Item_Resource_Finder::Instance(nullptr, nullptr, nullptr);
  EXPECT_EQ(KOV_CLIENT::Item_Resource_Finder::Instance(&names, nullptr, nullptr), first);
  EXPECT_EQ(KOV_CLIENT::GetFinderServices().player, services.Player());
  EXPECT_EQ(KOV_CLIENT::GetFinderServices().nameTable, &names);
}

TEST_F(ItemFinder, LevelVariantsReplaceTheSixthCharacterFromTheEndOfTheFileName) {
  const struct {
    const char* path;
    Texts expected;
  } cases[] = {
      {"Art\\Pet\\abcdef.xyz",
       {"art/pet/abcd0f.xyz", "art/pet/abcd1f.xyz", "art/pet/abcd2f.xyz", "art/pet/abcd3f.xyz"}},
      {"\\A//B\\abcde", {"a/b/abcde", "a/b/abcde", "a/b/abcde", "a/b/abcde"}},
      {"Xyzabc/", {"0yzabc", "1yzabc", "2yzabc", "3yzabc"}},
      {"", {}},
      {"//\\", {}},
  };
  for (const auto& c : cases) {
    ResourceList out{"kept"};
    Finder().add_level_variants(c.path, out);
    Texts expected{"kept"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Texts(out.begin(), out.end()), expected) << c.path;
  }
  // Kind 3000 walks its file list through the variants; other kinds keep it.
  items::ItemFields pet = Item(1, 3000);
  pet.res_info->files = {{0, "Art\\Pet\\abcdef.xyz"}, {1, ""}};
  services.AddItem(pet);
  EXPECT_EQ(Walk(1).size(), 4u);
  EXPECT_EQ(Walk(1)[3], "art/pet/abcd3f.xyz");
  pet.type = 3;
  services.AddItem(pet);
  EXPECT_EQ(Walk(1), (Texts{"Art\\Pet\\abcdef.xyz"}));
}

TEST_F(ItemFinder, ArtFilesGetThePrefixUnlessTheyHoldTheBackslashedArtFolder) {
  items::ItemFields item = Item(1, 3);
  item.res_info->art_files = {"role/x.bpt", "..\\resources\\art\\y.bpt", "../resources/art/x", ""};
  services.AddItem(item);
  EXPECT_EQ(Walk(1), (Texts{"../resources/art/role/x.bpt", "..\\resources\\art\\y.bpt",
                            "../resources/art/../resources/art/x", "../resources/art/"}));
}

TEST_F(ItemFinder, FindItemResourcesClearsAndListsTheNamesEvenOfAnUnknownItem) {
  names.Add("hat_m", "Art/Hat.chr");
  names.Add("empty", "");
  names.AddNull("null_entry");
  ResourceList out{"old"};
  Finder().FindItemResources({"hat_m", "unknown", "empty", "null_entry"}, out, 999);
  EXPECT_EQ(Texts(out.begin(), out.end()), (Texts{"Art/Hat.chr", ""}));

  items::ItemFields item = Item(1, 3);
  item.res_info->files = {{0, "a.chr"}};
  services.AddItem(item);
  out = {"old"};
  Finder().get_bodypart_res(nullptr, out, 1);
  EXPECT_EQ(Texts(out.begin(), out.end()), (Texts{"old", "a.chr"}));

  KOV_CLIENT::SetFinderServices({nullptr, services.Player(), EngineToken()});
  Finder().FindItemResources({"hat_m"}, out, 1);
  EXPECT_EQ(Texts(out.begin(), out.end()), (Texts{"a.chr"}));
}

// An item that touches every step, in step order.
items::ItemFields FullItem(std::uint64_t id) {
  items::ItemFields item;
  item.id = id;
  item.type = 13;
  item.attributes = {
      {"eye_closed_action", "Eye_Closed"}, {"nobrowface", "NoBrow"}, {"action_id", " +6x"}, {"action_id_2", "-5"}};
  item.transform_back = true;
  items::ResInfoFields& r = item.res_info.emplace();
  r.files = {{0, "File.chr"}};
  r.art_files = {"art1"};
  r.has_file_set = true;
  r.file_set.files[0] = "set0";
  r.file_set.files[2] = "set2";
  r.file_set.more_files[0] = "never";
  r.has_name_triple = true;
  r.name_triple.names[1] = "triple1";
  r.has_group_files = true;
  r.group_files = {{0, "gfile"}, {1, ""}};
  r.groups[2] = {0, "group2", {{0, "g2file"}}};
  r.groups[1] = {0, "", {{0, "g1file"}}};
  r.needs_action_a = true;
  r.action_a = 6;
  r.walk_cloth.emplace("Walk_One", "Walk_Two");
  r.back_source = "back_src";
  r.back_file_b = "back_b";
  r.has_pair_actions = true;
  r.pair_action_a = 0;
  r.pair_action_b = 6;
  r.pair_file = "pair";
  r.has_kind13_files = true;
  r.kind13_file_a = "k13a";
  r.kind13_action = 9;
  r.link_a = {"link_a_path", 8};
  r.link_b = {0, ""};
  r.has_file_pair = true;
  r.file_pair.emplace("", "pair_second");
  r.has_attribute_actions2 = true;
  r.files_a = {"list_a"};
  r.files_b = {"", "list_b"};
  r.tail_file = "tail";
  r.tail_files = {"", "tail2"};
  return item;
}

TEST_F(ItemFinder, AWalkTakesEveryStepInOrder) {
  services.AddItem(FullItem(1));
  EXPECT_EQ(Walk(1), (Texts{"File.chr",
                            "../resources/art/art1",
                            "set0",
                            "set2",
                            "triple1",
                            "gfile",
                            "g1file",
                            "group2",
                            "g2file",
                            "six.ani",  // action A; the catalogue has no file of its name
                            "eye_closed",
                            "walk_m.ani",
                            "walk_two_f.ani",
                            "back_src",
                            "back_b",
                            "six.ani",
                            "pair",
                            "k13a",
                            "nine_extra",
                            "Eff1",
                            "",  // kind 13's action: extra files and effect names
                            "link_a_path",
                            "named_a",
                            "named_b",
                            "pair_second",
                            "six.ani",  // "action_id" read as its leading number; -5 adds nothing
                            "list_a",
                            "list_b",
                            "tail",
                            "",
                            "tail2"}));
  EXPECT_TRUE(log.Contains("Item_Resource_Finder::get_bodypart_res isTransformableBack src: back_src"));

  // "nobrowface" only for kind 2, unchanged.
  items::ItemFields face = Item(2, 2);
  face.attributes = {{"nobrowface", "NoBrow.Tex"}};
  services.AddItem(face);
  EXPECT_EQ(Walk(2), (Texts{"NoBrow.Tex"}));
}

TEST_F(ItemFinder, AMissingPartnerEndsTheWalkAndAFoundOneAddsItsFilesAndGroups) {
  items::ItemFields item = Item(1, 3);
  item.res_info->has_partner_item = true;
  item.res_info->partner_item = 2;
  ResourceGroupRecord& group = item.res_info->partner_groups[1];
  group.first_name = "first";
  group.maps[0][1] = {{0, "m0"}, {0, ""}};
  group.maps[1][1] = {{0, "m1"}};
  item.res_info->files_a = {"after"};
  item.res_info->tail_file = "tail";
  item.extra.emplace().main_file = "main";
  item.attach.emplace().files = {"attached"};
  services.AddItem(item);
  EXPECT_TRUE(Walk(1).empty());

  items::ItemFields partner = Item(2, 3000);
  partner.res_info->files = {{0, "Partner\\ABCDEF.chr"}};
  services.AddItem(partner);
  EXPECT_EQ(Walk(1), (Texts{"Partner\\ABCDEF.chr", "first", "m0", "m1", "after", "main", "attached", "tail"}));
}

items::ItemFields Filed(std::uint64_t id, const std::string& file) {
  items::ItemFields item;
  item.id = id;
  item.type = 3;
  item.res_info.emplace().files = {{0, file}};
  return item;
}

TEST_F(ItemFinder, LinkedItemsAddTheirWholeWalkWithoutAccessoriesBeforeTheLinkingFile) {
  items::ItemFields item = Filed(1, "one");
  item.res_info->linked = LinkedItemInfo{true, 5, 2, 6, {}, "link_file"};
  item.res_info->linked_item = 3;
  item.res_info->linked_file = "link3_file";
  services.AddItem(item);
  items::ItemFields two = Filed(2, "two");
  two.attach.emplace().files = {"two_attach"};
  two.res_info->tail_file = "two_tail";
  services.AddItem(two);
  services.AddItem(Filed(3, "three"));
  items::ItemFields accessory;
  accessory.id = 10;
  accessory.attach.emplace().record.path = "acc_file";
  services.AddItem(accessory);
  services.AddToBag(10);
  TProcessParam params;
  params.accessories.accessories.resize(2);
  params.accessories.accessories[0].accessory = 10;
  params.accessories.accessories[1].accessory = 11;  // not in the bag

  const Texts expected{"one",
                       "two",
                       "two_attach",
                       "two_tail",
                       "link_file",
                       "six.ani",
                       "Art/Action/Dance.ANI",
                       "",
                       "art/action/dance_1.ani",
                       "Art/Extra.eff",
                       "art/dance_m.ani",
                       "dance_f.ani",
                       "three",
                       "link3_file",
                       "acc_file"};
  EXPECT_EQ(Walk(1, &params), expected);
  // Without process parameters the accessories are not looked at.
  EXPECT_EQ(Walk(1), Texts(expected.begin(), expected.end() - 1));
  // Parameters but no bag: the walk ends before the tail files.
  items::ItemFields tailed = Filed(4, "four");
  tailed.res_info->tail_file = "tail";
  tailed.attach.emplace().files = {"attached"};
  services.AddItem(tailed);
  services.SetMissing(items::StandIn::kItemBagMissing, true);
  EXPECT_EQ(Walk(4, &params), (Texts{"four", "attached"}));
  EXPECT_EQ(Walk(4), (Texts{"four", "attached", "tail"}));
}

TEST_F(ItemFinder, ActionResourcesKeepTheFileVectorsAndLowerCaseTheRendererNames) {
  ResourceList out;
  Finder().add_action_res(5, out);
  EXPECT_EQ(Texts(out.begin(), out.end()), (Texts{"Art/Action/Dance.ANI", "", "art/action/dance_1.ani", "Art/Extra.eff",
                                                  "art/dance_m.ani", "dance_f.ani"}));
  out.clear();
  Finder().add_action_res(42, out);  // no such action
  EXPECT_TRUE(out.empty());

  // Without the engine object only the renderer names are missing.
  Store(services.Player(), nullptr);
  Finder().add_action_res(5, out);
  EXPECT_EQ(Texts(out.begin(), out.end()),
            (Texts{"Art/Action/Dance.ANI", "", "art/action/dance_1.ani", "Art/Extra.eff"}));
  // Without the player object no action resource of any kind.
  items::ItemFields item = Item(1, 3);
  item.res_info->has_action_info = true;
  item.res_info->has_action_a = true;
  item.res_info->action_a = 7;
  item.res_info->action_info = ActionInfo{};
  item.res_info->action_info->action_id = 5;
  services.AddItem(item);
  Store(nullptr, EngineToken());
  out.clear();
  const IItem* found = InterfacePtr<IZkItemPlayer>(services.Player())->FindItem(1);
  Finder().add_action_res(5, out);
  Finder().add_action_period_res(found, out);
  Finder().add_action_info_res(found, out);
  EXPECT_TRUE(out.empty());
}

TEST_F(ItemFinder, ActionInfoAndPeriodEntries) {
  items::ItemFields item = Item(1, 3);
  item.res_info->has_action_info = true;
  item.res_info->action_info = ActionInfo{};
  item.res_info->action_info->action_id = 5;
  item.res_info->has_action_b = true;
  item.res_info->action_b = 7;
  services.AddItem(item);
  items::ItemFields none = Item(2, 3);
  none.res_info->has_action_info = true;
  services.AddItem(none);
  items::ItemFields zero = Item(3, 3);
  zero.res_info->has_action_info = true;
  zero.res_info->has_action_c = true;
  zero.res_info->action_c = 0;
  services.AddItem(zero);
  InterfacePtr<IZkItemPlayer> items_face(services.Player());

  ResourceList out;
  Finder().add_action_info_res(items_face->FindItem(1), out);  // no extra files here
  EXPECT_EQ(Texts(out.begin(), out.end()),
            (Texts{"Art/Action/Dance.ANI", "", "art/action/dance_1.ani", "art/dance_m.ani", "dance_f.ani"}));
  out.clear();
  Finder().add_action_period_res(items_face->FindItem(1), out);
  EXPECT_EQ(Texts(out.begin(), out.end()), (Texts{"Entry_One", "entry3"}));

  log.Clear();
  out.clear();
  Finder().add_action_period_res(items_face->FindItem(3), out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(log.Lines().empty());
  Finder().add_action_period_res(items_face->FindItem(2), out);
  Finder().add_action_info_res(items_face->FindItem(2), out);
  EXPECT_TRUE(out.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "animation action_id： 0\n");
  EXPECT_EQ(log.Lines()[0].level, 400);
  EXPECT_EQ(log.Lines()[0].category, 10);
}

TEST_F(ItemFinder, LinkCyclesAndDeepChainsEndWithAWarningWhileADiamondIsWalkedTwice) {
  items::ItemFields one = Filed(1, "one");
  one.res_info->linked_item = 2;
  items::ItemFields two = Filed(2, "two");
  two.res_info->linked_item = 1;
  two.res_info->linked_file = "two_link";
  services.AddItem(one);
  services.AddItem(two);
  EXPECT_EQ(Walk(1), (Texts{"one", "two", "two_link"}));
  EXPECT_EQ(Warnings().size(), 1u);

  log.Clear();
  for (std::uint64_t id = 100; id < 120; ++id) {
    items::ItemFields link = Filed(id, "f" + std::to_string(id));
    link.res_info->linked_item = id + 1;
    services.AddItem(link);
  }
  const Texts chain = Walk(100);
  ASSERT_EQ(chain.size(), 17u);  // the first item and 16 levels of links
  EXPECT_EQ(chain.back(), "f116");
  EXPECT_EQ(Warnings().size(), 1u);

  log.Clear();
  items::ItemFields top = Filed(200, "top");
  top.res_info->linked = LinkedItemInfo{true, 0, 201, 0, {}, ""};
  top.res_info->linked_item = 201;
  services.AddItem(top);
  services.AddItem(Filed(201, "shared"));
  EXPECT_EQ(Walk(200), (Texts{"top", "shared", "shared"}));
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(ItemFinder, AResultThatReachesItsBoundEndsTheWalkWithOneWarning) {
  items::ItemFields item = Item(1, 3);
  item.res_info->files = {{0, "a"}, {1, "b"}, {2, "c"}};
  item.res_info->tail_files = {"d", "e"};
  services.AddItem(item);
  ResourceList out(KOV_CLIENT::kMaxResourceTexts - 1, "x");
  Finder().get_bodypart_res(nullptr, out, 1);
  EXPECT_EQ(out.size(), KOV_CLIENT::kMaxResourceTexts);
  EXPECT_EQ(out.back(), "a");
  EXPECT_EQ(Warnings().size(), 1u);
}

// A name that leaves the resource root is listed as the configuration gives
// it; the store's name check keeps it from being tested or fetched.
TEST_F(ItemFinder, ANameOutsideTheStoreIsListedButNeverTested) {
  services.AddItem(Filed(1, "../../x"));
  EXPECT_EQ(Walk(1), (Texts{"../../x"}));
  EXPECT_FALSE(VFS::IsStoreName("../../x"));
  EXPECT_FALSE(VFS::FileNeedToUpdate("../../x"));
}

}  // namespace
}  // namespace appearance_test
