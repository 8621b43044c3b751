#pragma once
// What every logic of the stand-in server shares: it takes the register and
// bind requests of the test accounts whose links proved the account, serves
// its operations on each user's call table (module_base/login_calls.h),
// answers with the faults scripted for the run applied, logs every call it
// accepts or refuses, and can end a user's link with a reason.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>

#include "corekit/logger.h"
#include "corekit/pipe_router.h"
#include "kvzk2_server/codec.h"
#include "module_base/component_impl.h"
#include "module_base/component_server.h"
#include "world.h"

namespace kvzk2_server {

// What a call's operation sees: the proved account of the caller.
struct Call {
  ComponentUserID caller;
  std::int64_t account;
  AccountState& state;
};

class ServedLogic : public CComponentImplBase {
 public:
  // name: the component's name in log lines ("QUEUE", "LOGIN1").
  ServedLogic(World& world, std::string name, std::int32_t kind);

  // The server that runs the logic (after CreateComponentServer).
  void SetServer(CComponentServer* server) { server_ = server; }
  // The router of the server's pipe, which tells a caller a scripted error.
  void SetRouter(IPipeRouter* router) { router_ = router; }
  IPipeRouter* Router() const { return router_; }
  const std::string& Name() const { return name_; }
  // The caller's link ends with the reason, as a kick of the server's side.
  bool EndLink(std::int64_t account, std::int32_t reason);

  bool CheckCredential(const ComponentUserID& from) override;
  void OnUserCreated(IComponentUser* user) override;
  void OnUserLogin(IComponentUser* user, IInterfaceCenter*, std::int32_t) override;
  void OnUserLogout(TaskToken&, IComponentUser* user, IInterfaceCenter*, std::int32_t) override;
  // Sends the answers that were held back once they are due.
  void Update(IInterfaceCenter*) override;

 protected:
  // The operation's result; rest gets what follows it in the answer. A
  // CodecError thrown refuses the call for its arguments (result -100).
  using Operation = std::function<std::int32_t(Call& call, In& arguments, Out& rest)>;
  void Serve(std::uint32_t sig_id, const char* operation, Operation serve);
  // A call of the server's own to the user (a push).
  void Push(std::int64_t account, std::uint32_t sig_id, const Out& arguments);
  void Log(int level, const std::string& text) const;
  World& world_;

 private:
  // Tells the caller what a fault scripts for the router.
  void TellRouter(const ComponentUserID& caller, const CallFault& fault, const std::string& operation);

  struct Served {
    std::string name;
    Operation serve;
  };
  struct HeldAnswer {
    ComponentUserID caller;
    std::uint32_t call_number;
    std::vector<std::uint8_t> bytes;
    std::uint32_t due;
    std::int32_t end_link_reason;
  };
  class Slot;

  void OnCall(const ComponentUserID& caller, std::uint32_t sig_id, CIStream& arguments, std::uint32_t call_number);
  void Answer(const ComponentUserID& caller, std::uint32_t call_number, const std::vector<std::uint8_t>& bytes);
  CComponentServer::ClientHelper* Record(std::int64_t account) const;

  std::string name_;
  CComponentServer* server_ = nullptr;
  IPipeRouter* router_ = nullptr;
  std::map<std::uint32_t, Served> operations_;
  std::list<HeldAnswer> held_;
  // The logged-in users by account number.
  std::map<std::int64_t, ComponentUserID> users_;
};

// A user number in decimal; any other id as its kind and value.
std::string IdText(const ComponentUserID& id);

}  // namespace kvzk2_server
