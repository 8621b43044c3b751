#pragma once
// The client UI states that the UI shared state keeps and the conditioned
// windows list; the state machine that switches them is the client stage's.
// 54, 58, 59 and 60 are states without a name here.

namespace KOV_CLIENT {

enum ClientUIStatus : int {
  CUS_Null = 0,
  CUS_MarriageTree = 11,
  CUS_InHall = 13,
  CUS_MINI_Gamehall = 32,
  CUS_Zk2_WaitingRoom = 33,
  CUS_Zk2_InGame = 34,
  CUS_Zk2_PlayRecord = 36,
  CUS_Zk2_Rank = 51,
  CUS_Zk2_PhotoStudio = 52,
  CUS_Zk2_Port = 56,
  CUS_Zk2_NewRole = 62,
  CUS_Zk2_CLASSIC_TEACH = 64,
  CUS_Zk2_VIDEO_LIVE = 67,
  // The state a switch passes through; never kept as the last state.
  CUS_Zk2_SWICHING = 68,
  CUS_Zk2_New_HomePage = 74,
  CUS_Entertainment_Arena = 76,
  CUS_Zk2_SongBook = 77,
  CUS_Zk2_Exciting_Dance_Battle = 81,
};

}  // namespace KOV_CLIENT
