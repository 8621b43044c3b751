// The login chain against a lobby whose every answer comes from the input:
// each remote call's result (success, a code, a transport failure, a call
// never answered), the role record's stream bytes, the song menus and the
// player information's texts. The task always ends, whatever the lobby
// says, and the registry's remote-call error never outlives it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client_flow/common/client_uistate.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "core/stream/stream.h"
#include "core/stream/stream_buf.h"
#include "corekit/stand_in.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "module_base/remote_call.h"
#include "music/music_manager.h"
#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "records/registration.h"

namespace {

using KOV_CLIENT::fuzz::Check;
using KOV_CLIENT::fuzz::Input;

constexpr const char* kCalls[] = {"AccountLogin",         "LoadRole",         "LoadPet",      "ChooseRole",
                                  "EnterChannel",         "InitPeerageLevel", "InitSongList", "LoadMusicUrl",
                                  "GetSongList",          "GetSongMenuList",  "GetSongMenu",  "InitPeerageDecs",
                                  "GetPeerageDetailList", "LoadWorld",        "GetWorldId"};

// Success, a code the chain knows, any code, a transport failure, or no
// answer (the framework's time-out: a transport failure as well).
stage_test::ScriptedLobby::Answer AnswerOf(Input& in) {
  static constexpr std::int32_t kKnown[] = {0, 1000000, 2000000, 3000000, 4000000, 9, 10, 18, -1, -2, -3, -4, -5, -6};
  switch (in.Byte() % 5) {
    case 0: return {0, false};
    case 1: return {kKnown[in.Byte() % std::size(kKnown)], false};
    case 2: return {in.Int(), false};
    default: return {0, true};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The music hub with its manager over a headless host, for the process.
  static headless_host::Host* host = [] {
    g_RegisterSharedRecords();
    g_SetUIGlobalShare(GetUIGlobalSharedInterface());
    auto* made = new headless_host::Host;
    g_GetTransCenter()->InitMusicManager(made->GetAudioDevice());
    return made;
  }();
  Input in(data, size);
  // The old player's song list or the new one's song menus.
  host->options().Set("options.use_new_music_player", (in.Byte() & 1) != 0 ? "1" : "0");
  g_GetTransCenter()->GetMusicManager()->SetHost(host);
  stage_test::LobbyApplication app;
  stage_test::ScriptedLobby& lobby = app.lobby;
  for (const char* call : kCalls) lobby.script[call] = AnswerOf(in);
  // The role as the server's bytes give it; bytes that do not read fail the
  // call, as a reply that does not decode does.
  const std::string role_bytes = in.Bytes(in.Byte());
  try {
    CBorrowedStreamBuf buffer(role_bytes.data(), static_cast<std::uint32_t>(role_bytes.size()));
    CIStream stream(buffer);
    lobby.role.Read(stream);
  } catch (...) {
    lobby.script["LoadRole"] = {0, true};
  }
  lobby.has_record = (in.Byte() & 1) != 0;
  lobby.record.account_id = static_cast<std::uint32_t>(in.Int());
  lobby.record.login_data_length = static_cast<std::uint32_t>(in.Int());
  lobby.record.login_type = static_cast<std::uint32_t>(in.Byte() % 4);
  lobby.record.client_type = static_cast<std::uint32_t>(in.Int());
  lobby.nickname = in.Text();
  lobby.notice = in.Byte() % 4 == 0 ? in.Text() : "";
  lobby.peerage_level = in.Byte() % 3;
  lobby.options[32] = in.Text();
  lobby.texts["view_enabledx11"] = in.Text();
  for (std::uint8_t n = in.Byte() % 4; n > 0; --n) {
    VakSongMenu& menu = lobby.menus.emplace_back();
    menu.m_kind = in.Byte() % 3;
    menu.m_menu_id = in.Text();
  }
  for (std::uint8_t n = in.Byte() % 8; n > 0; --n) {
    VakSongMenuSong& song = lobby.menu.m_songs.emplace_back();
    song.m_id = in.Int();
    song.m_name = in.Text();
    song.m_url = in.Text();
  }
  {
    KOV_CLIENT::UIStgage stage(0, nullptr, nullptr, nullptr, true);
    KOV_CLIENT::TUIminigame_login login(&stage);
    bool ended = false;
    corekit::StartTask([&](TaskToken& token) {
      login.LoginTask(token);
      ended = true;
    });
    for (int pass = 0; pass < 16 && !ended; ++pass) corekit::RunTaskPass();
    Check(ended);
    Check(g_GetRumoRegistry()->GetLastRemoteCallError() == 0);
  }
  return 0;
}
