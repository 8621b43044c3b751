// Dressing one item: its resources of the position, paints, accessories,
// custom texts, clearing a position and the download requests.
#include <gtest/gtest.h>

#include <cstring>

#include "appearance/tests/builder/builder_test_support.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "scene/model_entity.h"
#include "scene/skeleton_model_entity.h"

namespace builder_test {
namespace {

using KOV_CLIENT::AvatarAppearanceHelperImpl;

// A sub-part dress at 12 (and a face entry at 2), a paint, a skeleton and a
// plain accessory.
constexpr const char* kItems = R"(
  <item id="70" type="1000" sub="5"><res pos="12" name="glove.bpt"/><res pos="2" name="face.bpt"/></item>
  <item id="71" type="1000" sub="5"><res pos="2" name="face71.bpt"/><res pos="3" name="hair71.bpt"/></item>
  <item id="616419401" type="1000" sub="5"><res pos="12" name="glove.bpt"/></item>
  <item id="500" type="5"><detail><factor v="0.5"/><factor v="0.25"/><factor v="0.125"/><factor v="9"/>
    <offset v="0.75"/></detail></item>
  <item id="600" type="6"><detail model_kind="1" model="acc.chr" anim="spin"><anim name="spin"/><anim name="idle"/>
    </detail></item>
  <item id="601" type="6"><detail model_kind="0" model="acc.mod"/></item>
  <res_code name="glove.bpt" code="77"/>)";

// Builds the process parameter of a dressed item from plain ids. All paints share one brightness
// and saturation and all accessories one kind and position, so the tests only choose which ids are
// known to the catalogue.
TProcessParam Param(std::vector<long long> paints, std::vector<long long> accessories) {
  TProcessParam param;
  for (const long long id : paints) {
    TPaintData paint;
    paint.paint_bottle = id;
    // Brightness comes back as the fourth offset and saturation as the fourth factor of the colour
    // call, so 0.5 and 2 can be told apart in the expected text.
    paint.brightness = 0.5f;
    paint.saturation = 2.0f;
    param.paint_bottles.bottles.push_back(paint);
  }
  for (const long long id : accessories) {
    TAccessoryData accessory;
    accessory.accessory = id;
    accessory.equip_access_idx = 3;
    accessory.bodypart = 12;
    param.accessories.accessories.push_back(accessory);
  }
  return param;
}

class DressTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    Catalogue(kItems);
  }
  // Dresses an item with a default colour and no player texts, for tests in which neither matters.
  // The colour is passed by address and lives until the call returns.
  void Dress(AvatarAppearanceHelperImpl& builder, std::int32_t position, std::int64_t id, const TProcessParam* param) {
    const KOV_CLIENT::SubPartColour colour;
    builder.DressItem(position, id, param, nullptr, &colour, {});
  }
  // Null means the entity was never given a colour set for this index. An empty set that was
  // handed over comes back as a pointer to an empty vector, and the tests rely on that difference.
  const std::vector<KOV_CLIENT::BodyPartColorPair>* ColourSets(int index) const {
    const auto& sets = avatar->body->GetColorSets();
    const auto found = sets.find(index);
    return found != sets.end() ? &found->second : nullptr;
  }
};

TEST_F(DressTest, OnlyTheEntriesOfTheDressedPositionArePutOn) {
  // Item 71 also has a resource for position 3, which must stay off until that position is dressed
  // itself.
  Dress(*Builder(), 2, 71, nullptr);
  EXPECT_EQ(With({"setBodyPart(", "setSubPart("}), Lines{"setBodyPart(2,face71.bpt)"});
}

TEST_F(DressTest, ASubPartCarriesItsResourceCodeAndColour) {
  KOV_CLIENT::SubPartColour colour;
  colour.values[0] = 0.5f;
  colour.valid = 1;
  Builder()->DressItem(12, 70, nullptr, nullptr, &colour, {});
  // Position 12 is sub-part 2, counted apart from body part 2. Item 70's face resource at position
  // 2 is not put on, although the number is the same.
  EXPECT_EQ(With({"setBodyPart(", "setSubPart("}), Lines{"setSubPart(2,glove.bpt)"});
  EXPECT_EQ(avatar->getSubPartCode(2), 77u);
  KOV_CLIENT::SubPartColour kept;
  ASSERT_TRUE(avatar->getSubPartColor(2, kept));
  EXPECT_EQ(kept.values[0], 0.5f);
  EXPECT_EQ(kept.valid, 1);
  // Without the game data service the code is 0.
  services.SetMissing(IGameDataService::kInterfaceId, true);
  // The sub-part is set again over the earlier one: code 77 becomes 0 as there is no service to
  // look it up, and the null colour takes away the one kept before.
  Builder()->SetSubPart(12, "glove.bpt", nullptr);
  EXPECT_EQ(avatar->getSubPartCode(2), 0u);
  EXPECT_FALSE(avatar->getSubPartColor(2, kept));
}

TEST_F(DressTest, PaintsAndAccessoriesGoOnExceptForTheExcludedItemWhoseColoursAreStillHandedOver) {
  // Both cases are given the same paint and accessory, so only the item id can account for the
  // difference.
  const TProcessParam param = Param({500}, {601});
  const struct {
    std::int64_t id;
    std::size_t paints;
    std::size_t accessories;
  } cases[] = {{70, 1, 1}, {AvatarAppearanceHelperImpl::kNoProcessItem, 0, 0}};
  for (const auto& c : cases) {
    journal.clear();
    avatar->accessories.clear();
    Dress(*Builder(), 12, c.id, &param);
    // Item 500 gives the factors 0.5, 0.25 and 0.125, but its fourth, 9, gives way to the
    // saturation 2. Its single offset 0.75 is followed by zeros for the two it lacks, then the
    // brightness 0.5. Index 14 stands for position 12.
    EXPECT_EQ(With({"colour(14,0.5 0.25 0.125 2,0.75 0 0 0.5)"}).size(), c.paints) << c.id;
    EXPECT_EQ(avatar->accessories.size(), c.accessories) << c.id;
    const auto* sets = ColourSets(14);
    // For the excluded item the set is present but empty, as paints are skipped while the handover
    // still takes place.
    ASSERT_NE(sets, nullptr) << "the entity is always given the part's colours, item " << c.id;
    EXPECT_EQ(sets->size(), c.paints);
  }
}

TEST_F(DressTest, AnUnknownPaintOrAccessorySkipsOnlyThatEntry) {
  // The unknown ids come first, so a loop that stopped at its first failure would also lose the
  // known paint and accessory behind them.
  const TProcessParam param = Param({999, 500}, {998, 601});
  Dress(*Builder(), 12, 70, &param);
  EXPECT_EQ(With({"colour(14,0.5"}).size(), 1u);
  EXPECT_EQ(With({"addAccessory("}), Lines{"addAccessory(,14,3,entity)"});
}

TEST_F(DressTest, TheAccessoryRecordTakesTheEntrysFieldsAndKeepsItsDefaults) {
  TProcessParam param = Param({}, {601});
  // Each number below is used once, from 2 to 15, so a value copied into the wrong field of the
  // attach record shows up in the comparison.
  TAccessoryData& entry = param.accessories.accessories[0];
  std::copy_n((const float[]){2, 3, 4}, 3, entry.scale);
  entry.rotate_angel = 5;
  std::copy_n((const float[]){6, 7, 8}, 3, entry.offset);
  std::copy_n((const float[]){9, 10, 11}, 3, entry.org);
  std::copy_n((const float[]){12, 13, 14}, 3, entry.dir);
  entry.obj_idx = 15;
  entry.mesh_name = std::string(300, 'm');
  Builder()->BuildPaintAndAccessories(12, param);
  ASSERT_EQ(avatar->accessories.size(), 1u);
  const ZARO::AttachRecord& r = avatar->accessories[0];
  // The fields change names on the way: org becomes offset_a, dir becomes offset_b, and the
  // entry's own offset becomes offset_c.
  EXPECT_EQ(std::vector<float>(r.offset_a, r.offset_a + 3), (std::vector<float>{9, 10, 11}));
  EXPECT_EQ(std::vector<float>(r.offset_b, r.offset_b + 3), (std::vector<float>{12, 13, 14}));
  EXPECT_EQ(r.mode, 1) << "attached";
  // The colour field carries no colour here: its first three values are the scale and the fourth
  // is the rotation angle.
  EXPECT_EQ(std::vector<float>(r.colour, r.colour + 4), (std::vector<float>{2, 3, 4, 5}));
  EXPECT_EQ(std::vector<float>(r.offset_c, r.offset_c + 3), (std::vector<float>{6, 7, 8}));
  EXPECT_EQ(std::string(r.name), std::string(255, 'm')) << "cut to 255 characters";
  EXPECT_EQ(r.value, 15);
  EXPECT_EQ(r.bone_key, 14) << "the engine index of 12";
  EXPECT_EQ(r.id, 3) << "the kind";
  EXPECT_NE(r.entity, nullptr);
  // Accessory 601 is a plain model without animations, so it has no names to list.
  EXPECT_TRUE(r.strings.empty());
  // The defaults the builder leaves.
  const ZARO::AttachRecord fresh;
  // These fields are compared with a newly made record, which keeps the check right if the
  // record's defaults change.
  EXPECT_EQ(r.scale_a, fresh.scale_a);
  EXPECT_EQ(r.scale_b, fresh.scale_b);
  EXPECT_EQ(std::memcmp(r.reserved_a, fresh.reserved_a, sizeof r.reserved_a), 0);
  EXPECT_EQ(std::memcmp(r.blocks, fresh.blocks, sizeof r.blocks), 0);
  EXPECT_EQ(std::vector<int>(r.indices, r.indices + 3), (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(r.distance, 1.0e30f);
  EXPECT_EQ(r.engine_object, nullptr);
}

TEST_F(DressTest, ASkeletonAccessoryPlaysItsAnimationAndLogsItsName) {
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(260, 800);
  Builder()->BuildPaintAndAccessories(12, Param({}, {600}));
  // The logger is shared through the registry, so the level raised for this one call is put back
  // at once, before an assertion can leave the test early.
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(260, -1);
  ASSERT_EQ(avatar->accessories.size(), 1u);
  // The record lists every animation of the item in its order, while only the one named by its
  // anim attribute is played, on layer 0.
  EXPECT_EQ(avatar->accessories[0].strings, (std::vector<std::string>{"spin", "idle"}));
  // Model kind 1 makes a skeleton entity. The cast gives null for any other kind, and only this
  // one can be asked for its action.
  auto* model = dynamic_cast<KOV_CLIENT::CSkeletonModelEntity*>(avatar->accessories[0].entity);
  ASSERT_NE(model, nullptr);
  EXPECT_STREQ(model->GetActionName(0), "spin");
  EXPECT_EQ(Logged(260, 800), Lines{"spin\n"});
}

TEST_F(DressTest, ACustomTextTakesTheDefinitionAndThePlayersOwnText) {
  // Every text has its own letter, so the checks below can tell where each went. The fifth, "c",
  // is the one the player's text for item 72 replaces.
  Catalogue(std::string(kItems) + R"(<item id="72" type="1000"><res pos="16" name="sign.bpt"/>
    <custom_text n="9" t1="p" t2="s" t3="t" t4="f" t5="c" t6="x" t7="b" last="4"/></item>)");
  const KOV_CLIENT::SubPartColour colour;
  Builder()->DressItem(16, 72, nullptr, nullptr, &colour, {{72, "mine"}});
  EXPECT_EQ(With({"setCustomText("}), Lines{"setCustomText(6,mine)"});
  const KOV_CLIENT::CustomTextInfo* text = avatar->getPendingCustomText(6);
  ASSERT_NE(text, nullptr);
  // The kind is 0 although the item gives n as 9, so that number is not carried over.
  EXPECT_EQ(text->kind, 0);
  EXPECT_EQ(text->part_name + text->sub_part_name + text->texture_name + text->font, "pstf");
  EXPECT_EQ(text->text_a, "") << "string 6 is not taken";
  EXPECT_EQ(text->text_b, "b");
  EXPECT_EQ(text->value, 4);
}

TEST_F(DressTest, ClearingResetsThePartColourOnlyWhenSyncOrTheResetFlagAsksForIt) {
  // Sync and the reset flag each suffice for the colour reset, while the part's effects are
  // dropped in all three cases.
  const struct {
    std::uint8_t sync;
    std::uint8_t reset;
    std::size_t resets;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
  for (const auto& c : cases) {
    journal.clear();
    // The engine keeps a journal of its own beside the avatar's, and both have to be emptied for
    // the counts to belong to one case.
    engine.journal().Clear();
    auto builder = Builder(c.sync);
    builder->m_resetPartColour = c.reset;
    builder->ClearPosition(3);
    EXPECT_EQ(With({"dropPartEffects("}), Lines{"dropPartEffects(3)"});
    // The neutral colour is written as four factors of 1 and the offsets 0 0 0 1.
    EXPECT_EQ(engine.journal().With("avatar1.SetColorFactors([1 1 1 1],[0 0 0 1],3,1)").size(), c.resets)
        << int(c.sync) << int(c.reset);
  }
}

TEST_F(DressTest, EachDownloadRequestGivesTheContextOnceAndAFreshSnapshot) {
  // One builder makes all three requests. The first gives the helper its context, which the second
  // then need not repeat; the second adds the player record instead. The deferred one hands over
  // neither context nor parameters, but each takes its own snapshot of the filter, seen as "1 5"
  // for the flag and the excepted id.
  auto builder = Builder();
  builder->m_exceptOnly = 1;
  builder->m_exceptIds = {5};
  KOV_CLIENT::ActorDownloadRequestParams params;
  params.value2 = 9;
  builder->RequestPartDownload(3, 7, {"a"}, params);
  builder->RequestInfoDownload(-2, {"w"}, record, params);
  builder->DeferPartDownload(4, 8, {"b"}, params, nullptr);
  EXPECT_EQ(With({"downloads."}),
            (Lines{"downloads.SetWellKnown", "downloads.Params", "downloads.Snapshot(1 5)", "downloads.Start(3,7,a)",
                   "downloads.PlayerInfo", "downloads.Params", "downloads.Snapshot(1 5)", "downloads.Start(-2,0,w)",
                   "downloads.Snapshot(1 5)", "downloads.Defer(4,8,b)"}))
      << "the context only while the helper lacks it";
  EXPECT_EQ(avatar->downloads->requestParams.value2, 9);
}

}  // namespace
}  // namespace builder_test
