#pragma once
// Two applications of one test process talking over 127.0.0.1 TCP, as a
// client and the component server "QUEUE" (kind 51) would: the server's
// logic serves Add (a + b) on every user's call table, and a client task
// calls it through its component client. Shared by the tests and the
// benchmarks; the frame loop is the test's own thread.
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/registry/rumo_registry_access.h"
#include "module_base/application.h"
#include "module_base/component_client.h"
#include "module_base/component_impl.h"
#include "module_base/component_server.h"
#include "module_base/pipe_app.h"
#include "module_base/remote_call.h"
#include "module_base/task.h"
#include "os/tick.h"

namespace loopback {

constexpr std::uint32_t kAdd = 0x5001;
// The server's pipe listens for its users; the client's dials it.
constexpr std::uint32_t kServerPipe = 2;
constexpr std::uint32_t kClientPipe = 0;

inline ComponentUserID QueueId() { return g_NamedComponentId(kQueueComponentName); }

// Logic that does nothing but report its type and accept every user.
class QuietImpl : public CComponentImplBase {
 public:
  explicit QuietImpl(std::int32_t type) : CComponentImplBase(type) {}
  bool CheckCredential(const ComponentUserID&) override { return true; }
};

// Adds its two int arguments and answers through the user's sender.
class AddSlot final : public IRemoteCallSlot {
 public:
  explicit AddSlot(IRemoteCallSender& sender) : sender_(sender) {}
  void Invoke(const ComponentUserID& caller, CIStream& arguments, std::uint32_t call_number) override {
    std::int32_t a = 0, b = 0;
    arguments >> a >> b;
    CInlineStreamBuf<16> result;
    COStream(result) << a + b;
    sender_.SendResult(caller, call_number, result);
  }
  const char* GetName() override { return "Add"; }
  void Release() override { delete this; }

 private:
  IRemoteCallSender& sender_;
};

// The server's logic: every user it accepts is logged in and served Add.
class AdderImpl final : public QuietImpl {
 public:
  AdderImpl() : QuietImpl(ComponentUserID::kKindNamed) {}
  void OnUserCreated(IComponentUser* user) override {
    auto* served = static_cast<CComponentUser*>(user);
    served->GetTable()->Register(kAdd, new AddSlot(*served->GetSender()), 0);
  }
  void OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) override { user->Login(); }
};

// A call awaited by a task: its result resumes the task.
class WaitingCall final : public IPendingCall {
 public:
  explicit WaitingCall(std::uint32_t task) : task_(task) {}
  void ReadResult(CIStream& result) override { result >> value_; }
  std::int32_t GetState(void*) override { return state_; }
  void SetState(std::int32_t state) override {
    state_ = state;
    g_ResumeTask(task_);
  }
  void Release() override { delete this; }
  void* GetResult(void*) override { return &value_; }

 private:
  std::uint32_t task_;
  std::int32_t state_ = 0;
  std::int32_t value_ = 0;
};

// Inside a task: a + b as the server computes it; false when the call could
// not be sent or failed.
inline bool CallAdd(TaskToken& token, IApplication& app, IRemoteCallSender& client, std::int32_t a, std::int32_t b,
                    std::int32_t& sum) {
  IRemoteCallCenter* centre = app.GetRemoteCallCenter();
  const std::uint32_t number = centre->AddCall(new WaitingCall(g_GetCurrentTaskId()));
  CInlineStreamBuf<16> arguments;
  COStream(arguments) << a << b;
  const bool sent = client.SendCall(kAdd, number, arguments) == 0;
  if (sent) g_SuspendCurrentTask(token);
  void* value = nullptr;
  const bool done = sent && centre->QueryCall(number, nullptr, &value, nullptr) == rmi::kCallDone;
  if (done) sum = *static_cast<std::int32_t*>(value);
  centre->RemoveCall(number);
  return done;
}

inline IEventSelector* Selector() { return g_GetRumoRegistry()->GetEventSelector(); }

// The server application with its component server, and one client
// application with its queue client, linked over loopback.
class Processes {
 public:
  // The client first: the selector gives its pipe's deliveries their turn
  // before the task pass, so that a result resumes its task in the same run.
  explicit Processes(const ComponentUserID& user = ComponentUserID(1, 0, 1001)) {
    client = NewClient(user, queue_client);
    server = new CApplication;
    server->Init(kServerPipe, QueueId(), nullptr);
    server->CreateComponentServer(new AdderImpl)->Start();
    server->GetPipeService()->Listen(0);
    Dial(client);
  }
  ~Processes() {
    for (CApplication** app : {&second, &client, &server}) Release(*app);
  }
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

  // Another client application, as another connection of a user.
  void AddSecondClient(const ComponentUserID& user) {
    second = NewClient(user, second_client);
    Dial(second);
  }
  // One process ends; the others' loops go on.
  void Release(CApplication*& app) {
    if (app == nullptr) return;
    app->Release();
    app = nullptr;
  }

  // One frame of every process: the pipes' upkeep, then the selector's run,
  // which delivers what arrived, fires the timers and runs the tasks.
  void Frame(std::uint32_t wait_ms) {
    for (CApplication* app : {server, client, second})
      if (app != nullptr) app->UpdatePipe();
    Selector()->Run(wait_ms);
  }
  // Frames until done, for at most max_ms of real time.
  bool RunUntil(const std::function<bool()>& done, int max_ms = 20000, std::uint32_t wait_ms = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame(wait_ms);
    }
    return true;
  }
  // Whether the client's pipe has a route to the server now.
  bool Linked(CApplication* app) { return app->GetEventPipe()->GetPipe()->QueryService(QueueId()); }

  QuietImpl client_impl{ComponentUserID::kKindNamed};
  CApplication* server = nullptr;
  CApplication* client = nullptr;
  CComponentClient* queue_client = nullptr;
  CApplication* second = nullptr;
  CComponentClient* second_client = nullptr;

 private:
  CApplication* NewClient(const ComponentUserID& user, CComponentClient*& queue) {
    auto* app = new CApplication;
    // Room for a loaded machine: the real clock runs these waits.
    ApplicationConfig config;
    config.register_timeout = 15000;
    app->SetConfig(config);
    app->Init(kClientPipe, user, nullptr);
    queue = static_cast<CComponentClient*>(app->CreateComponentClient(&client_impl));
    return app;
  }
  void Dial(CApplication* app) {
    app->GetEventPipe()->GetPipe()->AddGateway("127.0.0.1", server->GetPipeService()->GetListenPort());
  }
};

}  // namespace loopback
