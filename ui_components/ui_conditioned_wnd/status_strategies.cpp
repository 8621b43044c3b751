/*
 * Holds the list operations and the two checks built on them: the change check wants the state in
 * its list, the retain check wants it out.
 */
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

#include <algorithm>

#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {

void StatusList::RemoveStatus(std::int32_t status) { std::erase(m_statusList, status); }

bool StatusList::HasStatus(std::int32_t status) const {
  return std::find(m_statusList.begin(), m_statusList.end(), status) != m_statusList.end();
}

bool CommonStatusChangeStrategy::Check(UIStatusInfo* status, CondWndInfo* info) {
  return status != nullptr && info != nullptr && HasStatus(status->status);
}

// A state may be added again later; HasStatus asks for membership, so a duplicate changes nothing.
CommonStatusRetainStrategy::CommonStatusRetainStrategy()
    : StatusList({CUS_Zk2_InGame, CUS_Zk2_NewRole, CUS_Zk2_VIDEO_LIVE}) {}

bool CommonStatusRetainStrategy::Check(UIStatusInfo* status, CondWndInfo* info) {
  if (status == nullptr || info == nullptr || HasStatus(status->status)) return false;
  // The comparison is strict: type 22 passes at level 21 and fails at level 22.
  return info->type == -1 || status->level < info->type;
}

}  // namespace KOV_CLIENT
