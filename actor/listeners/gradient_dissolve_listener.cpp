/*
 * Runs a gradient dissolve on the avatar over the periods of an action and hides the listed
 * sub-parts and effects meanwhile. isInPeriod chooses the item and sends the progress, doHandle
 * starts the dissolve and hides, undoHandle shows again, and onActionChange clears what is left
 * when another action begins. m_dissolveBegun and m_partsHidden are kept apart from m_handled,
 * because a begun dissolve can outlast a single handled span.
 */
#include "actor/listeners/gradient_dissolve_listener.h"

#include <vector>

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "actor/listeners/period_fraction.h"
#include "core/log/log.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "records/appearance_utilities.h"

namespace KOV_CLIENT {
namespace {

// The fixed effect slots hidden with the parts, in the order they go.
constexpr std::int32_t kFixedSlotRanges[][2] = {{23, 33}, {48, 50}, {58, 61}};

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) {
  return new CActionHumanGradientDissolveControlListener(data);
}

const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kGradientDissolve, &Make), true);

}  // namespace

CActionHumanGradientDissolveControlListener::CActionHumanGradientDissolveControlListener(
    ActionPeriodEventBaseData* data) {
  // Reading the constant marks it as used, since its declaration carries no maybe_unused.
  static_cast<void>(kInstalled);
  m_kind = action_period_kind::kGradientDissolve;
  if (auto* own = dynamic_cast<ActionControlHumanGradientDissolveData*>(data)) m_data = *own;
}

CActionHumanGradientDissolveControlListener::~CActionHumanGradientDissolveControlListener() = default;

void CActionHumanGradientDissolveControlListener::onActionChange(const std::string& oldAction,
                                                                 const std::string& newAction) {
  if (m_humanActor == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("action_animation:destructor", " m_actor is null");
    return;
  }
  if (oldAction == m_data.actionName) {
    // Has to come before m_enabled is cleared, because undoHandle returns at once when the
    // listener is not enabled.
    if (m_handled) undoHandle();
    m_enabled = false;
  }
  // When the action follows itself the call ends here, and m_dissolveBegun survives the restart.
  if (newAction == m_data.actionName) {
    m_enabled = true;
    return;
  }
  if (m_dissolveBegun) {
    m_humanActor->setGradientDissolveValue(0.0f);
    m_dissolveBegun = false;
  }
  if (m_partsHidden) {
    // The first item's parts, whichever item hid them.
    if (!m_data.items.empty()) showParts(m_data.items.front());
    m_partsHidden = false;
  }
}

bool CActionHumanGradientDissolveControlListener::isInPeriod(std::int32_t t) {
  if (m_data.items.empty() || m_humanActor == nullptr) return false;
  const int index = FindActionPeriod(m_data.items, t);
  if (index < 0) return false;
  // Follows the time even while handled, so contiguous periods switch items without another
  // doHandle.
  m_currentIndex = index;
  if (m_dissolveBegun) {
    const ActionControlHumanGradientDissolveDataItem& item = m_data.items[static_cast<std::size_t>(index)];
    const float p = PeriodFraction(t, item.begin, item.end);
    // In a period from 1000 to 3000 a time of 1500 gives p 0.25: mode 0 sends 0.25 and mode 1
    // sends 0.75. Other modes send nothing.
    if (item.mode == 0) m_humanActor->setGradientDissolveValue(p);
    if (item.mode == 1) m_humanActor->setGradientDissolveValue(1.0f - p);
  }
  return true;
}

void CActionHumanGradientDissolveControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled || m_handled || m_currentIndex < 0 ||
      static_cast<std::size_t>(m_currentIndex) >= m_data.items.size())
    return;
  const ActionControlHumanGradientDissolveDataItem& item = m_data.items[static_cast<std::size_t>(m_currentIndex)];
  if (!m_dissolveBegun && item.mode == 0) {
    // The block only borrows the item's colour and name memory; a colour without exactly three
    // components is passed as null.
    const GradientDissolveBlock block{item.colour.size() == 3 ? item.colour.data() : nullptr, item.valueA, item.valueB,
                                      item.name.c_str()};
    m_humanActor->beginGradientDissolve(&block);
    // The actor keeps hidden flags; the saved map is their inverse.
    m_savedVisibility.clear();
    // Must be recorded before the loop below hides parts, or those would be saved as hidden and
    // showParts would skip them.
    for (const auto& [index, hidden] : m_humanActor->getPartHiddenFlags()) m_savedVisibility[index] = !hidden;
    m_dissolveBegun = true;
  }
  if (!m_partsHidden) {
    std::vector<std::int32_t> unrecorded;
    for (const std::int32_t slot : item.partSlots) {
      std::int32_t index = 0;
      if (!SubPartSlotIndex(slot, index)) continue;
      if (m_savedVisibility.count(index) == 0) unrecorded.push_back(index);
      m_humanActor->setPartVisible(false, index);
    }
    // A sub-part the actor kept no record of counts as visible.
    for (const std::int32_t index : unrecorded) m_savedVisibility[index] = true;
    showEffects(false);
    m_partsHidden = true;
  }
  m_handled = true;
}

void CActionHumanGradientDissolveControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled || m_currentIndex < 0 ||
      static_cast<std::size_t>(m_currentIndex) >= m_data.items.size())
    return;
  // m_dissolveBegun stays set, so isInPeriod sends progress again in the action's next period.
  m_humanActor->setGradientDissolveValue(0.0f);
  if (m_partsHidden) {
    showParts(m_data.items[static_cast<std::size_t>(m_currentIndex)]);
    m_partsHidden = false;
  }
  // Cleared only after showParts has used it; doHandle then refuses until isInPeriod finds an item
  // again.
  m_currentIndex = -1;
  m_handled = false;
}

void CActionHumanGradientDissolveControlListener::showParts(const ActionControlHumanGradientDissolveDataItem& item) {
  for (const std::int32_t slot : item.partSlots) {
    std::int32_t index = 0;
    if (!SubPartSlotIndex(slot, index)) continue;
    const auto saved = m_savedVisibility.find(index);
    // A part recorded as hidden before the dissolve stays hidden.
    if (saved != m_savedVisibility.end() && saved->second) m_humanActor->setPartVisible(true, index);
  }
  showEffects(true);
}

void CActionHumanGradientDissolveControlListener::showEffects(bool visible) {
  DancerEffectsMng* effects = m_humanActor->getDancerEffects();
  if (effects == nullptr) return;
  effects->showEffectGroup(kDressAttachGroup, visible);
  // Both ends belong to a range: 11, 3 and 4 slots make 18 in all.
  for (const auto& [first, last] : kFixedSlotRanges)
    for (std::int32_t slot = first; slot <= last; ++slot) effects->showFixedEffect(slot, visible);
}

}  // namespace KOV_CLIENT
