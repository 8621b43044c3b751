// The change-effect and gradient listeners over a journalling effect
// manager: the variant's lists over every item, skipEffect, the missing
// controls; the gradient's clip from its start frame, its file loaded once,
// the sex's effect and the missing-actor line.
#include "actor/listeners/change_effect_listener.h"

#include "actor/avatar_controls.h"
#include "actor/listeners/gradient_listener.h"
#include "corekit/stand_in.h"
#include "listener_test_support.h"
#include "scene/animation_control.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

class EffectsTest : public ListenerTest {
 protected:
  void SetUp() override { ListenerTest::SetUp(); }
};

ActionControlHumanChangeEffectPeriodEventBaseData ChangeData() {
  // Each item gives its range, the effects to add for variant 0 and for variant 1, then the
  // effects to hide for each. The gap between 1000 and 5000 lets a test leave the first period
  // without entering the second.
  ActionControlHumanChangeEffectPeriodEventBaseData data;
  data.kind = action_period_kind::kChangeEffect;
  data.actionName = "dance";
  data.items = {{0, 1000, {"a0.spe"}, {"a1.spe"}, {"h0"}, {"h1"}},
                {5000, 6000, {"b0.spe"}, {"b1.spe", "c1.spe"}, {"i0"}, {"i1"}}};
  return data;
}

const std::string Added(const std::string& file) {
  return "addEffect(" + file + ",action_moving_eff_groupName,-1,0,0,0,null,0,1,1,1,1,1,1)";
}

TEST_F(EffectsTest, TheVariantsListsOfEveryItemSwapAtOnceAndTheUndoRemovesTheGroupPerItem) {
  ASSERT_TRUE(human->AddControl(new CAvatarChangeFollowEffectControl(1)));
  auto data = ChangeData();
  CActionHumanChangeEffectActionControlListener listener(&data);
  listener.setActor(human);
  // 500 lies in the first item only, yet the second item's i1, b1.spe and c1.spe are swapped as
  // well. The control's 1 picks the second list of each pair.
  Frame(listener, "dance", 500);
  EXPECT_EQ(journal, (Lines{"setEffectVisible(h1,0)", Added("a1.spe"), "setEffectVisible(i1,0)", Added("b1.spe"),
                            Added("c1.spe")}));
  journal.clear();
  // 1001 is just past the first item's end and well before 5000, so this frame undoes. The added
  // effects go by their group, not by name, and the removal is written once for each item.
  Frame(listener, "dance", 1001);
  EXPECT_EQ(journal, (Lines{"setEffectVisible(h1,1)", "removeEffectGroup(action_moving_eff_groupName)",
                            "setEffectVisible(i1,1)", "removeEffectGroup(action_moving_eff_groupName)"}));
  EXPECT_FALSE(listener.isHandled());
}

TEST_F(EffectsTest, SkipEffectOnlyTogglesAndAMissingControlRetriesNextFrame) {
  auto data = ChangeData();
  CActionHumanChangeEffectActionControlListener listener(&data);
  listener.setActor(human);
  // The attempt without the control leaves the listener unhandled, so the next frame tries again
  // and succeeds once the control is there.
  Frame(listener, "dance", 500);
  EXPECT_FALSE(listener.isHandled()) << "no follow-effect control";
  ASSERT_TRUE(human->AddControl(new CAvatarChangeFollowEffectControl(0)));
  Frame(listener, "dance", 600);
  EXPECT_TRUE(listener.isHandled());
  EXPECT_EQ(journal.front(), "setEffectVisible(h0,0)");

  journal.clear();
  // Set before the second listener is built from this data. That listener turns handled and back
  // across the two frames while the journal stays empty.
  data.skipEffect = true;
  CActionHumanChangeEffectActionControlListener skipping(&data);
  skipping.setActor(human);
  Frame(skipping, "dance", 500);
  EXPECT_TRUE(skipping.isHandled());
  Frame(skipping, "dance", 2000);
  EXPECT_FALSE(skipping.isHandled());
  EXPECT_TRUE(journal.empty());
}

// Records the clip calls; each property part read is journalled and makes
// no clip, so that the clip stays without a length.
class RecordingProperties final : public ActorPropertyControl, public IActorPropertyReader {
 public:
  // The object is both the control and the reader of property parts. It registers itself here and
  // resets the reader to null when destroyed, so that no pointer to it stays behind.
  explicit RecordingProperties(Lines* journal) : m_journal(journal) { SetActorPropertyReader(this); }
  ~RecordingProperties() override { SetActorPropertyReader(nullptr); }
  void PlayClip(bool play, int frame, const char* clipName) override {
    m_journal->push_back("PlayClip(" + std::to_string(play) + "," + std::to_string(frame) + "," + clipName + ")");
  }
  bool DeleteClip(const char* name) override {
    m_journal->push_back(std::string("DeleteClip(") + name + ")");
    return false;
  }
  void update(float elapsedMs) override { m_journal->push_back("update(" + std::to_string(int(elapsedMs)) + ")"); }
  bool LoadPropertyInfo(ActorPropertyControl*, const char* clipId, RuXmlElement*) override {
    m_journal->push_back(std::string("read(") + clipId + ")");
    return true;
  }

 private:
  Lines* m_journal;
};

class GradientTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // The clip has a single part, so one load of the file writes exactly one read(glow) line.
    InStore("glow.xml",
            R"(<PropertyFile><StageEffect id="glow" len="10"><DynamicEffectObject/></StageEffect></PropertyFile>)");
    ASSERT_TRUE(human->AddControl(new RecordingProperties(&journal)));
  }
  static ActionControlHumanGradientData Data(std::string startFrame) {
    ActionControlHumanGradientData data;
    data.kind = action_period_kind::kGradient;
    data.actionName = "dance";
    data.items = {{0, 1000, "m.spe", "f.spe", "glow.xml", "glow", std::move(startFrame)}};
    return data;
  }
};

TEST_F(GradientTest, TheClipPlaysFromTheLeadingNumberOfItsStartFrame) {
  // Leading blanks are skipped and reading stops at the first character that is no digit: " 7x"
  // gives 7, while "x12" has no leading number and gives 0.
  for (const auto& [text, frame] : std::vector<std::pair<std::string, int>>{{"12", 12}, {" 7x", 7}, {"x12", 0}}) {
    auto data = Data(text);
    CActionHumanGradientControlListener listener(&data);
    listener.setActor(human);
    // Cleared after the actor is set, so the expected read shows that the file is loaded on the
    // first handled frame. Every round expects that read again, so "once" holds for one listener,
    // not for the actor.
    journal.clear();
    Frame(listener, "dance", 0);
    EXPECT_EQ(journal,
              (Lines{"read(glow)", "PlayClip(1," + std::to_string(frame) + ",glow)",
                     "addEffect(m.spe,gradient_eff,-1,0,0,0,null,0,0,1,1,1,1,1)", "setEffectHighLight(m.spe,1)"}))
        << text;
  }
}

TEST_F(GradientTest, TheUndoResetsAndDeletesTheClipWhichALaterEntryDoesNotReload) {
  human->male = false;
  auto data = Data("3");
  CActionHumanGradientControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 0);
  journal.clear();
  // The order matters: the clip goes back to frame 0 and gets an update of no elapsed time before
  // it is deleted, and the highlight, addressed by file, is switched off before the group is
  // removed.
  Frame(listener, "dance", 1001);
  EXPECT_EQ(journal, (Lines{"PlayClip(1,0,glow)", "update(0)", "DeleteClip(glow)", "setEffectHighLight(f.spe,0)",
                            "removeEffectGroup(gradient_eff)"}));
  EXPECT_EQ(listener.currentIndex(), -1);
  journal.clear();
  // Going back into the period plays from frame 3 again, but no read(glow) line may appear.
  Frame(listener, "dance", 500);
  EXPECT_EQ(journal, (Lines{"PlayClip(1,3,glow)", "addEffect(f.spe,gradient_eff,-1,0,0,0,null,0,0,1,1,1,1,1)",
                            "setEffectHighLight(f.spe,1)"}))
      << "no second read of the file";
}

TEST_F(GradientTest, WithoutAHumanActorAnActionChangeLogsAndNothingActs) {
  corekit::LogCapture log;
  auto data = Data("1");
  // No actor is set on purpose. The action change must write the one log line, and the direct call
  // of applyInitial must return without touching the journal.
  CActionHumanGradientControlListener listener(&data);
  listener.onActionChange("dance", "stand");
  EXPECT_EQ(log.Texts(), Lines{"action_animation:destructor m_actor is null"});
  listener.applyInitial();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace actor_test
