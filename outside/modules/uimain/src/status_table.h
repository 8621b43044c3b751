#pragma once
// The client UI statuses the module serves with a main window and a state,
// in the order the stage binds them, with each window's name.
#include <cstddef>

namespace uimain {

struct ServedStatus {
  int status;
  const char* window_name;
};

inline constexpr ServedStatus kServedStatuses[] = {
    {33, "TUIWindow_WaitingRoom"},
    {13, "CUS_InHall"},
    {35, "TUIWindowPalace"},
    {51, "CUS_Zk2_Rank"},
    {34, "CUS_Zk2_InGame"},
    {11, "TUIWindow_Zk2_MarriageTree"},
    {55, "TUImy_house_wnd"},
    {56, "CUS_Zk2_Port"},
    {57, "CUS_Zk2_Arena"},
    {73, "CUS_Zk2_Global_Arena"},
    {52, "TUIStudioHomeWindow"},
    {64, "CUS_Zk2_CLASSIC_TEACH"},
    {36, "CUS_Zk2_PlayRecord"},
    {65, "TUIwnd_dress_with_map"},
    {67, "CUS_Zk2_VIDEO_LIVE"},
    {70, "CUS_Zk2_Global_Community"},
    {71, "TUIWndComeTogether"},
    {74, "CUS_Zk2_New_HomePage"},
    {75, "CUS_Zk2_New_WorldMap"},
    {76, "CUS_Entertainment_Arena"},
    {77, "CUS_Zk2_SongBook"},
    {78, "CUS_Zk2_Music_Boss"},
    {79, "CUS_Zk2_Thriller_Paradise"},
    {80, "CUS_Zk2_SIMPLE_GCOM"},
    {81, "CUS_Zk2_Exciting_Dance_Battle"},
};
inline constexpr std::size_t kServedCount = sizeof kServedStatuses / sizeof kServedStatuses[0];
static_assert(kServedCount == 25);

}  // namespace uimain
