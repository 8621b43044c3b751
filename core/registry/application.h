#pragma once
// The face of the module's application object: the root of the component
// framework in the process, handed out by the registry's GetAppIdentity.
#include <cstddef>
#include <cstdint>

#include "core/component_user_id.h"

class CEventPipeApp;
class IComponentClient;
class IComponentImpl;
class IComponentServer;
class IEventFactoryRegistry;
class IEventPipeNotifier;
class IEventPipeSender;
class IEventSelector;
class ILoopSource;
class INetworkService;
class IRemoteCallCenter;
class IStubFactoryManager;

// The application's settings, in milliseconds where they are times.
struct ApplicationConfig {
  // How long a component client waits for a register (or unregister) answer.
  std::int32_t register_timeout = 5000;
  // Handed to the pipe when above 0.
  std::int32_t connection_timeout = 0;
  // Kept for the readers of GetConfig only.
  std::int32_t rmi_timeout = 5000;
  // The pipe's acknowledgement value, handed to the pipe when not 0.
  std::int32_t pipe_conn_ack = 0;
};

class IApplication {
 public:
  // Makes the application the registry's current one, builds its event pipe
  // over a pipe of pipe_kind with the framework's event factories, its
  // remote-call centre and its update timer (1000 ms for an own id of kind
  // 2, else 10 ms). event_source: an outer loop that runs the registry's
  // selector (null: none).
  virtual void Init(std::uint32_t pipe_kind, const ComponentUserID& own_id, IEventSelector* event_source) = 0;
  // Null before Init.
  virtual CEventPipeApp* GetEventPipe() = 0;
  virtual INetworkService* GetPipeService() = 0;
  virtual IEventFactoryRegistry* GetEventFactoryRegistry() = 0;
  virtual IEventPipeSender* GetEventSender() = 0;
  // handler gets every event of class lowest <= id < end from senders of
  // sender_kind, after the handlers added before it. Not owned.
  virtual void AddEventHandler(std::int32_t lowest, std::int32_t end, IEventPipeNotifier* handler,
                               std::int32_t sender_kind) = 0;
  virtual IRemoteCallCenter* GetRemoteCallCenter() = 0;
  virtual IStubFactoryManager* GetStubFactoryManager() = 0;
  // The process's own user id.
  virtual const ComponentUserID& GetUserID() = 0;
  // A component server over impl (which it owns from now on), kept by the
  // application and inert until its Start.
  virtual IComponentServer* CreateComponentServer(IComponentImpl* impl) = 0;
  // A component client over impl (not owned), kept under its type with the
  // register time-out of the settings. A second client of a taken type is
  // still returned but not kept (an assertion failure is recorded).
  virtual IComponentClient* CreateComponentClient(IComponentImpl* impl) = 0;
  virtual IComponentServer* GetComponentServer() = 0;
  // The kept component client of a type (the kind of its servers: 51, 52,
  // 53, 153), or null.
  virtual IComponentClient* FindComponentClient(int type) = 0;
  virtual ILoopSource* GetLoopSource() = 0;
  virtual IEventSelector* GetEventSelector() = 0;
  virtual const ApplicationConfig& GetConfig() = 0;
  // Init hands the pipe settings to the pipe, and each new client takes the
  // register time-out: set it before them.
  virtual void SetConfig(const ApplicationConfig& config) = 0;
  // The pipe's upkeep, which also delivers what it received.
  virtual void UpdatePipe() = 0;
  // Destroys the components, the centre and the pipe, and the application.
  virtual void Release() = 0;
  // A value the application's owner keeps with it (the logic service keeps
  // its own address); 0 at construction.
  virtual std::intptr_t GetUserValue() = 0;
  virtual std::intptr_t SetUserValue(std::intptr_t value) = 0;

 protected:
  ~IApplication() = default;
};
