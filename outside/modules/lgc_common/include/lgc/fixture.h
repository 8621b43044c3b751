#pragma once
// What the stand-in logic fixtures share: an implementation object of one
// component type that does what the framework calls of it and nothing more
// (the game's logic grows in the flow's issues), the parts a fixture takes,
// and the login interface the login fixture answers with.
#include <cstdint>
#include <vector>

#include "module_base/component_impl.h"
#include "module_base/component_user.h"
#include "module_base/login_interface.h"

namespace lgc {

// Component types: the kinds of the servers each fixture's client talks to.
namespace type {
constexpr std::int32_t kQueue = 51;
constexpr std::int32_t kLobby = ILoginInterface::kComponentType;  // the login component
constexpr std::int32_t kMatch = 53;
constexpr std::int32_t kVf = 54;
constexpr std::int32_t kGlobalMatch = 153;
constexpr std::int32_t kGlobalCommunity = 156;
}  // namespace type

// A part a fixture is given with AddPart, made by another module: released
// with the fixture that keeps it.
class Part {
 public:
  virtual void Release() = 0;

 protected:
  ~Part() = default;
};

// Lives inside its fixture: AddRef answers 1 and Release 0.
class LoginInterface final : public ILoginInterface {
 public:
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  void ApplyAccountInfo(const KOV_CLIENT::AccountRecord* account) override { account_ = account; }
  const KOV_CLIENT::AccountRecord* GetAccountInfo() override { return account_; }

 private:
  const KOV_CLIENT::AccountRecord* account_ = nullptr;
};

// A client-side fixture. Its users stay as the framework made them; it
// serves nobody, so it vouches for no one's credential.
class Fixture : public CComponentImplBase {
 public:
  explicit Fixture(std::int32_t type) : CComponentImplBase(type) {}
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // The login fixture enters its login interface in the user's centre,
  // where a query of the component finds it, and takes it out again.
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
  LoginInterface login_;
  std::vector<Part*> parts_;
};

}  // namespace lgc

// The export form of every creator.
#define LGC_EXPORT extern "C" __attribute__((visibility("default")))
