#include "module_base/server_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "module_base/pipe_app.h"
#include "os/random.h"
#include "platform/logic_frame/tests/recording_pipe.h"

namespace {

using Strings = std::vector<std::string>;

Strings Texts(const std::vector<ServerAddress>& list) {
  Strings texts;
  for (const ServerAddress& a : list) texts.push_back(a.host + ":" + std::to_string(a.port));
  return texts;
}

// A source that plays back its values, then repeats the last.
std::vector<int> g_draws;
std::size_t g_next = 0;
int Playback() { return g_draws[std::min(g_next++, g_draws.size() - 1)]; }
void Play(std::vector<int> draws) {
  g_draws = std::move(draws);
  g_next = 0;
}

TEST(ServerList, PiecesAreSplitAtSemicolonsAndColons) {
  const struct {
    const char* text;
    Strings pieces;
  } cases[] = {
      {"a:1;b:2;c:3", {"a:1", "b:2", "c:3"}},
      {"a:1;;b:2", {"a:1", ":0", "b:2"}},  // an empty piece counts
      {"a:1;", {"a:1"}},                   // a final ';' adds none
      {";", {":0"}},
      {"", {}},
      {"host", {"host:0"}},  // no ':': all host, its number the port
      {"8080", {"8080:8080"}},
      {"h:x", {"h:0"}},       // no digits
      {"h:12abc", {"h:12"}},  // the number stops at the first other character
      {"h:1:2", {"h:1"}},     // the first ':' splits
      {"::5", {":0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(g_SplitServerList(c.text)), c.pieces) << c.text;
}

TEST(ServerList, TheShuffleFollowsItsSource) {
  // Fisher-Yates from the last place: draw % 3 picks for place 2, draw % 2 for place 1.
  const struct {
    std::vector<int> draws;
    Strings order;
  } cases[] = {
      {{2, 1}, {"a:1", "b:2", "c:3"}},
      {{0, 0}, {"b:2", "c:3", "a:1"}},
      {{1, 1}, {"a:1", "c:3", "b:2"}},
      // 32766 and 32767 lie past the last whole multiple of 3: drawn again.
      {{32767, 32766, 0, 1}, {"c:3", "b:2", "a:1"}},
  };
  for (const auto& c : cases) {
    auto list = g_SplitServerList("a:1;b:2;c:3");
    Play(c.draws);
    g_ShuffleServerList(list, &Playback);
    EXPECT_EQ(Texts(list), c.order);
  }
  std::vector<ServerAddress> one = g_SplitServerList("a:1");
  g_ShuffleServerList(one, &Playback);
  EXPECT_EQ(Texts(one), Strings{"a:1"});
}

TEST(ServerList, EveryOrderIsAboutEquallyLikely) {
  os::SeedRand15(12345);
  std::map<Strings, int> seen;
  constexpr int kRuns = 6000;
  for (int i = 0; i < kRuns; ++i) {
    auto list = g_SplitServerList("a:1;b:2;c:3");
    g_ShuffleServerList(list, &os::Rand15);
    ++seen[Texts(list)];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 850) << order[0] << order[1] << order[2];
    EXPECT_LT(count, 1150) << order[0] << order[1] << order[2];
  }
}

TEST(ServerList, TheServerListWinsOverTheGateways) {
  const std::vector<GatewayInfo> gateways = {{1, 7001, "10.0.0.1", 7000, {}}, {2, 7003, "10.0.0.2", 7002, {}}};
  {
    // Each address once, in the order the source gives; the gateways not at all.
    RecordingPipe pipe;
    Play({0, 0});
    g_AddServerAddresses(pipe, "a:1;b:2;c:3", gateways, false, &Playback);
    EXPECT_EQ(pipe.Added(), (Strings{"b:2", "c:3", "a:1"}));
  }
  {
    RecordingPipe pipe;
    Play({2, 1});
    g_AddServerAddresses(pipe, "a:1;;b:2", gateways, false, &Playback);
    EXPECT_EQ(pipe.Added(), (Strings{"a:1", ":0", "b:2"}));
  }
  {
    // No server list: the gateways in list order, with their outer ports.
    RecordingPipe pipe;
    g_AddServerAddresses(pipe, "", gateways, false, &Playback);
    EXPECT_EQ(pipe.Added(), (Strings{"10.0.0.1:7000", "10.0.0.2:7002"}));
  }
  {
    RecordingPipe pipe;
    g_AddServerAddresses(pipe, "", gateways, true, &Playback);
    EXPECT_EQ(pipe.Added(), (Strings{"10.0.0.1:7001", "10.0.0.2:7003"}));
  }
}

}  // namespace
