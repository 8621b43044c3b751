#pragma once
// TUIActorControllerEx: the master control of an avatar in a UI scene. It
// answers isExclusive, so its actor's frame goes to it alone: it steps the
// actions, then updates the actor's other controls. It plays what the scene
// asks for, goes back to the idle action when an action ends, runs two
// pending actions or a list of loop actions, switches the effects and
// adornment positions that belong to an action, keeps a partner effect at
// another avatar's bone, and makes each started action's period listeners
// from its per-action tables.
//
// Outside code configures it by writing the public members; the controller
// only reads them. Times are seconds but the frame times, which are
// milliseconds. Adornment positions are 10 to 22 (part index p - 10 of the
// human actor); any other position is ignored.
//
// Signals, each argument a C string in the stream form (u32 length, bytes,
// one 0 byte), written on the emitter's stack:
//   kActionStartedSignal (previous action, actor name, new action): an action
//     started (not when a start request is ignored);
//   kBackToIdleSignal (actor name): back at idle after an action or the
//     loop-action list ended.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "actor/action_period_data.h"
#include "actor/action_period_records.h"
#include "actor/avatar_controls.h"
#include "engine/action_period_events.h"

namespace KOV_CLIENT {

class ActorManager;
class CSkeletonActorEx;
class HostUI;

inline constexpr int kActionStartedSignal = 536896244;  // 0x200062F4
inline constexpr int kBackToIdleSignal = 536896100;     // 0x20006264
inline constexpr const char* kDressActionGroup = "dress_action";
inline constexpr const char* kLoopActionGroup = "loop_action_eff";

// A visible-period table entry: the effect names and the periods.
struct UIVisiblePeriods {
  std::vector<std::string> names;
  std::list<ActionControlPeriod> periods;
};

// A cut table entry: the record's items whose side equals variant are used;
// the record stays the caller's.
struct UICutPeriods {
  std::int32_t variant = 0;
  const ZARO::ActionPeriodHumanCutEventInfo* record = nullptr;
};

// A dissolve table entry: the record and its (slot, resource) lists, which
// become the dissolve data's fromParts and toParts.
struct UIDissolvePeriods {
  ActionPeriodHumanDissolveEventInfo record;
  std::list<std::pair<std::int32_t, std::string>> fromParts;
  std::list<std::pair<std::int32_t, std::string>> toParts;
};

// A UI-effect table entry: only the entry of key 0 makes a listener.
struct UIEffectEntry {
  std::string effectName;
  ActionControlPeriod period;
};
struct UIEffectPeriods {
  std::map<std::int32_t, UIEffectEntry> entries;
  TUIEffectRes* effectWindow = nullptr;  // not owned
};

struct UIPendingAction {
  std::string name;
  bool loop = false;
  float minimumTime = 0;  // seconds
};

struct UILoopActionItem {
  std::string actionName;
  float minimumTime = 0;  // seconds
  std::vector<std::string> effects;
  std::vector<int> positions;
  std::string partnerActor;
  std::string partnerEffect;
  std::string partnerBone;
  // Milliseconds of action time; (0, 0) is the whole item.
  std::int32_t partnerFirst = 0;
  std::int32_t partnerLast = 0;
  // Above 0: the item plays again instead of the list advancing.
  std::int32_t repeat = 0;
};

// Tables keyed by action name, looked up without making a string.
template <class Entry>
using UIActionTable = std::map<std::string, Entry, std::less<>>;

class TUIActorControllerEx : public AvatarControlBaseEx {
 public:
  // The control is named name; hostUI is not owned.
  TUIActorControllerEx(CSkeletonActorEx* actor, const std::string& name, HostUI* hostUI);
  ~TUIActorControllerEx() override;

  // stepActions, then every other control of the actor.
  void update(float elapsedMs) override;
  bool isExclusive() override { return true; }
  virtual void stepActions(float elapsedMs);

  // Starts the action at once: both blend times of channel 0 are tiny for
  // the start and the actor's one-millisecond update, then restored, so the
  // first frame shows without blending from the previous pose.
  void playAction(const char* name, bool loop, bool force);
  // After the scene stored a new idle action: no adornment position stays
  // switched for the old one.
  void refreshAction(int flag, const char* name);
  // Plays the current loop-action item (how outside code starts a list).
  void playCurrentLoopItem();
  // Nothing follows the current action any more: the pending actions and
  // the loop list are dropped (a scene stops its avatars so before it
  // deletes them).
  void stop();

  CSkeletonActorEx* getControlledActor() const { return m_actor; }
  HostUI* getHostUI() const { return m_hostUI; }
  const std::string& getCurrentAction() const { return m_currentAction; }
  bool isCurrentLoop() const { return m_currentLoop; }
  float getMinimumTime() const { return m_minimumTime; }
  float getElapsed() const { return m_elapsed; }
  bool isPartnerEffectShown() const { return m_partnerEffectShown; }
  int getSameActionCount() const { return m_sameActionCount; }
  const std::list<int>& getAppliedIdlePositions() const { return m_idlePositionsApplied; }
  const std::list<int>& getAppliedActionPositions() const { return m_actionPositionsApplied; }

 private:
  CSkeletonActorEx* m_actor;

 public:
  // The scene's avatar manager: the "chair" actor and the partners.
  ActorManager* sceneActors = nullptr;

 private:
  HostUI* m_hostUI;
  std::string m_currentAction;
  bool m_currentLoop = false;
  float m_minimumTime = 0;

 public:
  UIPendingAction pendingAction;
  UIPendingAction secondPendingAction;

 private:
  float m_elapsed = 0;

 public:
  std::string idleAction;

 private:
  std::string m_partnerEffectName;
  bool m_partnerEffectShown = false;

 public:
  std::list<UILoopActionItem> loopActions;
  std::list<UILoopActionItem>::iterator currentItem = loopActions.end();
  bool listMode = false;
  bool repeatList = false;

 private:
  std::string m_lastListAction;
  int m_sameActionCount = 0;

 public:
  bool dressAdornmentShown = false;
  int dressAdornmentPosition = 0;

 private:
  std::vector<int> m_itemPositions;

 public:
  std::vector<std::string> dressEffects;

 private:
  std::list<int> m_idlePositionsApplied;

 public:
  std::list<int> idlePositions;
  std::vector<std::string> idleEffects;

 private:
  std::list<int> m_actionPositionsApplied;

 public:
  std::list<int> actionPositions;
  std::vector<std::string> actionEffects;
  UIActionTable<UIVisiblePeriods> visiblePeriods;
  UIActionTable<UICutPeriods> cutPeriods;
  UIActionTable<UIDissolvePeriods> dissolvePeriods;
  UIActionTable<ActionPeriodHumanMusicEventInfo> musicPeriods;
  // Kept for outside code; no operation here reads it.
  UIActionTable<const ZARO::ActionPeriodBaseEventInfo*> otherPeriods;
  UIActionTable<UIEffectPeriods> uiEffectPeriods;

 private:
  // Null names are ignored; so is a repeated request without force (but
  // for the idle action), which only empties the dress and action effects.
  void startAction(const char* name, bool loop, bool force);
  void endOfAction();
  void playLoopItem(const UILoopActionItem& item);
  void endList();
  void addPeriodListeners(std::string_view name);
  void addListener(ActionPeriodEventBaseData& data);

  void addEffect(const std::string& name, const char* group);
  void removeEffect(const std::string& name);
  void removeEffectGroup(const char* group);

  void switchPosition(bool hide, int position);
  void applyIdlePositions(bool hide);
  void clearIdlePositions();
  void applyActionPositions();
  void clearActionPositions();
  void showItemPositions(const std::vector<int>& positions);

  bool hasPartner() const;
  void showPartnerEffect();
  void placePartnerEffect();
  void hidePartnerEffect();
  void stepPartnerEffect(float ms);
};

}  // namespace KOV_CLIENT
