#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "settings.h"
#include "type_map.h"

namespace corekit {

class Registry final : public IRumoRegistry {
 public:
  Registry();

  ITaskScheduler* GetTaskScheduler() override;
  ILoopSource* GetLoopSource() override;
  IEventSelector* GetEventSelector() override;
  INetConnection* CreateNetConnection(INetNotifier* notifier, int a, int b, int c) override;
  IEventFactoryRegistry* GetEventFactoryRegistry() override;
  IPipeChannel* CreatePipeChannel(INetworkService* service, IPipeChannelOwner* owner, int number,
                                  int flag) override;
  INetworkService* GetNetworkService(int kind) override;
  IPipeHandler* CreateWrappedHandler(IPipeHandler* handler) override;
  IApplication* GetAppIdentity() override;
  void ActivateApplication(IApplication* app) override;
  void RegisterApplication(IApplication* app) override;
  void UnregisterApplication(IApplication* app) override;
  const ClockRecord* GetClock() override { return &clock_; }
  ITypeMap* GetTypeMap() override { return &type_map_; }
  void RegisterClass(IReflectedClass* record) override { type_map_.Register(record); }
  IConnectParams* GetConnectParams() override;
  IThreadSetup* GetThreadSetup() override;
  void RegisterThread(const char* name, int reserved) override;
  IThreadPump* GetThreadPump() override;
  ILogger* ObtainLogger() override;
  ISettings* GetSettings() override { return &settings_; }
  int GetLastRemoteCallError() override { return last_call_error_.load(); }
  void ResetLastRemoteCallError() override { last_call_error_.store(0); }
  void SetLastRemoteCallError(int error) override { last_call_error_.store(error); }
  void RegisterModuleHandle(void* module) override;
  ServerGlobals* GetServerGlobals() override { return &server_globals_; }

  std::vector<void*> ModuleHandles();
  int ThreadCount(const std::string& name);

 private:
  // Logs once per operation that this build of the registry does not offer.
  void Refuse(const char* operation);

  ClockRecord clock_;
  TypeMap type_map_;
  Settings settings_;
  ServerGlobals server_globals_;
  std::atomic<int> last_call_error_{0};

  std::mutex mutex_;
  std::vector<IApplication*> applications_;
  IApplication* active_ = nullptr;
  std::vector<void*> modules_;
  std::map<std::string, int> threads_;
  std::map<std::string, bool> refused_;
};

Registry& TheRegistry();

}  // namespace corekit
