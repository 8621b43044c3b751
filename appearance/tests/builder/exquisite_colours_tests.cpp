// The exquisite colours: a colour item's matrix by the row selectors, the
// sums of several bottles, a suit's process groups at its main position and
// elsewhere, the plain colour and the resets, over an avatar of the
// headless engine.
#include "appearance/exquisite_colour_applier.h"

#include "builder_test_support.h"
#include "records/appearance_records.h"

namespace builder_test {
namespace {

using namespace KOV_CLIENT;

class ColoursTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    Colour(900, {1, 0.5f, 0, 1}, 0.5f);
    Colour(901, {0, 1, 0, 1}, 1);
    Colour(902, {0.1f, 0.2f, 0.3f, 0.4f}, 1);
  }
  void Colour(std::uint64_t id, std::vector<float> values, float strength) {
    items::ItemFields item;
    item.id = id;
    item.look.colour = items::ColourFields{std::move(values), strength};
    services.AddItem(item);
  }
  static ExquisiteProcessEntry Entry(std::int32_t id, std::vector<std::pair<std::string, std::string>> channels) {
    return ExquisiteProcessEntry{id, std::move(channels)};
  }
  static ExquisiteProcessParam Bottles(std::int32_t part, std::vector<std::pair<long long, std::int32_t>> bottles) {
    ExquisiteProcessParam param;
    std::int32_t area = 0;
    for (const auto& [colour, process] : bottles) {
      DyeColorBottleData& bottle = param.dye_bottles[part].bottles[area++];
      bottle.dye_bottle_id = colour;
      bottle.paint_area_id = process;
    }
    return param;
  }
  // The matrix the avatar keeps for a channel of an engine body part, row by row.
  std::vector<std::vector<float>> Matrix(int part, const std::string& channel) {
    const auto& matrices = avatar->getAvatarEntity()->GetColorMatrices();
    std::vector<std::vector<float>> rows;
    const auto at = matrices.find(part);
    if (at == matrices.end() || at->second.count(channel) == 0) return rows;
    for (const auto& row : at->second.at(channel).rows) rows.emplace_back(row, row + 4);
    return rows;
  }
  items::ItemFields Dress(std::uint64_t id, std::int32_t subType = 0) {
    items::ItemFields item;
    item.id = id;
    item.type = items::kDressType;
    item.sub_type = subType;
    item.dress = true;
    return item;
  }
  const headless_engine::ObjectState& ModelState() { return *headless_engine::StateOf(avatar->body->GetAvatarModel()); }
  ExquisiteColourApplier applier{nullptr, nullptr};
};

TEST_F(ColoursTest, TheSelectorsChooseTheRowsThatTakeTheColourTimesItsStrength) {
  ExquisiteColourApplier colours(avatar, services.Player());
  using Rows = std::vector<std::vector<float>>;
  const Rows worked = {{0.5f, 0.25f, 0, 0.5f}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.25f, 0, 0.5f}, {1, 0, 0, 1}};
  const struct {
    std::vector<std::string> selectors;
    Rows rows;
    std::size_t errors;
  } cases[] = {
      {{"1 0 0 0", "0 0 0 1"}, worked, 0},
      // Twice: the same row again, still marked once.
      {{"1 0 0 0", "1 0 0 0"}, {worked[0], worked[1], worked[2], {0, 0, 0, 0}, {1, 0, 0, 0}}, 0},
      // A text that is no selector sets nothing and says so.
      {{"1 0 0", "0 1 0 0"}, {{0, 0, 0, 0}, worked[0], {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}}, 1},
  };
  for (const auto& c : cases) {
    log.Clear();
    ExquisiteColourMap out;
    colours.ComputeExquisiteColours(900, {{"diffuse", c.selectors}}, out);
    ASSERT_EQ(out.count("diffuse"), 1u);
    EXPECT_EQ(out.at("diffuse").channel, "diffuse");
    Rows rows;
    for (const auto& row : out.at("diffuse").rows) rows.emplace_back(row, row + 4);
    EXPECT_EQ(rows, c.rows) << c.selectors[0] << "|" << c.selectors[1];
    EXPECT_EQ(log.Texts().size(), c.errors);
  }
  EXPECT_EQ(log.Texts(), Lines{"[SetExquisiteColor]channel errror:1 0 0"});

  // A channel already in out stays as it was; an unknown colour item adds nothing.
  ExquisiteColourMap out;
  colours.ComputeExquisiteColours(901, {{"diffuse", {"0 1 0 0"}}}, out);
  colours.ComputeExquisiteColours(900, {{"diffuse", {"1 0 0 0"}}, {"rim", {"0 0 1 0"}}}, out);
  EXPECT_EQ(out.at("diffuse").rows[1][1], 1.0f);
  EXPECT_EQ(out.at("rim").rows[2][0], 0.5f);
  colours.ComputeExquisiteColours(12345, {{"other", {"1 0 0 0"}}}, out);
  EXPECT_EQ(out.count("other"), 0u);
}

TEST_F(ColoursTest, TwoBottlesOnOneChannelSumTheirMatricesRowFiveIncluded) {
  items::ItemFields dyed = Dress(100);
  dyed.resources = {{4, "coat.pce"}};
  dyed.look.main_position = 4;
  dyed.look.exquisite = ExquisiteProcessDefinition{
      {{1, {Entry(7, {{"diffuse", "1 0 0 0"}, {"diffuse", "0 0 0 1"}})}}, {2, {Entry(8, {{"diffuse", "1 0 0 0"}})}}},
      {}};
  services.AddItem(dyed);

  record.Items()[4] = 100;
  record.m_exquisite_params[100] = Bottles(4, {{900, 7}, {901, 8}, {900, 99}});  // 99: no such process
  ExquisiteColourApplier(avatar, services.Player()).ApplyExquisiteColours(record);
  EXPECT_EQ(Matrix(4, "diffuse"),
            (std::vector<std::vector<float>>{
                {0.5f, 1.25f, 0, 1.5f}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 0.25f, 0, 0.5f}, {2, 0, 0, 1}}));

  // The next dressing resets the position before it dyes it again.
  record.m_exquisite_params.clear();
  ExquisiteColourApplier(avatar, services.Player()).ApplyExquisiteColours(record);
  EXPECT_TRUE(Matrix(4, "diffuse").empty());
}

TEST_F(ColoursTest, ASuitsGroupsColourEveryTargetAtItsMainPositionAndOnlyTheWornPartElsewhere) {
  items::ItemFields suit = Dress(200, items::kSuitSubType);
  suit.resources = {{4, "coat.pce"}, {6, "skirt.pce"}};
  suit.look.main_position = 4;
  suit.look.exquisite = ExquisiteProcessDefinition{
      {{1, {Entry(7, {{"diffuse", "1 0 0 0"}}), Entry(8, {{"trim", "0 1 0 0"}})}}}, {{5, {{4, 7}, {6, 8}}}}};
  services.AddItem(suit);
  // The bottles are kept under the main position.
  const ExquisiteProcessParam param = Bottles(4, {{900, 5}});
  ExquisiteColourApplier colours(avatar, services.Player());
  colours.ApplyPartColours(4, 200, param);
  EXPECT_EQ(Matrix(4, "diffuse")[0], (std::vector<float>{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(Matrix(6, "trim")[1], (std::vector<float>{0.5f, 0.25f, 0, 0.5f}));

  // Reset at the main position clears every part the suit wears.
  colours.ResetPartColours(4, 200);
  EXPECT_TRUE(avatar->getAvatarEntity()->GetColorMatrices().empty());
  colours.ApplyPartColours(6, 200, param);
  EXPECT_TRUE(Matrix(4, "diffuse").empty());
  EXPECT_EQ(Matrix(6, "trim")[4], (std::vector<float>{0, 1, 0, 0}));
}

TEST_F(ColoursTest, ThePlainColourIsTheFirstColourItemAboveZero) {
  items::ItemFields dyed = Dress(300);
  dyed.look.plain_channels =
      std::map<std::int32_t, std::vector<ExquisiteProcessEntry>>{{4, {Entry(1, {{"glow", "any"}, {"base", "any"}})}}};
  services.AddItem(dyed);
  ExquisiteProcessParam param;
  param.glow_bottles = {{1, 0}, {2, 902}, {3, 901}};
  ExquisiteColourApplier(avatar, services.Player()).ApplyPartColours(4, 300, param);
  const auto& values = ModelState().piece_values;
  EXPECT_EQ(values.at("part 4 vector glow"), "[0.1 0.2 0.3 0.4]");
  EXPECT_EQ(values.at("part 4 vector base"), "[0.1 0.2 0.3 0.4]");
  EXPECT_TRUE(log.Texts().empty()) << "nothing is said but an unknown selector";

  // No avatar, no services: nothing, and nothing asked.
  applier.ApplyPartColours(4, 300, param);
  applier.ResetPartColours(4, 300);
}

// Channels out of name order, a name twice with another between, bad
// selectors, bottles naming channels the others lack or only the first
// ones kept, and one colour used twice: every matrix is the sum of
// ComputeExquisiteColours over the bottles, and the errors come in its
// order.
TEST_F(ColoursTest, EveryMatrixIsTheSumOfTheBottlesChannelMaps) {
  const std::vector<ExquisiteProcessEntry> entries = {
      Entry(1, {{"rim", "0 1 0 0"}, {"base", "1 0 0 0"}, {"rim", "0 0 1 0"}, {"glow", "bad"}}),
      Entry(2, {{"base", "0 0 0 1"}, {"alpha", "0 1 0 0"}, {"glow", "0 0 1 0"}, {"zeta", "1 0 0 0"}}),
      Entry(3, {{"zeta", "worse"}, {"rim", "1 0 0 0"}, {"rim", "1 0 0 0"}}),
      // The first channels kept already, in their order.
      Entry(4, {{"alpha", "0 0 0 1"}, {"base", "1 0 0 0"}}), Entry(5, {{"alpha", "nope"}, {"base", "0 1 0 0"}})};
  const std::vector<std::pair<long long, std::int32_t>> bottles = {{900, 1}, {902, 2}, {900, 3},
                                                                   {901, 2}, {902, 4}, {901, 5}};
  const auto channelMap = [](const ExquisiteProcessEntry& entry) {
    ExquisiteChannelMap channels;
    for (const auto& [channel, selector] : entry.channels) channels[channel].push_back(selector);
    return channels;
  };
  using Matrices = std::map<std::pair<int, std::string>, std::vector<std::vector<float>>>;
  const struct {
    const char* name;
    std::int32_t position;            // the position dyed
    ExquisiteProcessGroup group;      // empty: the bottles' processes are the entries
    std::vector<std::int32_t> parts;  // the parts whose matrices are compared
  } cases[] = {
      {"plain dress", 4, {}, {4}},
      // Targets out of order; 6 takes two entries of each bottle.
      {"suit at its main position", 4, {{6, 1}, {4, 2}, {6, 3}}, {4, 6}},
      {"suit elsewhere", 6, {{6, 1}, {4, 2}, {6, 3}}, {6}},
  };
  std::int64_t id = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    items::ItemFields dyed = Dress(++id, c.group.empty() ? 0 : items::kSuitSubType);
    dyed.resources = {{4, "coat.pce"}, {6, "skirt.pce"}};
    dyed.look.main_position = 4;
    ExquisiteProcessDefinition& definition = dyed.look.exquisite.emplace();
    definition.processes[1] = entries;
    std::vector<std::pair<long long, std::int32_t>> given = bottles;
    if (!c.group.empty()) {
      definition.groups[5] = c.group;
      for (auto& bottle : given) bottle.second = 5;
    }
    services.AddItem(dyed);

    // What the map form gives, part by part.
    log.Clear();
    ExquisiteColourApplier reference(avatar, services.Player());
    std::map<std::int32_t, ExquisiteColourMap> expected;
    for (const auto& [colour, process] : bottles)
      for (const auto& [target, entryId] : c.group.empty() ? ExquisiteProcessGroup{{c.position, process}} : c.group) {
        ExquisiteColourMap computed;
        reference.ComputeExquisiteColours(static_cast<std::uint64_t>(colour), channelMap(entries[entryId - 1]),
                                          computed);
        MergeExquisiteColours(expected[target], computed);
      }
    const Lines expectedErrors = log.Texts();
    Matrices want;
    for (const std::int32_t part : c.parts)
      for (const auto& [channel, colour] : expected[part])
        for (const auto& row : colour.rows) want[{part, channel}].emplace_back(row, row + 4);

    log.Clear();
    ExquisiteColourApplier colours(avatar, services.Player());
    colours.ResetPartColours(4, id);
    colours.ResetPartColours(6, id);
    colours.ApplyPartColours(c.position, id, Bottles(c.group.empty() ? c.position : 4, given));
    EXPECT_EQ(log.Texts(), expectedErrors);
    Matrices got;
    for (const auto& [part, channels] : avatar->getAvatarEntity()->GetColorMatrices())
      for (const auto& [channel, colour] : channels)
        for (const auto& row : colour.rows) got[{part, channel}].emplace_back(row, row + 4);
    EXPECT_EQ(got, want);
  }
}

TEST(MergeExquisiteColours, AChannelMissingIsCopiedAndAPresentOneAddedTo) {
  float one[5][4] = {};
  one[0][0] = 1;
  one[4][0] = 1;
  ExquisiteColourMap into{{"a", ExquisiteColor("a", one)}};
  const ExquisiteColourMap from{{"a", ExquisiteColor("a", one)}, {"b", ExquisiteColor("b", one)}};
  MergeExquisiteColours(into, from);
  EXPECT_EQ(into.at("a").rows[0][0], 2.0f);
  EXPECT_EQ(into.at("a").rows[4][0], 2.0f);
  EXPECT_EQ(into.at("b").rows[0][0], 1.0f);
}

}  // namespace
}  // namespace builder_test
