/*
 * Moves an avatar's root through the periods of an action and resets it when the handling is
 * undone. isInPeriod picks the item for the current time, doHandle notes where the root stands,
 * setCurAction recomputes the placement on later calls and undoHandle resets it. They share
 * m_periodIndex, m_rootLocal and m_handled, so isInPeriod has to find an item before doHandle or
 * setCurAction has any effect on the avatar.
 */
#include "actor/listeners/cut_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "actor/listeners/period_fraction.h"
#include "core/log/log.h"
#include "scene/avatar_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Create(ActionPeriodEventBaseData* data) { return new CActionHumanCutControlListener(data); }
[[maybe_unused]] const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kCut, &Create), true);

// The matrix is read as rows of four with the translation in elements 3, 7 and 11: an unrotated,
// unscaled matrix moved by (10, 0, 0) turns the point (1, 2, 3) into (11, 2, 3).
KOVVec3 ApplyPoint(const KOVMat4& m, const KOVVec3& p) {
  const float* a = m.m;
  return {a[0] * p.x + a[1] * p.y + a[2] * p.z + a[3], a[4] * p.x + a[5] * p.y + a[6] * p.z + a[7],
          a[8] * p.x + a[9] * p.y + a[10] * p.z + a[11]};
}

// Leaves out the translation, since a direction must not change with the place of its frame; a
// scale in the matrix does carry over.
KOVVec3 ApplyDirection(const KOVMat4& m, const KOVVec3& d) {
  const float* a = m.m;
  return {a[0] * d.x + a[1] * d.y + a[2] * d.z, a[4] * d.x + a[5] * d.y + a[6] * d.z,
          a[8] * d.x + a[9] * d.y + a[10] * d.z};
}

// from + f (to - from).
KOVVec3 Along(const KOVVec3& from, const KOVVec3& to, float f) {
  return {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y), from.z + f * (to.z - from.z)};
}

}  // namespace

CActionHumanCutControlListener::CActionHumanCutControlListener(ActionPeriodEventBaseData* data) {
  m_kind = action_period_kind::kCut;
  if (const auto* own = dynamic_cast<const ActionControlHumanCutData*>(data)) m_data = *own;
}

void CActionHumanCutControlListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  const auto count = static_cast<std::int32_t>(m_data.items.size());
  // An index of -1 ends the call before the base step, so nothing runs until isInPeriod has found
  // an item.
  if (m_periodIndex < 0 || m_periodIndex >= count) return;
  const ActionControlHumanCutDataItem& item = m_data.items[m_periodIndex];
  ActionPeriodBaseListener::setCurAction(actionName, timeMs);
  if (!m_handled || !m_enabled || m_humanActor == nullptr) return;
  const float f = PeriodFraction(timeMs, item.begin, item.end);
  CSkeletonActorEx* ref = reference();
  const KOVMat4* frame = nullptr;
  // With from (0, 0, 0), to (4, 0, 0) and a quarter of the period gone, local is (1, 0, 0).
  KOVVec3 local = Along(item.from, item.to, f);
  if (item.boneName.empty()) {
    frame = ref->GetWorldMatrix();
    local = {local.x + m_rootLocal.x, local.y + m_rootLocal.y, local.z + m_rootLocal.z};
  } else {
    frame = ref->getBoneMatrix(item.boneName.c_str());
  }
  if (frame == nullptr) return;
  // The matrix behind frame is read after this reset, because both Apply calls are arguments of
  // the next call.
  m_humanActor->resetRootTransform();
  m_humanActor->setRootTransform(ApplyPoint(*frame, local), ApplyDirection(*frame, item.direction));
}

void CActionHumanCutControlListener::onActionChange(const std::string& oldAction, const std::string& newAction) {
  standardOnActionChange(oldAction, newAction, m_data.actionName);
}

bool CActionHumanCutControlListener::needHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedHandle(actionName, timeMs, m_data.actionName);
}

bool CActionHumanCutControlListener::needUndoHandle(const std::string& actionName, std::int32_t timeMs) {
  return standardNeedUndoHandle(actionName, timeMs, m_data.actionName);
}

void CActionHumanCutControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_data.items.empty()) return;
  const auto count = static_cast<std::int32_t>(m_data.items.size());
  if (m_periodIndex < 0 || m_periodIndex >= count) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CActionHumanCutControlListener::doHandle() wrong period index! ",
                                              m_periodIndex, " total period is ", count);
    return;
  }
  if (m_data.items[m_periodIndex].boneName.empty()) {
    // The inverse turns the root position into an offset from the reference: with an unrotated,
    // unscaled reference at (10, 0, 5) and the root at (10, 1, 5), m_rootLocal becomes (0, 1, 0).
    KOVMat4 inverse = *reference()->GetWorldMatrix();
    m_rootLocal = inverse.Inverse() ? ApplyPoint(inverse, rootPosition()) : KOVVec3{0, 0, 0};
  }
  m_handled = true;
}

void CActionHumanCutControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled) return;
  m_humanActor->resetRootTransform();
  m_handled = false;
}

bool CActionHumanCutControlListener::isActionMatch(std::string actionName) {
  return standardIsActionMatch(actionName, m_data.actionName);
}

bool CActionHumanCutControlListener::isInPeriod(std::int32_t timeMs) {
  const int index = FindActionPeriod(m_data.items, timeMs);
  // A miss keeps the former index, so setCurAction still reaches the base step after the time has
  // left the periods.
  if (index < 0) return false;
  m_periodIndex = index;
  return true;
}

CSkeletonActorEx* CActionHumanCutControlListener::reference() const {
  return m_data.chairActor != nullptr ? m_data.chairActor : m_humanActor;
}

// The chair's root-bone translation, else the avatar's root-bone position;
// (0, 0, 0) when neither can be read.
KOVVec3 CActionHumanCutControlListener::rootPosition() const {
  KOVVec3 p{0, 0, 0};
  // A chair without a root-bone matrix yields (0, 0, 0); the avatar is asked only when there is no
  // chair.
  if (m_data.chairActor != nullptr) {
    if (const KOVMat4* root = m_data.chairActor->getRootBoneMatrix()) p = {root->m[3], root->m[7], root->m[11]};
  } else if (const AvatarEntity* avatar = m_humanActor->getAvatarEntity()) {
    avatar->GetRootBonePosition(&p);
  }
  return p;
}

}  // namespace KOV_CLIENT
