#pragma once
// The root of the component framework in the process: it owns the event
// pipe, the remote-call centre, the stub factory manager, the component
// server (if any) and the component clients, and routes every event the
// pipe decodes to the object that handles its class.
#include <cstdint>
#include <map>
#include <vector>

#include "core/registry/application.h"
#include "corekit/event_selector.h"
#include "module_base/event_pipe.h"
#include "module_base/stub_factory_manager.h"

class CPipeAppBase;
class CRemoteCallCenter;

class CApplication final : public IApplication, public IEventPipeNotifier, public IEventSelectorCallback {
 public:
  // Settings at their defaults, no pipe, no centre: Init builds them.
  CApplication();
  CApplication(const CApplication&) = delete;
  CApplication& operator=(const CApplication&) = delete;

  void Init(std::uint32_t pipe_kind, const ComponentUserID& own_id, IEventSelector* event_source) override;
  CEventPipeApp* GetEventPipe() override { return pipe_; }
  INetworkService* GetPipeService() override;
  IEventFactoryRegistry* GetEventFactoryRegistry() override;
  IEventPipeSender* GetEventSender() override { return pipe_; }
  void AddEventHandler(std::int32_t lowest, std::int32_t end, IEventPipeNotifier* handler,
                       std::int32_t sender_kind) override;
  IRemoteCallCenter* GetRemoteCallCenter() override;
  IStubFactoryManager* GetStubFactoryManager() override { return &stubs_; }
  const ComponentUserID& GetUserID() override { return own_id_; }
  IComponentServer* CreateComponentServer(IComponentImpl* impl) override;
  IComponentClient* CreateComponentClient(IComponentImpl* impl) override;
  IComponentServer* GetComponentServer() override { return server_; }
  IComponentClient* FindComponentClient(int type) override;
  ILoopSource* GetLoopSource() override { return loop_source_; }
  IEventSelector* GetEventSelector() override { return selector_; }
  const ApplicationConfig& GetConfig() override { return config_; }
  void SetConfig(const ApplicationConfig& config) override { config_ = config; }
  void UpdatePipe() override;
  // Destroys the server and the clients, disposes of the centre, stops the
  // loop source and the timer, destroys the pipe, leaves the registry and
  // deletes the application.
  void Release() override;
  std::intptr_t GetUserValue() override { return user_value_; }
  std::intptr_t SetUserValue(std::intptr_t value) override { return user_value_ = value; }

  // Classes 0 and 1 go to the call centre, 2 to 7 to the component server
  // or the client of from's kind (only from its server), any other class to
  // the handlers of its range and of from's kind.
  void OnEvent(const ComponentUserID& from, IEvent* event) override;
  // Makes this the registry's current application.
  void OnSelect(int, int) override;

 private:
  // The registry's selector as a source of an outer loop: its pass runs on
  // the outer loop's turn.
  class SelectorTurn final : public IEventSource {
   public:
    explicit SelectorTurn(CApplication& app) : app_(app) {}
    void OnAttach(IEventSelector*) override {}
    void OnDetach(IEventSelector*) override {}
    void OnSelect() override;

   private:
    CApplication& app_;
  };
  struct Handler {
    std::int32_t lowest;
    std::int32_t end;
    std::int32_t sender_kind;
    IEventPipeNotifier* handler;
  };

  ~CApplication();
  // Every tick of the update timer: the server's and the clients' Update.
  void OnTimer();
  CPipeAppBase* Pipe() const;
  // The client of from's kind when from is its server, else null.
  IComponentClient* ClientServedBy(const ComponentUserID& from);

  CEventPipeApp* pipe_ = nullptr;
  IComponentServer* server_ = nullptr;
  std::map<std::int32_t, IComponentClient*> m_clients;
  CRemoteCallCenter* centre_ = nullptr;
  ComponentUserID own_id_;
  CStubFactoryManager stubs_;
  ApplicationConfig config_;
  std::vector<Handler> handlers_;
  ILoopSource* loop_source_ = nullptr;
  bool live_ = false;  // counted among the process's applications (Init)
  IEventSelector* selector_ = nullptr;
  IEventSelector* event_source_ = nullptr;
  SelectorTurn selector_turn_{*this};
  std::uint64_t timer_id_ = 0;
  std::intptr_t user_value_ = 0;
};
