// The item tables of the resource finders: the resource, attach, extra,
// chair and name infos of an item, the player's bag and item groups, as the
// catalogue and the in-memory form give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "items/item_services.h"
#include "items/stand_in.h"
#include "records/appearance_records.h"

namespace {

// Checks that the finders' tables come back unchanged through the item interfaces, whether they
// were read from XML or built in memory. The fixture loads this text and holds one player
// reference from SetUp to TearDown. Tests read items through that player, and several load a
// smaller catalogue of their own in its place, after which they look the item up again. Item 3001
// carries nearly every table, 3002 is the chair and 3003 is bare, while 4242 is in the bag without
// being an item.
constexpr const char* kTables = R"(<catalogue>
  <item id="3001" type="3000" name="Egg" transform_back="1">
    <res_info has="action_a needs_action_a action_info" action_a="5" action_b="6" action_c="7" pair_a="8"
              pair_b="9" kind13_action="-4" linked_item="3002" partner="3003" back_source="Src.dml"
              back_a="a.dml" back_b="" linked_file="linked.dml" pair_file="pair.ani" kind13_a="k13a"
              kind13_b="k13b" tail="tail.dml">
      <file n="1" path="Art\Pet\abcdef.xyz"/><file n="2" path=""/>
      <group_file n="3" path="g.dml"/>
      <art path="role/x.bpt"/><list_a path="la"/><list_b path="lb"/><tail_file path=""/><tail_file path="t2"/>
      <link_a path="link_a.ani" action="11"/><link_b path="link_b.ani" action="12"/>
      <file_set f0="s0" f1="" f2="s2" f3="s3" f4="s4" f7="s7"/>
      <names a="n0" b="" c="n2"/>
      <group key="4" n="40" name="grp"><file n="1" path="g1"/><file n="2" path="g2"/></group>
      <linked item="3002" action1="21" action2="22" file="lnk"/>
      <walk_cloth first="Walk_A" second="walk_b"/>
      <partner_group key="2" id="7" first="pf" second="ps">
        <entry map="0" key="1" n="5" name="m0"/><entry map="1" key="3" n="6" name="m1"/>
      </partner_group>
      <file_pair first="p1" second="p2"/>
      <action_info id="31"/>
    </res_info>
    <attach number="2" path="attach.eff" text="glow"><file path="at1"/><file path=""/></attach>
    <extra main="main.dml" base="base.dml" kind42="k42">
      <part index="0" file="part0"/><part index="6" file="part6"/>
      <composed a="1" b="0" file="comp10"/><desc index="2" file="desc2"/>
    </extra>
  </item>
  <item id="3002" type="102" name_f="Chair &#x6905;">
    <chair kind="5" script="chair_script.xml"><param index="2" value="70"/><param index="8" value="80"/>
      <text index="0" value="chair.dml"/><text index="4" value="chair.tex"/></chair>
  </item>
  <item id="3003" type="2"/>
  <bag id="3001"/><bag id="4242"/>
  <group number="1"><member key="0" id="3002"/><member key="5" id="3003"/></group>
  <group number="2"><member key="0" id="3001"/></group>
</catalogue>)";

// gtest builds a new fixture for each test, so a reloaded catalogue or an added bag entry does not
// reach the next one. log is declared before stand_in, so it is built first and destroyed last.
class FinderTables : public testing::Test {
 protected:
  // Takes the reference that TearDown gives back. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_TRUE(stand_in.LoadText(kTables));
    void* out = nullptr;
    ASSERT_EQ(stand_in.Player()->QueryInterface(IZkItemPlayer::kInterfaceId, &out), 0);
    player = static_cast<IZkItemPlayer*>(out);
  }
  // The count is checked after the fixture's own release, so a test that takes a further reference
  // and keeps it fails here.
  void TearDown() override {
    player->Release();
    EXPECT_EQ(stand_in.OpenReferences(), 0);
  }
  // The reference leads into an item of the loaded catalogue, so callers fetch it again after each
  // LoadText.
  const IItemResInfo& ResInfo(std::uint64_t id) {
    const IItem* item = player->FindItem(id);
    EXPECT_NE(item, nullptr);
    EXPECT_NE(item->GetResInfo(), nullptr);
    return *item->GetResInfo();
  }
  // Calls a getter on a string that already has text in it. This tells a getter that writes an
  // empty string from one that writes nothing: back_b is empty in the catalogue and must give
  // \"\", not \"(untouched)\".
  static std::string Out(const IItemResInfo& info, void (IItemResInfo::*get)(std::string&) const) {
    std::string out = "(untouched)";
    (info.*get)(out);
    return out;
  }

  corekit::LogCapture log;
  items::StandIn stand_in;
  IZkItemPlayer* player = nullptr;
};

TEST_F(FinderTables, TheResourceInfoAnswersWhatTheCatalogueGives) {
  const IItemResInfo& info = ResInfo(3001);
  // Order and numbers are kept, and a file with an empty path stays in the list.
  EXPECT_EQ(info.GetFileList(), (NumberedFileList{{1, "Art\\Pet\\abcdef.xyz"}, {2, ""}}));
  EXPECT_EQ(info.GetGroupFileList(), (NumberedFileList{{3, "g.dml"}}));
  EXPECT_EQ(info.GetArtFileList(), std::vector<std::string>{"role/x.bpt"});
  EXPECT_EQ(info.GetFileListA(), std::vector<std::string>{"la"});
  EXPECT_EQ(info.GetFileListB(), std::vector<std::string>{"lb"});
  EXPECT_EQ(info.GetTailFileList(), (std::vector<std::string>{"", "t2"}));
  EXPECT_EQ(info.GetLinkRecordA().path, "link_a.ani");
  EXPECT_EQ(info.GetLinkRecordA().action_id, 11);
  EXPECT_EQ(info.GetLinkRecordB().path, "link_b.ani");
  EXPECT_EQ(info.GetLinkRecordB().action_id, 12);
  EXPECT_EQ(info.GetActionA(), 5);
  EXPECT_EQ(info.GetActionB(), 6);
  EXPECT_EQ(info.GetActionC(), 7);
  EXPECT_EQ(info.GetPairActionA(), 8);
  EXPECT_EQ(info.GetPairActionB(), 9);
  // This field is signed, so -4 is a proper value, while an item id such as linked item -1 gets
  // its item skipped.
  EXPECT_EQ(info.GetKind13ActionId(), -4);
  EXPECT_EQ(info.GetLinkedItemId(), 3002u);
  EXPECT_EQ(info.GetPartnerItemId(), 3003u);
  // The texts handed out through an out argument, empty ones too.
  EXPECT_EQ(Out(info, &IItemResInfo::GetTransformBackSource), "Src.dml");
  EXPECT_EQ(Out(info, &IItemResInfo::GetTransformBackFileA), "a.dml");
  EXPECT_EQ(Out(info, &IItemResInfo::GetTransformBackFileB), "");
  EXPECT_EQ(Out(info, &IItemResInfo::GetLinkedItemFile), "linked.dml");
  EXPECT_EQ(Out(info, &IItemResInfo::GetPairFile), "pair.ani");
  EXPECT_EQ(Out(info, &IItemResInfo::GetKind13FileA), "k13a");
  EXPECT_EQ(Out(info, &IItemResInfo::GetKind13FileB), "k13b");
  EXPECT_EQ(Out(info, &IItemResInfo::GetTailFile), "tail.dml");

  FileSetRecord set;
  info.GetFileSet(set);
  // The catalogue's f0 to f3 fill files, and f4 to f7 fill more_files from 0, so f7 ends up in
  // more_files[3].
  EXPECT_EQ(std::vector<std::string>(std::begin(set.files), std::end(set.files)),
            (std::vector<std::string>{"s0", "", "s2", "s3"}));
  EXPECT_EQ(set.more_files[0], "s4");
  EXPECT_EQ(set.more_files[3], "s7");
  NameTripleRecord names;
  info.GetNameTriple(names);
  EXPECT_EQ(names.names[0], "n0");
  EXPECT_EQ(names.names[2], "n2");
  // The names element gives no number, so this is the value when the catalogue says nothing.
  EXPECT_EQ(names.value_c, 1);
  FileGroupMap groups;
  info.GetGroupMap(groups);
  // count comes first because groups[4] would insert an empty group if there were none. The map is
  // keyed by key, 4, while n, 40, becomes the group's number.
  ASSERT_EQ(groups.count(4), 1u);
  EXPECT_EQ(groups[4].number, 40);
  EXPECT_EQ(groups[4].name, "grp");
  EXPECT_EQ(groups[4].files, (std::list<NumberedFile>{{1, "g1"}, {2, "g2"}}));
  ResourceGroupMap partners;
  info.GetPartnerGroups(partners);
  ASSERT_EQ(partners.count(2), 1u);
  EXPECT_EQ(partners[2].id, 7);
  EXPECT_EQ(partners[2].first_name, "pf");
  EXPECT_EQ(partners[2].second_name, "ps");
  // The entry's map attribute picks the map, key the list inside it, and n and name make the pair:
  // map 0, key 1 gives {5, \"m0\"}. at() does not insert a missing key.
  EXPECT_EQ(partners[2].maps[0].at(1), (std::list<std::pair<std::int32_t, std::string>>{{5, "m0"}}));
  EXPECT_EQ(partners[2].maps[1].at(3), (std::list<std::pair<std::int32_t, std::string>>{{6, "m1"}}));

  LinkedItemInfo linked;
  ASSERT_TRUE(info.GetLinkedItemInfo(linked));
  // The linked element has no flag attribute, so the flag is on unless the catalogue turns it off.
  EXPECT_TRUE(linked.linked);
  EXPECT_EQ(linked.item_id, 3002u);
  EXPECT_EQ(linked.first_action_id, 21);
  EXPECT_EQ(linked.second_action_id, 22);
  EXPECT_EQ(linked.file, "lnk");
  ChangePlayerWalkActionClothInfoStruct cloth;
  ASSERT_TRUE(info.GetWalkActionCloth(cloth));
  EXPECT_EQ(cloth.res_name, "Walk_A");
  EXPECT_EQ(cloth.text_b, "walk_b");
  ASSERT_NE(info.GetFilePair(), nullptr);
  EXPECT_EQ(*info.GetFilePair(), (std::pair<std::string, std::string>{"p1", "p2"}));
  ActionInfo action;
  ASSERT_TRUE(info.GetActionInfo(action));
  EXPECT_EQ(action.action_id, 31);
  // The catalogue gives only the id, which leaves the index at -1.
  EXPECT_EQ(action.index, -1);
}

TEST_F(FinderTables, EachHasWordSetsItsOwnAnswerOnly) {
  using Has = bool (IItemResInfo::*)() const;
  // Pairs each word of the has attribute with the one getter it should switch on. Some words
  // contain others, such as action_a in needs_action_a and attribute_actions in
  // attribute_actions2, so matching by substring would fail here.
  const struct {
    const char* word;
    Has has;
  } cases[] = {
      {"pair_actions", &IItemResInfo::HasPairActions},
      {"file_set", &IItemResInfo::HasFileSet},
      {"attribute_actions", &IItemResInfo::HasAttributeActions},
      {"attribute_actions2", &IItemResInfo::HasAttributeActions2},
      {"action_a", &IItemResInfo::HasActionA},
      {"needs_action_a", &IItemResInfo::NeedsActionA},
      {"action_b", &IItemResInfo::HasActionB},
      {"name_triple", &IItemResInfo::HasNameTriple},
      {"kind13_files", &IItemResInfo::HasKind13Files},
      {"action_c", &IItemResInfo::HasActionC},
      {"group_files", &IItemResInfo::HasGroupFiles},
      {"partner_item", &IItemResInfo::HasPartnerItem},
      {"file_pair", &IItemResInfo::HasFilePair},
      {"action_info", &IItemResInfo::HasActionInfo},
  };
  for (const auto& one : cases) {
    // The word is loaded with a blank on both sides, so the has list must be split at blanks and
    // not compared as a whole.
    ASSERT_TRUE(
        stand_in.LoadText(std::string(R"(<c><item id="1"><res_info has=" )") + one.word + R"( "/></item></c>)"));
    const IItemResInfo& info = ResInfo(1);
    // All 14 getters are asked for each of the 14 words, so a word that sets a second answer is
    // caught as well as one that sets none.
    for (const auto& other : cases)
      EXPECT_EQ((info.*other.has)(), other.has == one.has) << one.word << " " << other.word;
  }
  // Without a word every answer is no, and the data alone sets none.
  ASSERT_TRUE(stand_in.LoadText(
      R"(<c><item id="1"><res_info action_a="3"><file_pair first="a" second="b"/></res_info></item></c>)"));
  for (const auto& other : cases) EXPECT_FALSE((ResInfo(1).*other.has)()) << other.word;
}

TEST_F(FinderTables, RecordsTheItemHasNoneOfAreLeftAsTheyWere) {
  // The reverse of the data without words above: has words without data. They must not bring an
  // empty record into being.
  ASSERT_TRUE(stand_in.LoadText(R"(<c><item id="1"><res_info has="file_pair action_info"/></item></c>)"));
  const IItemResInfo& info = ResInfo(1);
  LinkedItemInfo linked;
  // A value put in beforehand shows whether a getter that answers false still wrote to its out
  // argument.
  linked.file = "kept";
  EXPECT_FALSE(info.GetLinkedItemInfo(linked));
  EXPECT_EQ(linked.file, "kept");
  ChangePlayerWalkActionClothInfoStruct cloth;
  cloth.res_name = "kept";
  EXPECT_FALSE(info.GetWalkActionCloth(cloth));
  EXPECT_EQ(cloth.res_name, "kept");
  ActionInfo action;
  action.action_id = 99;
  EXPECT_FALSE(info.GetActionInfo(action));
  EXPECT_EQ(action.action_id, 99);
  EXPECT_EQ(info.GetFilePair(), nullptr);
  // An item without the other tables answers null for each.
  const IItem* item = player->FindItem(1);
  EXPECT_EQ(item->GetAttachInfo(), nullptr);
  EXPECT_EQ(item->GetExtraInfo(), nullptr);
  EXPECT_EQ(item->GetChairInfo(), nullptr);
  EXPECT_EQ(item->GetNameInfo(), nullptr);
  // A linked record whose flag is off still answers true.
  ASSERT_TRUE(stand_in.LoadText(R"(<c><item id="1"><res_info><linked flag="0" item="5"/></res_info></item></c>)"));
  // The return value says that a record exists, and linked.linked carries its flag. A caller has
  // to look at both.
  ASSERT_TRUE(ResInfo(1).GetLinkedItemInfo(linked));
  EXPECT_FALSE(linked.linked);
  EXPECT_EQ(linked.item_id, 5u);
}

TEST_F(FinderTables, TheAttachExtraChairAndNameInfos) {
  const IItem* egg = player->FindItem(3001);
  ASSERT_NE(egg->GetAttachInfo(), nullptr);
  AttachRecord record;
  egg->GetAttachInfo()->GetAttachRecord(record);
  EXPECT_EQ(record.number, 2);
  EXPECT_EQ(record.path, "attach.eff");
  EXPECT_EQ(record.text, "glow");
  std::vector<std::string> files{"replaced"};
  egg->GetAttachInfo()->GetAttachFiles(files);
  // The list passed in had an entry, and two are left: the getter replaces the list and does not
  // append. The empty path is kept.
  EXPECT_EQ(files, (std::vector<std::string>{"at1", ""}));

  const IItemExtraInfo* extra = egg->GetExtraInfo();
  ASSERT_NE(extra, nullptr);
  EXPECT_STREQ(extra->GetMainFile(), "main.dml");
  EXPECT_STREQ(extra->GetPartFile(0), "part0");
  EXPECT_STREQ(extra->GetPartFile(6), "part6");
  EXPECT_STREQ(extra->GetPartFile(3), "");  // never null
  std::string out = "x";
  extra->GetComposedFile(out, 1, 0);
  EXPECT_EQ(out, "comp10");
  extra->GetComposedFile(out, 0, 0);
  // A composed file that does not exist empties the out argument, so \"comp10\" from the call
  // before does not linger.
  EXPECT_EQ(out, "");
  extra->GetKind42File(out);
  EXPECT_EQ(out, "k42");
  // Still 0 after the getters above: reading the files does not count as preparing, only Prepare
  // itself does. The count is kept for each item id.
  EXPECT_EQ(stand_in.PrepareCalls(3001), 0);
  extra->Prepare();
  EXPECT_EQ(stand_in.PrepareCalls(3001), 1);
  EXPECT_STREQ(extra->GetBaseFile(), "base.dml");
  ItemResourceDesc desc;
  extra->GetResourceDesc(2, desc);
  EXPECT_EQ(desc.file_name, "desc2");
  desc.file_name = "kept";
  extra->GetResourceDesc(1, desc);
  // Unlike GetComposedFile, this getter leaves the caller's record alone when the index has no
  // entry, so a caller that reuses a record keeps the old name.
  EXPECT_EQ(desc.file_name, "kept");

  const IItem* chair = player->FindItem(3002);
  EXPECT_EQ(chair->GetType(), 102);
  const IChairInfo* info = chair->GetChairInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetChairKind(), 5);
  EXPECT_EQ(info->GetParam(2, 1), 70);
  EXPECT_EQ(info->GetParam(8, 1), 80);
  // A parameter the chair does not have reads as 0, which cannot be told from one given as 0.
  EXPECT_EQ(info->GetParam(3, 1), 0);
  ChairRecord chair_record;
  info->GetChairRecord(chair_record);
  EXPECT_EQ(chair_record.texts[0], "chair.dml");
  EXPECT_EQ(chair_record.texts[4], "chair.tex");
  info->GetScriptName(out);
  EXPECT_EQ(out, "chair_script.xml");
  // The name info answers the female name when there is no other, in UTF-8.
  ASSERT_NE(chair->GetNameInfo(), nullptr);
  // The item has only name_f. The character reference x6905 becomes the three UTF-8 bytes e6 a4
  // 85.
  EXPECT_STREQ(chair->GetNameInfo()->GetName(), "Chair \xe6\xa4\x85");
  EXPECT_STREQ(egg->GetNameInfo()->GetName(), "Egg");
}

TEST_F(FinderTables, TheBagTheGroupsAndTransformingBack) {
  const IItemBag* bag = player->GetItemBag();
  ASSERT_NE(bag, nullptr);
  // The bag answers with the very item the player finds, not a copy, so the pointers are equal.
  EXPECT_EQ(bag->GetItem(3001), player->FindItem(3001));
  EXPECT_EQ(bag->GetItem(3002), nullptr);  // an item the player does not own
  EXPECT_EQ(bag->GetItem(4242), nullptr);  // owned, but no item of the catalogue
  stand_in.AddToBag(3002);
  // bag was fetched before the id was added, so the pointer shows later additions without being
  // fetched again.
  EXPECT_NE(bag->GetItem(3002), nullptr);
  stand_in.SetMissing(items::StandIn::kItemBagMissing, true);
  EXPECT_EQ(player->GetItemBag(), nullptr);

  ActionResGroup group;
  // group is an input: it selects which group GetItemGroup reads, and a new struct asks for group
  // 1.
  EXPECT_EQ(group.group, 1);
  group.items[9].item_id = 99;  // replaced
  player->GetItemGroup(group);
  ASSERT_EQ(group.items.size(), 2u);
  EXPECT_EQ(group.items[0].item_id, 3002u);
  EXPECT_EQ(group.items[5].item_id, 3003u);
  group.group = 3;
  player->GetItemGroup(group);
  // An unknown group empties the list, so the two items of group 1 are not mistaken for it.
  EXPECT_TRUE(group.items.empty());
  // Arguments are group, key and item; the group is created when its first member is added.
  stand_in.AddToGroup(3, 1, 3001);
  player->GetItemGroup(group);
  EXPECT_EQ(group.items[1].item_id, 3001u);

  EXPECT_TRUE(player->IsTransformableBack(3001));
  EXPECT_FALSE(player->IsTransformableBack(3002));
  EXPECT_FALSE(player->IsTransformableBack(4242));
}

TEST_F(FinderTables, AnItemWhoseTablesDoNotParseIsSkippedWithItsLine) {
  // Each snippet breaks a different rule: a word that has does not know, text or a fraction for a
  // number, a negative item id, a required number left out, such as the group's key or the param's
  // value, or an index out of range, such as map 2 or text 10.
  const char* bad[] = {
      R"(<res_info has="action_a bogus"/>)",
      R"(<res_info action_a="x"/>)",
      R"(<res_info kind13_action="1.5"/>)",
      R"(<res_info><file n="one" path="a"/></res_info>)",
      R"(<res_info><group n="1"/></res_info>)",
      R"(<res_info><partner_group key="1"><entry map="2" name="a"/></partner_group></res_info>)",
      R"(<res_info><linked item="-1"/></res_info>)",
      R"(<attach number="two"/>)",
      R"(<extra><part file="a"/></extra>)",
      R"(<extra><composed a="1" file="a"/></extra>)",
      R"(<chair kind="five"/>)",
      R"(<chair><text index="10" value="a"/></chair>)",
      R"(<chair><param index="2"/></chair>)",
  };
  for (const char* tables : bad) {
    // Each pass expects the same message, so one left from the pass before would hide a missing
    // one.
    log.Clear();
    ASSERT_TRUE(stand_in.LoadText(std::string("<c>\n<item id=\"1\">") + tables + "</item>\n<item id=\"2\"/></c>"));
    EXPECT_FALSE(stand_in.HasItem(1)) << tables;
    EXPECT_TRUE(stand_in.HasItem(2)) << tables;
    EXPECT_TRUE(log.Contains("[items] item catalogue line 2: <item> skipped, a number of it does not parse")) << tables;
  }
  // The bag and group entries are checked as well.
  log.Clear();
  ASSERT_TRUE(stand_in.LoadText(R"(<c><bag id="x"/><group number="1"><member key="0"/></group><bag id="7"/></c>)"));
  EXPECT_TRUE(log.Contains("[items] item catalogue line 1: <bag> skipped, a number of it does not parse"));
  // The group's own number is fine; its member has no id, and that skips the group as a whole.
  EXPECT_TRUE(log.Contains("[items] item catalogue line 1: <group> skipped, a number of it does not parse"));
}

TEST_F(FinderTables, TheInMemoryFormAnswersAsTheCatalogueDoes) {
  items::ItemFields fields;
  fields.id = 9;
  fields.type = 13;
  fields.name = "Nine";
  // The blank and the trailing letter must come back as they are: attributes are kept as text and
  // not read as numbers.
  fields.attributes["action_id"] = " 12x";
  fields.transform_back = true;
  items::ResInfoFields info;
  // The has flags are separate fields here too, so filling in the data does not switch them on.
  info.has_kind13_files = true;
  info.kind13_action = 3;
  info.files = {{0, "a"}};
  info.walk_cloth.emplace("w1", "w2");
  fields.res_info = info;
  // emplace() creates the table and returns it, so the field is set in the same line. A table that
  // is not emplaced stays absent.
  fields.chair.emplace().kind = 2;
  fields.attach.emplace().files = {"f"};
  fields.extra.emplace().main_file = "m";
  stand_in.AddItem(fields);
  stand_in.AddToBag(9);

  // Found through the bag, so this needs both calls above: AddItem for the item and AddToBag for
  // owning it.
  const IItem* item = player->GetItemBag()->GetItem(9);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetType(), 13);
  std::string value;
  EXPECT_TRUE(item->GetAttribute("action_id", value));
  EXPECT_EQ(value, " 12x");
  EXPECT_STREQ(item->GetNameInfo()->GetName(), "Nine");
  // The only name given is also the answer when a name is asked for with 1.
  EXPECT_EQ(item->GetName(1), "Nine");
  EXPECT_TRUE(player->IsTransformableBack(9));
  ASSERT_NE(item->GetResInfo(), nullptr);
  EXPECT_TRUE(item->GetResInfo()->HasKind13Files());
  EXPECT_FALSE(item->GetResInfo()->HasActionA());
  EXPECT_EQ(item->GetResInfo()->GetKind13ActionId(), 3);
  EXPECT_EQ(item->GetResInfo()->GetFileList(), (NumberedFileList{{0, "a"}}));
  ChangePlayerWalkActionClothInfoStruct cloth;
  EXPECT_TRUE(item->GetResInfo()->GetWalkActionCloth(cloth));
  EXPECT_EQ(cloth.text_b, "w2");
  EXPECT_EQ(item->GetChairInfo()->GetChairKind(), 2);
  std::vector<std::string> files;
  item->GetAttachInfo()->GetAttachFiles(files);
  EXPECT_EQ(files, std::vector<std::string>{"f"});
  EXPECT_STREQ(item->GetExtraInfo()->GetMainFile(), "m");
}

}  // namespace
