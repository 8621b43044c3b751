// The login chain on a scripted lobby: the payload, each result path of the
// chain with its tip, QoS values and failure report, and the stage's part
// (the frame's preparation, the retry after a failed download, the queue
// and login start-up, the choice of a new role).
#include "client_flow/minigame/tui_minigame_login.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client_flow/error_tips.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/signal/signal_dispatcher.h"
#include "core/text/text_convert.h"
#include "host/headless_ui.h"
#include "module_base/component_client.h"
#include "module_base/queue_interface.h"
#include "platform/logic_frame/tests/inert_component_client.h"
#include "qos/qos_keys.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"
#include "uimain/frame_signals.h"

namespace {

using KOV_CLIENT::TUIminigame_login;
using stage_test::ScriptedLobby;

// The status switches a window asked for.
class SwitchWatch final : public ISignalObserver {
 public:
  // The two values must be read in the order sent: first is taken only to get past it, and the
  // second is kept. It is stored as an int so that the lists compare directly with
  // PathCase::target.
  void OnSignal(CIStream& in) override {
    std::uint32_t first = 0, target = 0;
    in >> first >> target;
    targets.push_back(static_cast<int>(target));
  }
  // Does nothing because the watch is a member of the fixture, so its lifetime is not the
  // dispatcher's to end.
  void Release() override {}
  std::vector<int> targets;
};

// Logs in against app_'s scripted lobby. Tests change the lobby's record or scripted answers
// first, call Login(), then read the traces it left: the lobby's journal, the tip box, switches_,
// calls_ and the QoS values.
class LoginChainTest : public stage_test::StageFixture {
 protected:
  // The lobby application exists before the stage is made and initialised. The recorders are
  // emptied after the stage is set up, and the switch watch is connected last, so a test sees only
  // what it causes itself. The two error values start at 0, which later reads as "no failure
  // reported".
  void SetUp() override {
    StageFixture::SetUp();
    app_ = std::make_unique<stage_test::LobbyApplication>();
    MakeStage();
    stage_->init();
    stage_->AdoptUIMain(&ui_main_);
    stage_->BindUIMain();
    login_ = stage_->GetLoginWnd();
    switches_.targets.clear();
    calls_.Clear();
    login_->Connect(KOV_CLIENT::state_signal::kSwitchStatus, &switches_);
    qos_->SetIntValue(qos::kLoginErrorStage, 0);
    qos_->SetIntValue(qos::kLoginErrorType, 0);
  }
  // The base is torn down while the scripted lobby still exists; the lobby goes last. Tests with
  // several cases call this and SetUp() themselves, in that order, which keeps the pairs balanced
  // with the framework's own first SetUp() and last TearDown().
  void TearDown() override {
    StageFixture::TearDown();
    app_.reset();
  }
  ScriptedLobby& Lobby() { return app_->lobby; }
  // Sets the answer for one lobby call by name. With transport set the call fails on its way, and
  // result is then 0 in the cases here. A second script for the same name replaces the first.
  void Script(const char* call, std::int32_t result, bool transport = false) {
    Lobby().script[call] = {result, transport};
  }
  // Runs the login task to its end.
  bool Login() {
    // Both flags are locals that the task writes by reference, so the task has to end before this
    // returns. ok is LoginTask's own answer, which can be true for a login that stopped early, as
    // at "no role".
    bool ok = false, ended = false;
    corekit::StartTask([&](TaskToken& token) {
      ok = login_->LoginTask(token);
      ended = true;
    });
    // Stops as soon as the task has ended, so a login that never waits needs no pass. A login
    // still running after ten passes fails the expectation below.
    for (int pass = 0; pass < 10 && !ended; ++pass) corekit::RunTaskPass();
    EXPECT_TRUE(ended);
    return ok;
  }
  // The text of the tip last shown; empty when none was.
  std::wstring TipShown() {
    // The flag decides whether there is a tip at all. Without one the result is empty, the same as
    // TipText(0), so a case without a tip needs no separate check.
    if (!stage_->GetConnClosedNotifyFlag()) return L"";
    auto* native =
        dynamic_cast<headless_host::NativeWindow*>(Find(*stage_->GetConnCloseMsgBox(), "rv_des")->GetNativeWnd());
    return headless_host::Wide(*native->Value("Shown"));
  }
  // The expected counterpart of TipShown(): it turns a tip number into the wide text the box
  // should hold. The narrow text is kept in a local so that its c_str() stays valid during the
  // conversion.
  static std::wstring TipText(int tip) {
    if (tip == 0) return L"";
    const std::string text = KOV_CLIENT::ErrorTipText(tip, nullptr);
    const MultiByteToWide wide(text.c_str());
    return wide.wide();
  }

  std::unique_ptr<stage_test::LobbyApplication> app_;
  // Has to stay declared before ui_main_, which is built from it: members are initialised in the
  // order of their declaration.
  stage_test::Calls calls_;
  stage_test::RecordingUIMain ui_main_{calls_};
  // Belongs to the stage and is fetched again by each SetUp(). It must not be used once a test has
  // replaced the stage without calling SetUp().
  TUIminigame_login* login_ = nullptr;
  SwitchWatch switches_;
};

TEST_F(LoginChainTest, ARecordWithAnAccountIdGoesOutByteForByte) {
  // Multiples of 7 cut to a byte: 0, 7, 14 and so on, passing 255 at index 37 (259 becomes 3). As
  // 7 and 256 share no factor, a value comes back only after 256 bytes, so moved or swapped bytes
  // would show.
  for (std::size_t i = 0; i < sizeof Lobby().record.login_data; ++i)
    Lobby().record.login_data[i] = static_cast<std::uint8_t>(i * 7);
  Lobby().record.login_data_length = 300;
  Lobby().record.login_type = 2;
  Lobby().record.client_type = 18888;
  // A mark in a reserved field. The comparison covers all 844 bytes of the record and not just the
  // 300 declared as login data, so this byte has to arrive too.
  Lobby().record.reserved_b[11] = 0xEE;
  EXPECT_TRUE(Login());
  ASSERT_EQ(Lobby().sent_payload.size(), 844u);
  EXPECT_EQ(std::memcmp(Lobby().sent_payload.data(), &Lobby().record, 844), 0);
  EXPECT_EQ(Lobby().login_user, static_cast<std::uint64_t>(g_GetSelfUserID().value));
  // The login's QoS codes of the record's types.
  EXPECT_EQ(qos_->GetIntValue(qos::kClientCode1), Lobby().login_type_value);  // the player information's, at the end
}

// With account id 0 nothing of the record is kept, neither the token nor the login type. The
// payload then holds its size in bytes 0 to 3 and the own user number in bytes 4 to 7, and the
// other 836 bytes are 0.
TEST_F(LoginChainTest, ARecordWithoutAnAccountIdBecomesAFreshOneOfTheOwnUser) {
  Lobby().record.account_id = 0;
  Lobby().record.login_data_length = 5;
  std::memcpy(Lobby().record.login_data, "token", 5);
  Lobby().record.login_type = 1;
  EXPECT_TRUE(Login());
  ASSERT_EQ(Lobby().sent_payload.size(), 844u);
  std::vector<std::uint8_t> expected(844, 0);
  const std::uint32_t size = 844;
  // The payload has four bytes for the user number, so only the low 32 bits of the id go out.
  const auto own = static_cast<std::uint32_t>(g_GetSelfUserID().value);
  std::memcpy(expected.data(), &size, 4);
  std::memcpy(expected.data() + 4, &own, 4);
  EXPECT_EQ(Lobby().sent_payload, expected);
}

TEST(LoginQosCodes, TheTwoTypesMapAsTheLoginReportsThem) {
  // Types 3, 5 and the largest 32-bit value all give 1, so 1 is also the answer for a type outside
  // 0 to 4. Type 0 keeps a code of its own.
  const std::pair<std::uint32_t, int> login[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 1}, {0xFFFFFFFFu, 1}};
  for (auto [type, code] : login) EXPECT_EQ(KOV_CLIENT::AccountTypeQosCode(type), code) << type;
  // -1 passes through unchanged, while types outside the known groups, here 0, 5 and -2, give 0.
  // The pair -1 and -2 shows that the pass-through is not meant for negative types in general.
  const std::pair<int, int> client[] = {{-1, -1}, {4, 4}, {203, 4},  {242, 4}, {250, 4}, {251, 4},
                                        {6, 4},   {8, 8}, {1001, 8}, {0, 0},   {5, 0},   {-2, 0}};
  for (auto [type, code] : client) EXPECT_EQ(KOV_CLIENT::ClientTypeQosCode(type), code) << type;
}

// One scripted failure and all that the login must leave behind. ok, tip and failure_report vary
// independently: "role -1" answers true, shows tip 112 and asks for switch 62 without a report,
// while "choice -6" answers false and reports without showing a tip.
struct PathCase {
  const char* name;
  const char* call;  // the scripted call; null: every call answers 0
  std::int32_t result;
  bool transport;
  bool ok;              // LoginTask's answer
  int tip;              // 0: none
  int target;           // the switch asked for; 0: none
  // Not always the tip's number. A failed transport of the account login shows tip 110 but leaves
  // -1000, and the failed role choices leave -999 whichever tip they show.
  int exit_code;        // QoS 10012 at the end
  // Tells how far the chain came: 5 for the account login, 6 for the role, 7 for the pet, 8 for
  // the choice, 9 for the channel and 10 at the end. A refused channel or peerage call still
  // reaches 10.
  int step;             // QoS 10013 at the end
  bool failure_report;  // ReportConnectFailure (3, code)
};

TEST_F(LoginChainTest, EveryResultPathEndsWithItsTipQosAndReport) {
  const PathCase cases[] = {
      {"logged in", nullptr, 0, false, true, 0, 74, 0, 10, false},
      {"login transport", "AccountLogin", 0, true, false, 110, 0, -1000, 5, true},
      {"busy", "AccountLogin", 9, false, false, 117, 0, 9, 5, true},
      {"not listed", "AccountLogin", 10, false, false, 118, 0, 10, 5, true},
      {"parental hold", "AccountLogin", 18, false, false, 122, 0, 18, 5, true},
      {"other code", "AccountLogin", 5, false, false, 110, 0, 5, 5, true},
      {"suspended", "AccountLogin", -61, false, false, -61, 0, -61, 5, true},
      {"handled 2000000", "AccountLogin", 2000000, false, true, 110, 0, 110, 5, false},
      {"handled 3000000", "AccountLogin", 3000000, false, true, 110, 0, 110, 5, false},
      {"handled 4000000", "AccountLogin", 4000000, false, true, 110, 0, 110, 5, false},
      {"role transport", "LoadRole", 0, true, true, 111, 62, 111, 6, false},
      {"role -1", "LoadRole", -1, false, true, 112, 62, 112, 6, false},
      {"no role", "LoadRole", 3, false, true, 0, 62, 0, 6, false},
      {"pet refused", "LoadPet", 5, false, false, 104, 0, 5, 7, true},
      {"pet transport", "LoadPet", 0, true, false, 104, 0, -1000, 7, true},
      {"choice transport", "ChooseRole", 0, true, false, 107, 0, -999, 8, true},
      {"choice -1", "ChooseRole", -1, false, false, 108, 0, -999, 8, true},
      {"choice -2", "ChooseRole", -2, false, false, 104, 0, -999, 8, true},
      {"choice -3", "ChooseRole", -3, false, false, 106, 0, -999, 8, true},
      {"choice -4", "ChooseRole", -4, false, false, 105, 0, -999, 8, true},
      {"choice -5", "ChooseRole", -5, false, false, 115, 0, -999, 8, true},
      {"choice -6", "ChooseRole", -6, false, false, 0, 0, -999, 8, true},
      {"channel transport", "EnterChannel", 0, true, false, 102, 0, -1000, 9, true},
      {"channel refused", "EnterChannel", 5, false, true, 0, 74, 0, 10, false},
      {"peerage refused", "InitPeerageLevel", 3, false, true, 0, 74, 0, 10, false},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new stage and lobby: the tip flag, the scripted answer and the recorded
    // switches of the row before would otherwise be counted again.
    TearDown();
    SetUp();
    // Below 1, so that the login calls InitPeerageLevel. At a higher level the "peerage refused"
    // row would never reach its scripted answer.
    Lobby().peerage_level = 0;
    if (c.call != nullptr) Script(c.call, c.result, c.transport);
    EXPECT_EQ(Login(), c.ok);
    EXPECT_EQ(TipShown(), TipText(c.tip));
    // Compares the whole list, so a second switch fails as well as a wrong one.
    EXPECT_EQ(switches_.targets, c.target == 0 ? std::vector<int>{} : std::vector<int>{c.target});
    EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), c.exit_code);
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), c.step);
    // 3 comes from the report, 0 from SetUp(). The error type is checked only after a report,
    // since a row without one can still have an exit code: "role transport" ends with 111.
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginErrorStage), c.failure_report ? 3 : 0);
    if (c.failure_report) {
      EXPECT_EQ(qos_->GetIntValue(qos::kLoginErrorType), c.exit_code);
    }
    // The registry's error never outlives the step that read it.
    EXPECT_EQ(g_GetRumoRegistry()->GetLastRemoteCallError(), 0);
  }
}

TEST_F(LoginChainTest, ANoticeEndsTheChoiceWithoutATip) {
  // A notice ends the login at the role choice just as the answer -6 does: exit code -999, no tip,
  // and the channel is not entered.
  Lobby().notice = "held";
  EXPECT_FALSE(Login());
  EXPECT_EQ(TipShown(), L"");
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), -999);
  EXPECT_EQ(Lobby().Count("EnterChannel"), 0);
}

TEST_F(LoginChainTest, TheRoleLoadDecidesWhatTheFrameIsToldAndTheLoginType) {
  // No role: role creation, login type 0, the frame told there is none.
  Script("LoadRole", 3);
  EXPECT_TRUE(Login());
  // A list of one also checks that the frame is told once and not again later in the login.
  EXPECT_EQ(calls_.With("frame.SetRoleReady"), std::vector<std::string>{"frame.SetRoleReady(0,1)"});
  EXPECT_EQ(JournalCount("wm.SetLoadingProgress(100,正在初始化窗口显示...,1)"), 1);
  EXPECT_EQ(Lobby().Count("LoadPet"), 0);

  // A failed account login: the role load never attempted, the frame not told.
  TearDown();
  SetUp();
  Script("AccountLogin", 9);
  EXPECT_FALSE(Login());
  EXPECT_TRUE(calls_.With("frame.SetRoleReady").empty());
  EXPECT_EQ(Lobby().Count("LoadRole"), 0);

  // A failed pet load after the role: the frame told in full first.
  TearDown();
  SetUp();
  Lobby().role.base.value_a = 5;
  Script("LoadPet", 2);
  EXPECT_FALSE(Login());
  // The login as a whole fails, yet the frame has already heard of the role, because the role load
  // comes before the pet load.
  EXPECT_EQ(calls_.With("frame.SetRoleReady"), std::vector<std::string>{"frame.SetRoleReady(1,0)"});
}

TEST_F(LoginChainTest, ThePeerageLevelIsInitialisedOnlyBelowOne) {
  for (int level : {0, 1, 2}) {
    // A new fixture for each level lets the count start at 0. Level 0 gives one call, levels 1 and
    // 2 give none.
    TearDown();
    SetUp();
    Lobby().peerage_level = level;
    EXPECT_TRUE(Login());
    EXPECT_EQ(Lobby().Count("InitPeerageLevel"), level < 1 ? 1 : 0) << level;
  }
}

TEST_F(LoginChainTest, ALoginReportsItsQosValues) {
  // 2^32 + 5, wider than an int. The integer QoS value keeps the low 32 bits, 5, and the text
  // value carries the whole number, 4294967301.
  Lobby().account = 0x1'0000'0005;
  Lobby().texts["view_enabledx11"] = "true";
  EXPECT_TRUE(Login());
  EXPECT_EQ(qos_->GetIntValue(qos::kAccountId), 5);
  EXPECT_EQ(qos_->GetStringValue(qos::kAccountText), "4294967301");
  EXPECT_EQ(qos_->GetIntValue(qos::kZoneId), 7);
  EXPECT_EQ(qos_->GetStringValue(qos::kRoleName), "nick");
  EXPECT_EQ(qos_->GetIntValue(qos::kGraphicsApi), 11);
  EXPECT_EQ(qos_->GetIntValue(qos::kClientCode1), 31);
  EXPECT_EQ(qos_->GetIntValue(qos::kClientCode2), 32);
  // The cost text is only searched for its "cr:" part; the rest of it is left open.
  EXPECT_NE(qos_->GetStringValue(qos::kLoginCost).find("cr:"), std::string::npos);
}

TEST_F(LoginChainTest, TheWindowsOwnOperations) {
  EXPECT_EQ(login_->GetOwnUserId(), g_GetSelfUserID().value);
  // A click on login fills the account text with the own user id but asks for no switch; the
  // register click below is the one that does.
  login_->OnLoginClick(0);
  EXPECT_EQ(login_->GetAccountText(), std::to_string(g_GetSelfUserID().value));
  EXPECT_EQ(login_->GetAccountTextCopy(), login_->GetAccountText());
  EXPECT_TRUE(switches_.targets.empty());
  login_->OnRegisterClick(0);
  EXPECT_EQ(switches_.targets, std::vector<int>{29});
  // The running notice has to come before the failed one: TipShown() reads the last tip, so
  // afterwards it could not show that running raises none.
  login_->OnAResourceNotify(KOV_CLIENT::a_resource::kProgressRunning, "w");
  EXPECT_EQ(TipShown(), L"");
  login_->OnAResourceNotify(KOV_CLIENT::a_resource::kProgressFailed, "w");
  EXPECT_EQ(TipShown(), TipText(121));
}

TEST_F(LoginChainTest, TheLoginComponentsConnectionStartsTheLoginOnce) {
  // The step is 4 as soon as the signal returns, before any task pass. The second signal is sent
  // before the passes too, so it meets a login already under way, and one AccountLogin and one
  // switch remain.
  Lobby().signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 4);
  // Registered again after a change of login server: the login runs on.
  Lobby().signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
  EXPECT_EQ(Lobby().Count("AccountLogin"), 1);
  EXPECT_EQ(switches_.targets, std::vector<int>{74});
}

TEST_F(LoginChainTest, TheRetryAfterAFailedDownloadDependsOnTheModule) {
  // Before the UI-main module's loading began: the login again.
  TearDown();
  // The base's set-up is called instead of the fixture's own, which would adopt ui_main_ and so
  // leave no missing module to test. login_ and switches_ are not renewed here, so this test uses
  // neither.
  StageFixture::SetUp();
  app_ = std::make_unique<stage_test::LobbyApplication>();
  MakeStage();
  stage_->init();  // the module is missing here: its loading never began
  stage_->RetryAfterDownloadFailure();
  for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
  EXPECT_EQ(Lobby().Count("AccountLogin"), 1);
  KOV_CLIENT::UILock* locks = ui_->GetUILock();
  EXPECT_EQ(locks->held_keys.count("ui_key_init_world_map"), 0u);

  // Once it began (the first home page asked for it): its task again, under
  // the world-map lock.
  stage_->OnSwitchStatus(0, 74);
  for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
  // Drops the locks the first loading may have left, so that the one found after the retry was
  // taken by the retry.
  locks->ClearAll();
  stage_->RetryAfterDownloadFailure();
  EXPECT_EQ(locks->held_keys.count("ui_key_init_world_map"), 1u);
  for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
  // The task let it go again.
  EXPECT_EQ(locks->held_keys.count("ui_key_init_world_map"), 0u);
  // Still 1 from the first part: this retry repeated the module's task and not the login.
  EXPECT_EQ(Lobby().Count("AccountLogin"), 1);

  // With the module up: nothing.
  stage_->AdoptUIMain(&ui_main_);
  stage_->RetryAfterDownloadFailure();
  for (int pass = 0; pass < 10; ++pass) corekit::RunTaskPass();
  EXPECT_EQ(locks->held_keys.count("ui_key_init_world_map"), 0u);
  EXPECT_EQ(Lobby().Count("AccountLogin"), 1);
}

// The queue component (51) with its queue interface, which keeps what it
// was asked to enqueue.
class FakeQueue final : public test_support::InertComponentClient,
                        public IQueueInterface,
                        public IQueueInterface::Remote {
 public:
  FakeQueue() : InertComponentClient(51) {}
  std::int32_t QueryInterface(std::uint32_t id, void** out) override {
    // Knows a single interface and answers a failure for any other id, without touching out. The
    // cast on success matters because the class has several bases, and the caller needs the
    // address of the IQueueInterface part.
    if (id != IQueueInterface::kInterfaceId) return kWellknownFail;
    *out = static_cast<IQueueInterface*>(this);
    return 0;
  }
  // Constant counts: the queue is a local of the test, so no release may destroy it.
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  ISignalDispatcher* GetDispatcher() override { return &answers; }
  IQueueInterface::Remote* GetRemote() override { return this; }
  // Only keeps the number. The queue gives no answer by itself; the test emits each one through
  // answers.
  void Enqueue(std::uint64_t user_number) override { enqueued.push_back(user_number); }

  // Carries the queue's answers, apart from the inherited signals, which carries the component's
  // registration.
  SignalDispatcher answers;
  std::vector<std::uint64_t> enqueued;
};

TEST_F(LoginChainTest, TheQueueNamesTheLoginServerAndAsksAgainAfterASecond) {
  FakeQueue queue;
  // The stage from SetUp() was made without this queue, so it is replaced by one that gets the
  // queue before init().
  stage_.reset();
  MakeStage(&queue);
  stage_->init();
  const auto own = static_cast<std::uint64_t>(g_GetSelfUserID().value);
  queue.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  EXPECT_EQ(queue.enqueued, std::vector<std::uint64_t>{own});
  EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 2);

  const ComponentUserID login_server(52, 0, 7010);
  queue.answers.Emit(queue_signal::kLobbyAssigned, login_server);
  ASSERT_EQ(Lobby().registered.size(), 1u);
  EXPECT_TRUE(Lobby().registered[0] == login_server);
  EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 3);

  queue.answers.Emit(queue_signal::kRetry);
  // The clock has not moved yet, so this pass must not enqueue again. Only after the 1000 ms below
  // does the second request go out.
  corekit::RunTaskPass();
  EXPECT_EQ(queue.enqueued.size(), 1u);
  os::AdvanceManualClock(1000);
  for (int pass = 0; pass < 5; ++pass) corekit::RunTaskPass();
  EXPECT_EQ(queue.enqueued, (std::vector<std::uint64_t>{own, own}));
  EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 2);

  // A connection again hears the answers once; a stage gone hears none.
  queue.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  queue.answers.Emit(queue_signal::kLobbyAssigned, login_server);
  // One more than before. Had the second connection added another listener, the one answer would
  // have counted twice and given 3.
  EXPECT_EQ(Lobby().registered.size(), 2u);
  // Also ends the stage before the local queue goes out of scope. The signals that follow must
  // change nothing: two servers stay registered, and the three requests are the first, the retry
  // and the one on reconnecting.
  stage_.reset();
  queue.answers.Emit(queue_signal::kLobbyAssigned, login_server);
  queue.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
  EXPECT_EQ(Lobby().registered.size(), 2u);
  EXPECT_EQ(queue.enqueued.size(), 3u);
}

}  // namespace
