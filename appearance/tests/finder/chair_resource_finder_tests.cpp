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

}  // namespace
}  // namespace appearance_test
