#pragma once
// The shared service registry of the process, exported by corekit as
// _GetRumoRegistry. Every process-wide service is reached through one fixed
// operation of it.
#include <cstdint>

#include "corekit/clock.h"
#include "corekit/event_factory_registry.h"
#include "corekit/event_selector.h"
#include "corekit/logger.h"
#include "corekit/loop_source.h"
#include "corekit/net_connection.h"
#include "corekit/network_service.h"
#include "corekit/pipe_channel.h"
#include "corekit/server_globals.h"
#include "corekit/settings.h"
#include "corekit/task_scheduler.h"
#include "corekit/threads.h"
#include "corekit/type_map.h"

// Implemented by the module's application object; the registry only keeps it.
class IApplication;

class IRumoRegistry {
 public:
  virtual ITaskScheduler* GetTaskScheduler() = 0;
  // What runs the task scheduler from the frame thread's selector.
  virtual ILoopSource* GetLoopSource() = 0;
  // The process's selector, run by the host's frame thread.
  virtual IEventSelector* GetEventSelector() = 0;
  // A connection reporting to notifier (a service's GetNotifier). A link's
  // receive buffer grows to fit a frame (up to 16 MiB) and shrinks back to
  // buffer_size after it. check_senders 1: an accepted link may only carry
  // messages of the id its hello named; 0: it may relay those of others (a
  // gateway's server-facing side). reserved is kept and not read.
  virtual INetConnection* CreateNetConnection(INetNotifier* notifier, int buffer_size, int check_senders,
                                              int reserved) = 0;
  virtual IEventFactoryRegistry* GetEventFactoryRegistry() = 0;
  // The channel of a pipe over service, delivering to notifier on
  // selector's thread; own_thread: the service's connection has a back thread.
  virtual IPipeChannel* CreatePipeChannel(INetworkService* service, IPipeNotifier* notifier, IEventSelector* selector,
                                          int own_thread) = 0;
  // A new service of a kind: 0 client, 1 and 2 the server-facing and the
  // client-facing side of a gateway, 3 transmit, 4 outer server, 5 inner
  // server; null for any other kind. Kinds 1, 2 and 3 pass on messages for
  // other receivers; the others keep only their own.
  virtual INetworkService* GetNetworkService(int kind) = 0;
  // A service that does what handler does, for a pipe to swap in.
  virtual INetworkService* CreateWrappedHandler(INetworkService* handler) = 0;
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
  // Where listening connections bind (listen modes 1 and 2).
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

// corekit's export. The module loads it by name (g_GetRumoRegistry); the
// stand-ins and the programs that link corekit call it directly.
extern "C" IRumoRegistry* _GetRumoRegistry();
