#pragma once
// The client UI statuses: one screen of the client each. The UI shared state
// keeps the current and the last one, the conditioned windows list them, and
// the client stage's state machine switches between them. The values marked
// "unnamed" have no status name of their own (the stage names them
// "UnknownState").

namespace KOV_CLIENT {

enum ClientUIStatus : int {
  CUS_Null = 0,
  CUS_Initialized = 1,
  CUS_Connecting = 2,
  CUS_AccountManage = 3,
  CUS_ChoosingRole = 4,
  CUS_InWorldMap = 5,
  CUS_InHallOfFam = 6,
  CUS_InPetShop = 7,
  CUS_InRaffleCity = 8,
  CUS_InUnion = 9,
  CUS_InHMPlace = 10,
  CUS_MarriageTree = 11,
  CUS_MyRoom = 12,
  CUS_InHall = 13,
  CUS_InShop = 14,
  CUS_InRoom = 15,
  CUS_InGame = 16,
  CUS_LoggingOut = 17,
  CUS_ChooseChannel = 18,
  CUS_Login = 19,
  CUS_WaitAccountInfo = 20,
  CUS_ChooseDanceGroup = 21,
  CUS_EnteringChannel = 22,
  CUS_EnteringRoom = 23,
  CUS_Logged = 24,
  CUS_Fatal = 25,
  CUS_MINI_Room = 26,
  // The login screen; the stage starts in it.
  CUS_MINI_Login = 27,
  CUS_MINI_Hall = 28,
  CUS_MINI_Register = 29,
  CUS_MINI_CreateChar = 30,
  CUS_MINI_Info = 31,
  CUS_MINI_Gamehall = 32,
  // The waiting room; its state also serves 54, 58, 59, 60 and 72.
  CUS_Zk2_WaitingRoom = 33,
  CUS_Zk2_InGame = 34,
  CUS_Zk2_Palace = 35,
  CUS_Zk2_PlayRecord = 36,
  CUS_Zk2_StoryMap = 50,
  CUS_Zk2_Rank = 51,
  CUS_Zk2_PhotoStudio = 52,
  CUS_Zk2_Community = 53,
  CUS_Zk2_WeddingRoom = 54,  // unnamed
  CUS_Zk2_MyHouse = 55,      // unnamed
  CUS_Zk2_Port = 56,
  CUS_Zk2_Arena = 57,
  CUS_Zk2_FleetRoom = 58,      // unnamed
  CUS_Zk2_DanceRoomInfo = 59,  // unnamed
  CUS_Zk2_WildBoss = 60,       // unnamed
  CUS_Zk2_NewRole = 62,
  CUS_Zk2_Dongman = 63,
  CUS_Zk2_CLASSIC_TEACH = 64,
  CUS_Zk2_DressWithMap = 65,
  CUS_Zk2_VIDEO_LIVE = 67,
  // The status a switch passes through; never kept as the last status.
  CUS_Zk2_SWICHING = 68,
  CUS_Zk2_Global_Community = 70,
  CUS_TUIWndComeTogether = 71,
  CUS_Zk2_Peekaboo = 72,
  CUS_Zk2_Global_Arena = 73,
  // The first status after a login.
  CUS_Zk2_New_HomePage = 74,
  CUS_Zk2_New_WorldMap = 75,
  CUS_Entertainment_Arena = 76,
  CUS_Zk2_SongBook = 77,
  CUS_Zk2_Music_Boss = 78,
  CUS_Zk2_Thriller_Paradise = 79,  // unnamed
  CUS_Zk2_SIMPLE_GCOM = 80,
  CUS_Zk2_Exciting_Dance_Battle = 81,
};

}  // namespace KOV_CLIENT
