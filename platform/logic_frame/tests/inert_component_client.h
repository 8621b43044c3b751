#pragma once
// The base of the tests' component doubles: a component client of one type
// whose framework operations do nothing and fail where they answer, with its
// signals and a server id of its own. A double adds the interfaces it
// answers (QueryInterface) and overrides what it keeps.
#include <cstdint>

#include "module_base/component_client.h"

namespace test_support {

class InertComponentClient : public IComponentClient {
 public:
  explicit InertComponentClient(std::int32_t type) : type_(type) {}

  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  void Update() override {}
  void Destroy() override {}
  std::int32_t GetType() override { return type_; }
  IComponentImpl* GetImpl() override { return nullptr; }
  std::int32_t RegisterAndWait(TaskToken&, const ComponentUserID&) override { return -1; }
  void Register(const ComponentUserID&) override {}
  std::int32_t UnregisterAndWait(TaskToken&) override { return -1; }
  std::int32_t Unregister(bool) override { return -1; }
  void OnRegisterResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}
  void OnUnregisterResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}
  SignalDispatcher* GetSignals() override { return &signals; }
  std::int32_t Send(IEvent*) override { return -1; }
  const ComponentUserID* GetServerId() override { return &server; }
  void Bind(const ComponentUserID&) override {}
  void OnBindResult(const ComponentUserID&, std::uint32_t, std::uint32_t) override {}

  SignalDispatcher signals;
  ComponentUserID server;

 private:
  std::int32_t type_;
};

}  // namespace test_support
