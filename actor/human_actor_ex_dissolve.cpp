// The dissolve of CHumanActorEx: the copy that fades out while the actor
// fades in, and the gradient fade.
#include "actor/human_actor_ex.h"

#include "core/log/log.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"

namespace KOV_CLIENT {
namespace {

// The body parts a copy takes over beside the base values of position 0.
constexpr int kCopiedBodyParts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 55, 56};

// Dissolve modes: the copy fades out, the actor fades in, the actor ends.
constexpr int kDissolveCopy = 0;
constexpr int kDissolveOwn = 1;
constexpr int kDissolveEnd = 2;

// Positions 4 and 7 also dissolve the parts drawn with them (kinds 10, 11).
void ApplyPartDissolves(CHumanActorEx& actor, const DissolveParts& parts, int mode, const DissolveValues& values) {
  // One entry can give two calls with the same mode and values: position 4 sets kind 10 and then
  // kind 4, position 7 sets kind 11 and then kind 7, and another position sets just its own kind.
  for (const auto& [position, name] : parts) {
    if (position == 4) actor.setDissolve(10, mode, values);
    if (position == 7) actor.setDissolve(11, mode, values);
    actor.setDissolve(position, mode, values);
  }
}

}  // namespace

// Sends seven floats, four from `first` and three from `second`, and does nothing while the actor
// has no avatar entity.
void CHumanActorEx::setDissolve(int kind, int mode, const DissolveValues& values) {
  if (AvatarEntity* avatar = getAvatarEntity()) {
    const float* f = values.first;
    const float* s = values.second;
    avatar->AvatarModelSetVectors(kind, mode, f[0], f[1], f[2], f[3], s[0], s[1], s[2]);
  }
}

void CHumanActorEx::setDissolveProgress(float progress) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetFloatA(progress);
}

void CHumanActorEx::beginDissolve(const DissolveValues& values, DissolveParts copyParts, DissolveParts ownParts) {
  // One copy at a time: a second begin is ignored until endDissolve has deleted the copy and
  // cleared the pointer.
  if (m_copyActor != nullptr) return;
  m_copyActor = newCopyActor(GetName() + "_copy").release();  // ours until the owner takes it
  if (m_copyActor == nullptr) return;
  CHumanActorEx* copy = m_copyActor;

  // The actor's look.
  float base[4];
  if (getBaseValues(base)) copy->setBaseValues(base);
  // The names are read before ownParts are put on further down, so the copy starts with the parts
  // the actor wears now.
  for (int position : kCopiedBodyParts) copy->setBodyPart(position, getBodyPartName(position), true);
  const float* frame = nullptr;
  int frameCount = 0;
  if (getForwardFrame(&frame, &frameCount)) copy->SetColorParams(frame, frameCount);
  for (const auto& [key, pairs] : copyColorFactors())
    for (const ColorFactorPair& pair : pairs)
      copy->setColorFactor(pair.factorA, 4, pair.factorB, 4, static_cast<float>(key), true);
  for (const auto& [key, records] : copyDressColors())
    for (const auto& [name, r] : records)
      copy->setDressColor(key, r.channel.c_str(), r.rows[0], r.rows[1], r.rows[2], r.rows[3], r.rows[4]);

  // Shown where the actor is.
  copy->SetVisible(true);
  if (CSkeletonModelEntity* entity = copy->getEntity()) entity->SetSelected();
  KOVVec3 position{0, 0, 0};
  GetPosition(&position);
  copy->SetPosition(&position);
  copy->UpdateTransform(GetWorldMatrix());

  // Playing what the actor plays, from the same time and without blending.
  copy->setTransitionMode(0, false);
  copy->setTransitionModeValue(0, getTransitionModeValue(0));
  copy->setBlendTimeA(0, 0.0f);
  copy->setBlendTimeB(0, getBlendTimeB(0));
  copy->playAction(0, getActionName(0), true, true, true);
  // The seek has to follow playAction, so that the time applies to the action just started on the
  // copy.
  copy->seekAction(0, getActionTime(0));

  ActorManager* owner = GetActorManager();
  // Stays false when there is no manager or AddActor refuses; endDissolve reads it to know whether
  // the copy has to be removed again.
  m_copyInOwner = owner != nullptr && owner->AddActor(copy);

  // Set after the loop over kCopiedBodyParts, so for a position in both lists, such as 4, the name
  // from copyParts is the one that stays.
  for (const auto& [part, name] : copyParts) copy->setBodyPart(part, name, true);
  copy->applyActions();
  // setBodyPart does not pass the call on to m_copyActor, so the actor's new parts leave the
  // copy's parts as they are.
  for (const auto& [part, name] : ownParts) setBodyPart(part, name, true);
  applyActions();

  ApplyPartDissolves(*copy, copyParts, kDissolveCopy, values);
  ApplyPartDissolves(*this, ownParts, kDissolveOwn, values);
}

// Both actors get the same progress, which keeps the fade out and the fade in in step. Without a
// copy nothing is sent, not even to the actor itself.
void CHumanActorEx::updateDissolve(float progress) {
  if (m_copyActor == nullptr) return;
  m_copyActor->setDissolveProgress(progress);
  setDissolveProgress(progress);
  log_pieces("", LogCat::SystemLog, LogLevel::info, 0, 0, "action time; cur = ", getActionTime(0),
             ",copy =", m_copyActor->getActionTime(0));
  log_pieces("", LogCat::SystemLog, LogLevel::info, 0, 0, "action real time; cur = ", getOwnActionTime(0),
             ",copy =", m_copyActor->getOwnActionTime(0));
}

void CHumanActorEx::endDissolve(const DissolveValues& values, DissolveParts parts) {
  if (m_copyActor == nullptr) return;
  ApplyPartDissolves(*this, parts, kDissolveEnd, values);
  // Removal comes before the delete, so the manager is not left holding a pointer to a destroyed
  // actor.
  if (ActorManager* owner = GetActorManager(); owner != nullptr && m_copyInOwner) owner->RemoveActor(m_copyActor);
  delete m_copyActor;
  // Clearing the pointer allows the next beginDissolve and stops the dress setters from passing
  // their calls on to the copy.
  m_copyActor = nullptr;
  m_copyInOwner = false;
}

// Gives no actor, and beginDissolve then returns before it changes anything on this one.
std::unique_ptr<CHumanActorEx> CHumanActorEx::newCopyActor(std::string /*name*/) { return nullptr; }

void CHumanActorEx::beginGradientDissolve(const GradientDissolveBlock* block) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->BeginGradientDissolve(block);
}

// Uses AvatarModelSetFloatB, where setDissolveProgress uses AvatarModelSetFloatA, and works on
// this actor alone, with no copy needed.
void CHumanActorEx::setGradientDissolveValue(float value) {
  if (AvatarEntity* avatar = getAvatarEntity()) avatar->AvatarModelSetFloatB(value);
}

}  // namespace KOV_CLIENT
