#pragma once
// The package of each report type. Every package's fields and lists are its
// description (qos_packages.cpp); the classes give the types their names.
#include <memory>

#include "qos/qos_package.h"

// The description of a report type's package; null for a type without one
// (outside 1 to 30, and 18). Types 20 and 27 share one.
const qos::PackageDescription* PackageDescriptionOf(int type);

// The package of a report type, constructed with its type number; null for a
// type without one.
std::unique_ptr<DescribedPackage> CreateReportPackage(int type);

template <int Type>
class ReportPackage final : public DescribedPackage {
 public:
  ReportPackage() : DescribedPackage(Type, *PackageDescriptionOf(Type)) {}
};

using LOGIN_PACKAGE = ReportPackage<1>;
using UPDATE_PACKAGE = ReportPackage<2>;
using LAUNCH_PACKAGE = ReportPackage<3>;
using GAMEINFO_PACKAGE = ReportPackage<4>;   // the frame-rate summary of a match
using LEAVEGAME_PACKAGE = ReportPackage<5>;  // once per process, when the client leaves
using SwitchChannelPackage = ReportPackage<6>;
using EnterRoomPackage = ReportPackage<7>;
using ShoppingPackage = ReportPackage<8>;
using NetStatusPackage = ReportPackage<9>;
using VFSDownloadStatusPackage = ReportPackage<10>;
using AlistDownloadPackage = ReportPackage<11>;  // a scene's resource list
using NewRoleStepPackage = ReportPackage<12>;
using EnterGamePackage = ReportPackage<13>;
using NewEnterRoomPackage = ReportPackage<14>;
using EnterCommunityPackage = ReportPackage<15>;
using EnterPalacePackage = ReportPackage<16>;
using VFSDownloadNewStatusPackage = ReportPackage<17>;
using EnterHomePagePackage = ReportPackage<19>;
using EnterPeekabooRoomPagePackage = ReportPackage<21>;
using PlayerHardwareInfoPackage = ReportPackage<22>;
using PlayerFPSInfoPackage = ReportPackage<23>;
using DeviceResetInfoPackage = ReportPackage<24>;
using LoginProcessInfoPackage = ReportPackage<25>;
using BagOperationInfoPackage = ReportPackage<26>;
using ReadPackTooLargePackage = ReportPackage<30>;  // the base alone

// Types 20 and 27: one package, whose type the report sets before the fill.
class EnterGCOMDetailPackage final : public DescribedPackage {
 public:
  explicit EnterGCOMDetailPackage(int report_type) : DescribedPackage(report_type, *PackageDescriptionOf(20)) {}
};

// Type 28: the frame-rate statistics of an area.
class SgcomAreaFpsInfoPackage : public DescribedPackage {
 public:
  SgcomAreaFpsInfoPackage() : SgcomAreaFpsInfoPackage(28) {}

 protected:
  explicit SgcomAreaFpsInfoPackage(int report_type)
      : DescribedPackage(report_type, *PackageDescriptionOf(report_type)) {}
};

// Type 29: type 28's fields and the seven of the curve; it sends the curve in
// place of the five further averages and writes no log line.
class SgcomAreaFpsCurvePackage final : public SgcomAreaFpsInfoPackage {
 public:
  SgcomAreaFpsCurvePackage() : SgcomAreaFpsInfoPackage(29) {}
};
