#pragma once
// One user of a component as component code sees it: its connection ids,
// its remote-call table, its login state and why it was logged out. A
// component client has one for the local user, a component server one per
// remote user.
#include <cstdint>
#include <vector>

#include "core/component_user_id.h"
#include "corekit/task_scheduler.h"
#include "module_base/interface_center.h"
#include "module_base/remote_call.h"

namespace user_state {
constexpr std::int32_t kCreated = 0;  // not logged in (yet, or again)
constexpr std::int32_t kLoggedIn = 1;
constexpr std::int32_t kLoggedOut = 2;
constexpr std::int32_t kClosing = 3;  // chosen by the server's close sweep
}  // namespace user_state

// The reasons a user is logged out, as the unregister answers carry them.
namespace logout_reason {
constexpr std::int32_t kClientLogout = 2;
constexpr std::int32_t kTimeout = 5;
constexpr std::int32_t kRelogin = 6;
constexpr std::int32_t kSwitchServer = 1000;
}  // namespace logout_reason

class IComponentUser : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 0xFF02;

  virtual bool IsSwitching() = 0;
  // Inside a task: stops new calls and waits, 100 ms at a time, until no
  // call task of the user runs detached. true once drained (the user stays
  // logged in, busy, refusing calls). false when not logged in, or after 50
  // waits, when the user is logged in again and accepts calls.
  virtual bool Drain(TaskToken& token) = 0;
  // After a drain: leave (true) logs the user out for a switch of server;
  // stay (false) logs it in again.
  virtual void SwitchServer(bool leave) = 0;
  // From state created only: logged in, calls accepted.
  virtual void Login() = 0;
  // From created or logged in, and not busy: logged out with reason, calls
  // refused, one log line (text null: "no reason"). Otherwise nothing.
  virtual void Logout(std::int32_t reason, const char* text) = 0;
  virtual const ComponentUserID* GetPrimaryId() = 0;
  virtual std::vector<ComponentUserID>& GetIds() = 0;
  // Counts task as a call task of the user until it ends; false (nothing
  // counted) once the user is closing.
  virtual bool AddRunningTask(ITask* task) = 0;
  virtual void RemoveRunningTask(ITask* task) = 0;
  virtual std::int32_t LogoutReason() = 0;
  virtual std::int32_t GetState() = 0;
  // Logged in at least once, and neither busy nor switching.
  virtual bool IsActive() = 0;
  virtual void SetBusy() = 0;
  virtual void ClearBusy() = 0;
  virtual bool IsBusy() = 0;
  // The primary id's value.
  virtual void GetUserNumber(std::uint64_t& number) = 0;
  // What the user's calls go out through and its pushes come in on: the
  // logic behind a component makes its calls and serves its pushes here.
  virtual IRemoteCallSender* GetCallSender() = 0;
  virtual IRemoteCallTable* GetCallTable() = 0;

 protected:
  ~IComponentUser() = default;
};

// Lives inside its owner (a component or a server's user record), which
// releases neither the table nor the sender it was given.
class CComponentUser final : public IComponentUser {
 public:
  CComponentUser() = default;
  CComponentUser(const CComponentUser&) = delete;
  CComponentUser& operator=(const CComponentUser&) = delete;

  // Asked of the user's centre first; iid 0xFF02, when the centre has
  // nothing under it, is this user (the login component's logic enters its
  // start-up interface under that id).
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }

  bool IsSwitching() override { return switching_; }
  bool Drain(TaskToken& token) override;
  void SwitchServer(bool leave) override;
  void Login() override;
  void Logout(std::int32_t reason, const char* text) override;
  const ComponentUserID* GetPrimaryId() override { return ids_.empty() ? nullptr : &ids_.front(); }
  std::vector<ComponentUserID>& GetIds() override { return ids_; }
  bool AddRunningTask(ITask* task) override;
  void RemoveRunningTask(ITask* task) override;
  std::int32_t LogoutReason() override { return logout_reason_; }
  std::int32_t GetState() override { return state_; }
  bool IsActive() override { return logged_in_once_ && !busy_ && !switching_; }
  void SetBusy() override { busy_ = true; }
  void ClearBusy() override { busy_ = false; }
  bool IsBusy() override { return busy_; }
  void GetUserNumber(std::uint64_t& number) override;
  IRemoteCallSender* GetCallSender() override { return sender_; }
  IRemoteCallTable* GetCallTable() override { return table_; }

  // id becomes the primary id; the table accepts calls of a registered
  // user. A user that is not numeric is logged in at once.
  void Init(IRemoteCallTable* table, IRemoteCallSender* sender, const ComponentUserID& id);
  // -1 when the user has an id of that kind; otherwise 0, a kind-1 id
  // becoming the primary one.
  std::int32_t AddId(const ComponentUserID& id);
  // -1 when id is not the user's; 0 when removed; 1 when it is the last id,
  // which stays while the user is logged out with reason and text.
  std::int32_t RemoveId(const ComponentUserID& id, std::int32_t reason, const char* text);
  // The server's close sweep has chosen the user.
  void MarkClosing();

  IRemoteCallTable* GetTable() const { return table_; }
  IRemoteCallSender* GetSender() const { return sender_; }
  CInterfaceCenter& Centre() { return centre_; }

 private:
  IRemoteCallTable* table_ = nullptr;
  IRemoteCallSender* sender_ = nullptr;
  CInterfaceCenter centre_;
  std::vector<ComponentUserID> ids_;
  std::int32_t state_ = user_state::kCreated;
  bool switching_ = false;
  bool busy_ = false;
  std::int32_t logout_reason_ = 0;
  bool logged_in_once_ = false;
};
