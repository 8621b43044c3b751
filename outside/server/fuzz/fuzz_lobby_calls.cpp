// Random arguments to every operation the stand-in world serves, called by
// a client whose link proved its account (10001, who has a role), over
// loopback TCP into the servers in process. The first byte picks the
// operation, the rest are its argument bytes. Every call must be answered;
// one the server refuses must leave the account as it was (its role reads
// back as before the call), and nothing may crash or leak.
#include <chrono>
#include <cstdint>
#include <cstdlib>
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

namespace {

constexpr std::int64_t kAccount = 10001;
constexpr const char* kSecret = "011769b1103b5abefffabea436073f13";
constexpr std::uint32_t kRecordSize = 844;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The answer's bytes, whatever they hold.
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

class LoginImpl final : public CComponentImplBase {
 public:
  LoginImpl() : CComponentImplBase(52) {}
  bool CheckCredential(const ComponentUserID&) override { return true; }
};

struct Setup {
  Setup() {
    IRumoRegistry* registry = _GetRumoRegistry();
    // Every refusal logs; millions of lines would only slow the run.
    for (int category = 0; category < 300; ++category) registry->ObtainLogger()->SetCategoryMode(category, 0, 0);
    std::ifstream file(os::ServerProcess::BinDirectory() + "/../resources/config/kvzk2_server/kvzk2_server.xml");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    server = std::make_unique<kvzk2_server::Kvzk2Server>(kvzk2_server::ParseServerConfig(text.str(), &error));
    Check(error.empty() && server->Start(0, true, &error));
    std::uint32_t login_port = 0;
    for (const auto& [name, port] : server->Listening())
      if (name == "LOGIN1") login_port = port;
    Check(login_port != 0);

    ISettings* settings = registry->GetSettings();
    settings->SetNamedString("Account.Secret", kSecret);
    app = new CApplication;
    ApplicationConfig config;
    config.rmi_timeout = 5000;
    app->SetConfig(config);
    app->Init(0, ComponentUserID(ComponentUserID::kKindUser, 0, kAccount), nullptr);
    security = new CRouterSecurity(RouterSide::kClient);
    app->GetPipeService()->SetRouterSecurity(security);
    login = static_cast<CComponentClient*>(app->CreateComponentClient(&impl));
    app->GetPipeService()->AddGateway("127.0.0.1", login_port);
    ComponentUserID login_server(52, 0, 0);
    login_server.SetName("LOGIN1");
    login->Register(login_server);
    Check(RunUntil([&] { return login->GetState() == client_state::kRegistered; }));
    // Logged in with an empty account record, as the login window sends it.
    std::vector<std::uint8_t> account_login(8 + 4 + kRecordSize, 0);
    for (int i = 0; i < 8; ++i) account_login[i] = static_cast<std::uint8_t>(kAccount >> (8 * i));
    for (int i = 0; i < 4; ++i) account_login[8 + i] = static_cast<std::uint8_t>(kRecordSize >> (8 * i));
    Answer logged_in, role;
    Check(Call(login_call::kAccountLogin, account_login, logged_in) == 0 && logged_in.result == 0);
    Check(Call(login_call::kLoadRole, {}, role) == 0 && role.result == 0);
    for (const auto& [name, sig] : kvzk2_server::ServedOperations())
      if (std::string(name) != "Enqueue" && std::string(name) != "InitClient") sigs.push_back(sig);
  }
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      app->UpdatePipe();
      server->UpdatePipes();
      _GetRumoRegistry()->GetEventSelector()->Run(0);
    }
    return true;
  }
  // The call's transport result (0 answered).
  std::int32_t Call(std::uint32_t sig, const std::vector<std::uint8_t>& arguments, Answer& answer) {
    std::int32_t sent = -1;
    bool ended = false;
    corekit::StartTask([&](TaskToken& token) {
      CDynamicStreamBuf buffer(static_cast<std::uint32_t>(arguments.size()) + 1);
      if (!arguments.empty()) buffer.Write(arguments.data(), 0, static_cast<std::uint32_t>(arguments.size()));
      sent = login->CallAndWait(token, sig, buffer, answer);
      ended = true;
    });
    Check(RunUntil([&] { return ended; }));
    return sent;
  }

  std::unique_ptr<kvzk2_server::Kvzk2Server> server;
  LoginImpl impl;
  CApplication* app = nullptr;
  CRouterSecurity* security = nullptr;
  CComponentClient* login = nullptr;
  // What a login server serves (the queue's and the global servers' own
  // operations are not its).
  std::vector<std::uint32_t> sigs;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup* setup = new Setup;  // lives as long as the process
  if (size == 0) return 0;
  const std::uint32_t sig = setup->sigs[data[0] % setup->sigs.size()];
  const std::vector<std::uint8_t> arguments(data + 1, data + size);
  Answer before, answer, after;
  Check(setup->Call(login_call::kLoadRole, {}, before) == 0);
  Check(setup->Call(sig, arguments, answer) == 0);
  if (answer.result != 0) {
    Check(setup->Call(login_call::kLoadRole, {}, after) == 0);
    Check(after.result == before.result && after.bytes == before.bytes);
  }
  return 0;
}
