/*
 * Answers the application interface with empty bodies, null pointers and zeros. Its state is the
 * user id given at construction and the configuration last passed to SetConfig; GetUserID and
 * GetConfig return references to those members, valid as long as the object lives. A test whose
 * code follows one of the null pointers has to override that getter first.
 */
#pragma once
// An application that has nothing but an id: the base of the tests' own
// applications, which override what they provide.
#include "core/registry/application.h"

namespace test_support {

class NullApplication : public IApplication {
 public:
  // The id is copied, so a temporary will do, as in a({1, 0, 42}).
  explicit NullApplication(const ComponentUserID& own = ComponentUserID()) : id(own) {}
  virtual ~NullApplication() = default;

  void Init(std::uint32_t, const ComponentUserID&, IEventSelector*) override {}
  CEventPipeApp* GetEventPipe() override { return nullptr; }
  INetworkService* GetPipeService() override { return nullptr; }
  IEventFactoryRegistry* GetEventFactoryRegistry() override { return nullptr; }
  IEventPipeSender* GetEventSender() override { return nullptr; }
  void AddEventHandler(std::int32_t, std::int32_t, IEventPipeNotifier*, std::int32_t) override {}
  IRemoteCallCenter* GetRemoteCallCenter() override { return nullptr; }
  IStubFactoryManager* GetStubFactoryManager() override { return nullptr; }
  const ComponentUserID& GetUserID() override { return id; }
  IComponentServer* CreateComponentServer(IComponentImpl*) override { return nullptr; }
  IComponentClient* CreateComponentClient(IComponentImpl*) override { return nullptr; }
  IComponentServer* GetComponentServer() override { return nullptr; }
  IComponentClient* FindComponentClient(int) override { return nullptr; }
  ILoopSource* GetLoopSource() override { return nullptr; }
  IEventSelector* GetEventSelector() override { return nullptr; }
  const ApplicationConfig& GetConfig() override { return config; }
  void SetConfig(const ApplicationConfig& c) override { config = c; }
  void UpdatePipe() override {}
  void Release() override {}
  std::intptr_t GetUserValue() override { return 0; }
  // Nothing is stored: the argument comes straight back, and GetUserValue goes on returning 0.
  std::intptr_t SetUserValue(std::intptr_t value) override { return value; }

  // Public, so a test can change it directly; GetUserID shows the new value at once.
  ComponentUserID id;
  ApplicationConfig config;
};

}  // namespace test_support
