/*
 * Changes a human avatar's appearance while an action plays and puts the stored one back
 * afterwards. needHandle finds the period for the time and keeps its entry as the current item,
 * doHandle dresses the avatar from that item, and undoHandle replaces it with the actor's stored
 * appearance and dresses again. The three share the current item and the handled flag, so doHandle
 * relies on needHandle having chosen the entry first.
 */
#include "appearance/change_appearance_listener.h"

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/exquisite_colour_applier.h"

namespace KOV_CLIENT {
namespace {

IActionPeriodListener* Make(ActionPeriodEventBaseData* data) {
  return new CActionHumanChangeAppearanceActionControlListener(data);
}

// The comma expression exists for its side effect: initialising this constant registers Make as
// the creator for the kind, and the value is then simply true.
const bool kInstalled = (g_SetActionPeriodListenerCreator(action_period_kind::kChangeAppearance, &Make), true);

// begin 0, end 0, an empty info, strategy flags 0, entry id -1.
void Reset(ActionControlHumanChangeAppearanceDataItem& item) { item = ActionControlHumanChangeAppearanceDataItem(); }

std::uint32_t FlagWord(const ActionPeriodAppearanceEntry& entry) {
  return static_cast<std::uint32_t>(entry.strategyFlags);
}

}  // namespace

std::unique_ptr<AvatarAppearanceHelperEx> CActionHumanChangeAppearanceActionControlListener::MakeHelper(
    CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng) {
  // The last argument is sync 1, so parts and effects load within the call and the helper can be
  // dropped right after it.
  return std::make_unique<AvatarAppearanceHelperEx>(avatar, iwellknown, pWndMng, 1);
}

CActionHumanChangeAppearanceActionControlListener::CActionHumanChangeAppearanceActionControlListener(
    ActionPeriodEventBaseData* data, HelperMaker maker)
    : m_makeHelper(maker) {
  static_cast<void>(kInstalled);
  m_kind = action_period_kind::kChangeAppearance;
  Reset(m_currentItem);
  // Data that is null or of another type fails the cast; the listener then keeps default data and
  // the reset item with entry id -1.
  if (auto* own = dynamic_cast<ActionControlHumanChangeAppearancePeriodEventBaseData*>(data)) {
    m_data = *own;
    m_currentItem.entry = m_data.defaultEntry;
  }
}

CActionHumanChangeAppearanceActionControlListener::~CActionHumanChangeAppearanceActionControlListener() = default;

// On false, out is left as the caller passed it.
bool CActionHumanChangeAppearanceActionControlListener::findPeriodItem(
    std::int32_t t, ActionControlHumanChangeAppearanceDataItem& out) const {
  const int index = FindActionPeriod(m_data.items, t);
  if (index < 0) return false;
  out = m_data.items[static_cast<std::size_t>(index)];
  return true;
}

// Not a pure query: a true answer has already replaced the current item. With entry 5 current,
// finding 5 again gives false and finding 7 gives true, so an entry is not applied anew on each
// call within its period. Entry ids of 0 or below are refused.
bool CActionHumanChangeAppearanceActionControlListener::needHandle(const std::string& name, std::int32_t t) {
  if (m_humanActor == nullptr || !m_enabled || name != m_data.actionName) return false;
  // Looked up in place: the item is copied only when it applies.
  const int index = FindActionPeriod(m_data.items, t);
  if (index < 0) return false;
  const ActionControlHumanChangeAppearanceDataItem& found = m_data.items[static_cast<std::size_t>(index)];
  if (found.entry.entryId <= 0 || found.entry.entryId == m_currentItem.entry.entryId) return false;
  m_currentItem = found;
  return true;
}

void CActionHumanChangeAppearanceActionControlListener::doHandle() {
  if (m_humanActor == nullptr || !m_enabled) return;
  const std::unique_ptr<AvatarAppearanceHelperEx> helper = makeHelper();
  if (helper != nullptr && helper->m_pImpl != nullptr)
    helper->m_pImpl->ApplyChangedAppearance(m_currentItem.entry.info, FlagWord(m_currentItem.entry));
  applyColours(m_currentItem.entry.info);
  // Set even when no helper could be made, since the colours have been applied by then and
  // undoHandle acts only when this is set.
  m_handled = true;
}

void CActionHumanChangeAppearanceActionControlListener::undoHandle() {
  if (m_humanActor == nullptr || !m_enabled || !m_handled) return;
  // Cleared before the remaining checks, so a second undo does nothing, even if this one finds no
  // stored appearance and returns early.
  m_handled = false;
  if (m_currentItem.entry.entryId < 1) return;
  const ActionPeriodAppearanceEntry* stored = m_humanActor->findBagAppearance(0);
  if (stored == nullptr) return;
  // Clears the begin and end of the old period, which the entry copied next does not carry. The
  // stored entry's id becomes the current one, so needHandle can choose the period's entry again
  // when its id differs.
  Reset(m_currentItem);
  m_currentItem.entry = *stored;
  applyColours(m_currentItem.entry.info);
  const std::unique_ptr<AvatarAppearanceHelperEx> helper = makeHelper();
  if (helper != nullptr && helper->m_pImpl != nullptr)
    helper->m_pImpl->ApplyChangedAppearance(m_currentItem.entry.info, FlagWord(m_currentItem.entry));
}

void CActionHumanChangeAppearanceActionControlListener::applyColours(const PlayerFullInfo& info) {
  ExquisiteColourApplier(m_humanActor, m_data.iwellknown).ApplyChangedExquisiteColours(info);
}

std::unique_ptr<AvatarAppearanceHelperEx> CActionHumanChangeAppearanceActionControlListener::makeHelper() const {
  return m_makeHelper(m_humanActor, m_data.iwellknown, m_data.pWndMng);
}

}  // namespace KOV_CLIENT
