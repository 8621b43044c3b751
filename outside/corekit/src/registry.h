#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "loop_source.h"
#include "net/selector.h"
#include "settings.h"
#include "threads.h"
#include "type_map.h"

namespace corekit {

class Registry final : public IRumoRegistry {
 public:
  Registry();

  ITaskScheduler* GetTaskScheduler() override;
  ILoopSource* GetLoopSource() override { return &loop_source_; }
  IEventSelector* GetEventSelector() override;
  INetConnection* CreateNetConnection(INetNotifier* notifier, int buffer_size, int check_senders,
                                      int reserved) override;
  IEventFactoryRegistry* GetEventFactoryRegistry() override;
  IPipeChannel* CreatePipeChannel(INetworkService* service, IPipeNotifier* notifier, IEventSelector* selector,
                                  int own_thread) override;
  INetworkService* GetNetworkService(int kind) override;
  INetworkService* CreateWrappedHandler(INetworkService* handler) override;
  IApplication* GetAppIdentity() override;
  void ActivateApplication(IApplication* app) override;
  void RegisterApplication(IApplication* app) override;
  void UnregisterApplication(IApplication* app) override;
  const ClockRecord* GetClock() override { return &clock_; }
  ITypeMap* GetTypeMap() override { return &type_map_; }
  void RegisterClass(IReflectedClass* record) override { type_map_.Register(record); }
  IConnectParams* GetConnectParams() override { return &connect_params_; }
  IThreadSetup* GetThreadSetup() override { return &thread_setup_; }
  void RegisterThread(const char* name, int reserved) override;
  IThreadPump* GetThreadPump() override { return &thread_pump_; }
  ILogger* ObtainLogger() override;
  ISettings* GetSettings() override { return &settings_; }
  int GetLastRemoteCallError() override { return last_call_error_.load(); }
  void ResetLastRemoteCallError() override { last_call_error_.store(0); }
  void SetLastRemoteCallError(int error) override { last_call_error_.store(error); }
  void RegisterModuleHandle(void* module) override;
  ServerGlobals* GetServerGlobals() override { return &server_globals_; }

  std::vector<void*> ModuleHandles();
  int ThreadCount(const std::string& name);
  // A pass of the calling thread's loop (ThreadPump), counted under its name.
  void CountPumpPass();
  long PumpPasses(const std::string& name);

 private:
  ClockRecord clock_;
  TypeMap type_map_;
  Settings settings_;
  ServerGlobals server_globals_;
  std::atomic<int> last_call_error_{0};
  net::Selector selector_;
  LoopSource loop_source_;
  ThreadSetup thread_setup_;
  ThreadPump thread_pump_;
  ConnectParams connect_params_;

  std::mutex mutex_;
  std::vector<IApplication*> applications_;
  IApplication* active_ = nullptr;
  std::vector<void*> modules_;
  std::map<std::string, int> threads_;
  std::map<std::string, std::atomic<long>> pump_passes_;  // its nodes stay where they are
};

Registry& TheRegistry();

}  // namespace corekit
