// Both ends of the download loop inside the builder: the request of an
// item's files, the item put on after its download, and the switch of a
// two-form dress.
#include <gtest/gtest.h>

#include "appearance/tests/builder/builder_test_support.h"

namespace builder_test {
namespace {

// A two-form dress listing the positions of its text ("" lists none).
std::string TwoForm(const std::string& positions) {
  // Form 0 has two effect files and form 1 only one, so the journal of a switch shows which side
  // was removed, which was added, and in what order.
  return R"(<item id="80" type="1000" sub="9" dress="1" form0="f0.bpt" form1="f1.bpt" form1_effect="one.spe">
      <form0_effect file="z1.spe"/><form0_effect file="z2.spe"/>)" +
         positions + "</item>";
}

class DownloadLoopTest : public BuilderTest {};

TEST_F(DownloadLoopTest, AnItemWithAllItsFilesIsRecordedAndOneMissingAFileIsAskedFor) {
  // The resource is named h.bpt, but its res_info entry gives the path art/h.bpt. The missing set
  // and the requests below use the path, not the name.
  Catalogue(R"(<item id="7" type="1000"><res pos="3" name="h.bpt"/><res_info><file n="1" path="art/h.bpt"/></res_info>
               </item>)");
  // Item 7 gets a process parameter so that the deferred request has one to carry, seen as the
  // trailing "param" in the last case.
  record.m_avatar.process_params[7] = TProcessParam();
  // With its file present the item is only recorded, and id 0 records nothing. With the file
  // missing, the immediate flag decides: set, it hands over the context and starts the download at
  // once; clear, it stores the request with just a snapshot and the parameter. The 0 in the
  // snapshot is the except-only filter being off.
  const struct {
    bool missing;
    std::uint8_t immediate;
    std::int64_t id;
    Lines calls;
  } cases[] = {
      {false, 1, 7, {"downloads.SetRecord(3,7)"}},
      {false, 1, 0, {}},  // no item: nothing recorded
      {true,
       1,
       7,
       {"downloads.ProcessParam(3)", "downloads.SetWellKnown", "downloads.Params", "downloads.Snapshot(0)",
        "downloads.Start(3,7,art/h.bpt)"}},
      {true, 0, 7, {"downloads.Snapshot(0)", "downloads.Defer(3,7,art/h.bpt,param)"}},
  };
  for (const auto& c : cases) {
    journal.clear();
    // The missing set belongs to the avatar's download helper, which outlives the case, so a path
    // left from one case would change the next.
    avatar->downloads->missing.clear();
    if (c.missing) avatar->downloads->missing.insert("art/h.bpt");
    auto builder = Builder();
    builder->m_immediateDownloads = c.immediate;
    builder->RequestItemResources(record, 3, c.id);
    EXPECT_EQ(With({"downloads."}), c.calls) << c.missing << int(c.immediate) << c.id;
    // A position is pending only while a file is awaited, whether the request was started or
    // deferred.
    EXPECT_EQ(builder->m_pendingPositions.count(3), c.missing ? 1u : 0u);
  }
}

TEST_F(DownloadLoopTest, AnItemOfTheNoRefreshSetWritesItsOneLineAndChangesNothing) {
  Catalogue(R"(<item id="7" type="1000"><res pos="3" name="h.bpt"/></item>)");
  // Membership in this set is checked by item id. The finished download then ends with the log
  // line, which says that the resources of item 7 need no refresh this time.
  avatar->getNoRefreshItems().insert(7);
  Builder()->OnResourcesDownloaded(3, 7, nullptr);
  EXPECT_EQ(Logged(10, 700), Lines{"7的资源本次下载完不需要刷新。\n"});
  EXPECT_TRUE(journal.empty());
}

TEST_F(DownloadLoopTest, TheDownloadedItemTakesThePlayersTextsAndTheSubPartsColourAndIsShown) {
  // Position 16 is sub-part 6. The item's own text "theirs" is there to be replaced by what the
  // player wrote for item 72.
  Catalogue(R"(<item id="72" type="1000"><res pos="16" name="sign.bpt"/><custom_text t5="theirs"/></item>)");
  PlayerFullInfo player;
  player.m_id_texts[72] = "mine";
  services.SetPlayerRecord(&player);
  KOV_CLIENT::SubPartColour colour;
  colour.values[5] = 0.25f;
  colour.valid = 1;
  // The colour is placed on sub-part 6 beforehand because the download call brings none. The
  // builder has to read it from the avatar and pass it on with the new resource, or the refresh
  // would lose it.
  avatar->setSubPart(6, "old.bpt", 0, false, &colour);
  // The preparing setSubPart call is journalled too, so it is cleared before the step under test.
  journal.clear();
  Builder()->OnResourcesDownloaded(16, 72, nullptr);
  EXPECT_EQ(With({"setSubPart(", "setCustomText(", "entity."}),
            (Lines{"setSubPart(6,sign.bpt)", "setCustomText(6,mine)", "entity.Commit"}));
  KOV_CLIENT::SubPartColour kept;
  ASSERT_TRUE(avatar->getSubPartColor(6, kept));
  EXPECT_EQ(kept.values[5], 0.25f) << "the avatar's own colour handed back";
  // The services were given the address of a local record, so it is withdrawn before that record
  // goes out of scope.
  services.SetPlayerRecord(nullptr);
}

TEST_F(DownloadLoopTest, TheFormSwitchSetsItsTargetAndSwapsTheEffectsInItsOrder) {
  // A dress naming two positions switches at position 15, which is sub-part 5, whereas one naming
  // a single position switches right there, here body part 3. The effects of the form being left
  // are removed before those of the new form are added. The pending form and item are noted next,
  // and the entity is committed last, after all the changes.
  const struct {
    std::int32_t form;
    const char* positions;
    Lines calls;
  } cases[] = {
      {0,
       R"(<form_pos pos="12"/><form_pos pos="13"/>)",
       {"setSubPart(5,f0.bpt)", "effects.remove(one.spe)", "effects.add(z1.spe,BODYPART_DRESS_ATTACH_EFFECT,0)",
        "effects.add(z2.spe,BODYPART_DRESS_ATTACH_EFFECT,0)", "downloads.PendingForm(0)", "downloads.PendingItem(80)",
        "entity.Commit"}},
      {1,
       R"(<form_pos pos="3"/>)",
       {"setBodyPart(3,f1.bpt)", "effects.remove(z1.spe)", "effects.remove(z2.spe)",
        "effects.add(one.spe,BODYPART_DRESS_ATTACH_EFFECT,0)", "downloads.PendingForm(1)", "downloads.PendingItem(80)",
        "entity.Commit"}},
  };
  for (const auto& c : cases) {
    // Dress 80 is defined again for each case, since the positions it names are what decides the
    // target.
    Catalogue(TwoForm(c.positions));
    journal.clear();
    Builder()->AttachDressEffects(c.form, 80);
    EXPECT_EQ(With({"set", "effects.", "downloads.", "entity."}), c.calls) << "form " << c.form;
  }
}

TEST_F(DownloadLoopTest, AFormSwitchOntoAHiddenPositionOrOutsideThePositionsChangesNothing) {
  Catalogue(TwoForm(""));
  // A dress that names no position also falls back to 15. Dress 99 is in no catalogue here; its
  // entry in the avatar's hide map is enough to stop the switch.
  avatar->setDressHideMap({{99, {15}}});
  Builder()->AttachDressEffects(0, 80);
  EXPECT_TRUE(journal.empty()) << "15 is hidden by dress 99";

  // The value 64 is the first past the end, and -3 covers the negative side. Each is refused
  // before the resource, the effects or the pending form are touched, leaving only the log line.
  for (const int position : {70, -3, 64}) {
    Catalogue(TwoForm("<form_pos pos=\"" + std::to_string(position) + "\"/>"));
    journal.clear();
    log.Clear();
    Builder()->AttachDressEffects(1, 80);
    EXPECT_TRUE(journal.empty()) << position;
    EXPECT_EQ(Logged(10, 400), Lines{"[AvatarAppearanceHelper] dress 80 names position " + std::to_string(position) +
                                     ", outside 0 to 63: its form is not switched\n"});
  }
}

TEST_F(DownloadLoopTest, ADressWithoutASecondFormIsNoTwoFormDress) {
  // The dress has a resource for form 0, the very form asked for, yet without form1 there is
  // nothing to switch between and the call returns without a change.
  Catalogue(R"(<item id="80" type="1000" dress="1" form0="f0.bpt"/>)");
  Builder()->AttachDressEffects(0, 80);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace builder_test
