#include "registry.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "event_factory_registry.h"
#include "logger.h"
#include "net/channel.h"
#include "net/connection.h"
#include "net/service.h"
#include "net/wrapped_service.h"
#include "os/tick.h"
#include "task_scheduler.h"

namespace corekit {
namespace {

// The name the calling thread registered with.
thread_local std::string t_thread_name;
// Its count of pump passes, once looked up (a back thread counts a pass for
// every wait, so the count is not looked up by name under the lock each time).
thread_local const Registry* t_pump_owner = nullptr;
thread_local std::atomic<long>* t_pump_passes = nullptr;

}  // namespace

Registry::Registry() : clock_{os::GetTickCount(), os::GetUnixTime()} {}

ITaskScheduler* Registry::GetTaskScheduler() { return &TheScheduler(); }

IEventSelector* Registry::GetEventSelector() { return &selector_; }

INetConnection* Registry::CreateNetConnection(INetNotifier* notifier, int buffer_size, int check_senders, int) {
  return new net::NetConnection(notifier, buffer_size > 0 ? static_cast<std::uint32_t>(buffer_size) : 0,
                                check_senders == 0);
}

IEventFactoryRegistry* Registry::GetEventFactoryRegistry() { return &TheEventFactoryRegistry(); }

IPipeChannel* Registry::CreatePipeChannel(INetworkService* service, IPipeNotifier* notifier, IEventSelector* selector,
                                          int) {
  return new net::PipeChannel(service, notifier, selector);
}

INetworkService* Registry::GetNetworkService(int kind) {
  if (kind < 0 || kind > 5) return nullptr;
  return new net::NetworkService(kind);
}

INetworkService* Registry::CreateWrappedHandler(INetworkService* handler) {
  net::ServiceBase* inner = net::AsServiceBase(handler);
  return inner != nullptr ? new net::WrappedService(inner) : nullptr;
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
  t_thread_name = name;
  t_pump_passes = nullptr;
  std::lock_guard lock(mutex_);
  ++threads_[name];
}

void Registry::CountPumpPass() {
  if (t_pump_passes == nullptr || t_pump_owner != this) {
    std::lock_guard lock(mutex_);
    t_pump_owner = this;
    t_pump_passes = &pump_passes_[t_thread_name];
  }
  t_pump_passes->fetch_add(1, std::memory_order_relaxed);
}

long Registry::PumpPasses(const std::string& name) {
  std::lock_guard lock(mutex_);
  auto it = pump_passes_.find(name);
  return it == pump_passes_.end() ? 0 : it->second.load(std::memory_order_relaxed);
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

extern "C" __attribute__((visibility("default"))) IRumoRegistry* _GetRumoRegistry() { return &corekit::TheRegistry(); }
