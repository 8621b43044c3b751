#pragma once
// What the test room's two fuzz targets share: a store of their own, a
// headless host, and a room made over the store's files that starts every
// round it lists and winds each up, with its counts checked.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client_flow/common/client_uistate.h"
#include "client_flow/test_room/tui_test.h"
#include "core/registry/rumo_registry_access.h"
#include "fuzz/fuzz_input.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "roundplay/ingame_instance.h"
#include "vfs/stand_in.h"

namespace KOV_CLIENT::fuzz {

// Counts what the room hands over.
class CountingRound final : public I_InGame_Instance_Client {
 public:
  void init() override {}
  void uninit() override {}
  void release() override {}
  void set_frame_interface(I_WindowFrame*) override {}
  void SetTransCenter(CTransCenter*) override {}
  void SetNotifier(I_InGame_Notifier*) override {}
  void StartRound(const GameInfo& round) override {
    ++started;
    Check(round.m_players.size() <= static_cast<std::size_t>(Tui_test::kMaxPlayers));
    Check(round.m_touch_level == 0);
  }
  void TickRound(std::uint32_t) override {}
  void EndRound() override { ++ended; }
  int started = 0;
  int ended = 0;
};

class RoomWorld {
 public:
  RoomWorld() : root_(std::filesystem::temp_directory_path() / ("fuzz_single_round_" + std::to_string(::getpid()))) {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    std::filesystem::create_directories(root_ / "config/client");
    VFS::SetStoreRoot(root_.string());
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    g_SetUIGlobalShare(GetUIGlobalSharedInterface());
    // Callbacks stay registered; nothing grows from input to input.
    host_.journal().SetEnabled(false);
  }
  ~RoomWorld() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(root_ / "config/client" / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // A room over the files as they are: every listed round started, ticked,
  // ended as the module ends it and wound up.
  void PlayEveryRound() {
    CountingRound round;
    Tui_test room;
    room.SetWndManager(ui_);
    Check(room.CreateWnd() == 0);
    room.SetInGameInstance(&round, nullptr);
    const int listed = static_cast<int>(room.GetRoundTable().size());
    auto* list = dynamic_cast<headless_host::NativeWindow*>(room.RoundList().GetNativeWnd());
    Check(list != nullptr);
    // The first few rounds: a start builds at most kMaxPlayers players each.
    const int played = std::min(listed, 8);
    for (int i = 0; i < played; ++i) {
      Check(list->Fire("SetSelectCallback", i));
      room.OnStartClick(Tui_test::kStartButtonSerial);
      Check(room.GetRoundState() == Tui_test::kRunning);
      room.Update();
      room.OnRoundEnd(0, 0);
      room.Update();
      Check(room.GetRoundState() == Tui_test::kIdle);
    }
    // Every round winds up, also one of mode 400 that was never handed over.
    Check(round.ended == played && round.started <= played);
    room.StopRound();
    SetConditionedWndMng(nullptr);
  }

 private:
  std::filesystem::path root_;
  headless_host::Host host_;
  HostUI* ui_ = nullptr;
};

}  // namespace KOV_CLIENT::fuzz
