// The router of an application's event pipe as signals: what the server's
// end tells a client over loopback TCP, and what its own network layer
// refuses, reach the client's router dispatcher as 0xFF000B and 0xFF000E.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/pipe_router.h"
#include "module_base/router_signals.h"
#include "platform/logic_frame/tests/loopback_processes.h"

namespace {

const ComponentUserID kUser(1, 0, 1001);

class Secrets final : public IAccountSecrets {
 public:
  const char* FindSecret(std::int64_t account) override {
    return account == kUser.value ? "the account's own secret, 32 chr" : nullptr;
  }
};

class Heard final : public ISignalObserver {
 public:
  Heard(std::vector<std::string>& lines, bool text) : lines_(lines), text_(text) {}
  void OnSignal(CIStream& arguments) override {
    if (text_) {
      std::string text;
      arguments >> text;
      lines_.push_back("text " + text);
    } else {
      std::int32_t error = 0;
      arguments >> error;
      lines_.push_back("error " + std::to_string(error));
    }
  }
  void Release() override { delete this; }

 private:
  std::vector<std::string>& lines_;
  bool text_;
};

CPipeAppBase* PipeOf(CApplication* app) { return app->GetEventPipe()->GetPipe(); }

TEST(RouterSignals, TheServersWordAndAnOversizedMessageReachTheClientsRouterDispatcher) {
  ISettings* settings = g_GetRumoRegistry()->GetSettings();
  settings->SetNamedString(kAccountSecretSetting, "a secret that is not the account's");
  Secrets secrets;
  loopback::Processes processes(kUser);
  processes.server->GetPipeService()->SetAccountSecrets(&secrets);
  CPipeAppBase* client = PipeOf(processes.client);
  ASSERT_NE(client->GetRouter(), nullptr);
  ISignalDispatcher* signals = client->GetRouterDispatcher();
  EXPECT_EQ(client->GetRouterDispatcher(), signals);
  std::vector<std::string> lines;
  signals->Connect(kRouterErrorSignal, new Heard(lines, false));
  signals->Connect(kRouterTextSignal, new Heard(lines, true));

  // The hello proves another account than the server knows: error 2.
  ASSERT_TRUE(processes.RunUntil([&] { return !lines.empty(); }));
  EXPECT_EQ(lines, (std::vector<std::string>{"error 2"}));

  // A message longer than any link carries is refused where it is sent.
  lines.clear();
  std::vector<std::uint8_t> huge(16u << 20, 0);
  EXPECT_NE(client->GetSender()->Send(loopback::QueueId(), huge.data(), static_cast<std::uint32_t>(huge.size())), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(kPacketTooLargeText), std::string::npos) << lines[0];

  // Where the client's link goes.
  char address[32] = {};
  std::uint32_t port = 0;
  ASSERT_TRUE(client->GetRouter()->GetServerAddress(address, sizeof address, &port));
  EXPECT_STREQ(address, "127.0.0.1");
  EXPECT_EQ(port, processes.server->GetPipeService()->GetListenPort());

  processes.server->GetPipeService()->SetAccountSecrets(nullptr);
  settings->SetNamedString(kAccountSecretSetting, nullptr);
}

}  // namespace
