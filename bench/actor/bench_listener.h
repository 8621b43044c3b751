#pragma once
// The period listener of the actor benchmarks: the standard forms over the
// action "idle" and its own periods; Periods gives listener n four periods
// shifted by 20 ms each, and PlayIdleWithListeners sets an actor up with
// them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "scene/actor.h"
#include "scene/skeleton_model_entity.h"

namespace bench_actor {

inline std::vector<KOV_CLIENT::ActionControlPeriod> Periods(int listener) {
  const std::int32_t shift = 20 * listener;
  return {{shift, shift + 200}, {shift + 400, shift + 600}, {shift + 800, shift + 1000}, {shift + 1200, shift + 1400}};
}

class BenchListener final : public KOV_CLIENT::ActionPeriodBaseListener {
 public:
  BenchListener(std::int32_t kind, std::vector<KOV_CLIENT::ActionControlPeriod> periods)
      : m_dataActionName("idle"), m_periods(std::move(periods)) {
    m_kind = kind;
  }
  void onActionChange(const std::string& o, const std::string& n) override {
    standardOnActionChange(o, n, m_dataActionName);
  }
  bool needHandle(const std::string& name, std::int32_t t) override {
    return standardNeedHandle(name, t, m_dataActionName);
  }
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_dataActionName);
  }
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_dataActionName); }
  bool isInPeriod(std::int32_t t) override { return KOV_CLIENT::FindActionPeriod(m_periods, t) >= 0; }

 private:
  std::string m_dataActionName;
  std::vector<KOV_CLIENT::ActionControlPeriod> m_periods;
};

// The actor's entity playing "idle" from its start, and on the actor an
// action-period control of that many listeners (listener n over Periods
// (n)); the control is the actor's.
inline KOV_CLIENT::CActionPeriodControl* PlayIdleWithListeners(KOV_CLIENT::Actor& actor,
                                                               KOV_CLIENT::CSkeletonModelEntity& entity,
                                                               int listeners) {
  entity.PlayAction(0, "idle", true, true);
  entity.CommitOperations(true);
  entity.Update(0);
  auto* control = new KOV_CLIENT::CActionPeriodControl(nullptr, KOV_CLIENT::kActionPeriodControlName);
  actor.AddControl(control);
  for (int l = 0; l < listeners; ++l) control->addListener(new BenchListener(l, Periods(l)));
  return control;
}

}  // namespace bench_actor
