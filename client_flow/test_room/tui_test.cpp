#include "client_flow/test_room/tui_test.h"

#include "client_flow/common/client_uistate.h"
#include "download/music/trans_center.h"
#include "host/game_host.h"

namespace KOV_CLIENT {

Tui_test::Tui_test() = default;
Tui_test::~Tui_test() = default;

int Tui_test::Create(IUIWnd*) { return -1; }

void Tui_test::StopRound() {
  if (m_roundState != 1) return;
  m_roundState = 0;
  ShowWindow(false);
}

void Tui_test::SetHostRoot(I_Game_Host* host) {
  m_hostRoot = host;
  if (host != nullptr) host->GetOptions()->GetNamedText("Debug.SimpleRoomDefaultRoomIp");
}

bool Tui_test::Update() {
  if (ITransCenter* hub = g_GetTransCenter()) hub->Update();
  return true;
}

}  // namespace KOV_CLIENT
