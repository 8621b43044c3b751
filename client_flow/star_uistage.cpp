#include "client_flow/star_uistage.h"

#include "appearance/tui_scene_reflection.h"
#include "client_flow/common/client_uistate.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "corekit/network_service.h"
#include "download/music/trans_center.h"
#include "module_base/component_client.h"
#include "module_base/service.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"

namespace KOV_CLIENT {
namespace {

// Nothing to do for the queue's end.
constexpr std::uint32_t kQuietQueueEnd = 3000;

// What a person must know of a queue link that ended: the client cannot go
// on as it is. Null for an end that needs no word.
const char* QueueEndVerdict(std::uint32_t reason) {
  switch (reason) {
    case link_end::kRefused:
      return "refused: the account did not prove itself (the server does not know it, or Account.Secret is not its "
             "secret)";
    case link_end::kRegisterTimeout:
      return "could not connect: the server did not answer the login in time (is kvzk2_server running, with the "
             "router key of this client?)";
    case link_end::kConnectionTimeout: return "the connection was lost: the server did not answer in time";
    case logout_reason::kRelogin: return "replaced by another login of the account: the server logged this one out";
    default: return nullptr;
  }
}

}  // namespace

UIStgage::UIStgage(std::uint32_t host_window_value, HostUI* window_manager, CService<1>* logic_service,
                   IComponentClient* queue_component, bool with_backstage_download)
    : m_host_window_value(host_window_value),
      m_wndManager(window_manager),
      m_logic_service(logic_service),
      m_queue_component(queue_component),
      m_with_backstage_download(with_backstage_download) {
  m_condWndMng.SetHostUI(m_wndManager);
  if (m_queue_component != nullptr)
    m_queue_closed_slot = CSlot<component_signal::kLinkEnded, UIStgage>::Connect(*m_queue_component->GetSignals(), this,
                                                                                 &UIStgage::OnQueueClosed);
}

UIStgage::~UIStgage() {
  if (m_queue_component != nullptr)
    m_queue_component->GetSignals()->Disconnect(component_signal::kLinkEnded, m_queue_closed_slot);
  if (m_wndManager != nullptr && m_uiFactory != nullptr && m_wndManager->GetUIFactory() == m_uiFactory.get())
    m_wndManager->SetUIFactory(nullptr);
}

void UIStgage::StartToolkit() {
  InitTUIWidgetReflection();
  InitTUISceneReflection();
  if (m_uiFactory == nullptr) m_uiFactory = std::make_unique<TUIFactory>();
  if (m_wndManager != nullptr) m_wndManager->SetUIFactory(m_uiFactory.get());
}

bool UIStgage::init() {
  StartToolkit();
  SetConditionedWndMng(&m_condWndMng);
  return true;
}

bool UIStgage::enter() {
  StartToolkit();
  SetConditionedWndMng(&m_condWndMng);
  return true;
}

void UIStgage::Update(std::uint32_t) {
  UpdateLogicService();
  const std::uint32_t now = os::GetTickCount();
  const std::uint32_t elapsed = m_updated ? now - m_lastUpdateTick : 0;
  m_updated = true;
  m_lastUpdateTick = now;
  if (ITransCenter* hub = g_GetTransCenter()) hub->Update();
  m_condWndMng.Update(static_cast<std::int32_t>(elapsed));
}

void UIStgage::UpdateLogicService() {
  if (m_logic_service == nullptr) return;
  m_logic_service->Update();
  if (!m_requeue || m_queue_component == nullptr) return;
  const ComponentUserID queue = g_NamedComponentId(kQueueComponentName);
  INetworkService* service = m_logic_service->GetApplication()->GetPipeService();
  if (service == nullptr || !service->QueryService(queue)) return;
  m_requeue = false;
  m_queue_component->Register(queue);
}

void UIStgage::OnQueueClosed(std::uint32_t reason) {
  if (reason == kQuietQueueEnd) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("OnQueueClosed: ", reason);
  if (const char* verdict = QueueEndVerdict(reason))
    g_Log<LogCat::ClientLog, LogLevel::error>("QUEUE, user ", g_GetSharedIntSetting("UserID"), ": ", verdict);
  if (reason == link_end::kRegisterTimeout || reason == link_end::kConnectionTimeout) m_requeue = true;
}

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
