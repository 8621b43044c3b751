// The client's logic service in a world of its own (configuration files
// written by each test, no console), with the stand-in fixture modules
// lgc_min and lgc beside the test.
#include "module_base/service.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "host/account_record.h"
#include "module_base/component_client.h"
#include "module_base/config_records.h"
#include "module_base/login_interface.h"
#include "module_base/router_security.h"
#include "module_base/shared_settings.h"
#include "os/console.h"
#include "os/console_stand_in.h"
#include "os/module_stand_in.h"
#include "os/tick.h"
#include "vfs/file_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The tick the manual clock starts at. The user id test also expects it as the id when no source
// gives one.
constexpr std::uint32_t kStart = 700000;

// The address each signal carried, by signal.
class AddressLog final : public ISignalObserver {
 public:
  // Keeps a reference to the caller's vector, so that vector must outlive the connection.
  AddressLog(int signal, std::vector<std::pair<int, std::int64_t>>& seen) : signal_(signal), seen_(seen) {}
  void OnSignal(CIStream& in) override {
    std::int64_t address = 0;
    in >> address;
    seen_.emplace_back(signal_, address);
  }
  // The observer frees itself, so it has to be made with new, and whoever calls Release must not
  // touch it afterwards.
  void Release() override { delete this; }

 private:
  int signal_;
  std::vector<std::pair<int, std::int64_t>>& seen_;
};

class ServiceTest : public FileFixture {
 protected:
  // Settings outlive a service, so UserID goes back to 0 here; otherwise an id published by an
  // earlier test would count as a source in the next one. The marker file keeps the console input
  // off, and the manual clock makes timers and the fallback user id predictable.
  void SetUp() override {
    FileFixture::SetUp();
    std::filesystem::create_directories("../logs");
    OnDisk(kNoConsoleMarker, "");
    os::UseManualClock(kStart);
    g_SetSharedIntSetting("UserID", 0);
    // As net mode does before it makes the service.
    g_RegisterConfigRecords();
  }
  // The service is released first, while the manual clock and the test's files are still in place.
  // Log levels, the list of missing modules and the clock are shared by the whole process, so each
  // is put back for the tests that follow.
  void TearDown() override {
    if (service_ != nullptr) service_->Release();
    for (int category : {LogCat::NetLog, LogCat::ClientLog}) Logger().SetLevel(category, -1);
    os::SetMissingModules({});
    os::UseRealClock();
    FileFixture::TearDown();
  }

  static ILogger& Logger() { return *g_GetRumoRegistry()->ObtainLogger(); }
  // Keeps one service at a time: the previous one is released before the next is made, so a
  // reference from an earlier call is dead after this one. The service is given a pointer to
  // security_, which as a fixture member lives until after TearDown has released the service.
  CService<1>& Make(const KOV_CLIENT::AccountRecord* account = nullptr, const char* server_list = nullptr) {
    if (service_ != nullptr) service_->Release();
    service_ = new CService<1>(account, &security_, server_list, true);
    return *service_;
  }
  IApplication& App() { return *service_->GetApplication(); }
  // Writes a configuration file and sets its modification time by hand. Two versions written
  // within the same second could otherwise carry the same time, so a reload test passes 1000 and
  // then 2000 to make the change plain. A failed ASSERT leaves only this helper; the calling test
  // runs on.
  void Config(const std::string& name, const std::string& text, std::int64_t seconds) {
    InStore("config/" + name, text);
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ("../resources/config/" + name).c_str(), times, 0), 0) << name;
  }
  // Collects the asserted expressions in the order they were logged. The prefix is 12 characters
  // long, so "expression: lobby_ext" yields "lobby_ext"; other lines of the log are passed over.
  static Strings Asserts() {
    Strings expressions;
    std::istringstream in(Read("../logs/assert.log"));
    for (std::string line; std::getline(in, line);)
      if (line.rfind("expression: ", 0) == 0) expressions.push_back(line.substr(12));
    return expressions;
  }
  // A missing client gives -1, so the comparison fails with a readable value instead of
  // dereferencing null.
  static int TypeOf(IComponentClient* client) { return client != nullptr ? client->GetImpl()->GetType() : -1; }

  CRouterSecurity security_;
  CService<1>* service_ = nullptr;
};

// The rows fix the order of the sources: the id given to Init, the account record, the shared
// setting, client.xml, and at last the start tick. An id of 0 counts as none at each step. Only
// the id from client.xml is written back to the setting: 800 appears there afterwards, while the
// 600 given to Init and the fallback tick leave it at 0.
TEST_F(ServiceTest, TheUserIdComesFromTheFirstSourceThatHasOne) {
  const struct {
    const char* what;
    // No value passes a null record, whereas 0 passes a record without an id; the two differ in
    // whether a mismatch is logged.
    std::optional<std::uint32_t> account;
    std::int64_t setting;
    const char* client_xml;  // null: no file
    std::int64_t init_id;
    std::int64_t expected;
    std::int64_t published;  // the setting "UserID" afterwards
    const char* line;        // logged on the way, or null
  } cases[] = {
      {"account", 500, 700, "<c><UserID>800</UserID></c>", 0, 500, 700, "accid from kvinfo :500"},
      {"the command line over all", 500, 0, nullptr, 600, 600, 0, "CService init userid: 600"},
      {"setting", 0, 700, "<c><UserID>800</UserID></c>", 0, 700, 700, nullptr},
      {"client.xml", std::nullopt, 0, "<c><UserID>800</UserID></c>", 0, 800, 800, "accid from client.xml :800"},
      {"client.xml without it", std::nullopt, 0, "<c/>", 0, kStart, 0, "accid from client.xml :0"},
      {"nothing", std::nullopt, 0, nullptr, 0, kStart, 0, nullptr},
  };
  for (const auto& c : cases) {
    corekit::LogCapture log;
    // The file of the previous row must go, or a row with no client_xml would still find it.
    std::filesystem::remove("../resources/config/client/client.xml");
    if (c.client_xml != nullptr) InStore("config/client/client.xml", c.client_xml);
    g_SetSharedIntSetting("UserID", c.setting);
    KOV_CLIENT::AccountRecord account{};
    account.account_id = c.account.value_or(0);
    CService<1>& service = Make(c.account ? &account : nullptr);
    service.Init(c.init_id);
    EXPECT_EQ(service.GetUserId(), c.expected) << c.what;
    EXPECT_EQ(App().GetUserID().value, c.expected) << c.what;
    EXPECT_EQ(App().GetUserID().kind, ComponentUserID::kKindUser) << c.what;
    EXPECT_EQ(g_GetSharedIntSetting("UserID"), c.published) << c.what;
    if (c.line != nullptr) {
      EXPECT_TRUE(log.Contains(c.line)) << c.what;
    }
    EXPECT_TRUE(log.Contains("Current userid: " + std::to_string(c.expected))) << c.what;
    // Only a given account that disagrees with the final id is reported.
    const bool mismatch = c.account.has_value() && *c.account != c.expected;
    // Two rows expect this line: 500 in the record against 600 from Init, and 0 in the record
    // against 700 from the setting. In the first row both are 500, and the last three have no
    // record.
    EXPECT_EQ(log.Contains("CService init accid not match m_userid:" + std::to_string(c.expected) +
                           " accid_in_kvinfo:" + std::to_string(account.account_id)),
              mismatch)
        << c.what;
  }
}

TEST_F(ServiceTest, TheFixturesOfBothModulesGetTheirClients) {
  os::ClearConsoleLines();
  os::SetConsoleOutput(false);
  // Capturing starts before the service is made, so the message is caught whether construction,
  // Init or CreateNetFixtures prints it.
  testing::internal::CaptureStdout();
  CService<1>& service = Make();
  service.Init(1001);
  service.CreateNetFixtures();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "no_console.ini found, so no InputCapture\n");
  // Each load prints the module stem and the export; parts are not printed.
  EXPECT_EQ(os::LastConsoleLines(), (Strings{"lgc_min", "CreateFixture_lobby", "lgc_min", "CreateFixture_queue",
                                             "lgc_min", "CreateFixture_vf", "lgc", "CreateFixture_match", "lgc",
                                             "CreateFixture_global_match", "lgc", "CreateFixture_global_community"}));
  // The component types in the order of the loads above: lobby 52, queue 51, vf 54, match 53,
  // global_match 153, global_community 156.
  const struct { int type; } clients[] = {{52}, {51}, {54}, {53}, {153}, {156}};
  for (const auto& c : clients) EXPECT_EQ(TypeOf(App().FindComponentClient(c.type)), c.type);
  EXPECT_TRUE(Asserts().empty());
  // Console commands run with the login component.
  EXPECT_EQ(service.GetCommandArgument(), App().FindComponentClient(ILoginInterface::kComponentType));
}

TEST_F(ServiceTest, WithoutTheFixtureModulesTheServiceStillStarts) {
  // Has to come before the service is made, so that no load can succeed. TearDown clears the list
  // again.
  os::SetMissingModules({"lgc_min", "lgc"});
  os::ClearConsoleLines();
  CService<1>& service = Make();
  service.Init(1001);
  service.CreateNetFixtures();
  const Strings printed = os::LastConsoleLines();
  EXPECT_THAT(printed, testing::Contains("Cannot Load Library lgc_min.dll, error code=126"));
  EXPECT_THAT(printed, testing::Contains("Cannot Load Library lgc.dll, error code=126"));
  // The vf fixture is missing as well but is not asserted, so six expressions are expected, in
  // exactly this order.
  EXPECT_EQ(Asserts(), (Strings{"m_fixture_lobby", "m_fixture_queue", "m_fixture_match", "m_fixture_global_match",
                                "m_fixture_global_community", "lobby_ext"}));
  for (int type : {51, 52, 53, 54, 153, 156}) EXPECT_EQ(App().FindComponentClient(type), nullptr) << type;
  EXPECT_EQ(service.GetCommandArgument(), nullptr);
  // With no fixture present an update must still get through, and the application must still have
  // its event pipe.
  service.Update();
  EXPECT_NE(App().GetEventPipe(), nullptr);
}

// An export belongs to one module: match is found in lgc and not in lgc_min, lobby the other way
// round. A name found nowhere gives null, just as a known name in the wrong module does.
TEST_F(ServiceTest, TheFixtureExportsAreNamedByPrefixAndName) {
  const struct {
    const char* name;
    const char* module;
    int type;  // -1: no such export there
  } cases[] = {
      {"lobby", "lgc_min", 52}, {"queue", "lgc_min", 51},     {"vf", "lgc_min", 54},
      {"match", "lgc", 53},     {"global_match", "lgc", 153}, {"global_community", "lgc", 156},
      {"match", "lgc_min", -1}, {"lobby", "lgc", -1},         {"nonesuch", "lgc", -1},
  };
  for (const auto& c : cases) {
    IComponentImpl* fixture = g_CreateFixture(c.name, c.module);
    EXPECT_EQ(fixture != nullptr ? fixture->GetType() : -1, c.type) << c.module << " " << c.name;
    if (fixture != nullptr) fixture->Release();
  }
  // The lobby's part is exported by the opposite module from the lobby fixture itself.
  void* part = g_CreateFixturePart("lobby", "lgc");
  EXPECT_NE(part, nullptr);
  EXPECT_EQ(g_CreateFixturePart("lobby", "lgc_min"), nullptr);
  // A fixture takes the part and releases it with itself.
  IComponentImpl* lobby = g_CreateFixture("lobby", "lgc_min");
  // From here on the fixture owns the part, so the test does not release it. A null part has to be
  // accepted too.
  lobby->AddPart(part);
  lobby->AddPart(nullptr);
  lobby->Release();
}

TEST_F(ServiceTest, TheLoginComponentKeepsTheAccountRecord) {
  KOV_CLIENT::AccountRecord account{};
  account.account_id = 42;
  CService<1>& service = Make(&account);
  service.Init(0);
  IComponentClient* login = App().FindComponentClient(ILoginInterface::kComponentType);
  ASSERT_NE(login, nullptr);
  void* face = nullptr;
  ASSERT_EQ(login->QueryInterface(ILoginInterface::kInterfaceId, &face), 0);
  auto* login_interface = static_cast<ILoginInterface*>(face);
  // The record given to the service does not reach the login component by itself; it stays null
  // until ApplyAccountInfo. After that the very same pointer comes back, so the record must live
  // as long as the component may be asked for it.
  EXPECT_EQ(login_interface->GetAccountInfo(), nullptr);
  login_interface->ApplyAccountInfo(&account);
  EXPECT_EQ(login_interface->GetAccountInfo(), &account);
  // Only the login component answers it.
  void* other = nullptr;
  EXPECT_NE(App().FindComponentClient(kQueueComponentType)->QueryInterface(ILoginInterface::kInterfaceId, &other), 0);
}

TEST_F(ServiceTest, TheReloadTimersRunEveryMinuteUntilTheServiceGoes) {
  Config("shared/globals.xml", "<g><System><LogConfig CATEGORY=\"NetLog\" Priority=\"debug\"/></System></g>", 1000);
  // The closing tags are left off so that the second version of the file can add a gateway before
  // them.
  const std::string gateway =
      "<s><Transmit/><Gateway><G ID=\"1\" INNER_IP=\"127.0.0.9\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/>";
  Config("server/server_globals.xml", gateway + "</Gateway></s>", 1000);
  CService<1>& service = Make();
  std::vector<std::pair<int, std::int64_t>> seen;
  // Connected before Init, so the check for an empty log below also shows that Init itself sends
  // no such signal.
  service.GetSignals()->Connect(config_signal::kServerGlobalsGateways,
                                new AddressLog(config_signal::kServerGlobalsGateways, seen));
  service.Init(1001);
  // Init read the log levels once.
  EXPECT_TRUE(Logger().IsEnabled(LogCat::NetLog, LogLevel::debug));

  Config("shared/globals.xml", "<g><System><LogConfig CATEGORY=\"NetLog\" Priority=\"error\"/></System></g>", 2000);
  Config("server/server_globals.xml", gateway + "<G ID=\"2\" INNER_IP=\"127.0.0.9\" OUTTER_PORT=\"3\"/></Gateway></s>",
         2000);
  // One second short of the minute: the new files are already on disk, but the old log level must
  // still hold and no signal may have come.
  os::AdvanceManualClock(59000);
  service.Update();
  EXPECT_TRUE(Logger().IsEnabled(LogCat::NetLog, LogLevel::debug));
  EXPECT_TRUE(seen.empty());
  // 59000 + 1001 = 60001 ticks since the start, just past the first minute, so both reload timers
  // are due.
  os::AdvanceManualClock(1001);
  service.Update();
  EXPECT_FALSE(Logger().IsEnabled(LogCat::NetLog, LogLevel::warning));
  // Exactly one signal is expected, and the address it carries is that of the service that
  // reloaded.
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{
                      {config_signal::kServerGlobalsGateways, reinterpret_cast<std::intptr_t>(&service)}}));
  std::vector<GatewayInfo> gateways;
  service.GetGatewayList(gateways);
  EXPECT_EQ(gateways.size(), 2u);
  EXPECT_TRUE(Asserts().empty());

  // A released service leaves no timer behind to call into it.
  service_->Release();
  // Cleared so that TearDown does not release the service a second time.
  service_ = nullptr;
  Config("shared/globals.xml", "<g><System><LogConfig CATEGORY=\"NetLog\" Priority=\"debug\"/></System></g>", 3000);
  os::AdvanceManualClock(60001);
  // With the service gone nothing calls Update, so the event selector is run directly. A timer
  // left behind would read the new file and bring the level back to debug, which the next check
  // would catch.
  g_GetRumoRegistry()->GetEventSelector()->Run(0);
  EXPECT_FALSE(Logger().IsEnabled(LogCat::NetLog, LogLevel::warning));
}

// Index 0 of the configuration holds what server_globals.xml lists and index 1 what
// global_server.xml lists, each with its own override. Every list has a single entry, so one
// comparison shows the replacement.
TEST_F(ServiceTest, InnerAddressesReplaceTheListsAddresses) {
  Config("server/server_globals.xml",
         "<s><Transmit><Server ID=\"1\" INNER_IP=\"a\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/></Transmit>"
         "<CrossAreaTransmit><Server ID=\"2\" INNER_IP=\"b\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/></CrossAreaTransmit>"
         "<Gateway><G ID=\"1\" INNER_IP=\"c\"/></Gateway></s>",
         1000);
  Config("server/op/global_server.xml",
         "<s><Transmit><Server ID=\"3\" INNER_IP=\"d\" INNER_PORT=\"1\" OUTTER_PORT=\"2\"/></Transmit>"
         "<Gateway><G ID=\"4\" INNER_IP=\"e\"/></Gateway></s>",
         1000);
  CService<1>& service = Make();
  service.SetTransmitInnerAddress("1.1.1.1");
  service.SetCrossAreaInnerAddress("2.2.2.2");
  service.SetGlobalTransmitInnerAddress("3.3.3.3");
  service.SetGatewayInnerAddress("4.4.4.4");
  service.SetGlobalGatewayInnerAddress("5.5.5.5");
  const CFrameworkConfig& config = service.GetConfig();
  ASSERT_EQ(config.transmit[0].size(), 1u);
  EXPECT_EQ(config.transmit[0][0].INNER_IP, "1.1.1.1");
  ASSERT_EQ(config.cross_area_transmit.size(), 1u);
  EXPECT_EQ(config.cross_area_transmit[0].INNER_IP, "2.2.2.2");
  ASSERT_EQ(config.transmit[1].size(), 1u);
  EXPECT_EQ(config.transmit[1][0].INNER_IP, "3.3.3.3");
  std::vector<GatewayInfo> gateways;
  service.GetGatewayList(gateways);
  ASSERT_EQ(gateways.size(), 1u);
  EXPECT_EQ(gateways[0].INNER_IP, "4.4.4.4");
  // The vector still holds the gateway from the call before; a size of 1 afterwards shows that the
  // list is replaced and not appended to.
  service.GetGlobalGatewayList(gateways);
  ASSERT_EQ(gateways.size(), 1u);
  EXPECT_EQ(gateways[0].INNER_IP, "5.5.5.5");
  // The overrides stay for the reloads.
  EXPECT_EQ(config.gateway_override[0], "4.4.4.4");
  EXPECT_EQ(config.gateway_override[1], "5.5.5.5");
}

}  // namespace
