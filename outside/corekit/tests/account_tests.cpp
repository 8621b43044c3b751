// The proof of an account in the hello of a link: a service that holds the
// accounts' secrets lets a link speak for the account its hello names only
// when the hello proves it; otherwise the link speaks as the account's
// unproved form, which no account has, and is held to small frames.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "corekit/stand_in.h"
#include "net_endpoint.h"

namespace {

using nettest::Endpoint;
using nettest::RawPeer;
using nettest::RunUntil;

const ComponentUserID kServer(51, 0, 0x5155455545000000);  // "QUEUE"
const ComponentUserID kAccount(1, 0, 10002);
const std::string kSecret = "the secret of account 10002, 32c";

class Secrets final : public IAccountSecrets {
 public:
  const char* FindSecret(std::int64_t account) override {
    auto it = secrets.find(account);
    return it != secrets.end() ? it->second.c_str() : nullptr;
  }
  std::map<std::int64_t, std::string> secrets{{10002, kSecret}};
};

bool Same(const ComponentUserID& a, const ComponentUserID& b) {
  return a.FirstWord() == b.FirstWord() && a.value == b.value;
}

struct AccountServer {
  AccountServer() : endpoint(5, kServer) {
    endpoint.service->SetAccountSecrets(&secrets);
    EXPECT_TRUE(endpoint.service->Listen(0));
    port = endpoint.service->GetListenPort();
  }
  ~AccountServer() { endpoint.service->SetAccountSecrets(nullptr); }
  // The id the next message arrives from.
  ComponentUserID NextSender() {
    const std::size_t before = endpoint.recorder.received.size();
    if (!RunUntil([&] { return endpoint.recorder.received.size() > before; }))
      return {ComponentUserID::kKindNone, 0, 0};
    return endpoint.recorder.received.back().from;
  }
  Secrets secrets;
  Endpoint endpoint;
  std::uint32_t port = 0;
};

std::vector<std::uint8_t> Data(const ComponentUserID& from, std::uint32_t sequence, const std::string& text,
                               std::uint32_t session = 7) {
  corekit::net::PacketHeader h;
  h.type = corekit::net::kData;
  h.from = from;
  h.to = kServer;
  h.session = session;
  h.sequence = sequence;
  return nettest::Frame(h, text);
}

TEST(Accounts, AHelloProvesItsAccountOrTheLinkSpeaksAsTheUnprovedForm) {
  AccountServer server;
  const struct {
    const char* name;
    ComponentUserID named;
    const char* secret;  // null: a hello without a proof
    bool proved;
    std::string proved_key = "";  // the key the proof names, where not the hello's own
  } cases[] = {
      {"the account's secret", kAccount, kSecret.c_str(), true},
      {"a proof over another key than the hello's", kAccount, kSecret.c_str(), false,
       std::string(corekit::net::kLinkKeySize, 'r')},
      {"another secret", kAccount, "somebody else's secret, 32 chars", false},
      {"no proof", kAccount, nullptr, false},
      {"an account the server does not know", ComponentUserID(1, 0, 424242), kSecret.c_str(), false},
  };
  std::uint32_t session = 100;  // a run of its own for each
  for (const auto& c : cases) {
    RawPeer peer(server.port);
    ++session;
    if (c.secret != nullptr) {
      ASSERT_FALSE(peer.ProvedHello(c.named, c.secret, session, c.proved_key).empty()) << c.name;
    } else {
      peer.Hello(c.named, session);
    }
    peer.Write(Data(c.named, 1, "hello", session));
    const ComponentUserID from = server.NextSender();
    EXPECT_TRUE(Same(from, c.proved ? c.named : UnprovedForm(c.named))) << c.name;
    EXPECT_EQ(IsUnproved(from), !c.proved) << c.name;
    // The answer goes back over the link, under the id the hello named.
    ASSERT_EQ(server.endpoint.Send(from, "answer"), 0) << c.name;
    corekit::net::PacketHeader h;
    std::string payload;
    do {
      ASSERT_TRUE(peer.Read(&h, &payload)) << c.name;
    } while (h.type != corekit::net::kData);
    EXPECT_TRUE(Same(h.to, c.named)) << c.name;
    EXPECT_EQ(payload, "answer") << c.name;
  }
}

TEST(Accounts, AnUnprovedLinkCannotTakeTheAccountsRouteNorReplayItsProof) {
  AccountServer server;
  corekit::LogCapture log;
  RawPeer owner(server.port);
  const std::vector<std::uint8_t> hello = owner.ProvedHello(kAccount, kSecret);
  owner.Write(Data(kAccount, 1, "mine"));
  EXPECT_TRUE(Same(server.NextSender(), kAccount));

  // The same hello, byte for byte, on a link of its own: the far end's
  // nonce differs, so the proof no longer holds.
  RawPeer replay(server.port);
  replay.Write(hello);
  replay.Write(Data(kAccount, 2, "me too"));
  EXPECT_TRUE(Same(server.NextSender(), UnprovedForm(kAccount)));
  EXPECT_TRUE(log.Contains("the hello of 1:0:10002 does not prove the account; it speaks as an unproved user"));
  ASSERT_EQ(server.endpoint.Send(kAccount, "for the owner"), 0);
  corekit::net::PacketHeader h;
  std::string payload;
  do {
    ASSERT_TRUE(owner.Read(&h, &payload));
  } while (h.type != corekit::net::kData);
  EXPECT_EQ(payload, "for the owner");

  // The unproved link may send small frames only.
  replay.Write(Data(kAccount, 3, std::string(5000, 'x')));
  ASSERT_TRUE(RunUntil([&] { return replay.Closed(); }));
  EXPECT_TRUE(log.Contains("dropped: frame length over the limit of a link that has not proved itself"));
  EXPECT_FALSE(owner.Closed());
}

TEST(Accounts, AHelloThatNamesNoAccountOrComesTwiceIsRefused) {
  AccountServer server;
  corekit::LogCapture log;
  RawPeer named(server.port);
  named.ProvedHello(ComponentUserID(51, 0, 77), kSecret);
  ASSERT_TRUE(RunUntil([&] { return named.Closed(); }));
  EXPECT_TRUE(log.Contains("dropped: the hello names no account (51:0:77)"));

  RawPeer twice(server.port);
  twice.ProvedHello(kAccount, kSecret);
  twice.Hello(ComponentUserID(1, 0, 10003));
  ASSERT_TRUE(RunUntil([&] { return twice.Closed(); }));
  EXPECT_TRUE(log.Contains("dropped: a second hello"));
}

// A client's service proves its account with the secret of the named
// setting, and proves none without one.
TEST(Accounts, AClientServiceProvesItsAccountWithTheSecretOfItsSetting) {
  AccountServer server;
  ISettings* settings = _GetRumoRegistry()->GetSettings();
  for (const char* secret : {kSecret.c_str(), "too short", "not the account's secret, 32 chr"}) {
    settings->SetNamedString(kAccountSecretSetting, secret);
    Endpoint client(0, kAccount);
    client.service->AddGateway("127.0.0.1", server.port);
    ASSERT_TRUE(RunUntil([&] { return client.service->QueryService(kServer); })) << secret;
    ASSERT_EQ(client.Send(kServer, "x"), 0);
    const bool right = secret == kSecret.c_str();
    EXPECT_TRUE(Same(server.NextSender(), right ? kAccount : UnprovedForm(kAccount))) << secret;
  }
  settings->SetNamedString(kAccountSecretSetting, nullptr);
}

}  // namespace
