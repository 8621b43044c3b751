#include "module_base/net_app.h"

#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/thread/thread_start.h"
#include "module_base/timer_callback.h"
#include "os/tick.h"

CBasicNetApp::CBasicNetApp() : last_listen_tick_(os::GetTickCount() - 86400000u) {}

CBasicNetApp::~CBasicNetApp() {
  Finalize();
  g_Log<LogCat::SystemLog, LogLevel::notice>("deleted CBasicNetApp", static_cast<const void*>(this));
}

void CBasicNetApp::Start(bool own_thread, int first_flag, int second_flag, int buffer_size, INetNotifier* notifier,
                         IEventSelector* selector) {
  own_thread_ = own_thread;
  first_flag_ = first_flag;
  second_flag_ = second_flag;
  buffer_size_ = buffer_size;
  selector_ = selector;
  if (notifier != nullptr) m_notifier = notifier;
  KOV_ASSERT(m_notifier);

  IRumoRegistry* registry = g_GetRumoRegistry();
  m_netintf = registry->CreateNetConnection(m_notifier, buffer_size_, second_flag_, first_flag_);
  if (m_netintf == nullptr) return;
  if (own_thread_) {
    // The thread holds its own reference to the connection, taken before it
    // starts, so that it never reads this object, which may go first.
    m_netintf->ThreadBegin();
    if (g_StartThread(&CBasicNetApp::BackThread, m_netintf) == ~std::uintptr_t{0}) m_netintf->ThreadEnd();
  } else if (selector_ != nullptr) {
    selector_->AddSource(m_netintf->GetPoller(), 0);
  }
  if (selector_ != nullptr)
    timer_id_ = selector_->AddRepeatingTimer(1000, 1, new _TimerCB<CBasicNetApp>(this, &CBasicNetApp::Update), nullptr);
}

void CBasicNetApp::BackThread(void* argument) {
  auto* connection = static_cast<INetConnection*>(argument);
  IRumoRegistry* registry = g_GetRumoRegistry();
  registry->GetThreadSetup()->Setup(2);
  registry->RegisterThread("BackThread", -1);
  INetPoller* poller = connection->GetPoller();
  INetMessageQueue* queue = connection->GetMessageQueue();
  poller->Begin();
  char scratch = 0;
  while (connection->IsRunning()) {
    registry->GetThreadPump()->Pump();
    poller->Wait(10000);
    queue->ProcessIO(&scratch);
  }
  poller->End();
  connection->ThreadEnd();
}

void CBasicNetApp::Update() {
  if (m_netintf == nullptr) return;
  INetMessageQueue* queue = m_netintf->GetMessageQueue();
  if (queue == nullptr) return;
  char scratch = 0;
  if (!own_thread_) queue->ProcessIO(&scratch);
  queue->Deliver(&scratch);
}

bool CBasicNetApp::Listen(std::uint32_t port, int security_mode, int argument) {
  KOV_ASSERT(m_notifier);
  IConnectParam* param = nullptr;
  if (security_mode == 1) param = g_GetRumoRegistry()->GetConnectParams()->GetMode1();
  if (security_mode == 2) param = g_GetRumoRegistry()->GetConnectParams()->GetMode2();
  const bool result = m_netintf != nullptr && m_netintf->Listen(port, argument, param);
  last_listen_tick_ = os::GetTickCount();
  return result;
}

void CBasicNetApp::LogStats() {
  if (m_netintf == nullptr) return;
  m_netintf->UpdateStats(0);
  NetStats fresh;
  m_netintf->FillStats(&fresh);
  const std::int64_t rate = (fresh.accepted - stats_.accepted) * 1000 / stats_interval_;
  g_Log<LogCat::SystemLog, 0>("Accept rate=", rate);
  stats_ = fresh;
}

void CBasicNetApp::Finalize() {
  if (selector_ != nullptr) {
    selector_->RemoveTimer(timer_id_);
    selector_ = nullptr;
  }
  if (m_netintf != nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::notice>("deleting m_netintf", static_cast<const void*>(m_netintf));
    m_netintf->Release();
    m_netintf = nullptr;
  }
}
