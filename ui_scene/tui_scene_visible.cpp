// The scene's visibility requests, the locks that hold a show back until
// the locked actors have loaded, the avatars marked as pending and the two
// timed show/hide cycles.
#include <memory>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "core/log/log.h"
#include "os/tick.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {
namespace {

// The avatar model's option that a cycle sets (1 as the avatar returns, 0 as
// it goes when asked to), through the human actor's part switch, which
// hands (option, value) to the avatar model and to the linked copy.
constexpr int kCycleModelOption = 5;

// Each finished lock taken out of the list, applied, then deleted; a lock
// that an application adds is looked at in the same pass.
template <class More>
void EndFinishedLocks(std::vector<VisibleLocker*>& locks, More more) {
  // The index moves on only past a lock that stays, since erasing slot i brings the next lock into
  // it. The size and more() are read afresh each round.
  for (std::size_t i = 0; i < locks.size() && more();) {
    if (!locks[i]->IsFinished()) {
      ++i;
      continue;
    }
    // The lock has to leave the list before Apply: the apply methods refuse to show a name that a
    // listed lock holds, so it would block its own shows. A name that a second lock also holds
    // stays back until that one ends.
    const std::unique_ptr<VisibleLocker> lock(locks[i]);
    locks.erase(locks.begin() + static_cast<std::ptrdiff_t>(i));
    lock->Apply();
  }
}

}  // namespace

void TUIScene::SetAvatarVisible(const char* name, bool visible) {
  if (name == nullptr) return;
  // Each avatar lock notes the request, whether or not it holds the name. The latest value wins
  // when the lock ends, so a show followed by a hide during loading ends hidden.
  for (VisibleLocker* lock : m_avatarLockers) lock->RecordRequest(name, visible);
  ApplyAvatarVisible(name, visible);
}

void TUIScene::SetAllAvatarsVisible(bool visible) {
  if (m_pAvatarMgr == nullptr) return;
  // A request may add or remove actors: the manager's list as it was.
  for (Actor* actor : std::vector<Actor*>(m_pAvatarMgr->GetActiveActors()))
    SetAvatarVisible(actor->GetName().c_str(), visible);
}

void TUIScene::ApplyAvatarVisible(const char* name, bool visible) {
  if (name == nullptr) return;
  // Only a show is held back; a hide goes through at once. Both lock lists are searched, so a pet
  // lock with the same name holds the avatar too.
  if (visible && FindVisibleLockerByName(name)) {
    g_Log<LogCat::SystemLog, LogLevel::info>("$HI_CYAN$[TUIScene] ApplyAvatarVisible FindVisibleLockerByName ", name);
    return;
  }
  Actor* actor = FindAvatarActor(name);
  if (actor == nullptr) return;
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor);
  if (avatar != nullptr) {
    // The avatar's own action periods hold it hidden.
    if (visible && avatar->isActionPeriodHandled(action_period_kind::kVisible)) return;
    avatar->setActionPeriodsPlaying(visible);
  }
  actor->SetVisible(visible);
  if (avatar != nullptr) avatar->refreshEntity();
}

void TUIScene::SetPetVisible(const char* name, bool visible) {
  if (name == nullptr) return;
  for (VisibleLocker* lock : m_petLockers) lock->RecordRequest(name, visible);
  ApplyPetVisible(name, visible);
  g_Log<LogCat::SystemLog, LogLevel::info>("SetPetVisble : petname = ", name, " ", visible ? "true" : "false");
}

void TUIScene::SetAllPetsVisible(bool visible) {
  if (m_pPetMgr == nullptr) return;
  for (Actor* actor : std::vector<Actor*>(m_pPetMgr->GetActiveActors()))
    SetPetVisible(actor->GetName().c_str(), visible);
}

void TUIScene::ApplyPetVisible(const char* name, bool visible) {
  if (name == nullptr) return;
  if (visible && FindVisibleLockerByName(name)) return;
  Actor* actor = FindPetActor(name);
  if (actor == nullptr) return;
  actor->SetVisible(visible);
  if (auto* pet = dynamic_cast<TUIPetActorEx*>(actor)) pet->refreshEntity();
}

bool TUIScene::FindVisibleLockerByName(const char* name) const {
  if (name == nullptr) return false;
  for (const VisibleLocker* lock : m_avatarLockers)
    if (lock->Holds(name)) return true;
  for (const VisibleLocker* lock : m_petLockers)
    if (lock->Holds(name)) return true;
  return false;
}

// While one avatar lock is still loading, the second pass stops before it tests the first pet
// lock, even one whose pets have all loaded.
void TUIScene::UpdateVisibleLockers() {
  EndFinishedLocks(m_avatarLockers, [] { return true; });
  // Pets show only once no avatar is held back.
  EndFinishedLocks(m_petLockers, [this] { return m_avatarLockers.empty(); });
}

void TUIScene::AddVisibleLocker(std::vector<std::string> names, int kind) {
  // The list owns the lock until EndFinishedLocks takes it out and deletes it. A kind other than
  // kPets counts as avatars.
  auto* lock = new VisibleLocker{std::move(names), this, kind, {}};
  (kind == VisibleLocker::kPets ? m_petLockers : m_avatarLockers).push_back(lock);
}

bool TUIScene::IsAvatarPending(const char* name) const {
  if (name == nullptr) return false;
  const auto it = m_pendingAvatars.find(name);
  return it != m_pendingAvatars.end() && it->second.pending;
}

void TUIScene::SetAvatarPending(const char* name, bool pending, void* handle, IPendingHandleOwner* owner) {
  if (name == nullptr) return;
  // Replaces the whole record or creates it. Passing pending as false keeps the entry, so its
  // handle still reaches its owner in ClearPendingAvatars.
  m_pendingAvatars[name] = PendingAvatar{pending, handle, owner};
}

void TUIScene::ClearPendingAvatars() {
  for (auto& [name, record] : m_pendingAvatars) {
    if (record.owner != nullptr) record.owner->ReleaseHandle(record.handle);
    record.handle = nullptr;
  }
  m_pendingAvatars.clear();
}

void TUIScene::RemoveDancerEffects(const char* name, const std::vector<std::string>& effects) {
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(FindAvatarActor(name));
  DancerEffectsMng* manager = avatar != nullptr ? avatar->getDancerEffects() : nullptr;
  if (manager == nullptr) return;
  for (const std::string& effect : effects) manager->removeEffect(effect.c_str());
}

bool TUIScene::ConfigureShowHideCycle(int entry, const AvatarShowHideCycle& values, bool running) {
  if (entry < 0 || entry >= kShowHideCycleCount) return false;
  AvatarShowHideCycle& cycle = m_showHideCycles[entry];
  // Puts the progress fields back to their defaults, so reconfiguring a cycle midway starts it
  // over. Only the settings are taken from values; its own progress, scene and running flag are
  // ignored.
  cycle = AvatarShowHideCycle();
  cycle.effectsA = values.effectsA;
  cycle.showDelay = values.showDelay;
  cycle.fadeTime = values.fadeTime;
  cycle.effectsB = values.effectsB;
  cycle.actorName = values.actorName;
  cycle.switchModelOption = values.switchModelOption;
  cycle.scene = this;
  cycle.running = running;
  return true;
}

void VisibleLocker::RecordRequest(const std::string& name, bool visible) { requested[name] = visible; }

bool VisibleLocker::Holds(const std::string& name) const {
  for (const std::string& held : names)
    if (held == name) return true;
  return false;
}

bool VisibleLocker::IsFinished() const {
  if (scene == nullptr || names.empty()) return true;
  for (const std::string& name : names) {
    Actor* actor = kind == kPets ? scene->FindPetActor(name.c_str()) : scene->FindAvatarActor(name.c_str());
    int notLoaded = 0;
    // An actor that cannot be found does not hold the lock, unless it is an avatar marked as
    // pending. One name still loading keeps the whole lock waiting.
    if (actor != nullptr && !actor->IsAllEntitiesLoaded(&notLoaded)) return false;
    if (kind != kPets && scene->IsAvatarPending(name.c_str())) return false;
  }
  return true;
}

void VisibleLocker::Apply() {
  if (scene == nullptr) return;
  for (const std::string& name : names) {
    const auto it = requested.find(name);
    // A name without a recorded request is shown.
    const bool visible = it == requested.end() || it->second;
    if (kind == kPets) {
      scene->ApplyPetVisible(name.c_str(), visible);
    } else {
      scene->ApplyAvatarVisible(name.c_str(), visible);
    }
  }
}

void AvatarShowHideCycle::Update() {
  // A step that returns true is followed at once by the next: state 1 runs on into 2, and 4 into
  // 5, within one call.
  while (running && Step()) {
  }
}

bool AvatarShowHideCycle::Step() {
  const std::uint32_t now = os::GetTickCount();
  // A lastTick of 0 means no earlier tick, so that step adds no time. The unsigned difference
  // stays right when the tick counter wraps.
  if (lastTick != 0) elapsed += now - lastTick;
  if (elapsed == 0 && state == 0) {
    // A cycle that has not begun enters in the middle, past the avatar's return. With showDelay
    // 1000 and fadeTime 500, elapsed becomes 1500, and the next later tick passes the test of
    // state 3.
    state = 3;
    elapsed = showDelay + fadeTime;
  }
  lastTick = now;
  const std::uint32_t d1 = showDelay, d2 = fadeTime;
  // Where the scene, the avatar or its effects are missing, only the state moves.
  const char* name = actorName.c_str();
  auto* avatar = scene != nullptr ? dynamic_cast<TUIAvatarActorEx*>(scene->FindAvatarActor(name)) : nullptr;
  DancerEffectsMng* effects = avatar != nullptr ? avatar->getDancerEffects() : nullptr;
  const char* firstA = effectsA.empty() ? nullptr : effectsA.front().c_str();
  switch (state) {
    case 1:
      // The thresholds count from the start of the round. With showDelay 1000 and fadeTime 500,
      // states 1, 3, 4 and 6 wait until elapsed exceeds 1000, 1500, 2500 and 3000.
      if (elapsed <= d1) return false;
      if (scene != nullptr && !effectsB.empty()) scene->AddAvatarEffects(name, effectsB);
      state = 2;
      return true;
    case 2:
      // The request goes through the locks, so an avatar still held is shown when its lock ends,
      // while the cycle itself moves on.
      if (scene != nullptr) scene->SetAvatarVisible(name, true);
      if (avatar != nullptr) avatar->setPartHidden(true, kCycleModelOption);
      if (effects != nullptr && firstA != nullptr) effects->fadeEffect(firstA, false, static_cast<int>(d2));
      state = 3;
      return false;
    case 3:
      if (elapsed <= d1 + d2) return false;
      if (scene != nullptr) scene->RemoveDancerEffects(name, effectsA);
      state = 4;
      return false;
    case 4:
      if (elapsed <= 2 * d1 + d2) return false;
      if (scene != nullptr && !effectsB.empty()) {
        scene->AddAvatarEffects(name, effectsB);
        if (effects != nullptr) effects->setEffectHighLight(effectsB.front().c_str(), true);
      }
      state = 5;
      return true;
    case 5:
      if (scene != nullptr) {
        scene->AddAvatarEffects(name, effectsA);
        if (effects != nullptr && firstA != nullptr) effects->setEffectHighLight(firstA, true);
        scene->SetAvatarVisible(name, false);
      }
      if (switchModelOption && avatar != nullptr) avatar->setPartHidden(false, kCycleModelOption);
      if (effects != nullptr && firstA != nullptr) effects->fadeEffect(firstA, true, static_cast<int>(d2));
      state = 6;
      return false;
    case 6:
      if (elapsed <= 2 * (d1 + d2)) return false;
      // The time past the threshold is dropped, and with lastTick at 0 the next step adds nothing.
      // Going to state 1 rather than 0 keeps the new round from jumping to state 3.
      elapsed = 0;
      lastTick = 0;
      state = 1;
      return false;
    default: return false;
  }
}

}  // namespace KOV_CLIENT
