/*
 * Pins down how a client UI status number maps to its name, to its window name, and to the two
 * yes-or-no questions of being a room and of being a status a round may return to. The first test
 * walks a table of expected texts and then tries the two ends of int; the second repeats the
 * table's range of numbers against conditions written out by hand. Both work on static functions,
 * so no stage is built and the tests share no changing state.
 */
#include "client_flow/common/client_ui_status_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "client_flow/star_uistage.h"

namespace {

using KOV_CLIENT::UIStgage;

// One expected result per status number. The two texts are independent: 5 is "CUS_InWorldMap" with
// the window "TUIWorldMapWindow", 50 has a name but its window name is just "50", and 54 is
// "UnknownState" yet has a window name. Adding a status therefore means checking both columns.
struct StatusRow {
  int status;
  // Expected from GetStatusName; a number without a name gives the fixed text "UnknownState", so
  // the number itself can't be recovered from it.
  const char* name;
  // Expected from GetStatusWindowName; where no text is assigned it is the number in decimal, so
  // 37 gives "37" and -2 gives "-2".
  const char* window;
};

// Every value from -2 to 83, gaps included, as the switch names them.
constexpr StatusRow kStatuses[] = {
    {-2, "UnknownState", "-2"},
    {-1, "UnknownState", "-1"},
    {0, "CUS_Null", "CUS_Null"},
    {1, "CUS_Initialized", "CUS_Initialized"},
    {2, "CUS_Connecting", "CUS_Connecting"},
    {3, "CUS_AccountManage", "CUS_AccountManage"},
    {4, "CUS_ChoosingRole", "CUS_ChoosingRole"},
    {5, "CUS_InWorldMap", "TUIWorldMapWindow"},
    {6, "CUS_InHallOfFam", "CUS_InHallOfFam"},
    {7, "CUS_InPetShop", "CUS_InPetShop"},
    {8, "CUS_InRaffleCity", "CUS_InRaffleCity"},
    {9, "CUS_InUnion", "CUS_InUnion"},
    {10, "CUS_InHMPlace", "CUS_InHMPlace"},
    {11, "CUS_MarriageTree", "TUIWindow_Zk2_MarriageTree"},
    {12, "CUS_MyRoom", "CUS_MyRoom"},
    {13, "CUS_InHall", "CUS_InHall"},
    {14, "CUS_InShop", "CUS_InShop"},
    {15, "CUS_InRoom", "CUS_InRoom"},
    {16, "CUS_InGame", "CUS_InGame"},
    {17, "CUS_LoggingOut", "CUS_LoggingOut"},
    {18, "CUS_ChooseChannel", "CUS_ChooseChannel"},
    {19, "CUS_Login", "CUS_Login"},
    {20, "CUS_WaitAccountInfo", "CUS_WaitAccountInfo"},
    {21, "CUS_ChooseDanceGroup", "CUS_ChooseDanceGroup"},
    {22, "CUS_EnteringChannel", "CUS_EnteringChannel"},
    {23, "CUS_EnteringRoom", "CUS_EnteringRoom"},
    {24, "CUS_Logged", "CUS_Logged"},
    {25, "CUS_Fatal", "CUS_Fatal"},
    {26, "CUS_MINI_Room", "CUS_MINI_Room"},
    {27, "CUS_MINI_Login", "CUS_MINI_Login"},
    {28, "CUS_MINI_Hall", "CUS_MINI_Hall"},
    {29, "CUS_MINI_Register", "CUS_MINI_Register"},
    {30, "CUS_MINI_CreateChar", "CUS_MINI_CreateChar"},
    {31, "CUS_MINI_Info", "CUS_MINI_Info"},
    {32, "CUS_MINI_Gamehall", "CUS_MINI_Gamehall"},
    {33, "CUS_Zk2_WaitingRoom", "TUIWindow_WaitingRoom"},
    {34, "CUS_Zk2_InGame", "CUS_Zk2_InGame"},
    {35, "CUS_Zk2_Palace", "TUIWindowPalace"},
    {36, "CUS_Zk2_PlayRecord", "CUS_Zk2_PlayRecord"},
    {37, "UnknownState", "37"},
    {38, "UnknownState", "38"},
    {39, "UnknownState", "39"},
    {40, "UnknownState", "40"},
    {41, "UnknownState", "41"},
    {42, "UnknownState", "42"},
    {43, "UnknownState", "43"},
    {44, "UnknownState", "44"},
    {45, "UnknownState", "45"},
    {46, "UnknownState", "46"},
    {47, "UnknownState", "47"},
    {48, "UnknownState", "48"},
    {49, "UnknownState", "49"},
    {50, "CUS_Zk2_StoryMap", "50"},
    {51, "CUS_Zk2_Rank", "CUS_Zk2_Rank"},
    {52, "CUS_Zk2_PhotoStudio", "TUIStudioHomeWindow"},
    {53, "CUS_Zk2_Community", "TUIwnd_community"},
    {54, "UnknownState", "TUIWindow_WeddingRoom"},
    {55, "UnknownState", "TUImy_house_wnd"},
    {56, "CUS_Zk2_Port", "56"},
    {57, "CUS_Zk2_Arena", "57"},
    {58, "UnknownState", "TUIWindow_FleetRoom"},
    {59, "UnknownState", "TUIWndDanceRoomInfo"},
    {60, "UnknownState", "TUIWindow_WildBoss"},
    {61, "UnknownState", "61"},
    {62, "CUS_Zk2_NewRole", "62"},
    {63, "CUS_Zk2_Dongman", "63"},
    {64, "CUS_Zk2_CLASSIC_TEACH", "64"},
    {65, "CUS_Zk2_DressWithMap", "TUIwnd_dress_with_map"},
    {66, "UnknownState", "66"},
    {67, "CUS_Zk2_VIDEO_LIVE", "CUS_Zk2_VIDEO_LIVE"},
    {68, "CUS_Zk2_SWICHING", "CUS_Zk2_SWICHING"},
    {69, "UnknownState", "69"},
    {70, "CUS_Zk2_Global_Community", "CUS_Zk2_Global_Community"},
    {71, "TUIWndComeTogether", "TUIWndComeTogether"},
    {72, "CUS_Zk2_Peekaboo", "72"},
    {73, "CUS_Zk2_Global_Arena", "73"},
    {74, "CUS_Zk2_New_HomePage", "74"},
    {75, "CUS_Zk2_New_WorldMap", "75"},
    {76, "CUS_Entertainment_Arena", "76"},
    {77, "CUS_Zk2_SongBook", "77"},
    {78, "CUS_Zk2_Music_Boss", "78"},
    {79, "UnknownState", "79"},
    {80, "CUS_Zk2_SIMPLE_GCOM", "CUS_Zk2_SIMPLE_GCOM"},
    {81, "CUS_Zk2_Exciting_Dance_Battle", "81"},
    {82, "UnknownState", "82"},
    {83, "UnknownState", "83"},
};

TEST(ClientUIStatusNames, EveryValueHasItsNameAndWindowName) {
  for (const StatusRow& row : kStatuses) {
    // EXPECT_STREQ compares characters, as two pointers to equal text need not be equal. The
    // status is appended to the message because the loop would otherwise not tell which row
    // failed.
    EXPECT_STREQ(UIStgage::GetStatusName(static_cast<KOV_CLIENT::ClientUIStatus>(row.status)), row.name) << row.status;
    EXPECT_EQ(UIStgage::GetStatusWindowName(static_cast<KOV_CLIENT::ClientUIStatus>(row.status)), row.window)
        << row.status;
  }
  // The far ends of the range are nameless numbers too.
  EXPECT_STREQ(KOV_CLIENT::ClientUIStatusName(INT_MIN), "UnknownState");
  EXPECT_STREQ(KOV_CLIENT::ClientUIStatusName(INT_MAX), "UnknownState");
  // The decimal fallback has to cope with the sign and full width of the smallest int, not just
  // with small gaps such as 37.
  EXPECT_EQ(KOV_CLIENT::ClientUIStatusWindowName(INT_MIN), std::to_string(INT_MIN));
}

TEST(ClientUIStatusNames, RoomsAndTheStatusesARoundMayReturnTo) {
  // Same bounds as the table, so a status added beyond 83 needs both extended.
  for (int status = -2; status <= 83; ++status) {
    const auto s = static_cast<KOV_CLIENT::ClientUIStatus>(status);
    // Membership goes by number, not by name: 15 (CUS_InRoom) and 26 (CUS_MINI_Room) are not rooms
    // here, while 60, which has no status name, is one.
    const bool room = status == 33 || status == 54 || status == 58 || status == 59 || status == 60;
    EXPECT_EQ(UIStgage::IsRoomStatus(s), room) << status;
    // Just 0 (CUS_Null) and 4 (CUS_ChoosingRole) are refused. Nameless numbers such as -2 or 37
    // are accepted, so a true answer does not show that the status exists.
    EXPECT_EQ(UIStgage::CanReturnToStatus(s), status != 0 && status != 4) << status;
  }
}

}  // namespace
