#pragma once
// The keys of the QoS manager's value store, one line each, and the report
// types: the numbers are the report protocol's, since the server reads each
// report's values by the keys its packages were filled from. A key whose
// meaning only the server and callers outside the module know is named by
// the report that carries it and its place among that report's unnamed
// values. The enumerations are plain so that a key or a type passes wherever
// the manager's interface takes an int.

namespace qos {

enum Key : int {
  // Who and where (the base fields of every report).
  kAccountId = 1,         // low 32 bits of the account id; the sampled reports go by it
  kClientAddress = 6,     // the connect router's address text
  kRoleName = 16,         // the role's nickname, shown by the log lines only
  kZoneId = 45,           // the world id
  kRunningEnv = 72,       // 0 when the option "Game.RunningEnv" is 0, else 1
  kAccountText = 134,     // the account id as decimal text
  kClientCode1 = 10014,   // the login-type code, later the player-information value
  kClientCode2 = 10028,   // the client-type code, later the player-information value
  kCreationTime = 10001,  // the manager's creation, in seconds since 1970

  // The machine, from the render device's adapter record and the probes.
  kMemorySize = 2,          // MiB
  kVideoMemory = 3,         // MiB
  kProcessorName = 7,       // text
  kAdapterName = 8,         // text
  kScreenResolution = 9,    // text
  kOperatingSystem = 15,    // text
  kMacAddress = 44,         // text, stored when the manager is made
  kAdapterExtra = 217,      // the adapter record's text at offset 256
  kNotebookStatus = 10020,  // the adapter record's word at offset 520
  kLevelOfDetail = 10015,   // the window manager's engine number
  kAvailMemory = 200,       // MiB
  kProcessMemory = 201,     // set to anything but 0: the working set in MiB
  kWorkingSetKB = 10043,    // set to anything but 0: the working set in KiB
  kUploadType = 184,
  kShieldEffect = 183,  // the visual effect level, the shield effect switch
  kCpuScore = 185,
  kMemoryScore = 186,
  kGpuScore = 187,

  // The login report (type 1).
  kLoginInt1 = 4,
  kLoginInt2 = 5,
  kLoginInt3 = 43,
  kLoginText1 = 10,
  kLoginText2 = 11,
  kLoginText3 = 13,
  kLoginText4 = 14,

  // The update report (type 2).
  kUpdate1 = 17,
  kUpdate2 = 18,
  kUpdate3 = 19,
  kUpdate4 = 20,

  // The launch report (type 3).
  kLaunchSeconds = 21,  // from kCreationTime to the end of the login

  // The match summary (type 4).
  kMatchMode = 22,
  kMatchScene = 23,
  kMatch1 = 24,
  kMatch2 = 25,
  kMatchAverageFps = 26,
  kMatchFpsVariance = 27,
  kMatchFpsDeviation = 28,
  kMatch3 = 29,
  kMatch4 = 30,
  kMatch5 = 31,
  kMatch6 = 32,
  kMatch7 = 33,
  kMatch8 = 34,
  kMatch9 = 35,
  kMatch10 = 36,
  kMatch11 = 37,
  kMatch12 = 38,
  kMatch13 = 10016,
  kFocus = 10017,  // 1 while the main window has the focus
  kMatch14 = 10029,
  kMatch15 = 10030,  // -1 again once the summary is sent

  // The leave report (type 5).
  kExitCode = 10012,   // the exit or error code: a login failure's, a tip's; 5001 once left
  kLoginStep = 10013,  // the last login step reached
  kServerAddress = 10018,
  kServerPort = 10019,
  kLeave1 = 10027,
  kFrameStatus = 10026,   // the UI status the client frame switched to last
  kGraphicsApi = 10041,   // 11 with "view_enabledx11" "true", else 9
  kDialogMemory = 10042,  // KiB the destroyed dialogs gave back
  kHostFlag = 10045,      // a flag of the window manager's host object
  kLeave2 = 10046,
  kLoginTime = 40,  // text, seconds since 1970
  kLeaveTime = 41,  // text
  kLeaveText1 = 10025,
  kLeaveText2 = 10044,  // sent joined with kScreenResolution

  // The channel switch (type 6).
  kChannelText1 = 46,
  kChannelText2 = 47,
  kChannel1 = 48,
  kChannel2 = 49,

  // The room entry (type 7).
  kRoomText1 = 50,
  kRoomText2 = 51,
  kRoom1 = 52,
  kRoom2 = 53,
  kRoom3 = 54,

  // The shopping report (type 8).
  kShopping1 = 55,
  kShopping2 = 56,
  kShopping3 = 57,
  kShopping4 = 58,
  kShopping5 = 59,
  kShopping6 = 60,

  // The net status (type 9); its first value also closes the match summary's.
  kNetStatus1 = 42,
  kNetStatus2 = 61,
  kNetStatus3 = 62,

  // The resource download (type 10).
  kDownload1 = 63,
  kDownload2 = 64,
  kDownload3 = 65,
  kDownload4 = 66,
  kDownloadText = 67,
  kDownload5 = 68,
  kDownload6 = 70,
  kDownload7 = 69,

  // The scene's resource list (type 11), stored by the download-resource manager.
  kAlistElapsed = 73,  // ms the download took
  kAlistStatus = 74,   // 1 finished, 2 timed out
  kAlistName = 75,     // the scene's name

  // The new role's step (type 12).
  kRoleStep = 71,

  // The game entry (type 13); the sum of five of them goes too.
  kEnterGame1 = 76,
  kEnterGame2 = 77,
  kEnterGame3 = 78,
  kEnterGame4 = 79,
  kEnterGame5 = 80,
  kEnterGame6 = 81,
  kEnterGame7 = 82,
  kEnterGame8 = 83,
  kEnterGame9 = 84,
  kEnterGame10 = 85,
  kEnterGame11 = 86,
  kEnterGame12 = 87,
  kEnterGame13 = 100,
  kEnterGame14 = 101,
  kEnterGame15 = 89,
  kEnterGame16 = 90,

  // The room, community and palace entries (types 14, 15 and 16) share the
  // last three.
  kNewRoom1 = 91,
  kNewRoom2 = 92,
  kCommunity = 96,
  kPalace1 = 97,
  kPalace2 = 98,
  kEntry1 = 93,
  kEntry2 = 94,
  kEntry3 = 95,

  // The new download status (type 17): the integers, a run of keys in order,
  // then the texts.
  kNewDownload1 = 102,
  kNewDownload27 = 128,
  kNewDownloadText1 = 129,
  kNewDownloadText2 = 130,
  kNewDownloadText3 = 131,
  kNewDownloadText4 = 132,
  kNewDownloadText5 = 133,

  // The login process (types 19 and 25).
  kLoginCost = 135,  // text: "name:ms," per start-up and login step
  kHomePage1 = 141,
  kHomePage2 = 142,
  kHomePage3 = 143,
  kHomePage4 = 144,
  kRoleInfoMs = 145,          // ms the role information took
  kLoginStartTick = 10021,    // the registry clock's tick count at its base moment
  kLoadingStartTick = 10022,  // the tick count when the window manager is made
  kLoginErrorStage = 10023,
  kLoginErrorType = 10024,
  kLoginProcess1 = 10040,

  // The GCOM detail page (types 20 and 27); the keys from 6 to 26 a run.
  kGcomDetail1 = 146,
  kGcomDetail2 = 150,
  kGcomDetail3 = 147,
  kGcomDetail4 = 148,
  kGcomDetail5 = 149,
  kGcomDetail6 = 151,
  kGcomDetail26 = 171,

  // The Peekaboo room page (type 21), its keys in order.
  kPeekaboo1 = 172,
  kPeekaboo11 = 182,

  // The frame-rate report (type 23).
  kGcom = 188,  // text
  kChannelId = 189,
  kTotalPlayers = 190,
  kVisiblePlayers = 191,
  kTotalSeats = 192,
  kVisibleSeats = 193,
  kTotalMounts = 194,
  kVisibleMounts = 195,
  kDayOrNight = 196,
  kAreaId = 197,
  kLogicFps = 198,
  kRenderFps = 199,
  kFpsOp = 202,  // which values the report lists
  kChannelType = 203,
  kMiniGameType = 204,
  kExtraInfo = 205,  // text

  // The device reset (type 24).
  kResetCount = 225,
  kProcessId = 226,
  kUIStatus = 227,

  // The bag operations (type 26), their keys in order.
  kBag1 = 10031,
  kBag9 = 10039,

  // The area frame-rate statistics and curve (types 28 and 29); the further
  // curve a run of keys in order.
  kArea = 206,
  kAreaAverage = 207,
  kAreaAverage1 = 208,
  kAreaAverage2 = 209,
  kAreaAverage3 = 210,
  kAreaAverage4 = 211,
  kAreaAverage5 = 212,
  kVisibleLevel = 213,
  kAreaFps1 = 214,
  kAreaFps2 = 215,
  kMinMaxFps = 216,  // text
  kCurve1 = 218,
  kCurve7 = 224,
};

// The report types Report takes, each filling its package (qos_packages.h).
enum ReportType : int {
  kLoginReport = 1,
  kUpdateReport = 2,
  kLaunchReport = 3,
  kGameInfoReport = 4,   // the frame-rate summary of a match
  kLeaveGameReport = 5,  // once per process, when the client leaves
  kSwitchChannelReport = 6,
  kEnterRoomReport = 7,
  kShoppingReport = 8,
  kNetStatusReport = 9,
  kVfsDownloadStatusReport = 10,
  kAlistDownloadReport = 11,  // a scene's resource list
  kNewRoleStepReport = 12,
  kEnterGameReport = 13,
  kNewEnterRoomReport = 14,
  kEnterCommunityReport = 15,
  kEnterPalaceReport = 16,
  kVfsDownloadNewStatusReport = 17,
  kEnterHomePageReport = 19,
  kEnterGcomDetailReport = 20,
  kEnterPeekabooRoomPageReport = 21,
  kPlayerHardwareInfoReport = 22,
  kPlayerFpsInfoReport = 23,
  kDeviceResetInfoReport = 24,
  kLoginProcessInfoReport = 25,
  kBagOperationInfoReport = 26,
  kEnterGcomDetailAgainReport = 27,  // the detail page's other type, in the package of type 20
  kSgcomAreaFpsInfoReport = 28,
  kSgcomAreaFpsCurveReport = 29,
  kReadPackTooLargeReport = 30,  // the base alone
};

// The client's QoS id, the argument every report of the client goes with.
inline constexpr int kClientQosId = 5301;

}  // namespace qos
