#pragma once
// CActionHumanUICameraAnimationControlListener (kind 10): while the action
// time of an avatar in a UI scene window passes through the steps of its
// UI camera record, the scene's stage camera is switched step by step and
// shifted onto the avatar, the avatar moved and turned, the scene's camera
// framed on it and its mouse input locked; when the time leaves every step
// (or the action ends) all of it is put back. With an actor "chair" in the
// scene the chair is reset instead of the avatar.
//
// A step is applied from the period search itself (isInPeriod, reached
// through needHandle or needUndoHandle), before doHandle runs; a step that
// stays current is not applied again. A time below the previous one is an
// action that started again: everything is reverted and applied afresh.
//
// The first revert that finds its scene being destroyed leaves the listener
// busy for good: from then on it touches nothing. It lives beside the scene
// it drives, and this library installs its creator at load time.
#include <cstdint>
#include <string>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "engine/kov_types.h"

namespace KOV_CLIENT {

class Actor;

class CActionHumanUICameraAnimationControlListener final : public ActionPeriodBaseListener {
 public:
  // Copies data of its own class; any other leaves it without steps, and it
  // never acts.
  explicit CActionHumanUICameraAnimationControlListener(ActionPeriodEventBaseData* data);
  ~CActionHumanUICameraAnimationControlListener() override;
  CActionHumanUICameraAnimationControlListener(const CActionHumanUICameraAnimationControlListener&) = delete;
  CActionHumanUICameraAnimationControlListener& operator=(const CActionHumanUICameraAnimationControlListener&) = delete;

  // The standard change, and only while not busy.
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  // The standard decisions, refused while busy; needHandle also wants the
  // avatar visible. The period search comes last, as it applies steps.
  bool needHandle(const std::string& name, std::int32_t t) override;
  bool needUndoHandle(const std::string& name, std::int32_t t) override;
  // With a step applied: the scene window's screen position saved, and the
  // window kept there, now relative to its parent.
  void doHandle() override;
  // The current step reverted in full (camera name, offsets and window
  // position too); no step is current after it.
  void undoHandle() override;
  // Off: reverted when handled; on: handled again when the last processed
  // frame asks for it.
  void onPlayStateChanged(bool playing) override;
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_data.actionName); }
  // Whether t lies in a step; the first such step in stored order becomes
  // the current one, the one it replaces reverted (keeping the camera name,
  // offsets and window position) and the new one applied.
  bool isInPeriod(std::int32_t t) override;

  // The two values every listener of the process shares: the avatar matrix
  // a final revert of a turning step leaves (a later turning step in a
  // controller scene with a depth starts from it), and the count of turning
  // steps in controller scenes (every second one places the pairs again).
  static KOVMat4& SharedAvatarMatrix();
  static std::int32_t& ApplyCounter();

  const ActionControlHumanUICameraAnimationData& data() const { return m_data; }
  // The index of the applied step, -1 for none.
  std::int32_t currentItem() const { return m_currentItem; }
  // Also the permanent off switch once the scene was being destroyed.
  bool busy() const { return m_busy; }

 private:
  using Item = ActionControlHumanUICameraAnimationDataItem;

  bool validItem() const;
  // The scene's actor named exactly "chair"; null without one or a manager.
  Actor* findChair() const;
  void applyCurrentItem();
  void applyAvatarItem(const Item& step);
  void applyChairItem(const Item& step, Actor* chair);
  void restoreItem(const Item& step, bool switching);
  void restoreAvatar(const Item& step, bool switching);
  // The step's camera selected; the scene's own is remembered at the first
  // switch of a run, for the final revert.
  void switchCamera(const Item& step);
  // The scene's rotation lock, its camera control and its mouse drag: saved
  // into the data, then locked; and put back from the data.
  void lockSceneInput();
  void unlockSceneInput();

  bool m_busy = false;
  std::int32_t m_currentItem = -1;
  std::int32_t m_lastTime = 0;
  ActionControlHumanUICameraAnimationData m_data;
  // Whether a step of the current run switched the camera, and the scene's
  // camera before it did.
  bool m_cameraSwitched = false;
  std::string m_sceneCameraName;
};

}  // namespace KOV_CLIENT
