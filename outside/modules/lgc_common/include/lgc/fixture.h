#pragma once
// What the stand-in logic fixtures share: an implementation object of one
// component type, which the framework wraps in a component client, and the
// parts a fixture takes. The login fixture (52) offers the login
// component's interfaces, the queue fixture (51) the queue interface, the
// global-community fixture (156) the gateway; the others offer nothing yet.
#include <cstdint>
#include <memory>
#include <vector>

#include "module_base/component_impl.h"
#include "module_base/component_user.h"
#include "module_base/gateway_interface.h"
#include "module_base/login_interface.h"
#include "module_base/queue_interface.h"

namespace lgc {

// Component types: the kinds of the servers each fixture's client talks to.
namespace type {
constexpr std::int32_t kQueue = IQueueInterface::kComponentType;
constexpr std::int32_t kLobby = ILoginInterface::kComponentType;  // the login component
constexpr std::int32_t kMatch = 53;
constexpr std::int32_t kVf = 54;
constexpr std::int32_t kGlobalMatch = 153;
constexpr std::int32_t kGlobalCommunity = IGatewayInterface::kComponentType;
}  // namespace type

// A part a fixture is given with AddPart, made by another module: released
// with the fixture that keeps it.
class Part {
 public:
  virtual void Release() = 0;

 protected:
  ~Part() = default;
};

class Lobby;
class QueueInterface;
class Gateway;

// A client-side fixture. Its users stay as the framework made them; it
// serves nobody, so it vouches for no one's credential.
class Fixture : public CComponentImplBase {
 public:
  explicit Fixture(std::int32_t type);
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // The fixture's interfaces enter the user's centre, where a query of the
  // component finds them, and leave it again.
  void OnUserCreated(IComponentUser* user) override;
  void OnUserClosed(IComponentUser* user) override;
  // The user of a client is this process: logged in at once.
  void OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) override { user->Login(); }
  // Deletes the fixture and releases its parts.
  void Release() override { delete this; }
  // Keeps a part (a lgc::Part, or null, which is not kept).
  void AddPart(void* part) override;

 protected:
  ~Fixture() override;

 private:
  std::unique_ptr<Lobby> lobby_;
  std::unique_ptr<QueueInterface> queue_;
  std::unique_ptr<Gateway> gateway_;
  std::vector<Part*> parts_;
};

}  // namespace lgc

// The export form of every creator.
#define LGC_EXPORT extern "C" __attribute__((visibility("default")))
