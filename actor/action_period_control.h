#pragma once
// CActionPeriodControl ("ActionPeriodController"): the control that owns a
// skeleton actor's action-period listeners, at most one per kind, and drives
// them every frame. It follows the action on channel 0 of the actor's entity
// and how far it has run; when the action changes it tells every listener
// and deletes the listeners of the action that was left. Frame protocol and
// listener states: actor/action_period_listener.h.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/actor_control.h"

namespace KOV_CLIENT {

class CSkeletonActorEx;
class IActionPeriodListener;

inline constexpr const char* kActionPeriodControlName = "ActionPeriodController";

class CActionPeriodControl : public IActorControl {
 public:
  // (kind, listener) in ascending kind order, one per kind: a vector, as
  // every frame walks it whole.
  using ListenerList = std::vector<std::pair<std::int32_t, std::unique_ptr<IActionPeriodListener>>>;

  CActionPeriodControl(CSkeletonActorEx* actor, const std::string& name);
  // The UI-camera listener (kind 10) is unbound and reverted first, as its
  // scene outlives the actor; every listener is then deleted unreverted.
  ~CActionPeriodControl() override;
  CActionPeriodControl(const CActionPeriodControl&) = delete;
  CActionPeriodControl& operator=(const CActionPeriodControl&) = delete;

  // Binds only while no actor is bound: a skeleton actor, else null.
  void setActor(Actor* actor) override;
  Actor* getActor() override;
  // Idle without listeners or actor. Else the action check, then every
  // listener in kind order with the current action and its time: doHandle
  // when needHandle, else undoHandle when needUndoHandle, then setCurAction.
  // The frame time is not used.
  void update(float elapsedMs) override;
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  // Owns the listener from now on (null is ignored). A registered one of
  // its kind is reverted when handled and deleted first; the new one is
  // bound to the actor before one update runs at once, so it can apply in
  // this very call.
  void addListener(IActionPeriodListener* listener);
  // Whether the entity's channel-0 action changed. A change tells every
  // listener (onActionChange, in kind order), then removes those of the old
  // action. Without an entity, action or name: an error line and false.
  bool checkActionChange();
  // Every listener that matches the action: reverted when handled, deleted.
  void removeListenersOfAction(const std::string& oldAction);

  // The milliseconds of the channel-0 action, truncated; -1 without an
  // entity (or actor).
  std::int32_t actionTime() const;
  const std::string& currentAction() const { return m_currentAction; }
  // The actor code walks and looks up the listeners by kind; they come and
  // go only through the control.
  const ListenerList& listeners() const { return m_listeners; }
  IActionPeriodListener* findListener(std::int32_t kind) const;

  // How often the update applied a listener of the kind (its doHandle),
  // kinds -1 (the silhouette's) to 17; 0 for any other.
  int appliedCount(std::int32_t kind) const {
    const std::int32_t slot = kind + 1;  // the silhouette's -1 in the first slot
    return slot >= 0 && slot < kTalliedKinds ? m_applied[static_cast<std::size_t>(slot)] : 0;
  }
  static constexpr int kTalliedKinds = 19;

 private:
  void insert(std::unique_ptr<IActionPeriodListener> listener, std::int32_t kind);
  void erase(ListenerList::iterator it);
  // visit(kind, listener) for each listener in kind order. A visit that adds or
  // removes listeners leaves the walk going on with the next kind after the
  // visited one, as a walk of an ordered map would.
  template <class Visit>
  void forEachListener(Visit&& visit);

  ListenerList m_listeners;
  std::uint32_t m_changes = 0;  // additions and removals, for a walk to notice them
  std::string m_currentAction;
  CSkeletonActorEx* m_actor;
  std::string m_name;
  std::array<int, kTalliedKinds> m_applied{};
};

// A parameter holder the human actor keeps per name.
class ActionPeriodEventParam {
 public:
  using PartList = std::list<std::pair<std::int32_t, std::string>>;

  virtual ~ActionPeriodEventParam() = default;
  // Valid from now on, with copies of both lists.
  virtual void set(const PartList& firstList, const PartList& secondList);
  virtual void get(bool* valid, PartList* firstList, PartList* secondList) const;
  virtual void clear();

 private:
  bool m_valid = false;
  PartList m_firstList;
  PartList m_secondList;
};

}  // namespace KOV_CLIENT
