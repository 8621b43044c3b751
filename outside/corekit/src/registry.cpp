#include "registry.h"

#include <pthread.h>

#include <algorithm>
#include <string>

#include "event_factory_registry.h"
#include "logger.h"
#include "os/tick.h"
#include "task_scheduler.h"

namespace corekit {

Registry::Registry() : clock_{os::GetTickCount(), os::GetUnixTime()} {}

void Registry::Refuse(const char* operation) {
  {
    std::lock_guard lock(mutex_);
    if (refused_[operation]) return;
    refused_[operation] = true;
  }
  const std::string line = std::string("corekit: ") + operation + " is not available in this registry\n";
  TheLogger().Write(10, 400, 0, 0, line.c_str());
}

ITaskScheduler* Registry::GetTaskScheduler() { return &TheScheduler(); }

ILoopSource* Registry::GetLoopSource() {
  Refuse("GetLoopSource");
  return nullptr;
}

IEventSelector* Registry::GetEventSelector() {
  Refuse("GetEventSelector");
  return nullptr;
}

INetConnection* Registry::CreateNetConnection(INetNotifier*, int, int, int) {
  Refuse("CreateNetConnection");
  return nullptr;
}

IEventFactoryRegistry* Registry::GetEventFactoryRegistry() { return &TheEventFactoryRegistry(); }

IPipeChannel* Registry::CreatePipeChannel(INetworkService*, IPipeChannelOwner*, int, int) {
  Refuse("CreatePipeChannel");
  return nullptr;
}

INetworkService* Registry::GetNetworkService(int) {
  Refuse("GetNetworkService");
  return nullptr;
}

IPipeHandler* Registry::CreateWrappedHandler(IPipeHandler*) {
  Refuse("CreateWrappedHandler");
  return nullptr;
}

IConnectParams* Registry::GetConnectParams() {
  Refuse("GetConnectParams");
  return nullptr;
}

IThreadSetup* Registry::GetThreadSetup() {
  Refuse("GetThreadSetup");
  return nullptr;
}

IThreadPump* Registry::GetThreadPump() {
  Refuse("GetThreadPump");
  return nullptr;
}

IApplication* Registry::GetAppIdentity() {
  std::lock_guard lock(mutex_);
  return active_;
}

void Registry::ActivateApplication(IApplication* app) {
  std::lock_guard lock(mutex_);
  active_ = app;
}

void Registry::RegisterApplication(IApplication* app) {
  std::lock_guard lock(mutex_);
  if (app != nullptr && std::find(applications_.begin(), applications_.end(), app) == applications_.end())
    applications_.push_back(app);
}

void Registry::UnregisterApplication(IApplication* app) {
  std::lock_guard lock(mutex_);
  std::erase(applications_, app);
  if (active_ == app) active_ = nullptr;
}

void Registry::RegisterThread(const char* name, int) {
  if (name == nullptr) return;
  // The kernel keeps at most 15 characters of a thread's name.
  pthread_setname_np(pthread_self(), std::string(name).substr(0, 15).c_str());
  std::lock_guard lock(mutex_);
  ++threads_[name];
}

ILogger* Registry::ObtainLogger() { return &TheLogger(); }

void Registry::RegisterModuleHandle(void* module) {
  std::lock_guard lock(mutex_);
  modules_.push_back(module);
}

std::vector<void*> Registry::ModuleHandles() {
  std::lock_guard lock(mutex_);
  return modules_;
}

int Registry::ThreadCount(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = threads_.find(name);
  return it == threads_.end() ? 0 : it->second;
}

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // lives as long as the process
  return *registry;
}

}  // namespace corekit

extern "C" __attribute__((visibility("default"))) IRumoRegistry* _GetRumoRegistry() {
  return &corekit::TheRegistry();
}
