#pragma once
// The logic behind a component: an object a logic fixture supplies, which
// the framework wraps in a component client or server and tells about its
// users. What each operation does is the fixture's business.
#include <cstdint>

#include "core/component_user_id.h"
#include "corekit/task_scheduler.h"

class IComponentUser;
class IInterfaceCenter;

namespace component_side {
constexpr std::int32_t kServer = 1;
constexpr std::int32_t kClient = 2;
}  // namespace component_side

class IComponentImpl {
 public:
  // A stable value: the kind of the server ids a client talks to.
  virtual std::int32_t GetType() = 0;
  virtual void SetSide(std::int32_t side) = 0;
  // A server's centre, from its construction to its destruction.
  virtual void SetCentre(IInterfaceCenter* centre) = 0;
  virtual void UnsetCentre(IInterfaceCenter* centre) = 0;
  virtual void OnUserCreated(IComponentUser* user) = 0;
  virtual void OnUserClosed(IComponentUser* user) = 0;
  virtual void OnUserLogin(IComponentUser* user, IInterfaceCenter* centre, std::int32_t side) = 0;
  // Runs in the server's close task and may sleep on token.
  virtual void OnUserLogout(TaskToken& token, IComponentUser* user, IInterfaceCenter* centre, std::int32_t side) = 0;
  virtual void OnUserBound(IInterfaceCenter* centre, IComponentUser* user, const ComponentUserID& id) = 0;
  virtual void OnUserUnbound(IInterfaceCenter* centre, IComponentUser* user, const ComponentUserID& id) = 0;
  // Every update of the component.
  virtual void Update(IInterfaceCenter* centre) = 0;
  // Every server update, and every client update while the server's kind is 52.
  virtual void Tick() = 0;
  // Called by the logic service on the fixtures it made.
  virtual void Release() = 0;
  // part: an object of the logic-fixture modules, opaque to the framework.
  virtual void AddPart(void* part) = 0;
  virtual void CentreHookA(IInterfaceCenter* centre) = 0;
  virtual void CentreHookB(IInterfaceCenter* centre) = 0;
  // Asked by a component server of every register and bind request before
  // it acts on it: whether from has shown the server's logic that it is
  // the user it claims to be. A refused request is answered with code 2 and
  // touches no login, so nobody can end another user's login, or listen in
  // on it, by naming its number.
  virtual bool CheckCredential(const ComponentUserID& from) = 0;

  // A component server deletes its implementation object.
  virtual ~IComponentImpl() = default;
};

// An implementation that answers every notice with nothing, for logic that
// cares about a few of them. It vouches for nobody's credential.
class CComponentImplBase : public IComponentImpl {
 public:
  explicit CComponentImplBase(std::int32_t type) : type_(type) {}

  std::int32_t GetType() override { return type_; }
  void SetSide(std::int32_t) override {}
  void SetCentre(IInterfaceCenter*) override {}
  void UnsetCentre(IInterfaceCenter*) override {}
  void OnUserCreated(IComponentUser*) override {}
  void OnUserClosed(IComponentUser*) override {}
  void OnUserLogin(IComponentUser*, IInterfaceCenter*, std::int32_t) override {}
  void OnUserLogout(TaskToken&, IComponentUser*, IInterfaceCenter*, std::int32_t) override {}
  void OnUserBound(IInterfaceCenter*, IComponentUser*, const ComponentUserID&) override {}
  void OnUserUnbound(IInterfaceCenter*, IComponentUser*, const ComponentUserID&) override {}
  void Update(IInterfaceCenter*) override {}
  void Tick() override {}
  void Release() override {}
  void AddPart(void*) override {}
  void CentreHookA(IInterfaceCenter*) override {}
  void CentreHookB(IInterfaceCenter*) override {}
  bool CheckCredential(const ComponentUserID&) override { return false; }

 private:
  std::int32_t type_;
};
