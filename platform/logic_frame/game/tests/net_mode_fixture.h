#pragma once
// The client in net mode against the stand-in server, over loopback TCP:
// kvzk2_server runs as a child process on a port of its own, the game
// instance in this process over the headless host, both with the router key
// of the shipped configuration. Every wait is bounded and runs on the real
// clock; each server is stopped, or killed when a test ends early.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client_flow/tests/support/static_kit.h"
#include "core/registry/rumo_registry_access.h"
#include "core/released.h"
#include "corekit/stand_in.h"
#include "host/account_record.h"
#include "host/headless_host.h"
#include "module_base/component_client.h"
#include "module_base/console_input.h"
#include "module_base/game_instance.h"
#include "module_base/service.h"
#include "music/trans_center.h"
#include "os/server_process.h"
#include "qos/qos_manager.h"
#include "vfs/file_fixture.h"

namespace net_mode_test {

using Signals = std::vector<std::pair<int, std::uint32_t>>;

constexpr const char* kTestAccount = "10001";

class SignalLog final : public ISignalObserver {
 public:
  SignalLog(int signal, Signals& seen) : signal_(signal), seen_(seen) {}
  void OnSignal(CIStream& in) override {
    std::uint32_t argument = 0;
    in >> argument;
    seen_.emplace_back(signal_, argument);
  }
  void Release() override { delete this; }

 private:
  int signal_;
  Signals& seen_;
};

// The client's server list the server printed (every server of its world);
// empty before it printed one.
inline std::string PrintedServerList(const os::ServerProcess& server) {
  if (!server.WaitFor("kvzk2_server: servers ")) return "";
  const std::string output = server.Output();
  const std::size_t at = output.find("kvzk2_server: servers ") + std::strlen("kvzk2_server: servers ");
  return output.substr(at, output.find('\n', at) - at);
}

// The client's world: no console, a register time-out of 3 s; the router
// key from the shipped host options, as kvzk2_game hands it on. The hub's
// QoS reporter has opened (without a report server) before the options name
// one, so that it never waits on a directory that is not there.
class NetModeTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    std::filesystem::create_directories("../logs");
    OnDisk(kNoConsoleMarker, "");
    InStore("config/shared/globals.xml", "<g><Component RegisterTimeout=\"3000\"/></g>");
    ASSERT_TRUE(KOV_CLIENT::CTransCenter::Instance()->EnsureQosManager()->WaitForOpenResult(20000));
    headless_host::Options options(journal_);
    ASSERT_TRUE(options.LoadFile(os::ServerProcess::BinDirectory() + "/../resources/host/options.ini"));
    headless_host::PublishRegistrySettings(options, *g_GetRumoRegistry()->GetSettings());
  }

  // The game in net mode as user account, dialling the port, or the
  // server list the server printed (every server of its world); record: the
  // host's account record (none when null).
  void StartGame(const char* account, std::uint32_t port, std::string servers = "",
                 const KOV_CLIENT::AccountRecord* record = nullptr) {
    host_.SetCommandLine({"kvzk2_game", std::string("-u:") + account});
    game_.reset(create_game_instance());
    if (servers.empty()) servers = "127.0.0.1:" + std::to_string(port);
    ASSERT_EQ(game_->init(&host_, servers.c_str(), record, &host_), 0);
    IApplication* app = game_->GetService()->GetApplication();
    queue_ = static_cast<CComponentClient*>(app->FindComponentClient(kQueueComponentType));
    ASSERT_NE(queue_, nullptr);
    for (int signal : {component_signal::kRegistered, component_signal::kLinkEnded})
      queue_->GetSignals()->Connect(signal, new SignalLog(signal, signals_));
    // A lost server is reported after 2 s without a route.
    app->GetPipeService()->GetConfig()->pipe_route_timeout = 2000;
  }
  // Frames until done, for at most max_ms.
  bool RunUntil(const std::function<bool()>& done, int max_ms = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      host_.BeginFrame();
      game_->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The host's journal entries equal to entry.
  int HostCount(const std::string& entry) {
    int n = 0;
    for (const std::string& line : host_.journal().Entries()) n += line == entry;
    return n;
  }
  // An error box came up (the server-busy box here): the host was told.
  bool HostToldOfAnErrorBox() { return HostCount("engine.PostMessage(1125,0,0)") > 0; }
  int Seen(int signal) const {
    int n = 0;
    for (const auto& [s, argument] : signals_) n += s == signal;
    return n;
  }
  bool SeenUntil(int signal, int count) {
    return RunUntil([&] { return Seen(signal) >= count; });
  }
  std::uint32_t LastEnd() const {
    for (auto it = signals_.rbegin(); it != signals_.rend(); ++it)
      if (it->first == component_signal::kLinkEnded) return it->second;
    return ~0u;
  }

  headless_host::Journal journal_;
  corekit::LogCapture log_;
  headless_host::Host host_;
  Released<KOV_CLIENT::I_Game_Instance> game_;
  CComponentClient* queue_ = nullptr;
  Signals signals_;
};

}  // namespace net_mode_test
