/*
 * Feeds pairs of old and new gateway lists to g_UpdateGateways and compares the calls that reach a
 * RecordingPipe, and the log lines written meanwhile, with exact expected lists. Whole vectors are
 * compared, so order and number count as much as content. The last test checks the range of kinds
 * that g_IsCrossAreaKind accepts.
 */
#include "module_base/gateway_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "module_base/config_records.h"
#include "platform/logic_frame/tests/recording_pipe.h"

namespace {

using List = std::vector<GatewayInfo>;

GatewayInfo Gateway(long long id, const char* ip, int port) {
  GatewayInfo g;
  g.ID = id;
  g.INNER_IP = ip;
  g.INNER_PORT = port;
  // With 7000 as the inner port this is 8000, so a pipe told the wrong port would show it in the
  // recorded text.
  g.OUTTER_PORT = port + 1000;  // not what the pipe is told
  return g;
}

std::vector<std::string> GatewayLines(const corekit::LogCapture& log) {
  std::vector<std::string> lines;
  for (const std::string& t : log.Texts())
    if (t.rfind("gateway ", 0) == 0) lines.push_back(t);
  return lines;
}

TEST(GatewayUpdate, AChangedListBecomesAddsAndRemovesInTheirOrder) {
  const List old_list = {Gateway(1, "10.0.0.1", 7000), Gateway(2, "10.0.0.2", 7000), Gateway(3, "10.0.0.3", 7000)};
  // Gateway 3 keeps its ID but moves to port 7001 and to the front, 1 only changes its position, 2
  // is gone, 4 and 5 are new.
  const List new_list = {Gateway(3, "10.0.0.3", 7001), Gateway(1, "10.0.0.1", 7000), Gateway(4, "10.0.0.4", 7000),
                         Gateway(5, "10.0.0.9", 7000)};
  RecordingPipe pipe;
  corekit::LogCapture log;
  g_UpdateGateways(pipe, old_list, new_list);
  // The vanished first; a changed one is added under its new address before
  // the old one goes, so that the pipe always has it.
  EXPECT_EQ(pipe.calls, (std::vector<std::string>{"remove 10.0.0.2:7000", "add 10.0.0.3:7001", "remove 10.0.0.3:7000",
                                                  "add 10.0.0.4:7000", "add 10.0.0.9:7000"}));
  // A changed gateway costs two pipe calls but one log line, hence five calls against four lines.
  EXPECT_EQ(GatewayLines(log), (std::vector<std::string>{"gateway remove 10.0.0.2:7000",
                                                         "gateway update from 10.0.0.3:7000 to 10.0.0.3:7001",
                                                         "gateway add 10.0.0.4:7000", "gateway add 10.0.0.9:7000"}));
}

TEST(GatewayUpdate, AnUnchangedListDoesNothing) {
  const List list = {Gateway(1, "10.0.0.1", 7000), Gateway(2, "10.0.0.2", 7000)};
  RecordingPipe pipe;
  corekit::LogCapture log;
  g_UpdateGateways(pipe, list, list);
  g_UpdateGateways(pipe, List{}, List{});
  EXPECT_TRUE(pipe.calls.empty());
  EXPECT_TRUE(GatewayLines(log).empty());
  // A changed address with the same port is an update too.
  g_UpdateGateways(pipe, list, List{Gateway(1, "10.0.0.7", 7000), Gateway(2, "10.0.0.2", 7000)});
  EXPECT_EQ(pipe.calls, (std::vector<std::string>{"add 10.0.0.7:7000", "remove 10.0.0.1:7000"}));
}

TEST(GatewayUpdate, CrossAreaKindsAreThoseFrom150To161) {
  // Both ends belong to the range; 149 and 162 are the nearest kinds outside it.
  for (std::uint16_t kind : {150, 155, 161}) EXPECT_TRUE(g_IsCrossAreaKind(kind)) << kind;
  for (std::uint16_t kind : {1, 149, 162, 0xFFFF}) EXPECT_FALSE(g_IsCrossAreaKind(kind)) << kind;
}

}  // namespace
