/*
 * Swaps an avatar's body parts, attached effects and scale for those of a period item, and later
 * puts them back. doHandle saves the parts, cosmetics and scale before changing them. undoHandle
 * and setCurAction then compare what is worn with the chosen or saved parts to decide whether to
 * restore or reapply. The lists to take back are read again from m_currentItem, so it must not
 * change between doHandle and undoHandle.
 */
#include "actor/listeners/change_cloth_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "records/appearance_utilities.h"
#include "scene/avatar_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// Positions index a table of 64.
constexpr std::int32_t kPositions = 64;
constexpr int kCosmetics = 4;

// Folds one byte to one byte: 'M' gives 'm' and a backslash gives a slash. Bytes outside A to Z
// pass unchanged, whatever the locale.
char PathChar(char c) {
  if (c == '\\') return '/';
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void AddEffect(DancerEffectsMng& effects, const std::string& file, const char* group) {
  effects.addEffect(file.c_str(), group, -1.0f, 0, 0, 0, nullptr, false, true, true, true, 1, 1, 1);
}

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) {
  return new CActionHumanChangeClothActionControlListener(data);
}

const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kChangeCloth, &Make), true);

}  // namespace

bool SameResourcePath(std::string_view a, std::string_view b) {
  // Folding never changes a length, so paths of different sizes cannot match.
  if (a.size() != b.size()) return false;
  // Most paths compared are spelled alike (the avatar entity keeps them
  // normalised): equal bytes need no folding.
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && PathChar(a[i]) != PathChar(b[i])) return false;
  return true;
}

CActionHumanChangeClothActionControlListener::CActionHumanChangeClothActionControlListener(
    ActionPeriodEventBaseData* data) {
  static_cast<void>(kInstalled);
  m_kind = action_period_kind::kChangeCloth;
  if (auto* own = dynamic_cast<ActionControlHumanChangeClothPeriodEventBaseData*>(data)) m_data = *own;
}

CActionHumanChangeClothActionControlListener::~CActionHumanChangeClothActionControlListener() = default;

bool CActionHumanChangeClothActionControlListener::findPeriodItem(std::int32_t t,
                                                                  ActionControlHumanChangeClothDataItem& out) const {
  const int index = FindActionPeriod(m_data.items, t);
  if (index < 0) return false;
  out = m_data.items[static_cast<std::size_t>(index)];
  return true;
}

// Reads the actor without a null test, so callers must check m_humanActor first. The reference
// points into m_currentItem, whose contents change when needHandle finds another item.
const std::map<std::int32_t, std::string>& CActionHumanChangeClothActionControlListener::chosenParts() const {
  return m_humanActor->isMale() ? m_currentItem.maleParts : m_currentItem.femaleParts;
}

const std::vector<std::string>& CActionHumanChangeClothActionControlListener::chosenRemove() const {
  return m_humanActor->isMale() ? m_currentItem.maleRemove : m_currentItem.femaleRemove;
}

const std::vector<std::string>& CActionHumanChangeClothActionControlListener::chosenAdd() const {
  return m_humanActor->isMale() ? m_currentItem.maleAdd : m_currentItem.femaleAdd;
}

void CActionHumanChangeClothActionControlListener::applyPart(std::int32_t position, const std::string& name) {
  // The range is tested first, so IsSubPartSlot is asked only about positions 0 to 63.
  if (position < 0 || position >= kPositions || IsSubPartSlot(position) || m_humanActor == nullptr) return;
  m_humanActor->setBodyPart(position, name, true);
}

// An empty map counts as worn, so an item that changes no parts never reads as drifted. Without an
// avatar entity, a map passes only if all its paths are empty.
bool CActionHumanChangeClothActionControlListener::wears(const std::map<std::int32_t, std::string>& parts) const {
  // Without an avatar entity every part reads empty.
  const AvatarEntity* avatar = m_humanActor->getAvatarEntity();
  for (const auto& [position, path] : parts) {
    const std::string_view worn = avatar != nullptr ? avatar->BodyPartNameView(position) : std::string_view();
    if (!SameResourcePath(path, worn)) return false;
  }
  return true;
}

void CActionHumanChangeClothActionControlListener::refreshLook() {
  m_humanActor->refreshEntity();
  // The entity is fetched after the refresh, so the one updated is the one the refresh leaves in
  // place.
  if (CSkeletonModelEntity* entity = m_humanActor->getEntity()) entity->Update(0);
}

void CActionHumanChangeClothActionControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled) return;
  DancerEffectsMng* effects = m_humanActor->getDancerEffects();
  // Tested before anything is saved or changed, so this return leaves the avatar as it was.
  if (effects == nullptr) return;
  m_savedCosmeticFirst = m_humanActor->getCosmeticNames();
  m_savedCosmeticSecond = m_humanActor->getCosmeticSecondNames();
  m_savedParts.clear();
  for (const auto& [position, path] : chosenParts()) {
    // The former name has to be read before applyPart replaces it; afterwards it could not be
    // recovered for the undo.
    m_savedParts[position] = m_humanActor->getBodyPartName(position);
    applyPart(position, path);
  }
  refreshLook();
  // Removals come before additions, so a file named in both lists ends up attached. The additions
  // get no group, which is why undoHandle removes them by name.
  for (const std::string& name : chosenRemove())
    if (!name.empty()) effects->removeEffect(name.c_str());
  for (const std::string& name : chosenAdd())
    if (!name.empty()) AddEffect(*effects, name, nullptr);
  if (m_currentItem.hideDressEffects != 0) effects->showEffectGroup(kDressAttachGroup, false);
  // Starts at 1 on each axis, so the saved scale is neutral if GetScale writes nothing.
  KOVVec3 saved{1, 1, 1};
  m_humanActor->GetScale(&saved);
  m_savedScale[0] = saved.x;
  m_savedScale[1] = saved.y;
  m_savedScale[2] = saved.z;
  const KOVVec3 scale{m_currentItem.scale[0], m_currentItem.scale[1], m_currentItem.scale[2]};
  m_humanActor->SetScale(&scale);
  m_handled = true;
}

void CActionHumanChangeClothActionControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  // Decided before any part is touched, because restoring the parts would itself make the chosen
  // ones read as no longer worn. After a drift the parts, cosmetics and scale stay as they are;
  // only the added effects go and the hidden group is shown.
  const bool drifted = !wears(chosenParts());
  if (!drifted) {
    for (const auto& [position, name] : m_savedParts) applyPart(position, name);
    // No names were saved without an avatar entity: the materials stay.
    for (int i = 0; i < kCosmetics; ++i) {
      // Stops at the first index missing from either list: with two first names and four second
      // names, only slots 0 and 1 are restored.
      if (static_cast<std::size_t>(i) >= m_savedCosmeticFirst.size() ||
          static_cast<std::size_t>(i) >= m_savedCosmeticSecond.size())
        break;
      // The slot is emptied first, so the saved names go into a cleared slot even when they equal
      // the present ones.
      m_humanActor->setCosmetic(i, "", "", true);
      m_humanActor->setCosmetic(i, m_savedCosmeticFirst[i].c_str(), m_savedCosmeticSecond[i].c_str(), true);
    }
    const KOVVec3 scale{m_savedScale[0], m_savedScale[1], m_savedScale[2]};
    m_humanActor->SetScale(&scale);
  }
  refreshLook();
  DancerEffectsMng* effects = m_humanActor->getDancerEffects();
  if (effects != nullptr) {
    if (m_currentItem.hideDressEffects != 0) effects->showEffectGroup(kDressAttachGroup, true);
    for (const std::string& name : chosenAdd())
      if (!name.empty()) effects->removeEffect(name.c_str());
    // Effects the change removed return only with the former look. doHandle kept no record of
    // their group, so they are attached under the dress group.
    if (!drifted) {
      for (const std::string& name : chosenRemove())
        if (!name.empty()) AddEffect(*effects, name, kDressAttachGroup);
    }
  }
  m_handled = false;
}

void CActionHumanChangeClothActionControlListener::setCurAction(const std::string& actionName, std::int32_t timeMs) {
  ActionPeriodBaseListener::setCurAction(actionName, timeMs);
  // Suppose position 3 was saved as "a" and changed to "b": finding "a" there again means the look
  // was rebuilt. m_savedParts is not rewritten here, so the undo still returns to the look from
  // before the change.
  if (!m_handled || m_humanActor == nullptr || !wears(m_savedParts)) return;
  // The look was rebuilt to the former parts: the change goes on again.
  DancerEffectsMng* effects = m_humanActor->getDancerEffects();
  if (effects == nullptr) return;
  for (const auto& [position, path] : chosenParts()) applyPart(position, path);
  refreshLook();
  // The removed effects are taken off again; the added effects and the scale are not applied a
  // second time.
  for (const std::string& name : chosenRemove())
    if (!name.empty()) effects->removeEffect(name.c_str());
}

}  // namespace KOV_CLIENT
