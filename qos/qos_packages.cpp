#include "qos/qos_packages.h"

#include <array>
#include <optional>

using qos::Describe;
using qos::Item;
using qos::kEveryOp;
using qos::kNotListed;
using qos::PackageDescription;

namespace {

// Types 28 and 29 share fields and fill; the curve sends its own seven values
// in place of the five further averages, and only the statistics log a line.
Describe SgcomAreaFps(bool curve) {
  Describe d;
  d.Ints({189, 206, 207})
      .IntRange(208, 212, curve ? kNotListed : kEveryOp)
      .RunningClients()
      .Ints({213, 10015, 183, 214, 215, 185, 186, 187, 2, 3})
      .AvailMemoryNow(200)
      .ProcessMemoryNow(201)
      .Codes()
      .Text(188)
      .Mac()
      .Texts({7, 8, 15, 217, 216});
  if (curve) return std::move(d.IntRange(218, 224));
  d.Log("[DataCollector][SgcomFps] ip = ", Item::kClientAddress)
      .Log(", kv = ", Item::kAccount)
      .Log(", name = ", Item::kRoleName)
      .Log(" ,gcom = ", 188)
      .Log(" ,channel_id:", 189)
      .Log(" ,open_shield_effect:", 183)
      .Log(" ,lod:", 10015)
      .Log(" ,visible_level:", 213)
      .Log(" ,area:", 206)
      .Log(" ,avg:", 207)
      .Log(" ,avg_1:", 208)
      .Log(" ,avg_2:", 209)
      .Log(" ,avg_3:", 210)
      .Log(" ,avg_4:", 211)
      .Log(" ,avg_5:", 212)
      .Log(" ,minMaxFps:", 216)
      .Log(" ,cpu_pi_score:", 185)
      .Log(" ,gpu_score:", 187)
      .Log(" ,memory_score:", 186)
      .Log(" ,mac:", Item::kMacText);
  return d;
}

// The frame-rate report lists by m_iOp (key 202): 0 and 2 everything, 1 and 3
// a few counts and rates, any other value nothing beyond the operation.
Describe PlayerFps() {
  using qos::kOp0, qos::kOp1, qos::kOp2, qos::kOp3;
  constexpr qos::Ops kFull = kOp0 | kOp2, kCounts = kOp0 | kOp1 | kOp2 | kOp3, kRates = kOp0 | kOp1 | kOp2;
  Describe d;
  d.Int(203)
      .Int(202)
      .SelectBy(202)
      .Int(189, kFull)
      .Int(190, kCounts)
      .Ints({192, 194}, kFull)
      .Int(191, kCounts)
      .Ints({193, 195, 196}, kFull)
      .Ints({183, 10015}, kRates)
      .Int(197, kFull)
      .Int(198, kRates)
      .Int(199, kCounts)
      .Ints({185, 186, 187, 2, 3}, kFull)
      .AvailMemoryNow(200, kCounts)
      .ProcessMemoryNow(201, kCounts)
      .Int(204, kOp2)
      .Initially(-1)
      .Codes()
      .Text(188, kFull)
      .Mac(kFull)
      .Texts({7, 8, 15}, kFull)
      .Text(205, kOp3);
  d.Log("[fps info] ip = ", Item::kClientAddress)
      .Log(", kv = ", Item::kAccount)
      .Log(", name = ", Item::kRoleName)
      .Log(" ,gcom = ", 188)
      .Log(" ,channel_id = ", 189)
      .Log(" ,total_player_count = ", 190)
      .Log(" ,total_seat_count = ", 192)
      .Log(" ,total_mount_count = ", 194)
      .Log(" ,visible_player_count = ", 191)
      .Log(" ,visible_seat_count = ", 193)
      .Log(" ,visible_mount_count = ", 195)
      .Log(" ,day_or_night = ", 196)
      .Log(" ,open_shield_effect = ", 183)
      .Log(" ,lod_level = ", 10015)
      .Log(" ,area_id = ", 197)
      .Log(" ,logic_fps = ", 198)
      .Log(" ,render_fps = ", 199)
      .Log(" ,cpu_pi_score = ", 185)
      .Log(" ,gpu_score = ", 187)
      .Log(" ,memory_score = ", 186)
      .Log(" ,mac = ", Item::kMacText)
      .Log(" ,cpu = ", 7)
      .Log(" ,gpu = ", 8)
      .Log(" ,mem_size = ", 2)
      .Line()
      .Log(" ,mem_video = ", 3)
      .Log(" ,mem_avail = ", 200)
      .Log(" ,mem_process = ", 201)
      .Log(" ,m_iChannelType = ", 203)
      .Log(" ,m_iMiniGameType = ", 204)
      .Log(" ,m_iOp = ", 202)
      .Log(" ,m_strExtraInfo = ", 205);
  return d;
}

// Indexed by report type; types 20 and 27 share one.
std::optional<Describe> Described(int type) {
  switch (type) {
    case 1:
      return Describe().Ints({2, 3, 4, 5, 43}).Codes().ClientAddress().Texts128({7, 8, 9, 10, 11, 44, 13, 14, 15});
    case 2: return Describe().Ints({17, 18, 19, 20}).Codes().Unfilled128();
    case 3: return Describe().Int(21).Codes().Empty().ClientAddress();
    case 4:
      return Describe()
          .IntRange(22, 38)
          .Int(42)
          .Code1()
          .Int(10015)
          .RunningClients()
          .Ints({10016, 10017})
          .Code2()
          .Int(10029)
          .Initially(-1)
          .Int(10030)
          .Initially(-1)
          .Empty()
          .ClientAddress()
          .Texts128({8, 7})
          .Log("show_fps_info:,平均fps:", 26)
          .Log(",Fps方差:", 27)
          .Log(",Fps平方差:", 28)
          .Log("模式：", 22)
          .Log(",场景:", 23);
    case 5:
      return Describe()
          .SecondsSinceStart()
          .Ints({10013, 10012, 10019, 10014, 10027, 10026, 2})
          .AvailMemoryNow()
          .ProcessMemoryNow()
          .Code2()
          .Ints({10041, 10042, 10045, 10046})
          .Empty()
          .Joined(40, 41)
          .Text128(10018)
          .Texts({10025, 7, 8})
          .Joined(10044, 9)
          .Text(15);
    case 6: return Describe().Ints({48, 49}).Codes().Texts128({46, 47}).Empty().ClientAddress();
    case 7: return Describe().Ints({52, 53, 54}).Codes().Texts128({50, 51}).Empty().ClientAddress();
    case 8: return Describe().IntRange(55, 60).Codes().Empty().ClientAddress();
    case 9: return Describe().Ints({42, 61, 62}).Codes().Empty().ClientAddress();
    case 10: return Describe().Ints({63, 64, 65, 66, 68, 70, 69}).Codes().Text128(67).Empty().ClientAddress();
    case 11: return Describe().Ints({73, 74}).Codes().Text128(75);
    case 12: return Describe().Int(71).RunningEnv().Codes().Empty().ClientAddress();
    case 13:
      return Describe()
          .IntRange(76, 87)
          .Sum({81, 82, 83, 86, 87})
          .RunningClients()
          .Ints({100, 101})
          .Int(89)
          .Initially(-1)
          .Int(90)
          .Initially(-1)
          .Codes();
    case 14: return Describe().IntRange(91, 95).Codes();
    case 15: return Describe().Ints({96, 93, 94, 95}).Codes();
    case 16: return Describe().Ints({97, 93, 94, 95, 98}).Codes();
    case 17: return Describe().IntRange(102, 128).Codes().Texts128({129, 130, 131, 132, 133}).Empty().ClientAddress();
    case 19: return Describe().IntRange(141, 145).RunningClients().Codes().Text(135);
    case 20:
    case 27: return Describe().Ints({146, 150, 147, 148, 149}).IntRange(151, 171).Codes();
    case 21: return Describe().IntRange(172, 182).Codes();
    case 22:
      return Describe()
          .Ints({184, 183, 185, 186, 187, 2, 10015})
          .Codes()
          .Mac()
          .Texts({7, 8, 15})
          .Log("[hardware info] ip = ", Item::kClientAddress)
          .Log(", kv = ", Item::kAccount)
          .Log(", name = ", Item::kRoleName)
          .Log(" ,upload_type = ", 184)
          .Log(" ,visual_effect = ", 183)
          .Log(" ,cpu_pi_score = ", 185)
          .Log(" ,memory_score = ", 186)
          .Log(" ,gpu_score = ", 187)
          .Log(" ,mac = ", Item::kMacText)
          .Log(" ,cpu = ", 7)
          .Log(" ,gpu = ", 8)
          .Log(" ,mem_size = ", 2)
          .Log(" ,lod_level = ", 10015)
          .Log(" ,os = ", 15);
    case 23: return PlayerFps();
    case 24: return Describe().Ints({225, 226, 227}).Codes().Text(15);
    case 25:
      return Describe()
          .Ints({2, 10020})
          .TicksSince(10021)
          .TicksSince(10022)
          .Ints({10019, 10023, 10024, 10014, 10015})
          .RunningClients()
          .Int(10040)
          .Codes()
          .Texts({7, 8, 9, 15, 135, 10018})
          .Log("[login_process] nZoneId=", Item::kZoneId)
          .Log(" strKv=", Item::kAccount)
          .Log(" nMemSize=", 2)
          .Log(" nNoteBookStatus=", 10020)
          .Log(" strcpu=", 7)
          .Log(" strVard=", 8)
          .Log(" strResolution=", 9)
          .Log(" strOS=", 15)
          .Log(" strLoginCost=", 135)
          .Log(" login_time=", 10021)
          .Log(" loading_time=", 10022)
          .Log(" strServerIP=", 10018)
          .Log(" nServerPort=", 10019)
          .Log(" login_err_stage=", 10023)
          .Log(" login_err_type=", 10024);
    case 26: return Describe().IntRange(10031, 10039).Codes();
    case 28: return SgcomAreaFps(false);
    case 29: return SgcomAreaFps(true);
    case 30: return Describe();
    default: return std::nullopt;
  }
}

}  // namespace

const PackageDescription* PackageDescriptionOf(int type) {
  static const auto descriptions = [] {
    std::array<std::optional<PackageDescription>, 31> all;
    for (int t = 1; t <= 30; ++t)
      if (auto d = Described(t)) all[static_cast<std::size_t>(t)] = d->Build();
    return all;
  }();
  if (type < 1 || type > 30 || !descriptions[static_cast<std::size_t>(type)]) return nullptr;
  return &*descriptions[static_cast<std::size_t>(type)];
}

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
