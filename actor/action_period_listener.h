#pragma once
// Action-period listeners. One listener is made per event record of an
// action and registered with the actor's action-period control, which every
// frame, with its current action name and time t, calls doHandle when
// needHandle holds, else undoHandle when needUndoHandle holds, and then
// always setCurAction. A listener applies its effect while t lies in one of
// its periods and reverts it when t has left them all. The order of the
// virtual operations is part of the interface.
#include <cstdint>
#include <string>

namespace KOV_CLIENT {

class ActionPeriodEventBaseData;
class CHumanActorEx;
class CSkeletonActorEx;

class IActionPeriodListener {
 public:
  // Listeners are deleted through this interface.
  virtual ~IActionPeriodListener() = default;
  // The action and time of the frame just processed.
  virtual void setCurAction(const std::string& actionName, std::int32_t timeMs) = 0;
  virtual void onActionChange(const std::string& oldAction, const std::string& newAction) = 0;
  virtual bool needHandle(const std::string& actionName, std::int32_t timeMs) = 0;
  virtual bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) = 0;
  virtual void doHandle() = 0;
  virtual void undoHandle() = 0;
  // Answers false everywhere; nothing calls it.
  virtual bool queryReserved() = 0;
  virtual std::int32_t getKind() = 0;
  virtual void setActor(CSkeletonActorEx* actor) = 0;
  // The actor's action periods were switched on or off as a whole.
  virtual void onPlayStateChanged(bool playing) = 0;
  virtual bool isHandled() = 0;
  // Whether the named action is the one the listener was made for.
  virtual bool isActionMatch(std::string actionName) = 0;
  // Empty everywhere; nothing calls it.
  virtual void notifyReserved(std::int32_t value) = 0;
  // Stop the effect now, whatever the time.
  virtual void stopHandle() = 0;
  // The actor's permission switch, handed over just before registration.
  virtual void setAllowed(bool allowed) = 0;
  // Put the effect into its starting state.
  virtual void applyInitial() = 0;
  // Merge further period data into this listener.
  virtual void appendEventData(ActionPeriodEventBaseData* data) = 0;
};

// The base of the listeners: bound to a skeleton actor, enabled while its
// action plays. Every operation does nothing or answers false except the
// flags: doHandle and undoHandle set and clear handled while an actor is
// bound and the listener is enabled.
class ActionPeriodSkeBaseListener : public IActionPeriodListener {
 public:
  void setCurAction(const std::string& actionName, std::int32_t timeMs) override;
  void onActionChange(const std::string& oldAction, const std::string& newAction) override;
  bool needHandle(const std::string& actionName, std::int32_t timeMs) override;
  bool needUndoHandle(const std::string& actionName, std::int32_t timeMs) override;
  void doHandle() override;
  void undoHandle() override;
  bool queryReserved() override;
  std::int32_t getKind() override;
  void setActor(CSkeletonActorEx* actor) override;
  void onPlayStateChanged(bool playing) override;
  bool isHandled() override;
  bool isActionMatch(std::string actionName) override;
  void notifyReserved(std::int32_t value) override;
  void stopHandle() override;
  void setAllowed(bool allowed) override;
  void applyInitial() override;
  void appendEventData(ActionPeriodEventBaseData* data) override;
  // Whether the time lies in one of the listener's periods.
  virtual bool isInPeriod(std::int32_t timeMs);

 protected:
  // Whether two action names are the same, compared in place: a frame
  // compares a listener's names twice, and the library's compare costs a
  // call more than the few bytes of a name.
  static bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

  bool m_enabled = true;
  bool m_handled = false;
  std::int32_t m_kind = -1;
  CSkeletonActorEx* m_actor = nullptr;
  std::string m_actionName;  // of the last processed frame
  std::int32_t m_lastTimeMs = -1;
};

// The base of the listeners that act on a human actor. The standard forms
// of the decisions are written here once; a listener that makes one of them
// calls it with the action name its data was made for.
class ActionPeriodBaseListener : public ActionPeriodSkeBaseListener {
 public:
  // Also takes the actor as a human actor (null when it is not one).
  void setActor(CSkeletonActorEx* actor) override;

 protected:
  // With a human actor, enabled: name is the data's action, handled is
  // false and isInPeriod(t) holds. The flag goes before the name, so that
  // of a frame's two decisions only one compares it; inline, so that a
  // final listener's isInPeriod is called directly.
  bool standardNeedHandle(const std::string& name, std::int32_t t, const std::string& dataActionName) {
    return m_humanActor != nullptr && m_enabled && !m_handled && SameName(name, dataActionName) && isInPeriod(t);
  }
  // The same with handled true and isInPeriod(t) false.
  bool standardNeedUndoHandle(const std::string& name, std::int32_t t, const std::string& dataActionName) {
    return m_humanActor != nullptr && m_enabled && m_handled && SameName(name, dataActionName) && !isInPeriod(t);
  }
  // With a human actor: leaving the data's action reverts (when handled) and
  // disables; entering it enables. Both tests, in that order.
  void standardOnActionChange(const std::string& oldAction, const std::string& newAction,
                              const std::string& dataActionName);
  static bool standardIsActionMatch(const std::string& name, const std::string& dataActionName) {
    return SameName(name, dataActionName);
  }
  // undoHandle when handled.
  void standardStopHandle();

  CHumanActorEx* m_humanActor = nullptr;
};

}  // namespace KOV_CLIENT
