// The router of a service: what an accepting end tells the clients of its
// links (a refused account proof, links refused while busy, its own
// notices), the oversized message refused at the sender, and the client's
// view of the server it reaches.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "corekit/pipe_router.h"
#include "corekit/stand_in.h"
#include "net_endpoint.h"

namespace {

using nettest::Endpoint;
using nettest::RunUntil;

const ComponentUserID kServer(51, 0, 0x5155455545000000);  // "QUEUE"
const ComponentUserID kAccount(1, 0, 10002);
const std::string kSecret = "the secret of account 10002, 32c";

class Secrets final : public IAccountSecrets {
 public:
  const char* FindSecret(std::int64_t account) override {
    return account == kAccount.value ? kSecret.c_str() : nullptr;
  }
};

class Heard final : public IPipeRouterListener {
 public:
  void OnRouterError(std::int32_t error) override { lines.push_back("error " + std::to_string(error)); }
  void OnRouterText(const char* text) override { lines.push_back(std::string("text ") + text); }
  std::vector<std::string> lines;
};

// A server holding the accounts' secrets and a client of kAccount proving
// itself with the secret of its setting (or another one).
struct Link {
  explicit Link(const char* client_secret = kSecret.c_str()) : server(5, kServer), client(0, kAccount) {
    _GetRumoRegistry()->GetSettings()->SetNamedString(kAccountSecretSetting, client_secret);
    server.service->SetAccountSecrets(&secrets);
    EXPECT_TRUE(server.service->Listen(0));
    port = server.service->GetListenPort();
    router = client.service->GetRouter();
    router->AddListener(&heard);
  }
  ~Link() {
    router->RemoveListener(&heard);
    server.service->SetAccountSecrets(nullptr);
    _GetRumoRegistry()->GetSettings()->SetNamedString(kAccountSecretSetting, nullptr);
  }
  void Dial() { client.service->AddGateway("127.0.0.1", port); }
  bool Up() {
    return RunUntil([&] { return client.service->QueryService(kServer); });
  }
  bool Hears(std::size_t count) {
    return RunUntil([&] { return heard.lines.size() >= count; });
  }

  Secrets secrets;
  Endpoint server;
  Endpoint client;
  std::uint32_t port = 0;
  IPipeRouter* router = nullptr;
  Heard heard;
};

TEST(Router, AHelloWhoseProofDoesNotHoldIsToldErrorTwo) {
  {
    Link link("not the account's secret, 32 chr");
    link.Dial();
    ASSERT_TRUE(link.Up());
    ASSERT_TRUE(link.Hears(1));
    EXPECT_EQ(link.heard.lines, (std::vector<std::string>{"error 2"}));
  }
  {
    // A proved link hears nothing.
    Link link;
    link.Dial();
    ASSERT_TRUE(link.Up());
    ASSERT_EQ(link.client.Send(kServer, "x"), 0);
    ASSERT_TRUE(RunUntil([&] { return !link.server.recorder.received.empty(); }));
    EXPECT_TRUE(link.heard.lines.empty());
  }
}

TEST(Router, ARouterThatRefusesLinksTellsEachNewOneWhyAndClosesIt) {
  for (const std::int32_t error : {router_error::kServerBusy, router_error::kServerFull}) {
    Link link;
    link.server.service->GetRouter()->RefuseLinks(error);
    link.Dial();
    ASSERT_TRUE(link.Hears(1)) << error;
    EXPECT_EQ(link.heard.lines.front(), "error " + std::to_string(error));
    // Closed afterwards, and nothing it sent was taken.
    link.client.Send(kServer, "x");
    EXPECT_TRUE(RunUntil([&] { return !link.client.service->QueryService(kServer); }));
    EXPECT_TRUE(link.server.recorder.received.empty());
  }
  // Taking links again.
  Link link;
  IPipeRouter* server_router = link.server.service->GetRouter();
  server_router->RefuseLinks(router_error::kServerBusy);
  server_router->RefuseLinks(0);
  link.Dial();
  ASSERT_TRUE(link.Up());
  ASSERT_EQ(link.client.Send(kServer, "x"), 0);
  ASSERT_TRUE(RunUntil([&] { return !link.server.recorder.received.empty(); }));
  EXPECT_TRUE(link.heard.lines.empty());
}

TEST(Router, APeerIsToldAnErrorAndATextOverItsLink) {
  Link link;
  link.Dial();
  ASSERT_TRUE(link.Up());
  ASSERT_EQ(link.client.Send(kServer, "x"), 0);
  ASSERT_TRUE(RunUntil([&] { return !link.server.recorder.received.empty(); }));
  IPipeRouter* server_router = link.server.service->GetRouter();
  const std::string long_text(kMaxRouterText + 50, 'y');
  EXPECT_TRUE(server_router->NotifyPeer(kAccount, router_error::kServerBusy, nullptr));
  EXPECT_TRUE(server_router->NotifyPeer(kAccount, 0, "packet too large: 99 bytes"));
  EXPECT_TRUE(server_router->NotifyPeer(kAccount, 7, long_text.c_str()));
  ASSERT_TRUE(link.Hears(4));
  EXPECT_EQ(link.heard.lines, (std::vector<std::string>{"error 3", "text packet too large: 99 bytes", "error 7",
                                                        "text " + long_text.substr(0, kMaxRouterText)}));
  // No link reaches a stranger.
  EXPECT_FALSE(server_router->NotifyPeer(ComponentUserID(1, 0, 4242), 3, nullptr));
  // The link stays up.
  EXPECT_TRUE(link.client.service->QueryService(kServer));
}

TEST(Router, AMessageOverTheLimitIsRefusedAtTheSenderWithTheOversizedText) {
  Link link;
  link.Dial();
  ASSERT_TRUE(link.Up());
  const std::string too_long(corekit::net::kMaxMessage + 1, 'z');
  EXPECT_NE(link.client.Send(kServer, too_long), 0);
  ASSERT_EQ(link.heard.lines.size(), 1u);
  EXPECT_NE(link.heard.lines[0].find(kPacketTooLargeText), std::string::npos) << link.heard.lines[0];
}

TEST(Router, TheClientSeesItsServerAndGivesTheConnectionUp) {
  Link link;
  char text[32];
  std::uint32_t port = 99;
  std::memset(text, 'x', sizeof text);
  // Nothing dialled: no connect form, no server.
  EXPECT_EQ(link.router->GetConnectRouter(), nullptr);
  EXPECT_FALSE(link.router->GetServerAddress(text, sizeof text, &port));
  EXPECT_STREQ(text, "");
  EXPECT_EQ(port, 0u);

  link.Dial();
  link.client.service->AddGateway("localhost", 9);
  ASSERT_NE(link.router->GetConnectRouter(), nullptr);
  EXPECT_EQ(std::string(link.router->GetConnectRouter()->GetConnectText()),
            "127.0.0.1:" + std::to_string(link.port) + ";localhost:9");
  ASSERT_TRUE(link.Up());
  ASSERT_TRUE(link.router->GetServerAddress(text, sizeof text, &port));
  EXPECT_STREQ(text, "127.0.0.1");
  EXPECT_EQ(port, link.port);
  // A short buffer gets what fits.
  char short_text[4];
  ASSERT_TRUE(link.router->GetServerAddress(short_text, sizeof short_text, nullptr));
  EXPECT_STREQ(short_text, "127");

  // Given up: the link goes, and the address is dialled again.
  EXPECT_EQ(link.router->NotifyConnectionLost(), 0);
  EXPECT_TRUE(RunUntil([&] { return !link.client.service->QueryService(kServer); }));
  link.client.service->ServiceHookA();
  EXPECT_TRUE(link.Up());
}

}  // namespace
