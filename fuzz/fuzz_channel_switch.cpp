// The stage's channel switch in every mode, its global-community tasks and
// its close handling against a lobby and a global-community component
// whose every answer comes from the input: each remote call's result (0, 1,
// 1006, any code, a transport failure), whether and when the registered
// notices come, the close and unconnect reasons, the notice text, the
// gateway list and the start-up's entry record. Every task ends, no switch
// leaves a remote-call error behind, and a closed connection leaves no UI
// lock held.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/stand_in.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "os/process_end_stand_in.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "records/registration.h"
#include "ui_components/ui_main/global_community/global_player/tests/fake_gcom.h"
#include "uimain/frame_signals.h"

namespace {

using KOV_CLIENT::fuzz::Check;
using KOV_CLIENT::fuzz::Input;

constexpr const char* kCalls[] = {"SwitchChannel",
                                  "QuickSwitch",
                                  "EnterChannel",
                                  "EnterServer",
                                  "SwitchToGlobalCommunityChannel",
                                  "EnterGlobalCommunityChannel",
                                  "EnterGCommInteract",
                                  "EnterGlobalInteract",
                                  "LeaveGlobalCommunityChannel"};

stage_test::ScriptedLobby::Answer AnswerOf(Input& in) {
  static constexpr std::int32_t kKnown[] = {0, 1, 1006, 1000, -1, 7};
  switch (in.Byte() % 4) {
    case 0: return {0, false};
    case 1: return {kKnown[in.Byte() % std::size(kKnown)], false};
    case 2: return {in.Int(), false};
    default: return {0, true};
  }
}

ComponentUserID IdOf(Input& in) {
  static constexpr std::uint16_t kKinds[] = {ComponentUserID::kKindNone, 52, 156, 1};
  return ComponentUserID(kKinds[in.Byte() % std::size(kKinds)], 0, in.Int());
}

std::uint32_t ReasonOf(Input& in) {
  static constexpr std::uint32_t kReasons[] = {0, 3, 4, 5, 1002, 1003, 4000, 4002, 4003, 4004, 4005, 4006, 5002};
  return (in.Byte() & 1) != 0 ? kReasons[in.Byte() % std::size(kReasons)] : static_cast<std::uint32_t>(in.Int());
}

// Passes with the clock moving, the registered notices sent after the
// input's number of passes (never when it says so), until the task ended.
void RunTask(Input& in, bool& ended, stage_test::ScriptedLobby& lobby, gcom_test::FakeGcom& gcom) {
  const int login_notice = in.Byte() % 64;
  const int gcom_notice = in.Byte() % 64;
  for (int pass = 0; pass < 400 && !ended; ++pass) {
    if (pass == login_notice) lobby.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
    if (pass == gcom_notice) gcom.signals.Emit(component_signal::kRegistered, std::uint32_t{0});
    corekit::RunTaskPass();
    os::AdvanceManualClock(100);
  }
  Check(ended);
}

// What lives as long as the run: the host and its window manager, the
// application with its lobby. Their records are kept off (the host's journal
// would hold every call of every input) and the logger is quietened, since
// odd answers make it speak on every input.
struct World {
  World() {
    g_RegisterSharedRecords();
    g_SetUIGlobalShare(GetUIGlobalSharedInterface());
    os::RecordProcessEnds(true);
    host.journal().SetEnabled(false);
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::critical);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  stage_test::LobbyApplication app;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  KOV_CLIENT::HostUI* ui = world->ui;
  // Every input starts at the same time, so that its timings are its own.
  os::UseManualClock(1000);
  Input in(data, size);
  stage_test::ScriptedLobby& lobby = world->app.lobby;
  gcom_test::FakeGcom gcom;
  world->app.global_community = &gcom;
  for (const char* call : kCalls) lobby.script[call] = AnswerOf(in);
  lobby.notice = in.Byte() % 3 == 0 ? in.Text() : "";
  lobby.quick_target = IdOf(in);
  lobby.entry_number = (in.Byte() & 1) != 0 ? in.Int() : 0;
  lobby.in_global = (in.Byte() & 1) != 0;
  for (std::uint8_t n = in.Byte() % 6; n > 0; --n)
    lobby.gateways.push_back(
        {in.Text(), static_cast<std::uint32_t>(in.Int()), static_cast<std::uint32_t>(in.Byte() % 3)});
  lobby.client_net_type = in.Byte() % 3;
  lobby.gcom_result.m_component_1 = IdOf(in);
  lobby.gcom_result.m_value_1 = in.Int();
  lobby.gcom_result.m_names = {in.Text()};
  gcom.ready = (in.Byte() & 1) != 0;
  gcom.init_result = (in.Byte() & 1) != 0 ? 0 : in.Int();
  gcom.init_transport_failure = in.Byte() % 4 == 0;
  g_GetRumoRegistry()->ResetLastRemoteCallError();
  {
    stage_test::Calls calls;
    calls.SetEnabled(false);
    stage_test::RecordingUIMain ui_main(calls);
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    if ((in.Byte() & 1) != 0) {
      stage.AdoptUIMain(&ui_main);
      stage.BindUIMain();
    }
    for (int step = 0; step < 6 && !in.Empty(); ++step) {
      switch (in.Byte() % 5) {
        case 0: {
          const ComponentUserID server = IdOf(in);
          const auto channel = static_cast<std::uint32_t>(in.Byte() % 4);
          const std::uint32_t mode = in.Byte() % 9;
          const std::string text = in.Text();
          std::int32_t result = 55;
          bool ended = false;
          corekit::StartTask([&](TaskToken&) {
            stage.OnSwitchChannelRequest(server, channel, mode, text, &result);
            ended = true;
          });
          RunTask(in, ended, lobby, gcom);
          if (mode < 5 || mode > 7) Check(g_GetRumoRegistry()->GetLastRemoteCallError() == 0);
          g_GetRumoRegistry()->ResetLastRemoteCallError();
          break;
        }
        case 1: {
          ui->GetUILock()->Lock("ui_key_uistate_for_switch", 0);
          const std::uint32_t reason = ReasonOf(in);
          stage.ConnectionClosed(reason);
          if (reason != KOV_CLIENT::close_reason::kQuiet) Check(ui->GetUILock()->held_keys.empty());
          break;
        }
        case 2: stage.OnGcomComponentUnConnect(ReasonOf(in)); break;
        case 3: {
          std::int32_t result = 55;
          bool ended = false;
          corekit::StartTask([&](TaskToken&) {
            stage.OnLeaveGlobalCommunityRequest(&result);
            ended = true;
          });
          RunTask(in, ended, lobby, gcom);
          Check(g_GetRumoRegistry()->GetLastRemoteCallError() == 0);
          break;
        }
        default: {
          bool ended = false;
          corekit::StartTask([&](TaskToken& token) {
            stage.EnterGlobalInteractTask(token, in.Byte() & 1, (in.Byte() & 1) != 0 ? 70 : 80);
            ended = true;
          });
          RunTask(in, ended, lobby, gcom);
          g_GetRumoRegistry()->ResetLastRemoteCallError();
          break;
        }
      }
    }
    // What the stage's tasks still wait for ends before the stage goes.
    for (int pass = 0; pass < 40; ++pass) {
      corekit::RunTaskPass();
      os::AdvanceManualClock(100);
    }
    ui->GetUILock()->ClearAll();
  }
  // The lobby's answers go with the input: kept to the next, they would look
  // like a leak to libFuzzer, which then runs the input again to look for it.
  world->app.global_community = nullptr;
  lobby.Reset();
  return 0;
}
