/*
 * Defines, for each report type, which values its package carries and in what order, and creates
 * the package objects. Described builds a type's layout as a chain of calls, PackageDescriptionOf
 * builds all layouts once and hands out pointers to them, and CreateReportPackage picks the class
 * for a type. The order of the calls is the order in which DescribedPackage flattens the values,
 * integers and texts in separate lists, so moving, adding or dropping a call shifts the positions
 * by which the server reads them. The Log parts serve the log line and have an order of their own.
 */
#include "qos/qos_packages.h"

#include <array>
#include <optional>

#include "qos/qos_keys.h"

using qos::Describe;
using qos::Item;
using qos::kEveryOp;
using qos::kNotListed;
using qos::PackageDescription;

namespace {

using namespace qos;  // the value keys

// Types 28 and 29 share fields and fill; the curve sends its own seven values
// in place of the five further averages, and only the statistics log a line.
Describe SgcomAreaFps(bool curve) {
  Describe d;
  // For the curve the averages at keys 208 to 212 stay in the description but are marked as not
  // listed, so both types keep the same fields while only the statistics send these five.
  d.Ints({kChannelId, kArea, kAreaAverage})
      .IntRange(kAreaAverage1, kAreaAverage5, curve ? kNotListed : kEveryOp)
      .RunningClients()
      .Ints({kVisibleLevel, kLevelOfDetail, kShieldEffect, kAreaFps1, kAreaFps2, kCpuScore, kMemoryScore, kGpuScore,
             kMemorySize, kVideoMemory})
      .AvailMemoryNow(kAvailMemory)
      .ProcessMemoryNow(kProcessMemory)
      .Codes()
      .Text(kGcom)
      .Mac()
      .Texts({kProcessorName, kAdapterName, kOperatingSystem, kAdapterExtra, kMinMaxFps});
  // Added after the texts, yet the seven values of keys 218 to 224 end up at the end of the
  // integer list, since the two lists are separate. Returning here is what leaves the curve
  // without log parts. The std::move lets the local builder be moved out through the chained
  // result.
  if (curve) return std::move(d.IntRange(kCurve1, kCurve7));
  d.Log("[DataCollector][SgcomFps] ip = ", Item::kClientAddress)
      .Log(", kv = ", Item::kAccount)
      .Log(", name = ", Item::kRoleName)
      .Log(" ,gcom = ", kGcom)
      .Log(" ,channel_id:", kChannelId)
      .Log(" ,open_shield_effect:", kShieldEffect)
      .Log(" ,lod:", kLevelOfDetail)
      .Log(" ,visible_level:", kVisibleLevel)
      .Log(" ,area:", kArea)
      .Log(" ,avg:", kAreaAverage)
      .Log(" ,avg_1:", kAreaAverage1)
      .Log(" ,avg_2:", kAreaAverage2)
      .Log(" ,avg_3:", kAreaAverage3)
      .Log(" ,avg_4:", kAreaAverage4)
      .Log(" ,avg_5:", kAreaAverage5)
      .Log(" ,minMaxFps:", kMinMaxFps)
      .Log(" ,cpu_pi_score:", kCpuScore)
      .Log(" ,gpu_score:", kGpuScore)
      .Log(" ,memory_score:", kMemoryScore)
      .Log(" ,mac:", Item::kMacText);
  return d;
}

// The frame-rate report lists by m_iOp (key 202): 0 and 2 everything, 1 and 3
// a few counts and rates, any other value nothing beyond the operation.
Describe PlayerFps() {
  using qos::kOp0, qos::kOp1, qos::kOp2, qos::kOp3;
  // Operation 3 sends the player counts, the render rate, both memory figures and the extra text.
  // Operation 1 sends the same counts and figures without that text, but adds the shield effect,
  // the level of detail and the logic rate. The mini-game type goes with operation 2 alone.
  constexpr qos::Ops kFull = kOp0 | kOp2, kCounts = kOp0 | kOp1 | kOp2 | kOp3, kRates = kOp0 | kOp1 | kOp2;
  Describe d;
  // The operation comes before the values it selects. After the base's type and zone id and the
  // channel type it is the fourth integer, so its place does not depend on its own value.
  d.Int(kChannelType)
      .Int(kFpsOp)
      .SelectBy(kFpsOp)
      .Int(kChannelId, kFull)
      .Int(kTotalPlayers, kCounts)
      .Ints({kTotalSeats, kTotalMounts}, kFull)
      .Int(kVisiblePlayers, kCounts)
      .Ints({kVisibleSeats, kVisibleMounts, kDayOrNight}, kFull)
      .Ints({kShieldEffect, kLevelOfDetail}, kRates)
      .Int(kAreaId, kFull)
      .Int(kLogicFps, kRates)
      .Int(kRenderFps, kCounts)
      .Ints({kCpuScore, kMemoryScore, kGpuScore, kMemorySize, kVideoMemory}, kFull)
      .AvailMemoryNow(kAvailMemory, kCounts)
      .ProcessMemoryNow(kProcessMemory, kCounts)
      .Int(kMiniGameType, kOp2)
      .Initially(-1)
      .Codes()
      .Text(kGcom, kFull)
      .Mac(kFull)
      .Texts({kProcessorName, kAdapterName, kOperatingSystem}, kFull)
      .Text(kExtraInfo, kOp3);
  d.Log("[fps info] ip = ", Item::kClientAddress)
      .Log(", kv = ", Item::kAccount)
      .Log(", name = ", Item::kRoleName)
      .Log(" ,gcom = ", kGcom)
      .Log(" ,channel_id = ", kChannelId)
      .Log(" ,total_player_count = ", kTotalPlayers)
      .Log(" ,total_seat_count = ", kTotalSeats)
      .Log(" ,total_mount_count = ", kTotalMounts)
      .Log(" ,visible_player_count = ", kVisiblePlayers)
      .Log(" ,visible_seat_count = ", kVisibleSeats)
      .Log(" ,visible_mount_count = ", kVisibleMounts)
      .Log(" ,day_or_night = ", kDayOrNight)
      .Log(" ,open_shield_effect = ", kShieldEffect)
      .Log(" ,lod_level = ", kLevelOfDetail)
      .Log(" ,area_id = ", kAreaId)
      .Log(" ,logic_fps = ", kLogicFps)
      .Log(" ,render_fps = ", kRenderFps)
      .Log(" ,cpu_pi_score = ", kCpuScore)
      .Log(" ,gpu_score = ", kGpuScore)
      .Log(" ,memory_score = ", kMemoryScore)
      .Log(" ,mac = ", Item::kMacText)
      .Log(" ,cpu = ", kProcessorName)
      .Log(" ,gpu = ", kAdapterName)
      .Log(" ,mem_size = ", kMemorySize)
      .Line()
      .Log(" ,mem_video = ", kVideoMemory)
      .Log(" ,mem_avail = ", kAvailMemory)
      .Log(" ,mem_process = ", kProcessMemory)
      .Log(" ,m_iChannelType = ", kChannelType)
      .Log(" ,m_iMiniGameType = ", kMiniGameType)
      .Log(" ,m_iOp = ", kFpsOp)
      .Log(" ,m_strExtraInfo = ", kExtraInfo);
  return d;
}

// Indexed by report type; types 20 and 27 share one.
std::optional<Describe> Described(int type) {
  // The cases here and in CreateReportPackage must cover the same types. A type with no case, such
  // as 18, has no description.
  switch (type) {
    case 1:
      return Describe()
          .Ints({kMemorySize, kVideoMemory, kLoginInt1, kLoginInt2, kLoginInt3})
          .Codes()
          .ClientAddress()
          .Texts128({kProcessorName, kAdapterName, kScreenResolution, kLoginText1, kLoginText2, kMacAddress,
                     kLoginText3, kLoginText4, kOperatingSystem});
    case 2: return Describe().Ints({kUpdate1, kUpdate2, kUpdate3, kUpdate4}).Codes().Unfilled128();
    // Empty holds a place in the text list. The texts go out as account, address, an empty one,
    // address; without it the second address would move from fourth to third place.
    case 3: return Describe().Int(kLaunchSeconds).Codes().Empty().ClientAddress();
    case 4:
      // The range covers 17 keys, 22 to 38, and relies on their numbers being consecutive and in
      // sending order. Later match values have keys far outside that run and are named one by one.
      // The two client codes are listed apart because other integers stand between them. Each
      // Initially applies to the entry just before it, so keys 10029 and 10030 both start at -1.
      return Describe()
          .IntRange(kMatchMode, kMatch12)
          .Int(kNetStatus1)
          .Code1()
          .Int(kLevelOfDetail)
          .RunningClients()
          .Ints({kMatch13, kFocus})
          .Code2()
          .Int(kMatch14)
          .Initially(-1)
          .Int(kMatch15)
          .Initially(-1)
          .Empty()
          .ClientAddress()
          .Texts128({kAdapterName, kProcessorName})
          .Log("show_fps_info:,平均fps:", kMatchAverageFps)
          .Log(",Fps方差:", kMatchFpsVariance)
          .Log(",Fps平方差:", kMatchFpsDeviation)
          .Log("模式：", kMatchMode)
          .Log(",场景:", kMatchScene);
    case 5:
      // The exit code listed here is the one stored before the report, since Report writes 5001
      // only after the fill. The first client code is read through its key like any other value,
      // while Code2 takes the base's field. Joined makes one text out of two keys, so the login
      // and leave times fill a single place in the list.
      return Describe()
          .SecondsSinceStart()
          .Ints({kLoginStep, kExitCode, kServerPort, kClientCode1, kLeave1, kFrameStatus, kMemorySize})
          .AvailMemoryNow()
          .ProcessMemoryNow()
          .Code2()
          .Ints({kGraphicsApi, kDialogMemory, kHostFlag, kLeave2})
          .Empty()
          .Joined(kLoginTime, kLeaveTime)
          .Text128(kServerAddress)
          .Texts({kLeaveText1, kProcessorName, kAdapterName})
          .Joined(kLeaveText2, kScreenResolution)
          .Text(kOperatingSystem);
    case 6:
      // One of the four types that Report samples by account. Here the empty text and the address
      // follow the report's own two texts, which therefore take places three and four after the
      // base's pair.
      return Describe()
          .Ints({kChannel1, kChannel2})
          .Codes()
          .Texts128({kChannelText1, kChannelText2})
          .Empty()
          .ClientAddress();
    case 7:
      return Describe()
          .Ints({kRoom1, kRoom2, kRoom3})
          .Codes()
          .Texts128({kRoomText1, kRoomText2})
          .Empty()
          .ClientAddress();
    // Covers the six keys 55 to 60.
    case 8: return Describe().IntRange(kShopping1, kShopping6).Codes().Empty().ClientAddress();
    case 9: return Describe().Ints({kNetStatus1, kNetStatus2, kNetStatus3}).Codes().Empty().ClientAddress();
    case 10:
      // The keys are listed singly because their numbers do not follow the sending order: 70 goes
      // before 69, and 67 between them and the first four belongs to the text. A range from 63 to
      // 70 would take in the text's key and swap the last two integers.
      return Describe()
          .Ints({kDownload1, kDownload2, kDownload3, kDownload4, kDownload5, kDownload6, kDownload7})
          .Codes()
          .Text128(kDownloadText)
          .Empty()
          .ClientAddress();
    case 11: return Describe().Ints({kAlistElapsed, kAlistStatus}).Codes().Text128(kAlistName);
    // RunningEnv sends the base's running_env field, so it needs no key here.
    case 12: return Describe().Int(kRoleStep).RunningEnv().Codes().Empty().ClientAddress();
    case 13:
      // The sum goes out in addition to its parts, right after the twelve values of keys 76 to 87.
      // With 10, 20, 30, 40 and 50 under keys 81, 82, 83, 86 and 87 it is 150. Keys 100 and 101
      // precede 89 and 90 in the list, and the latter two start at -1.
      return Describe()
          .IntRange(kEnterGame1, kEnterGame12)
          .Sum({kEnterGame6, kEnterGame7, kEnterGame8, kEnterGame11, kEnterGame12})
          .RunningClients()
          .Ints({kEnterGame13, kEnterGame14})
          .Int(kEnterGame15)
          .Initially(-1)
          .Int(kEnterGame16)
          .Initially(-1)
          .Codes();
    // This type and the next two read the same keys 93 to 95. The manager's map holds one value
    // per key, so whatever was stored last is what any of the three picks up; callers store these
    // values before asking for the report.
    case 14: return Describe().Ints({kNewRoom1, kNewRoom2, kEntry1, kEntry2, kEntry3}).Codes();
    case 15: return Describe().Ints({kCommunity, kEntry1, kEntry2, kEntry3}).Codes();
    // Unlike the two types above, one value follows the shared three: key 98 comes after them
    // although 97 comes first.
    case 16: return Describe().Ints({kPalace1, kEntry1, kEntry2, kEntry3, kPalace2}).Codes();
    case 17:
      // The range spans 27 keys, 102 to 128, and ends right before the text keys, which start at
      // 129. Extending it would read text keys as integers.
      return Describe()
          .IntRange(kNewDownload1, kNewDownload27)
          .Codes()
          .Texts128({kNewDownloadText1, kNewDownloadText2, kNewDownloadText3, kNewDownloadText4, kNewDownloadText5})
          .Empty()
          .ClientAddress();
    case 19:
      return Describe()
          .Ints({kHomePage1, kHomePage2, kHomePage3, kHomePage4, kRoleInfoMs})
          .RunningClients()
          .Codes()
          .Text(kLoginCost);
    case 20:
    case 27:
      // Key 150 goes second, before 147, 148 and 149, so the first five cannot be a range starting
      // at 146. The remaining 21, keys 151 to 171, do follow in order, which makes 26 integers in
      // front of the client codes.
      return Describe()
          .Ints({kGcomDetail1, kGcomDetail2, kGcomDetail3, kGcomDetail4, kGcomDetail5})
          .IntRange(kGcomDetail6, kGcomDetail26)
          .Codes();
    // Eleven values, keys 172 to 182.
    case 21: return Describe().IntRange(kPeekaboo1, kPeekaboo11).Codes();
    case 22:
      // The role name appears in the log parts but in neither list, so it is not sent. The log
      // also names the processor before the memory size, while the lists keep integers and texts
      // apart.
      return Describe()
          .Ints({kUploadType, kShieldEffect, kCpuScore, kMemoryScore, kGpuScore, kMemorySize, kLevelOfDetail})
          .Codes()
          .Mac()
          .Texts({kProcessorName, kAdapterName, kOperatingSystem})
          .Log("[hardware info] ip = ", Item::kClientAddress)
          .Log(", kv = ", Item::kAccount)
          .Log(", name = ", Item::kRoleName)
          .Log(" ,upload_type = ", kUploadType)
          .Log(" ,visual_effect = ", kShieldEffect)
          .Log(" ,cpu_pi_score = ", kCpuScore)
          .Log(" ,memory_score = ", kMemoryScore)
          .Log(" ,gpu_score = ", kGpuScore)
          .Log(" ,mac = ", Item::kMacText)
          .Log(" ,cpu = ", kProcessorName)
          .Log(" ,gpu = ", kAdapterName)
          .Log(" ,mem_size = ", kMemorySize)
          .Log(" ,lod_level = ", kLevelOfDetail)
          .Log(" ,os = ", kOperatingSystem);
    case 23: return PlayerFps();
    case 24: return Describe().Ints({kResetCount, kProcessId, kUIStatus}).Codes().Text(kOperatingSystem);
    case 25:
      // Both start keys hold the tick count of a moment, so a plain Int would send the moment
      // itself; TicksSince is used for these two places instead. The server port and address share
      // their keys with the leave report, one going as an integer and the other as the last text.
      return Describe()
          .Ints({kMemorySize, kNotebookStatus})
          .TicksSince(kLoginStartTick)
          .TicksSince(kLoadingStartTick)
          .Ints({kServerPort, kLoginErrorStage, kLoginErrorType, kClientCode1, kLevelOfDetail})
          .RunningClients()
          .Int(kLoginProcess1)
          .Codes()
          .Texts({kProcessorName, kAdapterName, kScreenResolution, kOperatingSystem, kLoginCost, kServerAddress})
          .Log("[login_process] nZoneId=", Item::kZoneId)
          .Log(" strKv=", Item::kAccount)
          .Log(" nMemSize=", kMemorySize)
          .Log(" nNoteBookStatus=", kNotebookStatus)
          .Log(" strcpu=", kProcessorName)
          .Log(" strVard=", kAdapterName)
          .Log(" strResolution=", kScreenResolution)
          .Log(" strOS=", kOperatingSystem)
          .Log(" strLoginCost=", kLoginCost)
          .Log(" login_time=", kLoginStartTick)
          .Log(" loading_time=", kLoadingStartTick)
          .Log(" strServerIP=", kServerAddress)
          .Log(" nServerPort=", kServerPort)
          .Log(" login_err_stage=", kLoginErrorStage)
          .Log(" login_err_type=", kLoginErrorType);
    // Nine values, keys 10031 to 10039.
    case 26: return Describe().IntRange(kBag1, kBag9).Codes();
    case 28: return SgcomAreaFps(false);
    case 29: return SgcomAreaFps(true);
    // An empty description still counts as one: the report goes out with the base's two integers
    // and two texts, whereas a type without a description has no package and Report answers -2.
    case 30: return Describe();
    default: return std::nullopt;
  }
}

}  // namespace

// The table is built on the first call, and the language makes that initialisation happen once
// even when threads race for it. It is not changed afterwards and lives until the process ends, so
// a caller may keep the pointer, or a reference as DescribedPackage does.
const PackageDescription* PackageDescriptionOf(int type) {
  static const auto descriptions = [] {
    // Slot 0 stays empty so that a type is its own index; a new highest type needs this size, the
    // loop's end and the check below raised together.
    std::array<std::optional<PackageDescription>, 31> all;
    for (int t = 1; t <= 30; ++t)
      if (auto d = Described(t)) all[static_cast<std::size_t>(t)] = d->Build();
    return all;
  }();
  // The range is tested first, because the array may only be indexed with 0 to 30. A type inside
  // the range but without a description, such as 18, also gives null.
  if (type < 1 || type > 30 || !descriptions[static_cast<std::size_t>(type)]) return nullptr;
  return &*descriptions[static_cast<std::size_t>(type)];
}

// The caller owns the new package and must expect null for a type without one. The manager's
// constructor does so by leaving that type's slot empty, which Report later answers with -2.
std::unique_ptr<DescribedPackage> CreateReportPackage(int type) {
  switch (type) {
    case 1: return std::make_unique<LOGIN_PACKAGE>();
    case 2: return std::make_unique<UPDATE_PACKAGE>();
    case 3: return std::make_unique<LAUNCH_PACKAGE>();
    case 4: return std::make_unique<GAMEINFO_PACKAGE>();
    case 5: return std::make_unique<LEAVEGAME_PACKAGE>();
    case 6: return std::make_unique<SwitchChannelPackage>();
    case 7: return std::make_unique<EnterRoomPackage>();
    case 8: return std::make_unique<ShoppingPackage>();
    case 9: return std::make_unique<NetStatusPackage>();
    case 10: return std::make_unique<VFSDownloadStatusPackage>();
    case 11: return std::make_unique<AlistDownloadPackage>();
    case 12: return std::make_unique<NewRoleStepPackage>();
    case 13: return std::make_unique<EnterGamePackage>();
    case 14: return std::make_unique<NewEnterRoomPackage>();
    case 15: return std::make_unique<EnterCommunityPackage>();
    case 16: return std::make_unique<EnterPalacePackage>();
    case 17: return std::make_unique<VFSDownloadNewStatusPackage>();
    case 19: return std::make_unique<EnterHomePagePackage>();
    // The one class told its type on construction, as it serves two. The manager creates it for
    // type 20 only and lets Report switch the type before each fill.
    case 20:
    case 27: return std::make_unique<EnterGCOMDetailPackage>(type);
    case 21: return std::make_unique<EnterPeekabooRoomPagePackage>();
    case 22: return std::make_unique<PlayerHardwareInfoPackage>();
    case 23: return std::make_unique<PlayerFPSInfoPackage>();
    case 24: return std::make_unique<DeviceResetInfoPackage>();
    case 25: return std::make_unique<LoginProcessInfoPackage>();
    case 26: return std::make_unique<BagOperationInfoPackage>();
    case 28: return std::make_unique<SgcomAreaFpsInfoPackage>();
    case 29: return std::make_unique<SgcomAreaFpsCurvePackage>();
    case 30: return std::make_unique<ReadPackTooLargePackage>();
    default: return nullptr;
  }
}
