/*
 * Drives CFrameworkConfig through its start-up read and its later reloads. Each fixture test
 * writes its own configuration files and sets their write times by hand, because a reload reacts
 * to a changed time and not to changed text. Results are read back from the object's public
 * fields, captured log lines, the assertion log, the calls noted by a recording pipe and a static
 * list of signals. That list and the logger's levels outlive a fixture, so set-up empties the
 * first and tear-down resets the second. The last test does without the fixture and reads the
 * shipped configuration.
 */
#include "module_base/framework_config.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/signal_dispatcher.h"
#include "corekit/stand_in.h"
#include "module_base/pipe_app.h"
#include "platform/logic_frame/tests/recording_pipe.h"
#include "vfs/file_fixture.h"
#include "xml/config/xml_config_reader.h"

namespace {

// Every signal's 64-bit argument, by signal.
class SignalLog final : public ISignalObserver {
 public:
  explicit SignalLog(int signal) : signal_(signal) {}
  void OnSignal(CIStream& in) override {
    std::int64_t argument = 0;
    in >> argument;
    seen.emplace_back(signal_, argument);
  }
  // SetUp makes the observers with new and gives them away, so an observer frees itself here. One
  // on the stack must not be connected.
  void Release() override { delete this; }
  int signal_;
  // Static because the tests keep no pointer to the observers. Both signals append here, so the
  // order of the entries is the order of emission.
  static inline std::vector<std::pair<int, std::int64_t>> seen;
};

std::string Gateway(int id, const char* ip, int port) {
  return "<Gateway ID=\"" + std::to_string(id) + "\" INNER_IP=\"" + ip + "\" INNER_PORT=\"" + std::to_string(port) +
         "\" OUTTER_PORT=\"" + std::to_string(port + 1) + "\"/>";
}

class FrameworkConfigTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    std::filesystem::create_directories("../logs");
    g_RegisterConfigRecords();
    // The list may still hold the signals of an earlier test in the same process.
    SignalLog::seen.clear();
    signals_.Connect(config_signal::kServerGlobalsGateways, new SignalLog(config_signal::kServerGlobalsGateways));
    signals_.Connect(config_signal::kGlobalServerGateways, new SignalLog(config_signal::kGlobalServerGateways));
  }
  void TearDown() override {
    // The levels a test loads land in the registry's logger, not in config_. Left alone, a
    // ClientLog at "error" would go on swallowing warnings in later tests.
    for (int category : {LogCat::Default, LogCat::SystemLog, LogCat::NetLog, LogCat::ClientLog})
      Logger().SetLevel(category, -1);
    FileFixture::TearDown();
  }

  static ILogger& Logger() { return *g_GetRumoRegistry()->ObtainLogger(); }
  // A configuration file below ../resources/config/, with its write time.
  void Config(const std::string& name, const std::string& text, std::int64_t time = 1000000) {
    // The order matters: writing the file moves its time to the present, so the wanted time is set
    // afterwards. Two calls that both leave the time at its default look like an unchanged file to
    // a reload.
    InStore("config/" + name, text);
    SetTime(name, time);
  }
  static void SetTime(const std::string& name, std::int64_t seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    // The array sets access and write time alike, in whole seconds. A failed ASSERT leaves only
    // this helper; the calling test runs on with the failure recorded.
    ASSERT_EQ(::utimensat(AT_FDCWD, ("../resources/config/" + name).c_str(), times, 0), 0) << name;
  }
  // The expressions of the assertion failures recorded so far.
  static std::vector<std::string> Asserts() {
    std::vector<std::string> expressions;
    std::istringstream in(Read("../logs/assert.log"));
    // The prefix is 12 characters long, so "expression: false" yields "false". Lines without it
    // are skipped, and the results keep the order of the log.
    for (std::string line; std::getline(in, line);)
      if (line.rfind("expression: ", 0) == 0) expressions.push_back(line.substr(12));
    return expressions;
  }
  static int Count(const corekit::LogCapture& log, const std::string& text) {
    int n = 0;
    // Adds 1 for a text equal to the one sought; a longer text that merely contains it does not
    // count.
    for (const std::string& t : log.Texts()) n += t == text;
    return n;
  }

  SignalDispatcher signals_;
  CFrameworkConfig config_;
};

TEST_F(FrameworkConfigTest, DefaultsWhenTheFilesAreAbsent) {
  corekit::LogCapture log;
  config_.ReadAtStart(false, false, true, false);
  EXPECT_EQ(config_.settings.register_timeout, 5000);
  EXPECT_EQ(config_.settings.connection_timeout, 0);
  EXPECT_EQ(config_.settings.rmi_timeout, 5000);
  EXPECT_EQ(config_.settings.pipe_conn_ack, 0);
  EXPECT_TRUE(config_.transmit[0].empty() && config_.transmit[1].empty() && config_.cross_area_transmit.empty());
  EXPECT_TRUE(config_.gateways[0].empty() && config_.gateways[1].empty());
  EXPECT_TRUE(config_.log_configs.empty());
  EXPECT_EQ(config_.zone_id, -1);
  // With no server file the shared settings still get a value, and it is -1, not 0.
  EXPECT_EQ(g_GetSharedIntSetting("zone_idx"), -1);
  EXPECT_EQ(g_GetSharedIntSetting("global_zone_id"), -1);
  // The absent globals.xml was seen once, without a complaint.
  EXPECT_EQ(config_.globals_time, 0);
  EXPECT_EQ(Count(log, "Load log config fail"), 0);
  EXPECT_FALSE(log.Contains("No CrossAreaTransmit"));
  EXPECT_TRUE(Asserts().empty());
}

// The first ASSERT holds only if nothing earlier in the process has made the sinks, since a second
// read gets none.
TEST_F(FrameworkConfigTest, LogSinksAreMadeOncePerProcess) {
  config_.ReadAtStart(true, true, false, true);
  ASSERT_NE(config_.operation_sink, nullptr);
  EXPECT_STREQ(config_.operation_sink->GetName(), "Operation");
  // Each category has its own file: 210 goes to core.log, 220 to info.log and 200 to chat.log. The
  // last check on core.log shows that a message of category 220 does not also end up there.
  g_Log<210, LogLevel::info>("to core");
  g_Log<220, LogLevel::info>("to info");
  g_Log<200, LogLevel::info>("to chat");
  g_Log<LogCat::Operation, LogLevel::info>("to operation");
  EXPECT_NE(Read("../logs/core.log").find("to core"), std::string::npos);
  EXPECT_NE(Read("../logs/info.log").find("to info"), std::string::npos);
  EXPECT_NE(Read("../logs/chat.log").find("to chat"), std::string::npos);
  EXPECT_NE(Read("../logs/Operation.log").find("to operation"), std::string::npos);
  EXPECT_EQ(Read("../logs/core.log").find("to info"), std::string::npos);

  CFrameworkConfig again;
  again.ReadAtStart(true, true, false, true);
  // The sinks of the first object are still in place, so a later object is left with a null
  // pointer and its users must allow for that.
  EXPECT_EQ(again.operation_sink, nullptr);
}

TEST_F(FrameworkConfigTest, ComponentSettings) {
  struct Case {
    const char* globals;
    bool no_ack;
    ApplicationConfig expected;  // register, connection, remote-call time-outs, acknowledgement
  };
  // The first case sets one value and the other three keep their defaults of 5000, 5000 and 0. The
  // second gives Timeout as a child element and its neighbours as attributes; both forms are read.
  const Case cases[] = {
      {"<g><Component Timeout=\"30000\"/></g>", false, {5000, 30000, 5000, 0}},
      {"<g><Component RegisterTimeout=\"1\" RMITimeout=\"3\"><Timeout>2</Timeout></Component>"
       "<Test pipe_conn_ack=\"4\"/></g>",
       false,
       {1, 2, 3, 4}},
      // The marker wins over the file.
      {"<g><Test pipe_conn_ack=\"1\"/></g>", true, {5000, 0, 5000, -1}},
  };
  for (const Case& c : cases) {
    Config("shared/globals.xml", c.globals);
    // Takes away the marker a previous case may have left, so that the cases do not depend on
    // their order. Removing a file that is not there is no error.
    std::filesystem::remove("../resources/config/shared/no_ack.ini");
    if (c.no_ack) InStore("config/shared/no_ack.ini", "");
    // A fresh object for each case: a setting missing from the file then shows its default and not
    // the value read for the case before.
    CFrameworkConfig config;
    config.ReadAtStart(false, false, false, true);
    EXPECT_EQ(config.settings.register_timeout, c.expected.register_timeout) << c.globals;
    EXPECT_EQ(config.settings.connection_timeout, c.expected.connection_timeout) << c.globals;
    EXPECT_EQ(config.settings.rmi_timeout, c.expected.rmi_timeout) << c.globals;
    EXPECT_EQ(config.settings.pipe_conn_ack, c.expected.pipe_conn_ack) << c.globals;
  }
}

TEST_F(FrameworkConfigTest, ServerFilesAtStart) {
  corekit::LogCapture log;
  Config("server/server_globals.xml",
         "<s><world_id>3</world_id><zone_id>4</zone_id><global_zone_id>5</global_zone_id>"
         "<Transmit><Server ID=\"1\" INNER_IP=\"a\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/></Transmit>"
         "<Gateway>" +
             Gateway(7, "10.0.0.7", 7000) + "</Gateway></s>",
         1234567);
  // A bad Transmit list and no Gateway: both recorded, the service goes on.
  Config("server/op/global_server.xml", "<s><Transmit><Server ID=\"1\"/></Transmit></s>", 7654321);
  config_.ReadAtStart(false, false, false, false);
  // Index 0 belongs to server_globals.xml and index 1 to op/global_server.xml, in transmit,
  // gateways and server_file_time alike.
  ASSERT_EQ(config_.transmit[0].size(), 1u);
  EXPECT_EQ(config_.transmit[0][0].INNER_IP, "a");
  ASSERT_EQ(config_.gateways[0].size(), 1u);
  EXPECT_EQ(config_.gateways[0][0].ID, 7);
  EXPECT_TRUE(log.Contains("No CrossAreaTransmit"));
  EXPECT_TRUE(config_.transmit[1].empty());
  EXPECT_TRUE(config_.gateways[1].empty());
  EXPECT_EQ(Asserts(), (std::vector<std::string>{"0", "false"}));
  // The two files were given different times, so a swap of the indices would show here.
  EXPECT_EQ(config_.server_file_time[0], 1234567);
  EXPECT_EQ(config_.server_file_time[1], 7654321);
  // The server identity, published.
  EXPECT_EQ(config_.world_id, 3);
  EXPECT_EQ(config_.zone_id, 4);
  EXPECT_EQ(config_.global_zone_id, 5);
  // The zone is published as "zone_idx", a different name from its field; the global zone keeps
  // its name.
  EXPECT_EQ(g_GetSharedIntSetting("zone_idx"), 4);
  EXPECT_EQ(g_GetSharedIntSetting("global_zone_id"), 5);
}

TEST_F(FrameworkConfigTest, LogLevelsFollowTheFileWriteTime) {
  Config("shared/globals.xml",
         "<g><System><LogConfig CATEGORY=\"NetLog\" Priority=\"debug\"/>"
         "<LogConfig CATEGORY=\"ClientLog\" Priority=\"error\"/><LogConfig CATEGORY=\"nonsense\" Priority=\"300x\"/>"
         "</System></g>",
         1000);
  // No ReadAtStart came before: a reload on a new object finds the time 1000 unknown to it and
  // reads the file.
  config_.ReloadLogConfig();
  ASSERT_EQ(config_.log_configs.size(), 3u);
  // A priority is a threshold. "debug" lets debug messages through, "error" refuses warnings, and
  // the "300x" of the third entry ends as a threshold that passes critical and refuses error.
  EXPECT_TRUE(Logger().IsEnabled(LogCat::NetLog, LogLevel::debug));
  EXPECT_FALSE(Logger().IsEnabled(LogCat::ClientLog, LogLevel::warning));
  EXPECT_TRUE(Logger().IsEnabled(LogCat::Default, LogLevel::critical));  // an unknown name is category 0
  EXPECT_FALSE(Logger().IsEnabled(LogCat::Default, LogLevel::error));

  // A change the write time does not show is not seen; touching the file
  // applies every level again.
  Logger().SetLevel(LogCat::NetLog, LogLevel::error);
  // The write time is still 1000, so the file is left alone and the level set by hand stays in
  // force.
  config_.ReloadLogConfig();
  EXPECT_FALSE(Logger().IsEnabled(LogCat::NetLog, LogLevel::debug));
  // Only the time moves, from 1000 to 1060; the text is the same. That is enough to put NetLog
  // back to debug.
  SetTime("shared/globals.xml", 1060);
  config_.ReloadLogConfig();
  EXPECT_TRUE(Logger().IsEnabled(LogCat::NetLog, LogLevel::debug));
}

TEST_F(FrameworkConfigTest, AMissingLogSectionIsLoggedOncePerChange) {
  corekit::LogCapture log;
  Config("shared/globals.xml", "<g><Component Timeout=\"1\"/></g>", 1000);
  config_.ReloadLogConfig();
  // The first call noted the time 1000 although it found no log section, so this one stays silent.
  // After the change to 2000 the same pair adds one more complaint, which makes 2.
  config_.ReloadLogConfig();
  EXPECT_EQ(Count(log, "Load log config fail"), 1);
  SetTime("shared/globals.xml", 2000);
  config_.ReloadLogConfig();
  config_.ReloadLogConfig();
  EXPECT_EQ(Count(log, "Load log config fail"), 2);
}

TEST_F(FrameworkConfigTest, GatewayListsFollowTheFileWriteTime) {
  Config("server/server_globals.xml", "<s><Gateway>" + Gateway(1, "10.0.0.1", 7000) + "</Gateway></s>", 1000);
  Config("server/op/global_server.xml", "<s><Gateway>" + Gateway(9, "10.0.0.9", 9000) + "</Gateway></s>", 1000);
  config_.ReadAtStart(false, false, false, true);
  RecordingPipe pipe;
  // Wider than 32 bits, so an argument cut short on its way through the signal would not compare
  // equal.
  const std::int64_t service = 0x1234567890;
  corekit::LogCapture log;
  // Counts the loads of server_globals.xml by the line the XML reader logs for them. The capture
  // began after ReadAtStart, so the load at start is not included.
  const auto reloads = [&log] {
    return Count(log, "[pugixml] load_file: ../resources/config/server/server_globals.xml");
  };

  // Unchanged: not even read.
  config_.ReloadServerLists(1, &pipe, signals_, service);
  EXPECT_EQ(reloads(), 0);
  EXPECT_TRUE(SignalLog::seen.empty());

  // Changed: read, the pipe updated from the list in force, the list
  // replaced and the file's signal emitted.
  Config("server/server_globals.xml",
         "<s><Gateway>" + Gateway(1, "10.0.0.1", 7100) + Gateway(2, "10.0.0.2", 7000) + "</Gateway></s>", 1060);
  config_.ReloadServerLists(1, &pipe, signals_, service);
  EXPECT_EQ(reloads(), 1);
  // Gateway 1 moved from port 7000 to 7100: its new address is added before the old one is
  // removed. Gateway 2 is new and is only added.
  EXPECT_EQ(pipe.calls, (std::vector<std::string>{"add 10.0.0.1:7100", "remove 10.0.0.1:7000", "add 10.0.0.2:7000"}));
  ASSERT_EQ(config_.gateways[0].size(), 2u);
  // One signal for the file, however many gateways changed. The other file kept its time and emits
  // nothing.
  EXPECT_EQ(SignalLog::seen, (std::vector<std::pair<int, std::int64_t>>{{0xFF0003, service}}));

  // A file that no longer parses keeps the list and is read again at every
  // check until it parses.
  Config("server/server_globals.xml", "<s><Gateway>", 1120);
  config_.ReloadServerLists(1, &pipe, signals_, service);
  config_.ReloadServerLists(1, &pipe, signals_, service);
  // One read from before plus one for each of the two checks, though the file did not change
  // between them. A missing log section differs: it is not looked at again until the time moves.
  EXPECT_EQ(reloads(), 3);
  EXPECT_EQ(config_.gateways[0].size(), 2u);
  EXPECT_EQ(SignalLog::seen.size(), 1u);

  // The override replaces every inner address; a list not in force for the
  // process's kind is stored but does not reach the pipe.
  config_.gateway_override[0] = "192.168.0.1";
  Config("server/server_globals.xml", "<s><Gateway>" + Gateway(1, "10.0.0.1", 7100) + "</Gateway></s>", 1180);
  Config("server/op/global_server.xml", "<s><Gateway>" + Gateway(8, "10.0.0.8", 8000) + "</Gateway></s>", 1180);
  pipe.calls.clear();
  // Kind 150 puts the second file's list in force, while 149 still uses the first. Both files
  // changed, but the pipe hears only about the second, whose addresses stay as written because
  // only override 0 is set.
  config_.ReloadServerLists(150, &pipe, signals_, service);
  EXPECT_EQ(config_.gateways[0][0].INNER_IP, "192.168.0.1");
  EXPECT_EQ(config_.gateways[1][0].ID, 8);
  // Gateway 9 is gone and gateway 8 is new, so these are two separate changes, unlike the moved
  // port above, and the removal comes first.
  EXPECT_EQ(pipe.calls, (std::vector<std::string>{"remove 10.0.0.9:9000", "add 10.0.0.8:8000"}));
  // Addresses are compared, not contents: the method must return a reference to the stored list
  // itself.
  EXPECT_EQ(&config_.ActiveGatewayList(150), &config_.gateways[1]);
  EXPECT_EQ(&config_.ActiveGatewayList(149), &config_.gateways[0]);
  // One signal from before and one for each changed file, in force or not. The last is that of
  // global_server.xml, so server_globals.xml is handled first.
  EXPECT_EQ(SignalLog::seen.size(), 3u);
  EXPECT_EQ(SignalLog::seen.back().first, 0xFF0004);

  // Without a pipe (inner ports not handed over) only the lists change.
  Config("server/server_globals.xml", "<s><Gateway/></s>", 1240);
  pipe.calls.clear();
  // A null pipe is a permitted argument. The file parses and its Gateway element is empty, so the
  // list is emptied, whereas the file that failed to parse left it as it was.
  config_.ReloadServerLists(1, nullptr, signals_, service);
  EXPECT_TRUE(config_.gateways[0].empty());
}

TEST_F(FrameworkConfigTest, FileWriteTimesInUnixSeconds) {
  Config("shared/globals.xml", "<g/>", 1700000000);
  EXPECT_EQ(g_GetFileWriteTime("../resources/config/shared/globals.xml"), 1700000000);
  // An absent file gives 0, the same value globals_time holds in DefaultsWhenTheFilesAreAbsent.
  EXPECT_EQ(g_GetFileWriteTime("../resources/config/shared/missing.xml"), 0);
  EXPECT_EQ(g_GetFileWriteTime("../resources/config"), 0);  // a folder is no file
}

TEST_F(FrameworkConfigTest, VersionPrint) {
  // Nine characters at most are printed, hence "1.2.34567". The line end is not stripped: "7"
  // followed by a newline prints with an empty line after it. An empty file prints nothing, not
  // even the dashes.
  OnDisk("version", "1.2.345678901\nsecond line\n");
  testing::internal::CaptureStdout();
  g_PrintBinaryVersion();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "------------------------------\n Binary version : 1.2.34567\n------------------------------\n");
  OnDisk("version", "7\n");
  testing::internal::CaptureStdout();
  g_PrintBinaryVersion();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "------------------------------\n Binary version : 7\n\n------------------------------\n");
  OnDisk("version", "");
  testing::internal::CaptureStdout();
  g_PrintBinaryVersion();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The files the project ships, as a fresh run reads them from dist/bin.
TEST(ShippedConfiguration, PointsAtThisMachine) {
  // FrameworkConfigTest does this in SetUp; a plain TEST has to do it before its first read.
  g_RegisterConfigRecords();
  CFrameworkConfig config;
  config.ReadAtStart(false, false, true, true);
  EXPECT_EQ(config.settings.register_timeout, 5000);
  // The queue, then the login servers of kvzk2_server.
  ASSERT_EQ(config.gateways[0].size(), 3u);
  // The outer ports run 7000, 7010, 7020, in the order of the list.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(config.gateways[0][i].INNER_IP, "127.0.0.1");
    EXPECT_EQ(config.gateways[0][i].OUTTER_PORT, 7000 + 10 * i);
  }
  ASSERT_EQ(config.transmit[0].size(), 1u);
  EXPECT_EQ(config.transmit[0][0].INNER_IP, "127.0.0.1");
  EXPECT_EQ(config.cross_area_transmit.size(), 1u);
  ASSERT_EQ(config.gateways[1].size(), 1u);
  EXPECT_FALSE(config.log_configs.empty());
  XmlConfigReaderPtr client(CreateXmlConfigReader(config_file::kClient));
  ASSERT_NE(client, nullptr);
  long long user = 0;
  // The return value 0 means the value was found; the number itself arrives in the first argument.
  EXPECT_EQ(client->GetInt64(user, "UserID"), 0);
  EXPECT_EQ(user, 10001);
  // There is no TearDown here, so the test itself puts back the logger levels that the shipped
  // file may have changed.
  for (int category : {LogCat::SystemLog, LogCat::NetLog, LogCat::ProcedureLog, LogCat::ClientLog})
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(category, -1);
}

}  // namespace
