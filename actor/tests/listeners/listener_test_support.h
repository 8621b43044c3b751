#pragma once
// The listeners' fixture: a human avatar over the headless engine's avatar
// model, in a manager with an action-period control, whose dissolve and
// sub-part calls are journalled; and one frame of the control's protocol
// for a listener driven on its own, with exact times.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "actor/action_period_control.h"
#include "actor/human_actor_ex.h"
#include "actor/tests/actor_test_support.h"
#include "engine/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"

namespace actor_test {

// The dancer effect calls the listeners make, journalled as
// "addEffect(<name>,<group>,<lifetime>,<offset>,<key>,<inScene>,<allowRaise>,
// <excludeFromPass>,<creationFlag>,<scale>)", "setEffectOffset(<key>,<x>,<y>,<z>)",
// "removeEffectGroup(<group>)", "setEffectVisible(<key>,<0|1>)" and
// "setEffectHighLight(<key>,<0|1>)"; nothing else is done.
class RecordingEffects final : public KOV_CLIENT::DancerEffectsMng {
 public:
  RecordingEffects(KOV_CLIENT::CGraphicsResMng* graphics, KOV_CLIENT::CModelEntity* target, Lines* journal)
      : DancerEffectsMng(nullptr, graphics, target, nullptr, 0, nullptr), m_journal(journal) {}
  void addEffect(const char* name, const char* group, float lifetimeMs, float x, float y, float z, const char* key,
                 bool inScene, bool allowRaise, bool excludeFromPass, bool creationFlag, float sx, float sy,
                 float sz) override {
    Note("addEffect", name, group, lifetimeMs, x, y, z, key != nullptr ? key : "null", inScene, allowRaise,
         excludeFromPass, creationFlag, sx, sy, sz);
  }
  void setEffectOffset(const char* key, float x, float y, float z) override { Note("setEffectOffset", key, x, y, z); }
  void removeEffectGroup(const char* group) override { Note("removeEffectGroup", group); }
  void setEffectVisible(const char* key, bool visible) override { Note("setEffectVisible", key, visible); }
  void setEffectHighLight(const char* key, bool on) override { Note("setEffectHighLight", key, on); }

 private:
  template <class... A>
  void Note(const char* operation, const A&... values) {
    std::ostringstream out;
    out << operation << "(";
    const char* separator = "";
    ((out << separator << values, separator = ","), ...);
    out << ")";
    m_journal->push_back(out.str());
  }
  Lines* m_journal;
};

// Journals "beginDissolve(<first block>|<second block>|<from parts>|<to
// parts>)", "updateDissolve(<f>)", "endDissolve(...)" and
// "showSubPart(<0|1>,<index>)", then does what the human actor does.
class RecordingHuman : public KOV_CLIENT::CHumanActorEx {
 public:
  RecordingHuman(KOV_CLIENT::ActorManager* owner, const char* name, KOV_CLIENT::CGraphicsResMng* resMng, Lines* journal)
      : CHumanActorEx(owner, name), m_journal(journal) {
    EXPECT_TRUE(setEntity(new KOV_CLIENT::AvatarEntity(resMng, std::string(name) + "_body", true, 0)));
    AddControl(new KOV_CLIENT::CActionPeriodControl(this, KOV_CLIENT::kActionPeriodControlName));
  }
  void beginDissolve(const KOV_CLIENT::DissolveValues& values, KOV_CLIENT::DissolveParts copyParts,
                     KOV_CLIENT::DissolveParts ownParts) override {
    m_journal->push_back("beginDissolve(" + Text(values) + "|" + Text(copyParts) + "|" + Text(ownParts) + ")");
    CHumanActorEx::beginDissolve(values, copyParts, ownParts);
  }
  void updateDissolve(float progress) override {
    std::ostringstream out;
    out << "updateDissolve(" << progress << ")";
    m_journal->push_back(out.str());
    CHumanActorEx::updateDissolve(progress);
  }
  void endDissolve(const KOV_CLIENT::DissolveValues& values, KOV_CLIENT::DissolveParts parts) override {
    m_journal->push_back("endDissolve(" + Text(values) + "|" + Text(parts) + ")");
    CHumanActorEx::endDissolve(values, parts);
  }
  void setPartVisible(bool show, int position) override {
    m_journal->push_back("showSubPart(" + std::to_string(show ? 1 : 0) + "," + std::to_string(position) + ")");
    CHumanActorEx::setPartVisible(show, position);
  }
  bool isMale() override { return male; }
  // What the engine's avatar model keeps.
  const headless_engine::ObjectState& model() const {
    return *headless_engine::StateOf(getAvatarEntity()->GetEngineObject());
  }
  // Owned by the actor from now on.
  void giveEffects(KOV_CLIENT::DancerEffectsMng* effects) { m_dancerEffects = effects; }
  KOV_CLIENT::CActionPeriodControl* control() {
    return dynamic_cast<KOV_CLIENT::CActionPeriodControl*>(FindControl(KOV_CLIENT::kActionPeriodControlName));
  }

 private:
  static std::string Text(const KOV_CLIENT::DissolveValues& v) {
    std::ostringstream out;
    out << v.first[0] << "," << v.first[1] << "," << v.first[2] << "," << v.first[3] << "|" << v.second[0] << ","
        << v.second[1] << "," << v.second[2];
    return out.str();
  }
  static std::string Text(const KOV_CLIENT::DissolveParts& parts) {
    std::string text;
    for (const auto& [slot, name] : parts) text += (text.empty() ? "" : " ") + std::to_string(slot) + "=" + name;
    return text;
  }
  Lines* m_journal;

 public:
  bool male = true;
};

class ListenerTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // A box two high, which the water line scales.
    InStore("human.skl", "skeleton 1\nbox -1 0 -1 1 2 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\n");
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human male human.skl\nskeleton human female human.skl\n");
    human = new RecordingHuman(owner.get(), "dancer", resMng, &journal);
    ASSERT_TRUE(owner->AddActor(human));
  }
  void TearDown() override {
    if (human != nullptr) {
      owner->RemoveActor(human);
      delete human;
    }
    ActorTest::TearDown();
  }
  // One frame as the control drives a listener.
  static void Step(KOV_CLIENT::IActionPeriodListener& listener, const std::string& action, std::int32_t t) {
    if (listener.needHandle(action, t)) {
      listener.doHandle();
    } else if (listener.needUndoHandle(action, t)) {
      listener.undoHandle();
    }
    listener.setCurAction(action, t);
  }
  // The engine's calls of that operation on the avatar model, in order.
  Lines Calls(const std::string& operation) {
    return engine.journal().With(human->model().name + "." + operation + "(");
  }

  Lines journal;
  RecordingHuman* human = nullptr;
};

}  // namespace actor_test
