#pragma once
// What kvzk2_game's play acts on: the running game instance's UI status
// (main.cpp asks the instance), the host's window manager, the UI-main
// module's control (loaded from beside the program, as the module loads it)
// and the game's task scheduler.
#include <functional>
#include <utility>

#include "host/headless_host.h"
#include "host/headless_play.h"

namespace kvzk2_game {

class GameWorld final : public headless_host::PlayWorld {
 public:
  GameWorld(std::function<int()> ui_status, headless_host::Host& host)
      : ui_status_(std::move(ui_status)), host_(host) {}

  int UIStatus() override;
  headless_host::UIControl* UI() override;
  // Loaded once, on the first call.
  KOV_CLIENT::IUIMainStandIn* UIMain() override;
  bool StartTask(std::function<void()> body) override;
  std::string PlayingSong() override;

 private:
  std::function<int()> ui_status_;
  headless_host::Host& host_;
  bool ui_main_tried_ = false;
  KOV_CLIENT::IUIMainStandIn* ui_main_ = nullptr;
};

}  // namespace kvzk2_game
