// The global player against the global-community component and its
// gateway (a fake that keeps what it is told) and the scripted login
// component, on the manual clock: the gateway text, the registration and
// its waits, the change of global server, the unregistrations and the
// gateway's InitClient with its router errors.
#include "ui_components/ui_main/global_community/global_player/cli_global_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_flow/tests/support/scripted_lobby.h"
#include "corekit/stand_in.h"
#include "module_base/router_security.h"
#include "module_base/router_signals.h"
#include "os/tick.h"
#include "ui_components/ui_main/global_community/global_player/tests/fake_gcom.h"

namespace {

using KOV_CLIENT::CCliGlobalPlayer;
using KOV_CLIENT::GatewayInfo;

// The two ids differ in their last number alone, so a comparison tells which server was meant.
const ComponentUserID kGcom100(156, 0, 100);
const ComponentUserID kGcom200(156, 0, 200);

TEST(GatewayText, TakesTheEntriesOfEveryNetTypeAndThePlayersInOrder) {
  // The fitting entries are mixed with others on purpose: for net type 2 the second entry must
  // land between the first and the fourth, which shows that list order holds.
  const std::vector<GatewayInfo> gateways = {
      {"a.example", 7100, 0}, {"b.example", 7200, 2}, {"c.example", 7300, 3}, {"d.example", 7400, 0}};
  // Net type 9 has no entry of its own and must give the same text as 0.
  const struct {
    std::uint32_t net_type;
    const char* text;
  } cases[] = {
      {0, "a.example:7100;d.example:7400"},
      {2, "a.example:7100;b.example:7200;d.example:7400"},
      {3, "a.example:7100;c.example:7300;d.example:7400"},
      {9, "a.example:7100;d.example:7400"},
  };
  for (const auto& c : cases) EXPECT_EQ(CCliGlobalPlayer::GatewayText(gateways, c.net_type), c.text) << c.net_type;
  // A single entry has no separator: 3 + 1 + 2 - 1 gives the 5 characters of "one:1".
  EXPECT_EQ(CCliGlobalPlayer::GatewayText({{"one", 1, 0}}, 0), "one:1");
  // The player's 0 does not open an entry of net type 5; 0 is a wildcard on the entry's side
  // alone.
  EXPECT_EQ(CCliGlobalPlayer::GatewayText({{"other", 1, 5}}, 0), "");
  EXPECT_EQ(CCliGlobalPlayer::GatewayText({}, 0), "");
}

class GlobalPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The manual clock stands until RunFor moves it, so the waits of 1000 and 2000 ms can be
    // checked to within a few milliseconds.
    os::UseManualClock(1000);
    // The registry is shared between the tests; an error left in it would make InitClient answer
    // -1 here.
    g_GetRumoRegistry()->ResetLastRemoteCallError();
    app_.global_community = &gcom_;
    // The player's net type, which RegisterGlobal reads through the login component: entries
    // marked 0 and 2 reach the gateway.
    app_.lobby.client_net_type = 2;
  }
  void TearDown() override {
    // Lets a close that is still waiting run to its end while the player it works on exists.
    RunFor(5000);
    player_.reset();
    os::UseRealClock();
  }
  // Runs body as a task, passing the scheduler until it ended or 60 s of
  // the manual clock went by.
  bool RunTask(const std::function<void(TaskToken&)>& body) {
    bool ended = false;
    corekit::StartTask([&](TaskToken& token) {
      body(token);
      ended = true;
    });
    // Steps of 100 ms: a first registration ends after about 20 of them, one that closes the
    // gateway first after about 30.
    for (int i = 0; i < 600 && !ended; ++i) RunFor(100);
    return ended;
  }
  void RunFor(std::uint32_t ms) {
    // The first pass lets a task just started reach its sleep at the present time; the second
    // wakes those whose time has come. Without the first, a new task would begin its wait only
    // after the clock had moved.
    corekit::RunTaskPass();
    os::AdvanceManualClock(ms);
    corekit::RunTaskPass();
  }
  bool Register(const std::vector<GatewayInfo>& gateways, const ComponentUserID& server) {
    bool answer = false;
    // The task's ending is checked apart from its answer, so a false from here is a refusal and
    // not a wait that did not end.
    EXPECT_TRUE(
        RunTask([&](TaskToken& token) { answer = player_->RegisterGlobal(token, 0, Login(), gateways, server); }));
    return answer;
  }

  IWellknown* Login() { return static_cast<IComponentClient*>(&app_.lobby); }

  corekit::LogCapture log_;
  stage_test::LobbyApplication app_;
  gcom_test::FakeGcom gcom_;
  // Declared after the fake so that it is destroyed before it: its destructor disconnects from the
  // fake's router.
  std::unique_ptr<CCliGlobalPlayer> player_ = std::make_unique<CCliGlobalPlayer>();
};

TEST_F(GlobalPlayerTest, WithoutGatewaysAndAGatewayNotReadyNothingIsStored) {
  EXPECT_FALSE(Register({}, kGcom100));
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::RegisterGlobal no gatgeway info"));
  EXPECT_EQ(player_->GetGlobalServer().kind, ComponentUserID::kKindNone);
  EXPECT_FALSE(player_->IsInGlobal());
  // The question whether the gateway is ready is not journalled, so an empty journal means that
  // nothing was changed.
  EXPECT_TRUE(gcom_.journal.empty());
  // A ready gateway needs no list.
  gcom_.ready = true;
  // The text is empty here and is handed over all the same; the registration then takes its usual
  // course.
  EXPECT_TRUE(Register({}, kGcom100));
  EXPECT_EQ(gcom_.Count("SetRouterSecurity"), 0);
}

TEST_F(GlobalPlayerTest, ARegistrationHandsTheGatewayItsPartsAndRegistersAfterTwoSeconds) {
  bool answer = false;
  bool ended = false;
  // Started by hand and not through RunTask, because the test has to look at the gateway in the
  // middle of the wait.
  corekit::StartTask([&](TaskToken& token) {
    answer = player_->RegisterGlobal(token, 0, Login(), {{"g.example", 7100, 0}, {"h.example", 7200, 2}}, kGcom100);
    ended = true;
  });
  // Ten milliseconds short of the 2000: the gateway has all its parts, and the component is not
  // registered yet.
  RunFor(1990);
  EXPECT_FALSE(ended);
  EXPECT_EQ(gcom_.journal,
            (std::vector<std::string>{"SetGatewayList", "SetGatewayFlag", "SetRouterSecurity", "SetAccountRecord"}));
  // The entry of net type 2 is in the text because the fixture gave the player that net type.
  EXPECT_EQ(gcom_.gateway_list, "g.example:7100;h.example:7200");
  EXPECT_TRUE(gcom_.flag);
  EXPECT_EQ(gcom_.security, static_cast<const IRouterSecurity*>(player_->GetSecurity()));
  EXPECT_EQ(gcom_.account_record, &app_.lobby.record);
  EXPECT_TRUE(log_.Contains("RegisterGlobalTask g.example:7100;h.example:7200"));
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::RegisterGlobalTask 10001"));
  // Brings the clock to 2010 ms after the start, past the end of the wait.
  RunFor(20);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(answer);
  ASSERT_EQ(gcom_.registered.size(), 1u);
  EXPECT_EQ(gcom_.registered[0], kGcom100);
  EXPECT_TRUE(player_->IsInGlobal());
  EXPECT_EQ(player_->GetGlobalServer(), kGcom100);
}

TEST_F(GlobalPlayerTest, AnAccountRecordWithoutAnAccountIdHandsNull) {
  app_.lobby.record.account_id = 0;
  // Filled beforehand, so that the null found below can only come from the call and not from the
  // fake's initial value.
  gcom_.account_record = &app_.lobby.record;
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  EXPECT_EQ(gcom_.Count("SetAccountRecord"), 1);
  EXPECT_EQ(gcom_.account_record, nullptr);
  // No record at all: nothing handed.
  app_.lobby.has_record = false;
  // This registration finds the player registered and closes the gateway first. The count still
  // includes the call of the first registration, so 1 means that none was added.
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  EXPECT_EQ(gcom_.Count("SetAccountRecord"), 1);
}

TEST_F(GlobalPlayerTest, ARegistrationWhileRegisteredUnregistersAndClosesTheGatewayFirst) {
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  gcom_.journal.clear();
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom200));
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::RegisterGlobalTask m_is_in_global = true"));
  // CloseGateway must stand before SetGatewayList; the other way round the close would strike the
  // list just handed over.
  EXPECT_EQ(gcom_.journal,
            (std::vector<std::string>{"Unregister(true)", "Unregister(false)", "CloseGateway", "SetGatewayList",
                                      "SetGatewayFlag", "SetRouterSecurity", "SetAccountRecord", "Register"}));
  EXPECT_EQ(player_->GetGlobalServer(), kGcom200);
}

TEST_F(GlobalPlayerTest, ASwitchBetweenGlobalServersKeepsTheFirstServer) {
  // Starts as true, so that the false below is the call's own answer.
  bool switched = true;
  ASSERT_TRUE(RunTask([&](TaskToken& token) { switched = player_->SwitchBetweenGCom(token, kGcom200); }));
  EXPECT_FALSE(switched);
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::SwitchBetweenGCom not connect global!"));

  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  gcom_.journal.clear();
  ASSERT_TRUE(RunTask([&](TaskToken& token) { switched = player_->SwitchBetweenGCom(token, kGcom200); }));
  EXPECT_TRUE(switched);
  // Neither a close nor a new list appears: the switch goes through the gateway that is already
  // set up.
  EXPECT_EQ(gcom_.journal, (std::vector<std::string>{"Unregister(true)", "Register"}));
  EXPECT_EQ(gcom_.registered.back(), kGcom200);
  EXPECT_EQ(player_->GetGlobalServer(), kGcom100);
  EXPECT_TRUE(player_->IsInGlobal());
}

TEST_F(GlobalPlayerTest, UnRegisterClearsAtOnceAndClosesTheGatewayInATaskOfItsOwn) {
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  gcom_.journal.clear();
  player_->UnRegister();
  EXPECT_FALSE(player_->IsInGlobal());
  // The closing task has not had a scheduler pass yet, so the local unregistration is still to
  // come.
  EXPECT_EQ(gcom_.journal, (std::vector<std::string>{"Unregister(true)"}));
  // The first pass inside starts the closing task and its wait of 1000 ms; 990 ms later the
  // gateway must still be open.
  RunFor(990);
  EXPECT_EQ(gcom_.journal, (std::vector<std::string>{"Unregister(true)", "Unregister(false)"}));
  RunFor(20);
  EXPECT_EQ(gcom_.journal.back(), "CloseGateway");
  // Again: only the line.
  gcom_.journal.clear();
  player_->UnRegister();
  RunFor(2000);
  EXPECT_TRUE(gcom_.journal.empty());
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::UnRegister m_is_in_global == false"));

  // A registration within the wait keeps the gateway it set up.
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  player_->UnRegister();
  gcom_.journal.clear();
  // The closing task wakes after 1000 ms, halfway through the registration's 2000 ms, and finds
  // the list count changed. The player counts as unregistered at that moment, so the registration
  // does not close the gateway itself either.
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom200));
  RunFor(2000);
  EXPECT_EQ(gcom_.Count("CloseGateway"), 0);
  EXPECT_EQ(gcom_.journal.back(), "Register");
  EXPECT_TRUE(player_->IsInGlobal());
  // With no registration in between, the close goes through again: the one skipped above has no
  // lasting effect.
  player_->UnRegister();
  RunFor(1010);
  EXPECT_EQ(gcom_.journal.back(), "CloseGateway");

  // In the caller's task.
  ASSERT_TRUE(Register({{"g", 1, 0}}, kGcom100));
  gcom_.journal.clear();
  // RunTask returns after the close, as the wait lies within the calling task.
  ASSERT_TRUE(RunTask([&](TaskToken& token) { player_->UnRegisterGComTask(token); }));
  EXPECT_EQ(gcom_.journal, (std::vector<std::string>{"Unregister(true)", "Unregister(false)", "CloseGateway"}));
  EXPECT_FALSE(player_->IsInGlobal());
  ASSERT_TRUE(RunTask([&](TaskToken& token) { player_->UnRegisterGComTask(token); }));
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::UnRegisterGComTask m_is_in_global == false"));
}

TEST_F(GlobalPlayerTest, InitClientAnswersItsResultAndHearsRouterErrorsOncePerNetworkObject) {
  std::int32_t r = 0;
  gcom_.init_transport_failure = true;
  ASSERT_TRUE(RunTask([&](TaskToken& token) { r = player_->InitClient(token, 5005, kGcom100); }));
  EXPECT_EQ(r, -1);
  EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0);
  EXPECT_EQ(gcom_.Count("SetGlobalServer"), 0);

  gcom_.init_transport_failure = false;
  // A result other than 0 and -1 shows that the remote side's own answer is passed on unchanged
  // and that the server is then not kept.
  gcom_.init_result = 7;
  ASSERT_TRUE(RunTask([&](TaskToken& token) { r = player_->InitClient(token, 5005, kGcom100); }));
  EXPECT_EQ(r, 7);
  EXPECT_EQ(gcom_.Count("SetGlobalServer"), 0);

  gcom_.init_result = 0;
  // Three successful calls on the same network object; a connection per call would log three lines
  // for the one error below.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(RunTask([&](TaskToken& token) { r = player_->InitClient(token, 5005, kGcom200); }));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(gcom_.init_player, 5005);
  EXPECT_EQ(gcom_.global_server, kGcom200);
  gcom_.router.Emit(kRouterErrorSignal, std::uint32_t{9});
  int lines = 0;
  for (const std::string& text : log_.Texts()) lines += text == "CCliGlobalPlayer::OnRouterError , err:9";
  EXPECT_EQ(lines, 1);
  // Gone with the player: a later error reaches nothing.
  player_.reset();
  gcom_.router.Emit(kRouterErrorSignal, std::uint32_t{9});
}

}  // namespace
