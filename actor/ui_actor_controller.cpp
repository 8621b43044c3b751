/*
 * Runs an avatar's actions in a UI scene as a small state machine advanced once per frame. The
 * frame step measures the current action and, once it is over, picks a successor: the next list
 * item, a pending action, or idle. All of these pass through startAction, which switches the
 * effects, adornment positions and period listeners along with the action. Positions are undone
 * from recorded copies of what was applied, because outside code may rewrite the public request
 * lists at any moment. Within a switch, hiding comes before showing, so a position wanted by both
 * sides ends up visible.
 */
#include "actor/ui_actor_controller.h"

#include <cstring>

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "core/math/mat4.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"

namespace KOV_CLIENT {
namespace {

// Both blend times while playAction shows the new action's first frame.
constexpr float kPlayBlendTime = 0.00001f;
// Frames shorter than this (seconds) only advance the entity.
constexpr float kMinStepSeconds = 0.00001f;
constexpr int kFirstAdornmentPosition = 10;
constexpr int kLastAdornmentPosition = 22;

// A null b is tested first because comparing a std::string with a null pointer is undefined.
bool Same(const std::string& a, const char* b) { return b != nullptr && a == b; }

// Both ends count: with (500, 1200) the window holds at 500 and 1200 but not at 1201. A reversed
// pair such as (500, 200) never matches.
bool InWindow(const UILoopActionItem& item, float ms) {
  if (item.partnerFirst == 0 && item.partnerLast == 0) return true;
  return item.partnerFirst <= item.partnerLast && static_cast<float>(item.partnerFirst) <= ms &&
         ms <= static_cast<float>(item.partnerLast);
}

// The result points into the table, so it holds only until that entry is erased; null means the
// name has no entry.
template <class Entry>
const Entry* Find(const UIActionTable<Entry>& table, std::string_view name) {
  const auto it = table.find(name);
  return it != table.end() ? &it->second : nullptr;
}

}  // namespace

// m_actor keeps the skeleton type for the calls made here and is not reassigned later; the base is
// handed the same actor for its own use.
TUIActorControllerEx::TUIActorControllerEx(CSkeletonActorEx* actor, const std::string& name, HostUI* hostUI)
    : AvatarControlBaseEx(name), m_actor(actor), m_hostUI(hostUI) {
  AvatarControlBaseEx::setActor(actor);
}

TUIActorControllerEx::~TUIActorControllerEx() = default;

// Actions step first, so the other controls run after the entity has been updated for this frame.
// The controller skips itself, as calling its own update from here would recurse.
void TUIActorControllerEx::update(float elapsedMs) {
  stepActions(elapsedMs);
  if (m_actor == nullptr) return;
  m_actor->BeginControls();
  while (IActorControl* control = m_actor->NextControl())
    if (control != this) control->update(elapsedMs);
}

void TUIActorControllerEx::stepActions(float elapsedMs) {
  if (m_actor == nullptr) return;
  const float t = elapsedMs / 1000.0f;
  if (t >= kMinStepSeconds) {
    // A looping action never ends by itself: m_elapsed stands still and endOfAction is not reached
    // until another action is started.
    if (m_currentLoop) {
      if (listMode) stepPartnerEffect(m_actor->getActionTime(0) * 1000.0f);
    } else {
      m_elapsed += t;
      const float length = m_actor->getActionLength(0);
      const float time = m_actor->getActionTime(0);
      // The end is taken one frame ahead, before updateEntity below advances the entity. With
      // length 2.0 s, time 1.99 s and a 16 ms frame, 2.006 passes the length, so the action ends
      // now; a minimum time of 3 s would still hold it until m_elapsed reaches 3.
      if (length <= time + t && m_elapsed >= m_minimumTime) {
        endOfAction();
      } else if (listMode) {
        stepPartnerEffect(time * 1000.0f);
      }
    }
  }
  m_actor->updateEntity(t);
}

void TUIActorControllerEx::playAction(const char* name, bool loop, bool force) {
  if (m_actor == nullptr || name == nullptr) return;
  const float blendB = m_actor->getBlendTimeB(0);
  const float blendA = m_actor->getBlendTimeA(0);
  m_actor->setBlendTimeB(0, kPlayBlendTime);
  m_actor->setBlendTimeA(0, kPlayBlendTime);
  startAction(name, loop, force);
  m_actor->applyActions();
  m_actor->Update(1.0f);
  // The old times go back only after Update has run, otherwise the start would blend with them.
  m_actor->setBlendTimeB(0, blendB);
  m_actor->setBlendTimeA(0, blendA);
}

// Both arguments are ignored. The requested idle and action positions are emptied too, so
// positions for the new idle action have to be written after this call.
void TUIActorControllerEx::refreshAction(int, const char*) {
  actionPositions.clear();
  clearActionPositions();
  clearIdlePositions();
}

// The action now playing is not interrupted. If it does not loop, endOfAction finds no list and
// nothing pending when it ends, and goes to idle.
void TUIActorControllerEx::stop() {
  pendingAction = UIPendingAction{};
  secondPendingAction = UIPendingAction{};
  listMode = false;
  repeatList = false;
  loopActions.clear();
  // Clearing the list invalidates an iterator to any of its items, so currentItem must be moved to
  // end() here.
  currentItem = loopActions.end();
}

// currentItem and listMode are the caller's to set; while listMode is false, endOfAction passes
// the list by.
void TUIActorControllerEx::playCurrentLoopItem() {
  if (currentItem != loopActions.end()) playLoopItem(*currentItem);
}

void TUIActorControllerEx::startAction(const char* name, bool loop, bool force) {
  if (m_actor == nullptr || name == nullptr) return;
  // This reset runs before the repeat test below, so even an ignored request drops the dress
  // adornment state.
  if (dressAdornmentShown) removeEffectGroup(kDressActionGroup);
  dressAdornmentPosition = 0;
  dressAdornmentShown = false;
  const bool idle = Same(idleAction, name);
  if (idle) {
    // Action positions are hidden before the idle ones are shown, so one listed in both stays
    // visible.
    clearActionPositions();
    applyIdlePositions(false);
    for (const std::string& effect : actionEffects) removeEffect(effect);
    for (const std::string& effect : idleEffects) {
      removeEffect(effect);
      addEffect(effect, nullptr);
    }
  }
  // Asking for idle while idle is current gets past this test and restarts it, even without force.
  if (!force && m_currentAction != idleAction && Same(m_currentAction, name)) {
    dressEffects.clear();
    actionEffects.clear();
    return;
  }
  // Emitted before m_currentAction is overwritten, since the signal carries the previous action's
  // name.
  Emit(kActionStartedSignal, m_currentAction, m_actor->GetName(), name);
  m_currentAction = name;
  m_currentLoop = loop;
  m_actor->playAction(0, name, loop, true, true);
  addPeriodListeners(name);
  for (const std::string& effect : dressEffects) addEffect(effect, kDressActionGroup);
  // Dress effects serve one start only, while the idle and action effect lists are kept for later
  // starts.
  dressEffects.clear();
  if (!idle) {
    // Hide first, then show: with idle positions {12, 14} and action positions {14}, 12 ends
    // hidden and 14 visible.
    applyIdlePositions(true);
    applyActionPositions();
    // Only the first names are compared. With idle {glow, mist} and action {glow, dust} the idle
    // effects are left on, mist included.
    if (!idleEffects.empty() && (actionEffects.empty() || actionEffects.front() != idleEffects.front()))
      for (const std::string& effect : idleEffects) removeEffect(effect);
    for (const std::string& effect : actionEffects) {
      removeEffect(effect);
      addEffect(effect, nullptr);
    }
  }
  m_elapsed = 0;
  // Any start drops the pending action, so one meant to follow has to be stored after the start.
  pendingAction = UIPendingAction{};
}

void TUIActorControllerEx::endOfAction() {
  // Comes first because the next list item may show its own partner effect, which overwrites the
  // name needed to remove this one.
  hidePartnerEffect();
  bool backToIdle = true;
  if (listMode) {
    if (!loopActions.empty() && currentItem != loopActions.end()) {
      // Nothing here lowers repeat, so an item with a value above 0 replays until outside code
      // changes it.
      if (currentItem->repeat <= 0) ++currentItem;
      if (currentItem == loopActions.end() && repeatList) currentItem = loopActions.begin();
      if (currentItem != loopActions.end()) {
        playLoopItem(*currentItem);
        backToIdle = false;
      } else if (!repeatList) {
        endList();
      }
    }
  } else if (!pendingAction.name.empty()) {
    m_minimumTime = pendingAction.minimumTime;
    // A copy is needed: startAction resets pendingAction, which would empty the name it is still
    // being passed. For the same reason the second pending action moves up only afterwards.
    const UIPendingAction pending = pendingAction;
    startAction(pending.name.c_str(), pending.loop, true);
    m_actor->applyActions();
    pendingAction = secondPendingAction;
    secondPendingAction = UIPendingAction{};
    return;
  } else if (dressAdornmentShown) {
    g_Log<LogCat::SystemLog, LogLevel::info>("$HI_CYAN$Show Adornment Pos:", dressAdornmentPosition);
    dressAdornmentShown = false;
    // Has to precede the start of idle below, which sets dressAdornmentPosition to 0, a position
    // switchPosition ignores.
    switchPosition(true, dressAdornmentPosition);
  }
  if (backToIdle) {
    startAction(idleAction.c_str(), true, true);
    Emit(kBackToIdleSignal, m_actor->GetName());
  }
  m_actor->applyActions();
}

// item must be *currentItem, because the partner effect is looked up through currentItem.
void TUIActorControllerEx::playLoopItem(const UILoopActionItem& item) {
  showItemPositions(item.positions);
  // The group is emptied before anything is added; the partner effect joins the same group and
  // would be removed if shown earlier.
  removeEffectGroup(kLoopActionGroup);
  for (const std::string& effect : item.effects) addEffect(effect, kLoopActionGroup);
  if (InWindow(item, 0)) showPartnerEffect();
  m_minimumTime = item.minimumTime;
  if (!item.actionName.empty()) {
    // Counts consecutive items with the same action: wave, wave, bow gives 1, 2, 1. Items without
    // a name leave the count alone.
    m_sameActionCount = item.actionName == m_lastListAction ? m_sameActionCount + 1 : 1;
    m_lastListAction = item.actionName;
  }
  // Not looping, so that the item can end and the list move on; forced, so that the same action
  // twice in a row really restarts.
  startAction(item.actionName.c_str(), false, true);
}

void TUIActorControllerEx::endList() {
  for (const int position : m_itemPositions) switchPosition(true, position);
  m_itemPositions.clear();
  // The visible periods of the listed actions go with the list, so this runs before the clear. A
  // name listed twice is simply not found the second time.
  for (const UILoopActionItem& item : loopActions) {
    const auto it = visiblePeriods.find(item.actionName);
    if (it != visiblePeriods.end()) visiblePeriods.erase(it);
  }
  loopActions.clear();
  currentItem = loopActions.end();
  listMode = false;
  repeatList = false;
}

// The tables are independent: one action can get a listener from several of them. startAction has
// already checked m_actor.
void TUIActorControllerEx::addPeriodListeners(std::string_view name) {
  namespace kind = action_period_kind;
  if (const UIVisiblePeriods* entry = Find(visiblePeriods, name)) {
    ActionControlHumanVisibleData data;
    data.kind = kind::kVisible;
    data.actionName = name;
    data.periods = entry->periods;
    data.effectNames = entry->names;
    addListener(data);
  }
  if (const UICutPeriods* entry = Find(cutPeriods, name); entry != nullptr && entry->record != nullptr) {
    ActionControlHumanCutData data;
    data.kind = kind::kCut;
    data.actionName = name;
    data.chairActor =
        sceneActors != nullptr ? dynamic_cast<CSkeletonActorEx*>(sceneActors->FindActor("chair")) : nullptr;
    bool cancelled = false;
    for (const ZARO::ActionPeriodCutItem& item : entry->record->items) {
      if (item.side != entry->variant) continue;
      // One matching item with a nonzero low byte in extra cancels the whole cut listener: 0x101
      // does, 0x100 does not. Items of the other side have no say.
      if ((item.extra & 0xFF) != 0) cancelled = true;
      data.items.emplace_back(item);
    }
    if (!cancelled) addListener(data);
  }
  if (const UIDissolvePeriods* entry = Find(dissolvePeriods, name)) {
    ActionControlHumanDissolveData data;
    data.kind = kind::kDissolve;
    data.dissolveActionName = name;
    data.items = entry->record.items;
    data.fromParts.insert(entry->fromParts.begin(), entry->fromParts.end());
    data.toParts.insert(entry->toParts.begin(), entry->toParts.end());
    addListener(data);
  }
  if (const ActionPeriodHumanMusicEventInfo* entry = Find(musicPeriods, name)) {
    ActionControlHumanMusicData data;
    data.kind = kind::kMusic;
    data.musicActionName = name;
    // The avatar's model plays the music.
    data.soundActor = getHumanActor();
    data.items = entry->items;
    addListener(data);
  }
  if (const UIEffectPeriods* entry = Find(uiEffectPeriods, name)) {
    const auto first = entry->entries.find(0);
    if (first != entry->entries.end()) {
      ActionPeriodUIEffectData data(first->second.effectName, first->second.period, entry->effectWindow);
      data.actionName = name;
      addListener(data);
    }
  }
}

void TUIActorControllerEx::addListener(ActionPeriodEventBaseData& data) {
  CActionPeriodEventListenerFactory factory(getHumanActor());
  m_actor->addActionPeriodListener(factory.createListener(&data));
}

// Effects added without a group can be taken off only by name, which is why startAction removes
// those one by one. An actor without an effects manager is passed over silently.
void TUIActorControllerEx::addEffect(const std::string& name, const char* group) {
  if (DancerEffectsMng* effects = m_actor->getDancerEffects())
    effects->addEffect(name.c_str(), group, -1.0f, 0, 0, 0, nullptr, false, group != nullptr, true, true, 1.0f, 1.0f,
                       1.0f);
}

void TUIActorControllerEx::removeEffect(const std::string& name) {
  if (DancerEffectsMng* effects = m_actor->getDancerEffects()) effects->removeEffect(name.c_str());
}

void TUIActorControllerEx::removeEffectGroup(const char* group) {
  if (DancerEffectsMng* effects = m_actor->getDancerEffects()) effects->removeEffectGroup(group);
}

// Position 10 is part 0 and 22 is part 12; 9 and 23 do nothing. The hidden and visible settings
// are always written together as opposites.
void TUIActorControllerEx::switchPosition(bool hide, int position) {
  if (position < kFirstAdornmentPosition || position > kLastAdornmentPosition) return;
  CHumanActorEx* human = getHumanActor();
  if (human == nullptr) return;
  const int part = position - kFirstAdornmentPosition;
  human->setPartHidden(hide, part);
  human->setPartVisible(!hide, part);
}

// The list is recorded when hiding as well as when showing, so clearIdlePositions can hide it
// again later. An empty list leaves both the parts and the record untouched.
void TUIActorControllerEx::applyIdlePositions(bool hide) {
  if (idlePositions.empty()) return;
  for (const int position : idlePositions) switchPosition(hide, position);
  m_idlePositionsApplied = idlePositions;
}

// Hides what was recorded, not what idlePositions holds now, and empties that request list as
// well.
void TUIActorControllerEx::clearIdlePositions() {
  idlePositions.clear();
  for (const int position : m_idlePositionsApplied) switchPosition(true, position);
  m_idlePositionsApplied.clear();
}

void TUIActorControllerEx::applyActionPositions() {
  if (actionPositions.empty()) return;
  for (const int position : actionPositions) switchPosition(false, position);
  m_actionPositionsApplied = actionPositions;
}

// Unlike the idle counterpart this leaves actionPositions filled, so the next non-idle start can
// apply it again.
void TUIActorControllerEx::clearActionPositions() {
  for (const int position : m_actionPositionsApplied) switchPosition(true, position);
  m_actionPositionsApplied.clear();
}

// Going from {11, 15} to {15} hides both and then shows 15 again, leaving only 11 hidden.
void TUIActorControllerEx::showItemPositions(const std::vector<int>& positions) {
  for (const int position : m_itemPositions) switchPosition(true, position);
  m_itemPositions.clear();
  for (const int position : positions) switchPosition(false, position);
  m_itemPositions = positions;
}

// The bone name is not required here; a bone that cannot be found only stops the placing.
bool TUIActorControllerEx::hasPartner() const {
  return currentItem != loopActions.end() && !currentItem->partnerActor.empty() &&
         !currentItem->partnerEffect.empty() && sceneActors != nullptr && m_actor != nullptr;
}

void TUIActorControllerEx::showPartnerEffect() {
  if (!hasPartner()) return;
  // Set before placePartnerEffect, which returns at once while the flag is false. The name is
  // copied because currentItem may have moved on by the time the effect is removed.
  m_partnerEffectShown = true;
  m_partnerEffectName = currentItem->partnerEffect;
  addEffect(m_partnerEffectName, kLoopActionGroup);
  placePartnerEffect();
}

void TUIActorControllerEx::placePartnerEffect() {
  if (!m_partnerEffectShown || !hasPartner()) return;
  auto* partner = dynamic_cast<CHumanActorEx*>(sceneActors->FindActor(currentItem->partnerActor.c_str()));
  const KOVMat4* bone = partner != nullptr ? partner->getBoneMatrix(currentItem->partnerBone.c_str()) : nullptr;
  DancerEffectsMng* effects = m_actor->getDancerEffects();
  // A found bone implies a found partner, so partner needs no further test below. Without a bone
  // the effect keeps its last place and visibility.
  if (bone == nullptr || effects == nullptr) return;
  // The bone's place, not its turn.
  KOVMat4 at = identity_mat4();
  // Elements 3, 7 and 11 hold the translation; the rest stays identity, so the effect does not
  // rotate with the bone.
  at.m[3] = bone->m[3];
  at.m[7] = bone->m[7];
  at.m[11] = bone->m[11];
  effects->setEffectMatrix(m_partnerEffectName.c_str(), at);
  effects->setEffectVisible(m_partnerEffectName.c_str(), partner->IsVisible() && m_actor->IsVisible());
}

void TUIActorControllerEx::hidePartnerEffect() {
  if (!m_partnerEffectShown) return;
  if (DancerEffectsMng* effects = m_actor->getDancerEffects()) {
    effects->setEffectVisible(m_partnerEffectName.c_str(), false);
    effects->removeEffect(m_partnerEffectName.c_str());
  }
  // The state is reset even without an effects manager, and a second call returns at the top.
  m_partnerEffectShown = false;
  m_partnerEffectName.clear();
}

// ms is the action's own time, not m_elapsed. Entering the window shows the effect, staying inside
// moves it with the bone each step, and leaving removes it. With currentItem at the end, a shown
// effect waits for endOfAction.
void TUIActorControllerEx::stepPartnerEffect(float ms) {
  const bool inWindow = currentItem != loopActions.end() && InWindow(*currentItem, ms);
  if (!m_partnerEffectShown) {
    if (inWindow) showPartnerEffect();
  } else if (currentItem != loopActions.end()) {
    if (inWindow) {
      placePartnerEffect();
    } else {
      hidePartnerEffect();
    }
  }
}

}  // namespace KOV_CLIENT
