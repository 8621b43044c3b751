#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

#include "core/assert.h"

namespace KOV_CLIENT {

TUIObject::~TUIObject() = default;

TUIWnd::TUIWnd() = default;

TUIWnd::~TUIWnd() = default;

int TUIWnd::CreateTopLevel(HostUI* host_ui) {
  m_hostUI = host_ui;
  const int rc = Create(nullptr);
  OnCreated();
  return rc;
}

int TUIWnd::CreateChild(TUIWnd* parent) {
  int rc;
  if (parent != nullptr) {
    m_hostUI = parent->m_hostUI;
    m_parent = parent;
    rc = Create(parent->m_nativeWnd);
  } else {
    KOV_ASSERT(m_hostUI != nullptr);
    rc = Create(nullptr);
  }
  OnCreated();
  return rc;
}

void TUIWnd::ShowWindow(bool) {}

}  // namespace KOV_CLIENT
