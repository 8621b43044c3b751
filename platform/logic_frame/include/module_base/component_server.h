#pragma once
// The server end of the component protocol: it accepts the register, bind
// and unregister requests of remote users, keeps one record per user (one
// user, one call table and one login number, reached through one
// connection per id kind), logs users out on relogin, logout or connection
// loss, and closes logged-out users in a scheduler task once their calls
// have drained.
#include <cstdint>
#include <map>
#include <vector>

#include "core/component_user_id.h"
#include "corekit/pipe_channel.h"
#include "module_base/component_client.h"
#include "module_base/component_impl.h"
#include "module_base/component_user.h"
#include "module_base/interface_center.h"
#include "module_base/remote_call.h"

// Codes of register and bind answers; an unregister answer carries the
// logout reason instead.
namespace register_code {
constexpr std::uint32_t kAccepted = 0;
// An older login of the user is being logged out: ask again.
constexpr std::uint32_t kRetry = 1;
constexpr std::uint32_t kRefused = 2;
}  // namespace register_code

class IComponentServer : public IComonentAppBase {
 public:
  // Until Start, Update does nothing.
  virtual void Start() = 0;
  virtual void CallCentreHookA() = 0;
  // The requests of a remote connection, as the application hands them on
  // with the sender's id; the result of sending the answer (unregister: 0).
  virtual std::int32_t OnUserRegister(const ComponentUserID& from) = 0;
  virtual std::int32_t OnUserUnregister(const ComponentUserID& from, std::int32_t reason) = 0;
  virtual std::int32_t OnUserBind(const ComponentUserID& from) = 0;
  virtual void CallCentreHookB() = 0;
  virtual ~IComponentServer() = default;
};

// An object entered in a server's centre that wants to hear of users
// coming and going.
class IComponent : public IWellknown {
 public:
  virtual void OnUserEnter(IComponentUser* user) = 0;
  virtual void OnUserLeave(IComponentUser* user) = 0;

 protected:
  ~IComponent() = default;
};

class CComponentServer final : public IComponentServer, public IPipeTimeoutHandler {
 public:
  // The record of one remote user; sends on the user's behalf.
  class ClientHelper final : public IRemoteCallSender {
   public:
    ClientHelper(CComponentServer& server, const ComponentUserID& id, std::uint32_t tick, IRemoteCallTable* table,
                 std::uint32_t login_number);
    // One call to every connection of the user (server pushes reach them all).
    std::int32_t SendCall(std::uint32_t sig_id, std::uint32_t call_number, const CBasicStreamBuf& arguments) override;
    std::int32_t SendResult(const ComponentUserID& to, std::uint32_t call_number,
                            const CBasicStreamBuf& result) override;
    const ComponentUserID* GetId() override { return user.GetPrimaryId(); }
    // A server waits on no user: refused (rmi::kErrorNotSent).
    std::int32_t CallAndWait(TaskToken& token, std::uint32_t sig_id, const CBasicStreamBuf& arguments,
                             IRemoteCallResult& result) override;

    CComponentUser user;
    std::uint32_t login_tick;
    ComponentUserID own_id;
    IEventPipeSender* sender;  // null once the server has let its application go
    std::uint32_t login_number;
    // The user's call table, taken from the call centre while its close task
    // still runs on a server that was destroyed meanwhile.
    IRemoteCallTable* kept_table = nullptr;
  };

  // Takes the application's sender, call centre and event pipe; owns impl.
  CComponentServer(IApplication& app, IComponentImpl* impl);
  CComponentServer(const CComponentServer&) = delete;
  CComponentServer& operator=(const CComponentServer&) = delete;
  // Users still kept leave without their close task, and take their call
  // tables with them.
  ~CComponentServer() override;

  // Asked of the server's centre.
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  // While started: the implementation's Update and Tick, the call centre's
  // performance line, and every 500 ms the close sweep.
  void Update() override;
  // Deletes the server. While close tasks still run (asleep inside the
  // logic's OnUserLogout), the server lets go of its application's objects
  // at once and the last close task deletes it, so that no task resumes on
  // freed memory.
  void Destroy() override;
  std::int32_t GetType() override { return type_; }
  IComponentImpl* GetImpl() override { return impl_; }
  void Start() override { started_ = true; }
  void CallCentreHookA() override;
  // Accepts a new user; answers a register of a known user (or user
  // number) with retry and logs that login out. Every request must pass the
  // implementation's CheckCredential first, or it is refused.
  std::int32_t OnUserRegister(const ComponentUserID& from) override;
  // A kind-1 connection takes its whole user with it; any other kind only
  // itself, unless it is the user's last connection.
  std::int32_t OnUserUnregister(const ComponentUserID& from, std::int32_t reason) override;
  // Attaches from to the registered user of its number; refused when the
  // number is unknown or already has a connection of from's kind, or when
  // from fails the implementation's CheckCredential.
  std::int32_t OnUserBind(const ComponentUserID& from) override;
  void CallCentreHookB() override;
  std::int32_t OnPipeTimeout(const ComponentUserID& peer) override;

  // The login number after last: never 0.
  static std::uint32_t NextLoginNumber(std::uint32_t last) { return last + 1 != 0 ? last + 1 : 1; }

  CInterfaceCenter& Centre() { return centre_; }
  // The record of a connection id; null when unknown.
  ClientHelper* FindUser(const ComponentUserID& id) const;
  std::size_t UserCount() const { return users_.size(); }

 private:
  // The scheduler task that closes a logged-out user.
  void CloseUser(TaskToken& token, ClientHelper* record);
  std::int32_t Forget(const ComponentUserID& from, std::int32_t reason, const char* text, const char* text_of_bound);
  void Sweep();
  // Whether the pipe reports the loss of the connection id to this server.
  void WatchUser(const ComponentUserID& id, bool on);
  template <class Fn>
  void ForEachComponent(Fn&& fn);
  // Takes every call table of record out of the call centre and stops
  // watching its ids; the user's table, or null.
  IRemoteCallTable* TakeTables(ClientHelper* record);

  bool started_ = false;
  IComponentImpl* impl_;
  CInterfaceCenter centre_;
  std::map<ComponentUserID, ClientHelper*> records_;
  std::map<std::int64_t, std::vector<ComponentUserID>> users_;
  IEventPipeSender* sender_;
  IRemoteCallCenter* call_centre_;
  ComponentUserID own_id_;
  std::uint32_t last_sweep_tick_;
  std::int32_t type_;
  CEventPipeApp* pipe_app_;
  std::uint32_t login_counter_ = 0;
  int close_tasks_ = 0;     // started and not ended
  bool destroyed_ = false;  // Destroy came while close tasks ran
};
