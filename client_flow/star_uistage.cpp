#include "client_flow/star_uistage.h"

namespace KOV_CLIENT {

UIStgage::UIStgage(std::uint32_t host_window_value, HostUI* window_manager, CService<1>* logic_service,
                   IComponentClient* queue_component, bool with_backstage_download)
    : m_host_window_value(host_window_value),
      m_wndManager(window_manager),
      m_logic_service(logic_service),
      m_queue_component(queue_component),
      m_with_backstage_download(with_backstage_download) {}

UIStgage::~UIStgage() = default;

// Nothing runs per frame before the stage has its windows and modules.
void UIStgage::Update(std::uint32_t) {}

// Without the UI-main module's frame window and the stage's message box there
// is no one to ask.
void UIStgage::AskQuit() {}

// There is no frame window to hand the command to yet.
void UIStgage::ForwardHostCommand() {}

void UIStgage::SetEngineSwitch(bool flag) {
  if (flag == m_engine_switch) return;
  m_engine_switch = flag;
}

// The disk-full box arrives with the stage's message boxes.
void UIStgage::ShowDiskFullMessage() {}

// There is no frame window to notify yet.
void UIStgage::NotifyFrameWindow() {}

}  // namespace KOV_CLIENT
