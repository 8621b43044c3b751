#pragma once
// The two common status-list strategies of conditioned windows.
#include <cstdint>
#include <vector>

#include "platform/client_frame/tui_framework_imp/window_management/conditioned_wnd_interface.h"

namespace KOV_CLIENT {

// A list of client UI states: duplicates allowed, insertion order kept.
class StatusList {
 public:
  void AddStatus(std::int32_t status) { m_statusList.push_back(status); }
  // Erases every entry equal to status.
  void RemoveStatus(std::int32_t status);
  bool HasStatus(std::int32_t status) const;
  const std::vector<std::int32_t>& GetStatusList() const { return m_statusList; }

 protected:
  StatusList() = default;
  explicit StatusList(std::vector<std::int32_t> initial) : m_statusList(std::move(initial)) {}

 private:
  std::vector<std::int32_t> m_statusList;
};

// A shown window survives a switch exactly into a state of its list (the
// states it belongs to); empty at first.
class CommonStatusChangeStrategy final : public I_StatusChangeStrategy, public StatusList {
 public:
  // False when either record is null.
  bool Check(UIStatusInfo* status, CondWndInfo* info) override;
};

// A window is held back in the states of its list (the match, the role
// creation and the live video at first); elsewhere one of type -1 may always
// be on screen, another only above the level.
class CommonStatusRetainStrategy final : public I_StatusRetainStrategy, public StatusList {
 public:
  CommonStatusRetainStrategy();
  // False when either record is null.
  bool Check(UIStatusInfo* status, CondWndInfo* info) override;
};

}  // namespace KOV_CLIENT
