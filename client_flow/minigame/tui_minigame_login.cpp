#include "client_flow/minigame/tui_minigame_login.h"

#include <cstdint>

#include "uimain/frame_signals.h"

namespace KOV_CLIENT {

TUIminigame_login::TUIminigame_login(UIStgage* stage) : m_stage(stage) {}

void TUIminigame_login::TaskMain(TaskToken&) {
  EmitSignal(state_signal::kFrameSwitch, std::uint32_t{0}, static_cast<std::uint32_t>(CUS_MINI_Login));
}

}  // namespace KOV_CLIENT
