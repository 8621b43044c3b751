#pragma once
// The world of the listeners that act on an avatar: a human actor with an
// avatar entity over the headless engine, its period and change-reset
// controls, and dancer effects that write what they are told into the
// test's journal before doing it:
//   "add(file,group,key)"  (key "-" for none), "remove(key)", "removeGroup(g)",
//   "showGroup(g,1)", "showFixed(23,0)", "compensation(0.5,<names>)".
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "actor/action_period_control.h"
#include "actor/change_reset_control.h"
#include "actor/tests/actor_test_support.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"

namespace actor_test {

class RecordingDancerEffects final : public KOV_CLIENT::DancerEffectsMng {
 public:
  RecordingDancerEffects(KOV_CLIENT::CGraphicsResMng* resMng, KOV_CLIENT::CModelEntity* target, Lines* journal)
      : DancerEffectsMng(nullptr, resMng, target, nullptr, 0, nullptr), m_journal(journal) {}
  void addEffect(const char* file, const char* group, float lifetimeMs, float x, float y, float z, const char* key,
                 bool inScene, bool allowRaise, bool excludeFromPass, bool creationFlag, float sx, float sy,
                 float sz) override {
    // Every listener adds for good, on the dancer, at its own size.
    EXPECT_EQ(lifetimeMs, -1.0f);
    EXPECT_EQ(x + y + z, 0.0f);
    EXPECT_FALSE(inScene);
    EXPECT_TRUE(allowRaise && excludeFromPass && creationFlag);
    EXPECT_EQ(sx + sy + sz, 3.0f);
    Note(std::string("add(") + file + "," + (group != nullptr ? group : "-") + "," + (key != nullptr ? key : "-") +
         ")");
    // The manager's own removal of the key it replaces is not the caller's.
    m_adding = true;
    DancerEffectsMng::addEffect(file, group, lifetimeMs, x, y, z, key, inScene, allowRaise, excludeFromPass,
                                creationFlag, sx, sy, sz);
    m_adding = false;
  }
  void removeEffect(const char* key) override {
    if (!m_adding) Note(std::string("remove(") + key + ")");
    DancerEffectsMng::removeEffect(key);
  }
  void removeEffectGroup(const char* group) override {
    Note(std::string("removeGroup(") + group + ")");
    DancerEffectsMng::removeEffectGroup(group);
  }
  void showEffectGroup(const char* group, bool visible) override {
    Note(std::string("showGroup(") + group + "," + (visible ? "1" : "0") + ")");
  }
  void showFixedEffect(int index, bool visible) override {
    Note("showFixed(" + std::to_string(index) + "," + (visible ? "1" : "0") + ")");
  }
  void setScaleCompensation(float divisor, const std::set<std::string>& names) override {
    std::ostringstream line;
    line << "compensation(" << divisor;
    for (const std::string& name : names) line << "," << name;
    Note(line.str() + ")");
    DancerEffectsMng::setScaleCompensation(divisor, names);
  }

 private:
  void Note(const std::string& line) { m_journal->push_back(line); }
  Lines* m_journal;
  bool m_adding = false;
};

// A human actor with an avatar entity and both controls; recording dancer
// effects unless told otherwise. Its sex is the test's.
class ListenerHuman : public KOV_CLIENT::CHumanActorEx {
 public:
  ListenerHuman(KOV_CLIENT::ActorManager* owner, const char* name, KOV_CLIENT::CGraphicsResMng* resMng, Lines* journal,
                bool withEffects = true)
      : CHumanActorEx(owner, name) {
    auto* body = new KOV_CLIENT::AvatarEntity(resMng, std::string(name) + "_body", true, 0);
    EXPECT_TRUE(setEntity(body));
    AddControl(new KOV_CLIENT::CActionPeriodControl(this, KOV_CLIENT::kActionPeriodControlName));
    AddControl(new KOV_CLIENT::CActorChangeResetControl(this));
    if (withEffects) m_dancerEffects = new RecordingDancerEffects(resMng, body, journal);
  }
  bool isMale() override { return male; }
  // The journal name of the avatar model ("avatar2").
  std::string model() const { return headless_engine::StateOf(getAvatarEntity()->GetEngineObject())->name; }
  KOV_CLIENT::CActionPeriodControl* periodControl() {
    return dynamic_cast<KOV_CLIENT::CActionPeriodControl*>(FindControl(KOV_CLIENT::kActionPeriodControlName));
  }

  bool male = true;
};

// One frame of the control's protocol on one listener.
inline void Frame(KOV_CLIENT::IActionPeriodListener& listener, const std::string& action, std::int32_t t) {
  if (listener.needHandle(action, t)) {
    listener.doHandle();
  } else if (listener.needUndoHandle(action, t)) {
    listener.undoHandle();
  }
  listener.setCurAction(action, t);
}

class AvatarListenerTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // What an avatar model is made of.
    InStore("data/universal/avatar/avatar.cat",
            "catalogue 1\nskeleton human male npc.skl\nskeleton human female npc.skl\n");
    human = new ListenerHuman(owner.get(), "dancer", resMng, &journal);
    ASSERT_TRUE(owner->AddActor(human));
  }
  void TearDown() override {
    owner->RemoveActor(human);
    delete human;
    ActorTest::TearDown();
  }
  // The engine's calls of that operation on the avatar model, in order.
  Lines ModelCalls(const std::string& operation) {
    return engine.journal().With(human->model() + "." + operation + "(");
  }

  Lines journal;
  ListenerHuman* human = nullptr;
};

}  // namespace actor_test
