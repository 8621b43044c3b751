#include "appearance/item_chair_resource_finder.h"

#include <gtest/gtest.h>

#include "appearance/tests/finder/finder_test_support.h"
#include "records/text_encoding.h"

namespace appearance_test {
namespace {

using KOV_CLIENT::ResourceList;

// Set 20 names positions 0, 2 and 1 (not 3); set 30 has two seat names.
constexpr const char* kSets = R"(<catalogue>
  <action_set id="20" flag="1"><name a="0" b="10" c="1" action="Sit_A"/><name a="2" b="10" c="1" action="sit_c"/>
    <name a="1" b="10" c="1" action="sit_d"/></action_set>
  <action_set id="30" flag="1"><name a="0" b="0" c="1" action="seat_a"/><name a="3" b="2" c="1" action="seat_x"/>
    <name a="2" b="0" c="0" action="seat_y"/></action_set>
</catalogue>)";

class ChairFinder : public FinderTest {
 protected:
  void SetUp() override {
    FinderTest::SetUp();
    ASSERT_TRUE(services.LoadText(kSets));
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\naction Sit_A human male Sit_A_M.ani\naction Sit_A human female Sit_A_F.ani\n"
            "action sit_c human female sit_c_f.ani\naction seat_a human male Seat_A.ani\n"
            "action seat_y human male seat_y_m.ani\n");
  }
  static KOV_CLIENT::Item_Chair_Resource_Finder& Chairs() {
    return *KOV_CLIENT::Item_Chair_Resource_Finder::Instance(nullptr, nullptr, nullptr);
  }
  static items::ItemFields Chair(std::uint64_t id, std::int32_t kind) {
    items::ItemFields item;
    item.id = id;
    item.type = 102;
    items::ChairFields& chair = item.chair.emplace();
    chair.kind = kind;
    chair.params = {{2, 20}, {8, 30}};
    chair.record.texts[0] = "Chair.chr";
    chair.record.texts[1] = "never";
    chair.record.texts[4] = "chair.tex";
    chair.record.more_texts[0] = "never";
    return item;
  }
  Texts Find(std::uint64_t id, const std::list<std::string>& resource_names = {}) {
    ResourceList out{"old"};
    Chairs().FindItemResources(resource_names, out, id);
    return {out.begin(), out.end()};
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.level == 400 && line.category == 10) lines.push_back(line.text);
    return lines;
  }
};

const Texts kPoses{"sit_a_m.ani", "sit_a_f.ani", "sit_c_f.ani"};

TEST_F(ChairFinder, AChairOfKindZeroAddsItsRecordFilesAndThePoses) {
  names.Add("chair_m", "Art/Chair_Name.chr");
  services.AddItem(Chair(1, 0));
  Texts expected{"Art/Chair_Name.chr", "Chair.chr", "chair.tex"};
  // Position 3 has no name: it looks up position 0's again, with flag 0;
  // position 1's name has no file.
  expected.insert(expected.end(), kPoses.begin(), kPoses.end());
  EXPECT_EQ(Find(1, {"chair_m", "unknown"}), expected);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(Find(99, {"chair_m"}), (Texts{"Art/Chair_Name.chr"}));
}

TEST_F(ChairFinder, OtherKindsAddTheSeatLookupsWithALineForEachMissingFileThenTheGroupNames) {
  services.AddItem(Chair(1, 5));
  items::ItemFields mate;
  mate.id = 50;
  mate.name = "Chair Mate";
  services.AddItem(mate);
  items::ItemFields second;
  second.id = 51;
  second.name = "\xE6\xA4\x85\xE5\xAD\x90";  // two characters, UTF-8
  services.AddItem(second);
  services.AddToGroup(1, 2, 50);
  services.AddToGroup(1, 1, 51);
  services.AddToGroup(1, 3, 77);  // no such item
  services.AddToGroup(2, 1, 50);  // another group

  Texts expected{"Chair.chr", "chair.tex"};
  expected.insert(expected.end(), kPoses.begin(), kPoses.end());
  expected.insert(expected.end(), {"seat_a.ani", "seat_y_m.ani",  // (0, 0, 1) flag 1; (2, 0, 0) flag 1
                                   ConvertTextEncoding(second.name), "Chair Mate"});
  EXPECT_EQ(Find(1), expected);
  EXPECT_NE(ConvertTextEncoding(second.name), second.name);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 30u);
  EXPECT_EQ(errors[0], "ActionResName null 0 0 false 30\n");
  EXPECT_EQ(errors[1], "ActionResName null true 3330\n");
  EXPECT_EQ(errors[3], "ActionResName null true 3230seat_x\n");
  EXPECT_EQ(errors[19], "ActionResName null 0- true 330\n");
  EXPECT_EQ(errors[25], "ActionResName null true -0 330\n");
  EXPECT_EQ(errors.back(), "ActionResName null false -0 130\n");

  // Without the engine object no set is looked at.
  log.Clear();
  Store(services.Player(), nullptr);
  EXPECT_EQ(Find(1), (Texts{"Chair.chr", "chair.tex", ConvertTextEncoding(second.name), "Chair Mate"}));
  EXPECT_TRUE(Errors().empty());
}

// The chair's action script: participant 0 (the chair) plays action 40,
// participant 1 action 41, and a second variant's entry without an index
// plays seat_a. The catalogue keeps the chair's two sets.
constexpr const char* kScriptActions = R"(<catalogue>
  <action_set id="20" flag="1"><name a="0" b="10" c="1" action="Sit_A"/><name a="2" b="10" c="1" action="sit_c"/>
    <name a="1" b="10" c="1" action="sit_d"/></action_set>
  <action_set id="30" flag="1"><name a="0" b="0" c="1" action="seat_a"/><name a="3" b="2" c="1" action="seat_x"/>
    <name a="2" b="0" c="0" action="seat_y"/></action_set>
  <action id="42" name="seat_a"/>
  <action id="40" name="Chair_Sway"><effect sex="0" name="Sway_Glow"/><effect sex="1" name=""/></action>
  <action id="41" name="Sit_A"><effect sex="0" name="Sit_Eff"/><effect sex="1" name="Sit_Eff_F"/></action>
</catalogue>)";
constexpr const char* kScript =
    "<action_script><script_list>"
    "<v><script_id>1</script_id><step_list><s><index>0</index><player_action_list>"
    "<a><index>0</index><action_id>40</action_id></a><a><index>1</index><action_id>41</action_id></a>"
    "</player_action_list></s></step_list></v>"
    "<v><script_id>2</script_id><step_list><s><index>0</index><player_action_list>"
    "<a><action_id>42</action_id></a></player_action_list></s></step_list></v>"
    "</script_list></action_script>";
constexpr const char* kScriptFolder = "config/shared/interact/action_script/";

class ChairScript : public ChairFinder {
 protected:
  void SetUp() override {
    ChairFinder::SetUp();
    ASSERT_TRUE(services.LoadText(kScriptActions));
    InStore(std::string(kScriptFolder) + "duet.xml", kScript);
  }
  bool ScriptRead() const {
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.text.find("ActionScriptHelper") != std::string::npos) return true;
    return false;
  }
};

TEST_F(ChairScript, AChairOfKindFiveAddsWhatItsScriptPlaysAfterTheGroupNames) {
  items::ItemFields chair = Chair(1, 5);
  chair.chair->script = "duet.xml";
  services.AddItem(chair);
  items::ItemFields mate;
  mate.id = 50;
  mate.name = "Mate";
  services.AddItem(mate);
  services.AddToGroup(1, 1, 50);

  Texts expected{"Chair.chr", "chair.tex"};
  expected.insert(expected.end(), kPoses.begin(), kPoses.end());
  expected.insert(expected.end(), {"seat_a.ani", "seat_y_m.ani", "Mate",
                                   // the chair's entry: its effect names only, the empty one kept
                                   "Sway_Glow", "",
                                   // participant 1: effect names, then the renderer's files lower-cased
                                   "Sit_Eff", "Sit_Eff_F", "sit_a_m.ani", "sit_a_f.ani",
                                   // no index (-1) is not 0: the renderer's one file too
                                   "seat_a.ani"});
  EXPECT_EQ(Find(1), expected);

  // Only kind 5 has a script, and only with the engine object.
  chair.id = 2;
  chair.chair->kind = 3;
  services.AddItem(chair);
  EXPECT_EQ(Find(2).size(), expected.size() - 7);
  log.Clear();
  Store(services.Player(), nullptr);
  ResourceList out;
  Chairs().add_script_res("duet.xml", out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ScriptRead());
}

TEST_F(ChairScript, AScriptNameThatIsNoPlainFileNameIsRefusedBeforeTheScriptStarts) {
  // Each would be read beside or above the script folder if it were joined.
  InStore("config/shared/interact/duet.xml", kScript);
  InStore(std::string(kScriptFolder) + "sub/duet.xml", kScript);
  for (const char* name : {"../duet.xml", "sub/duet.xml", "sub\\duet.xml", "/duet.xml", "c:duet.xml", "..", ""}) {
    SCOPED_TRACE(name);
    log.Clear();
    ResourceList out{"kept"};
    Chairs().add_script_res(name, out);
    EXPECT_EQ(out, ResourceList{"kept"});
    EXPECT_FALSE(ScriptRead());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0],
              std::string("[Item_Chair_Resource_Finder::add_script_res] not a plain file name: ") + name + "\n");
  }
  ResourceList out;
  Chairs().add_script_res("duet.xml", out);
  EXPECT_EQ(out.size(), 7u);
}

}  // namespace
}  // namespace appearance_test
