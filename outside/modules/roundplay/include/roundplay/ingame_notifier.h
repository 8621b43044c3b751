#pragma once
// What a running round tells a window of the system that listens to it
// (the single-round test room, the role-creation window). The operations
// stand in the module's calling order; the module may call any of them in
// any state of the listener.
#include <cstdint>

#include "roundplay/face.h"

namespace KOV_CLIENT {

class TUIWnd;

class ROUNDPLAY_FACE I_InGame_Notifier {
 public:
  virtual ~I_InGame_Notifier() = default;
  // The module ended the round: the song it played and how it ended
  // (0 played to its end, 1 ended by EndRound).
  virtual void OnRoundEnd(std::int32_t song_id, std::int32_t how) = 0;
  // The round's progress: frames played and the round's length in frames
  // (0: open-ended).
  virtual void OnRoundProgress(std::int32_t played, std::int32_t length) = 0;
  virtual void OnRoundPaused() = 0;
  virtual void OnScore(std::int32_t score) = 0;
  virtual void OnCombo(std::int32_t combo) = 0;
  // The window that implements the notifier (a window of the client's kit,
  // which the module only hands back).
  virtual TUIWnd* GetWnd() = 0;
  virtual void OnJudgement(std::int32_t kind, std::int32_t count) = 0;
  virtual void OnRoundLeave(std::int32_t reason) = 0;
};

}  // namespace KOV_CLIENT
