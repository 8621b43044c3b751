#pragma once
// The shared service registry of the process, exported by corekit as
// _GetRumoRegistry. Every process-wide service is reached through one fixed
// operation of it.
#include <cstdint>

#include "corekit/clock.h"
#include "corekit/event_factory_registry.h"
#include "corekit/logger.h"
#include "corekit/server_globals.h"
#include "corekit/settings.h"
#include "corekit/task_scheduler.h"
#include "corekit/type_map.h"

// Implemented by the module's application object; the registry only keeps it.
class IApplication;

// Services whose interfaces come with the network layer.
class ILoopSource;
class IEventSelector;
class INetNotifier;
class INetConnection;
class INetworkService;
class IPipeChannel;
class IPipeChannelOwner;
class IPipeHandler;
class IConnectParams;
class IThreadSetup;
class IThreadPump;

class IRumoRegistry {
 public:
  virtual ITaskScheduler* GetTaskScheduler() = 0;
  virtual ILoopSource* GetLoopSource() = 0;
  virtual IEventSelector* GetEventSelector() = 0;
  virtual INetConnection* CreateNetConnection(INetNotifier* notifier, int a, int b, int c) = 0;
  virtual IEventFactoryRegistry* GetEventFactoryRegistry() = 0;
  virtual IPipeChannel* CreatePipeChannel(INetworkService* service, IPipeChannelOwner* owner, int number,
                                          int flag) = 0;
  // 0 client, 1 and 2 the two gateway sides, 3 transmit, 4 outer server, 5 inner server.
  virtual INetworkService* GetNetworkService(int kind) = 0;
  virtual IPipeHandler* CreateWrappedHandler(IPipeHandler* handler) = 0;
  // The application last activated, or null.
  virtual IApplication* GetAppIdentity() = 0;
  virtual void ActivateApplication(IApplication* app) = 0;
  virtual void RegisterApplication(IApplication* app) = 0;
  virtual void UnregisterApplication(IApplication* app) = 0;
  virtual const ClockRecord* GetClock() = 0;
  virtual ITypeMap* GetTypeMap() = 0;
  // Adds a record to the type map; a real record replaces a placeholder of
  // the same name or id, and never another real record.
  virtual void RegisterClass(IReflectedClass* record) = 0;
  virtual IConnectParams* GetConnectParams() = 0;
  virtual IThreadSetup* GetThreadSetup() = 0;
  // Names the calling thread.
  virtual void RegisterThread(const char* name, int reserved) = 0;
  virtual IThreadPump* GetThreadPump() = 0;
  virtual ILogger* ObtainLogger() = 0;
  virtual ISettings* GetSettings() = 0;
  virtual int GetLastRemoteCallError() = 0;
  virtual void ResetLastRemoteCallError() = 0;
  virtual void SetLastRemoteCallError(int error) = 0;
  virtual void RegisterModuleHandle(void* module) = 0;
  virtual ServerGlobals* GetServerGlobals() = 0;

 protected:
  ~IRumoRegistry() = default;
};

using GetRumoRegistryProc = IRumoRegistry* (*)();
