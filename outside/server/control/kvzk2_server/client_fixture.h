#pragma once
// For fuzz targets and benchmarks: the stand-in world of the shipped
// configuration in process, and a client of one of its accounts whose link
// proved the account, registered with LOGIN1 and logged in, calling the
// login server's operations with argument bytes of its own. The frame loop
// is the caller's thread.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "corekit/stand_in.h"
#include "kvzk2_server/config.h"
#include "kvzk2_server/faults.h"
#include "kvzk2_server/server.h"
#include "module_base/application.h"
#include "module_base/component_client.h"
#include "module_base/component_impl.h"
#include "module_base/login_calls.h"
#include "module_base/remote_call.h"
#include "module_base/router_security.h"
#include "os/server_process.h"

namespace kvzk2_server::fixture {

// The shipped configuration's accounts with and without a role.
constexpr std::int64_t kAccount = 10001;
constexpr const char* kSecret = "011769b1103b5abefffabea436073f13";
constexpr std::int64_t kAccountWithoutRole = 10002;
constexpr const char* kSecretWithoutRole = "16d27fb980bb1bcdbb481236d6a51ac8";
constexpr std::uint32_t kRecordSize = 844;

// An answer's result and the bytes after it, whatever they hold.
class Answer final : public IRemoteCallResult {
 public:
  void ReadResult(CIStream& in) override {
    in >> result;
    const std::uint32_t n = in.Remaining();
    const std::uint8_t* rest = in.Buffer().At(in.Position(), n);
    bytes.assign(rest, rest + (rest != nullptr ? n : 0));
  }
  std::int32_t result = 0;
  std::vector<std::uint8_t> bytes;
};

class LoggedInClient {
 public:
  // ok() tells whether it got that far.
  explicit LoggedInClient(std::int64_t account = kAccount, const char* secret = kSecret) {
    IRumoRegistry* registry = _GetRumoRegistry();
    // A refusal a call logs many times over would only slow the caller.
    for (int category = 0; category < 300; ++category) registry->ObtainLogger()->SetCategoryMode(category, 0, 0);
    std::ifstream file(os::ServerProcess::BinDirectory() + "/../resources/config/kvzk2_server/kvzk2_server.xml");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    server_ = std::make_unique<Kvzk2Server>(ParseServerConfig(text.str(), &error));
    if (!error.empty() || !server_->Start(0, true, &error)) return;
    std::uint32_t login_port = 0;
    for (const auto& [name, port] : server_->Listening())
      if (name == "LOGIN1") login_port = port;

    registry->GetSettings()->SetNamedString("Account.Secret", secret);
    app_ = new CApplication;
    ApplicationConfig config;
    config.rmi_timeout = 5000;
    app_->SetConfig(config);
    app_->Init(0, ComponentUserID(ComponentUserID::kKindUser, 0, account), nullptr);
    security_ = new CRouterSecurity(RouterSide::kClient);
    app_->GetPipeService()->SetRouterSecurity(security_);
    login_ = static_cast<CComponentClient*>(app_->CreateComponentClient(&impl_));
    app_->GetPipeService()->AddGateway("127.0.0.1", login_port);
    ComponentUserID login_server(52, 0, 0);
    login_server.SetName("LOGIN1");
    login_->Register(login_server);
    if (!RunUntil([&] { return login_->GetState() == client_state::kRegistered; })) return;
    // Logged in with an empty account record, as the login window sends it.
    std::vector<std::uint8_t> account_login(8 + 4 + kRecordSize, 0);
    for (int i = 0; i < 8; ++i) account_login[i] = static_cast<std::uint8_t>(account >> (8 * i));
    for (int i = 0; i < 4; ++i) account_login[8 + i] = static_cast<std::uint8_t>(kRecordSize >> (8 * i));
    Answer logged_in;
    ok_ = Call(login_call::kAccountLogin, account_login, logged_in) == 0 && logged_in.result == 0;
  }
  ~LoggedInClient() {
    if (app_ != nullptr) app_->Release();
    if (security_ != nullptr) security_->Release();
  }
  LoggedInClient(const LoggedInClient&) = delete;
  LoggedInClient& operator=(const LoggedInClient&) = delete;

  bool ok() const { return ok_; }
  // The world's scripted faults, which the calls from now on meet.
  Faults& faults() { return server_->GetFaults(); }
  // Frames (the client's pipe, the servers', the selector) until done, for
  // at most 20 s.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      app_->UpdatePipe();
      server_->UpdatePipes();
      _GetRumoRegistry()->GetEventSelector()->Run(0);
    }
    return true;
  }
  // A call of the operation with these argument bytes, in a task of its
  // own: the transport's result (0 answered; then answer holds it).
  std::int32_t Call(std::uint32_t sig, const std::vector<std::uint8_t>& arguments, Answer& answer) {
    std::int32_t sent = -1;
    bool ended = false;
    corekit::StartTask([&](TaskToken& token) {
      CDynamicStreamBuf buffer(static_cast<std::uint32_t>(arguments.size()) + 1);
      if (!arguments.empty()) buffer.Write(arguments.data(), 0, static_cast<std::uint32_t>(arguments.size()));
      sent = login_->CallAndWait(token, sig, buffer, answer);
      ended = true;
    });
    return RunUntil([&] { return ended; }) ? sent : -1;
  }

 private:
  class LoginImpl final : public CComponentImplBase {
   public:
    LoginImpl() : CComponentImplBase(52) {}
    bool CheckCredential(const ComponentUserID&) override { return true; }
  };

  std::unique_ptr<Kvzk2Server> server_;
  LoginImpl impl_;
  CApplication* app_ = nullptr;
  CRouterSecurity* security_ = nullptr;
  CComponentClient* login_ = nullptr;
  bool ok_ = false;
};

}  // namespace kvzk2_server::fixture
