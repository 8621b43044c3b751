#include "module_base/application.h"

#include <utility>

#include "core/assert.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/component_client.h"
#include "module_base/component_server.h"
#include "module_base/framework_events.h"
#include "module_base/pipe_app.h"
#include "module_base/timer_callback.h"
#include "platform/logic_frame/src/remote_call/remote_call_center.h"

namespace {

// The update period of processes of kind 2, and of every other process.
constexpr std::uint32_t kSlowUpdateMs = 1000;
constexpr std::uint32_t kUpdateMs = 10;
// Kept with the timer and read by nobody.
constexpr int kTimerGroup = 3;

// Applications initialised and not yet released in this process: the loop
// source, which runs every application's tasks, stops with the last one.
int g_live_applications = 0;

}  // namespace

CApplication::CApplication() = default;

CApplication::~CApplication() = default;

void CApplication::Init(std::uint32_t pipe_kind, const ComponentUserID& own_id, IEventSelector* event_source) {
  own_id_ = own_id;
  if (!live_) ++g_live_applications;
  live_ = true;
  IRumoRegistry* registry = g_GetRumoRegistry();
  registry->RegisterApplication(this);
  registry->ActivateApplication(this);
  selector_ = registry->GetEventSelector();
  if (event_source != nullptr) {
    selector_->AddCallback(this, 0);
    event_source_ = event_source;
    event_source_->AddSource(&selector_turn_, 0);
  }
  pipe_ = new CEventPipeApp(static_cast<std::int32_t>(pipe_kind), own_id_, this, selector_);
  g_RegisterFrameworkEventFactories(*pipe_->GetEventFactoryRegistry());
  if (CPipeAppBase* pipe = pipe_->GetPipe()) {
    if (config_.pipe_conn_ack != 0) pipe->SetConnAck(config_.pipe_conn_ack);
    if (config_.connection_timeout > 0) pipe->SetConnTimeout(config_.connection_timeout);
  }
  centre_ = new CRemoteCallCenter(own_id_);
  // A peer calling as somebody else is a bad peer: its link hears of it.
  centre_->OnIllegal([this](const ComponentUserID& from) {
    if (CPipeAppBase* pipe = Pipe()) pipe->ReportBadMessage(from, "an illegal remote call");
  });
  loop_source_ = registry->GetLoopSource();
  if (loop_source_ != nullptr) selector_->AddSource(loop_source_->GetSource(0), 0);
  const std::uint32_t period = own_id_.kind == ComponentUserID::kKindUser2 ? kSlowUpdateMs : kUpdateMs;
  auto* callback = new _TimerCB<CApplication>(this, &CApplication::OnTimer);
  timer_id_ = selector_->AddRepeatingTimer(period, kTimerGroup, callback, nullptr);
}

CPipeAppBase* CApplication::Pipe() const { return pipe_ != nullptr ? pipe_->GetPipe() : nullptr; }

INetworkService* CApplication::GetPipeService() { return Pipe() != nullptr ? Pipe()->GetService() : nullptr; }

IEventFactoryRegistry* CApplication::GetEventFactoryRegistry() {
  return pipe_ != nullptr ? pipe_->GetEventFactoryRegistry() : nullptr;
}

IRemoteCallCenter* CApplication::GetRemoteCallCenter() { return centre_; }

void CApplication::AddEventHandler(std::int32_t lowest, std::int32_t end, IEventPipeNotifier* handler,
                                   std::int32_t sender_kind) {
  handlers_.push_back(Handler{lowest, end, sender_kind, handler});
}

IComponentServer* CApplication::CreateComponentServer(IComponentImpl* impl) {
  // One server per process: a new one replaces the last.
  if (server_ != nullptr) server_->Destroy();
  server_ = new CComponentServer(*this, impl);
  return server_;
}

IComponentClient* CApplication::CreateComponentClient(IComponentImpl* impl) {
  auto* client = new CComponentClient(*this, impl);
  client->SetTimeout(config_.register_timeout);
  KOV_ASSERT(m_clients.insert(std::make_pair(client->GetType(), client)).second);
  return client;
}

IComponentClient* CApplication::FindComponentClient(int type) {
  auto it = m_clients.find(type);
  return it != m_clients.end() ? it->second : nullptr;
}

void CApplication::UpdatePipe() {
  if (CPipeAppBase* pipe = Pipe()) pipe->Update();
}

IComponentClient* CApplication::ClientServedBy(const ComponentUserID& from) {
  IComponentClient* client = FindComponentClient(from.kind);
  return client != nullptr && *client->GetServerId() == from ? client : nullptr;
}

void CApplication::OnEvent(const ComponentUserID& from, IEvent* event) {
  const std::uint32_t clsid = event->GetClsid();
  switch (clsid) {
    case event_clsid::kRemoteCall:
    case event_clsid::kCallResult:
      // A process without a server hears calls only from the servers of its clients.
      if (server_ != nullptr || ClientServedBy(from) != nullptr) centre_->OnEvent(from, event);
      return;
    case event_clsid::kUserRegister:
      if (server_ != nullptr) server_->OnUserRegister(from);
      return;
    case event_clsid::kUserUnRegister:
      if (server_ != nullptr) server_->OnUserUnregister(from, logout_reason::kClientLogout);
      return;
    case event_clsid::kUserBind:
      if (server_ != nullptr) server_->OnUserBind(from);
      return;
    case event_clsid::kUserRegisterResult:
      if (IComponentClient* client = ClientServedBy(from)) {
        auto& result = static_cast<CEventUserRegisterResult&>(*event);
        client->OnRegisterResult(from, result.GetLoginNumber(), result.GetResult());
      }
      return;
    case event_clsid::kUserUnRegisterResult:
      if (IComponentClient* client = ClientServedBy(from)) {
        auto& result = static_cast<CEventUserUnRegisterResult&>(*event);
        client->OnUnregisterResult(from, result.GetLoginNumber(), result.GetResult());
      }
      return;
    case event_clsid::kUserBindResult:
      if (IComponentClient* client = ClientServedBy(from)) {
        auto& result = static_cast<CEventUserBindResult&>(*event);
        client->OnBindResult(from, result.GetLoginNumber(), result.GetResult());
      }
      return;
    default: break;
  }
  const auto id = static_cast<std::int32_t>(clsid);
  // By index: a handler may add handlers.
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    const Handler entry = handlers_[i];
    if (entry.lowest <= id && id < entry.end && entry.sender_kind == from.kind) entry.handler->OnEvent(from, event);
  }
}

void CApplication::OnSelect(int, int) { g_GetRumoRegistry()->ActivateApplication(this); }

void CApplication::SelectorTurn::OnSelect() { app_.selector_->Run(0); }

void CApplication::OnTimer() {
  if (server_ != nullptr) server_->Update();
  for (auto& [type, client] : m_clients) client->Update();
}

void CApplication::Release() {
  if (server_ != nullptr) server_->Destroy();
  server_ = nullptr;
  for (auto& [type, client] : m_clients) client->Destroy();
  m_clients.clear();
  if (centre_ != nullptr) {
    // A server makes the own table and leaves it; no component is left to use it.
    centre_->DestroyTable(own_id_);
    centre_->Dispose();
  }
  centre_ = nullptr;
  // Other applications of the process still need the tasks to run.
  if (live_ && --g_live_applications == 0 && loop_source_ != nullptr) loop_source_->Stop();
  delete pipe_;
  pipe_ = nullptr;
  if (selector_ != nullptr) {
    // The selector outlives the application: nothing of it may stay behind.
    selector_->RemoveTimer(timer_id_);  // which deletes its callback
    selector_->RemoveCallback(this);
    if (event_source_ != nullptr) event_source_->RemoveSource(&selector_turn_);
  }
  g_GetRumoRegistry()->UnregisterApplication(this);
  delete this;
}
