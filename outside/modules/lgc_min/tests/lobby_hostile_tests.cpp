// Clients of the stand-in world that do what no client should, against the
// real kvzk2_server over loopback TCP: each costs the server a few log lines
// and little memory, whatever it sends, and loses its link.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby_client.h"
#include "module_base/event_pipe.h"
#include "module_base/framework_events.h"
#include "os/server_process.h"

namespace {

using lobby_test::Client;
using os::ServerProcess;

std::string ServerList(const ServerProcess& server) {
  const std::string out = server.Output();
  const std::size_t at = out.find("kvzk2_server: servers ") + 22;
  return out.substr(at, out.find('\n', at) - at);
}

// A link that did not prove its account calls the queue 20 000 times in its
// account's name: the server's lines of them are bounded to one a second,
// and the calls count against the link as bad frames do, which closes it.
TEST(LobbyHostile, AnUnprovedLinkCallingAgainAndAgainWritesAFewLinesAndLosesItsLink) {
  ServerProcess server("kvzk2_server", {"--port", "0"});
  ASSERT_TRUE(server.WaitFor("kvzk2_server: servers ")) << server.Output();
  auto client = std::make_unique<Client>(lobby_test::kWithRole, "not the secret of account 10001", ServerList(server));
  ASSERT_TRUE(client->RunUntil([&] { return server.Contains("does not prove the account"); })) << server.Output();
  const ComponentUserID account(ComponentUserID::kKindUser, 0, lobby_test::kWithRole);
  CDynamicStreamBuf arguments(16);
  for (std::uint32_t number = 1; number <= 20000; ++number) {
    CEventRemoteCall call(account, account, 1, number, arguments);
    client->app->GetEventPipe()->SendEvent(lobby_test::Queue(), &call);
    if (number % 256 == 0) client->Frame(0);
  }
  EXPECT_TRUE(client->RunUntil([&] { return server.Contains("bad frames in a row"); })) << server.Output();
  client.reset();
  ASSERT_EQ(server.Stop(), 0);
  EXPECT_GE(server.Count("Illegal Call Request."), 1);
  EXPECT_LT(server.Count("Illegal Call Request."), 20) << server.Output().substr(0, 4000);
  EXPECT_TRUE(server.Contains("dropped: an illegal remote call (8 bad frames in a row)")) << server.Output();
}

}  // namespace
