/*
 * Turns a client UI status number into log text and answers yes-or-no questions about it. A table
 * built at compile time gives the status names, while separate switches pick out window classes,
 * statuses logged by name, rooms and statuses reported to login. The window text is found in
 * layers: class first, then name, then digits. No mutable state is held, so each answer depends on
 * the number alone.
 */
#include "client_flow/common/client_ui_status_names.h"

#include <array>
#include <utility>

namespace KOV_CLIENT {
namespace {

// Sizes the table and bounds the lookup. A name entered for a higher status fails to compile,
// since the index would leave the array during constant evaluation.
constexpr int kLastNamed = CUS_Zk2_Exciting_Dance_Battle;

// Indexed by status; null for the values without a name.
constexpr std::array<const char*, kLastNamed + 1> kStatusNames = [] {
  // Starts as all nulls, so gaps such as 37 to 49 stay null and read as unnamed.
  std::array<const char*, kLastNamed + 1> names{};
  // The count must match the entries: a larger one pads with {0, nullptr} pairs, and the loop
  // below would then write null over the name of status 0; a smaller one does not compile.
  constexpr std::array<std::pair<int, const char*>, 60> kNamed = {{
      {0, "CUS_Null"},
      {1, "CUS_Initialized"},
      {2, "CUS_Connecting"},
      {3, "CUS_AccountManage"},
      {4, "CUS_ChoosingRole"},
      {5, "CUS_InWorldMap"},
      {6, "CUS_InHallOfFam"},
      {7, "CUS_InPetShop"},
      {8, "CUS_InRaffleCity"},
      {9, "CUS_InUnion"},
      {10, "CUS_InHMPlace"},
      {11, "CUS_MarriageTree"},
      {12, "CUS_MyRoom"},
      {13, "CUS_InHall"},
      {14, "CUS_InShop"},
      {15, "CUS_InRoom"},
      {16, "CUS_InGame"},
      {17, "CUS_LoggingOut"},
      {18, "CUS_ChooseChannel"},
      {19, "CUS_Login"},
      {20, "CUS_WaitAccountInfo"},
      {21, "CUS_ChooseDanceGroup"},
      {22, "CUS_EnteringChannel"},
      {23, "CUS_EnteringRoom"},
      {24, "CUS_Logged"},
      {25, "CUS_Fatal"},
      {26, "CUS_MINI_Room"},
      {27, "CUS_MINI_Login"},
      {28, "CUS_MINI_Hall"},
      {29, "CUS_MINI_Register"},
      {30, "CUS_MINI_CreateChar"},
      {31, "CUS_MINI_Info"},
      {32, "CUS_MINI_Gamehall"},
      {33, "CUS_Zk2_WaitingRoom"},
      {34, "CUS_Zk2_InGame"},
      {35, "CUS_Zk2_Palace"},
      {36, "CUS_Zk2_PlayRecord"},
      {50, "CUS_Zk2_StoryMap"},
      {51, "CUS_Zk2_Rank"},
      {52, "CUS_Zk2_PhotoStudio"},
      {53, "CUS_Zk2_Community"},
      {56, "CUS_Zk2_Port"},
      {57, "CUS_Zk2_Arena"},
      {62, "CUS_Zk2_NewRole"},
      {63, "CUS_Zk2_Dongman"},
      {64, "CUS_Zk2_CLASSIC_TEACH"},
      {65, "CUS_Zk2_DressWithMap"},
      {67, "CUS_Zk2_VIDEO_LIVE"},
      {68, "CUS_Zk2_SWICHING"},
      {70, "CUS_Zk2_Global_Community"},
      {71, "TUIWndComeTogether"},
      {72, "CUS_Zk2_Peekaboo"},
      {73, "CUS_Zk2_Global_Arena"},
      {74, "CUS_Zk2_New_HomePage"},
      {75, "CUS_Zk2_New_WorldMap"},
      {76, "CUS_Entertainment_Arena"},
      {77, "CUS_Zk2_SongBook"},
      {78, "CUS_Zk2_Music_Boss"},
      {80, "CUS_Zk2_SIMPLE_GCOM"},
      {81, "CUS_Zk2_Exciting_Dance_Battle"},
  }};
  for (const auto& [status, name] : kNamed) names[status] = name;
  return names;
}();

// The statuses whose main window has a class of its own.
const char* WindowClassOf(int status) {
  switch (status) {
    case CUS_InWorldMap: return "TUIWorldMapWindow";
    case CUS_MarriageTree: return "TUIWindow_Zk2_MarriageTree";
    case CUS_Zk2_WaitingRoom: return "TUIWindow_WaitingRoom";
    case CUS_Zk2_Palace: return "TUIWindowPalace";
    case CUS_Zk2_PhotoStudio: return "TUIStudioHomeWindow";
    case CUS_Zk2_Community: return "TUIwnd_community";
    case CUS_Zk2_WeddingRoom: return "TUIWindow_WeddingRoom";
    case CUS_Zk2_MyHouse: return "TUImy_house_wnd";
    case CUS_Zk2_FleetRoom: return "TUIWindow_FleetRoom";
    case CUS_Zk2_DanceRoomInfo: return "TUIWndDanceRoomInfo";
    case CUS_Zk2_WildBoss: return "TUIWindow_WildBoss";
    case CUS_Zk2_DressWithMap: return "TUIwnd_dress_with_map";
    case CUS_TUIWndComeTogether: return "TUIWndComeTogether";
    default: return nullptr;
  }
}

// The statuses the switch logs by their status name.
bool NamedInSwitchLines(int status) {
  // Both ends are inclusive. The later statuses are picked one by one, and each needs a name in
  // the table, or the window text would become "UnknownState".
  if (status >= CUS_Null && status <= CUS_MINI_Gamehall) return true;
  switch (status) {
    case CUS_Zk2_InGame:
    case CUS_Zk2_PlayRecord:
    case CUS_Zk2_Rank:
    case CUS_Zk2_VIDEO_LIVE:
    case CUS_Zk2_SWICHING:
    case CUS_Zk2_Global_Community:
    case CUS_Zk2_SIMPLE_GCOM: return true;
    default: return false;
  }
}

}  // namespace

const char* ClientUIStatusName(int status) {
  // The range test comes first because it guards the index: -1 stops there, while 37 is in range
  // and is caught by its null slot.
  if (status < 0 || status > kLastNamed || kStatusNames[status] == nullptr) return "UnknownState";
  return kStatusNames[status];
}

std::string ClientUIStatusWindowName(int status) {
  // The class wins over the name: CUS_InWorldMap is also in the named range, yet gives
  // "TUIWorldMapWindow". Status 74 matches neither switch, so it gives "74" although the table
  // names it.
  if (const char* window = WindowClassOf(status)) return window;
  if (NamedInSwitchLines(status)) return ClientUIStatusName(status);
  return std::to_string(status);
}

bool IsRoomClientUIStatus(int status) {
  switch (status) {
    case CUS_Zk2_WaitingRoom:
    case CUS_Zk2_WeddingRoom:
    case CUS_Zk2_FleetRoom:
    case CUS_Zk2_DanceRoomInfo:
    case CUS_Zk2_WildBoss: return true;
    default: return false;
  }
}

// Any other number passes, unnamed and negative ones included.
bool CanReturnToClientUIStatus(int status) { return status != CUS_Null && status != CUS_ChoosingRole; }

// A status is reported only if listed here; the room statuses are not, so they give false.
bool IsClientUIStatusReportedToLogin(int status) {
  switch (status) {
    case CUS_MarriageTree:
    case CUS_InHall:
    case CUS_Zk2_StoryMap:
    case CUS_Zk2_Rank:
    case CUS_Zk2_PhotoStudio:
    case CUS_Zk2_Community:
    case CUS_Zk2_MyHouse:
    case CUS_Zk2_Port:
    case CUS_Zk2_Arena:
    case CUS_Zk2_DressWithMap:
    case CUS_Zk2_Global_Community:
    case CUS_Zk2_Global_Arena:
    case CUS_Zk2_New_HomePage:
    case CUS_Zk2_New_WorldMap:
    case CUS_Entertainment_Arena:
    case CUS_Zk2_SongBook:
    case CUS_Zk2_SIMPLE_GCOM:
    case CUS_Zk2_Exciting_Dance_Battle: return true;
    default: return false;
  }
}

}  // namespace KOV_CLIENT
