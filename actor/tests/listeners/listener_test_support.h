#pragma once
// The listeners' fixture: a human avatar over the headless engine's avatar
// model, in a manager, with its period and change-reset controls; its
// dissolve and sub-part calls and its dancer effects' calls are journalled
// before they are done. One frame of the control's protocol drives a
// listener on its own, with exact times.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "actor/action_period_control.h"
#include "actor/change_reset_control.h"
#include "actor/human_actor_ex.h"
#include "actor/tests/actor_test_support.h"
#include "engine/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"

namespace actor_test {

// The dancer effect calls the listeners make, journalled with every argument
// as "<operation>(<a>,<b>,...)" (a null text as "null", a flag as 0 or 1),
// then done. The manager's own calls inside one of them are not journalled.
class RecordingDancerEffects final : public KOV_CLIENT::DancerEffectsMng {
 public:
  RecordingDancerEffects(KOV_CLIENT::CGraphicsResMng* graphics, KOV_CLIENT::CModelEntity* target, Lines* journal)
      : DancerEffectsMng(nullptr, graphics, target, nullptr, 0, nullptr), m_journal(journal) {}
  void addEffect(const char* file, const char* group, float lifetimeMs, float x, float y, float z, const char* key,
                 bool inScene, bool allowRaise, bool excludeFromPass, bool creationFlag, float sx, float sy,
                 float sz) override {
    Call call(this, "addEffect", file, group, lifetimeMs, x, y, z, key, inScene, allowRaise, excludeFromPass,
              creationFlag, sx, sy, sz);
    DancerEffectsMng::addEffect(file, group, lifetimeMs, x, y, z, key, inScene, allowRaise, excludeFromPass,
                                creationFlag, sx, sy, sz);
  }
  void setEffectOffset(const char* key, float x, float y, float z) override {
    Call call(this, "setEffectOffset", key, x, y, z);
    DancerEffectsMng::setEffectOffset(key, x, y, z);
  }
  void removeEffect(const char* key) override {
    Call call(this, "removeEffect", key);
    DancerEffectsMng::removeEffect(key);
  }
  void removeEffectGroup(const char* group) override {
    Call call(this, "removeEffectGroup", group);
    DancerEffectsMng::removeEffectGroup(group);
  }
  void showEffectGroup(const char* group, bool visible) override {
    Call call(this, "showEffectGroup", group, visible);
    DancerEffectsMng::showEffectGroup(group, visible);
  }
  void showFixedEffect(int index, bool visible) override {
    Call call(this, "showFixedEffect", index, visible);
    DancerEffectsMng::showFixedEffect(index, visible);
  }
  void setEffectVisible(const char* key, bool visible) override {
    Call call(this, "setEffectVisible", key, visible);
    DancerEffectsMng::setEffectVisible(key, visible);
  }
  void setEffectHighLight(const char* key, bool on) override {
    Call call(this, "setEffectHighLight", key, on);
    DancerEffectsMng::setEffectHighLight(key, on);
  }
  void setScaleCompensation(float divisor, const std::set<std::string>& names) override {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ",") + name;
    Call call(this, "setScaleCompensation", divisor, list);
    DancerEffectsMng::setScaleCompensation(divisor, names);
  }

 private:
  // Journals the outermost call only, for as long as it runs.
  class Call {
   public:
    template <class... A>
    Call(RecordingDancerEffects* self, const char* operation, const A&... values) : m_self(self) {
      if (m_self->m_depth++ > 0) return;
      std::ostringstream out;
      out << operation << "(";
      const char* separator = "";
      ((out << separator << Shown(values), separator = ","), ...);
      out << ")";
      m_self->m_journal->push_back(out.str());
    }
    ~Call() { --m_self->m_depth; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    template <class T>
    static const T& Shown(const T& value) {
      return value;
    }
    static const char* Shown(const char* text) { return text != nullptr ? text : "null"; }
    RecordingDancerEffects* m_self;
  };
  Lines* m_journal;
  int m_depth = 0;
};

// Journals "beginDissolve(<first block>|<second block>|<from parts>|<to
// parts>)", "updateDissolve(<f>)", "endDissolve(...)" and
// "showSubPart(<0|1>,<index>)", then does what the human actor does. It has
// recording dancer effects unless told otherwise; its sex is the test's.
class RecordingHuman : public KOV_CLIENT::CHumanActorEx {
 public:
  RecordingHuman(KOV_CLIENT::ActorManager* owner, const char* name, KOV_CLIENT::CGraphicsResMng* resMng, Lines* journal,
                 bool withEffects = true)
      : CHumanActorEx(owner, name), m_journal(journal) {
    auto* body = new KOV_CLIENT::AvatarEntity(resMng, std::string(name) + "_body", true, 0);
    EXPECT_TRUE(setEntity(body));
    AddControl(new KOV_CLIENT::CActionPeriodControl(this, KOV_CLIENT::kActionPeriodControlName));
    AddControl(new KOV_CLIENT::CActorChangeResetControl(this));
    if (withEffects) m_dancerEffects = new RecordingDancerEffects(resMng, body, journal);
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
  // What the engine's avatar model keeps; its name is the one it journals under.
  const headless_engine::ObjectState& model() const {
    return *headless_engine::StateOf(getAvatarEntity()->GetEngineObject());
  }
  KOV_CLIENT::CActionPeriodControl* periodControl() {
    return dynamic_cast<KOV_CLIENT::CActionPeriodControl*>(FindControl(KOV_CLIENT::kActionPeriodControlName));
  }

  bool male = true;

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
};

// One frame as the control drives a listener.
inline void Frame(KOV_CLIENT::IActionPeriodListener& listener, const std::string& action, std::int32_t t) {
  if (listener.needHandle(action, t)) {
    listener.doHandle();
  } else if (listener.needUndoHandle(action, t)) {
    listener.undoHandle();
  }
  listener.setCurAction(action, t);
}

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
  // The engine's calls of that operation on the avatar model, in order.
  Lines ModelCalls(const std::string& operation) {
    return engine.journal().With(human->model().name + "." + operation + "(");
  }

  Lines journal;
  RecordingHuman* human = nullptr;
};

}  // namespace actor_test
