#include "qos/video_info.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/log/log.h"
#include "core/released.h"
#include "os/codepage.h"
#include "os/console.h"
#include "os/management.h"
#include "os/system_info.h"

namespace {

constexpr int kPacketAuthentication = 4;
constexpr int kCallAuthentication = 3;
constexpr int kImpersonate = 3;
constexpr int kShallow = 1;
constexpr std::uint32_t kNextTimeoutMs = 10000;
// Requests for the next object that may fail in a row before the walk ends.
constexpr int kNextAttempts = 3;

void Print(const char* message) { os::PrintConsoleLine(message); }

void LogAndPrint(const char* message) {
  g_LogInfo1(message);
  Print(message);
}

// Ends the thread's use of the service however the query leaves.
class ManagementScope {
 public:
  // The result is not examined: a thread that had it already goes on.
  ManagementScope() { os::InitializeManagement(); }
  ~ManagementScope() { End(); }
  ManagementScope(const ManagementScope&) = delete;
  ManagementScope& operator=(const ManagementScope&) = delete;
  void End() {
    if (!ended_) os::UninitializeManagement();
    ended_ = true;
  }

 private:
  bool ended_ = false;
};

os::ManagementValue Property(os::ManagementObject& object, const wchar_t* name) {
  os::ManagementValue value;
  object.Get(name, &value);
  return value;
}

// Into the narrow encoding, cut at a whole character so that the field keeps
// its terminator.
void CopyText(char (&field)[128], const os::ManagementValue& value) {
  const std::wstring wide =
      value.type == os::ManagementValue::Type::kText ? value.text : std::to_wstring(value.integer);
  std::string narrow;
  // Every character takes a byte at least: no more than the field's room can fit.
  for (std::size_t length = std::min(wide.size(), sizeof field - 1); length > 0; --length) {
    const int n = os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), static_cast<int>(length), nullptr, 0);
    if (n <= 0) continue;
    if (static_cast<std::size_t>(n) < sizeof field) {
      narrow.resize(static_cast<std::size_t>(n));
      os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), static_cast<int>(length), narrow.data(), n);
      break;
    }
  }
  std::memcpy(field, narrow.data(), narrow.size());
  field[narrow.size()] = '\0';
}

std::int32_t Int32(const os::ManagementValue& value, const char* property) {
  std::int32_t number = 0;
  if (!os::ManagementValueToInt32(value, &number)) throw VideoInfoError(std::string(property) + " is no integer");
  return number;
}

std::uint32_t UInt32(const os::ManagementValue& value, const char* property) {
  std::uint32_t number = 0;
  if (!os::ManagementValueToUInt32(value, &number))
    throw VideoInfoError(std::string(property) + " is no unsigned integer");
  return number;
}

bool IsNull(const os::ManagementValue& value) { return value.type == os::ManagementValue::Type::kNull; }

void ReadAdapter(os::ManagementObject& object, VideoAdapterRecord& record) {
  if (const auto memory = Property(object, L"AdapterRAM"); !IsNull(memory)) {
    record.memory_mb = Int32(memory, "AdapterRAM") / 1048576;
    if (static_cast<std::uint32_t>(record.memory_mb) > 1024) record.memory_mb = 2048;
  }
  LogAndPrint("显存获取结束");
  if (const auto description = Property(object, L"Description"); !IsNull(description))
    CopyText(record.description, description);
  LogAndPrint("显卡信息获取结束");
  if (const auto width = Property(object, L"CurrentHorizontalResolution"); IsNull(width)) {
    Print("查询不到分辨率，使用WindowsAPI，需要人工检查一下显示设置");
    record.horizontal_resolution = static_cast<std::uint32_t>(os::GetSystemMetrics(os::kScreenWidth));
  } else {
    record.horizontal_resolution = UInt32(width, "CurrentHorizontalResolution");
  }
  if (const auto height = Property(object, L"CurrentVerticalResolution"); IsNull(height))
    record.vertical_resolution = static_cast<std::uint32_t>(os::GetSystemMetrics(os::kScreenHeight));
  else
    record.vertical_resolution = UInt32(height, "CurrentVerticalResolution");
  LogAndPrint("获取分辨率结束");
  if (const auto driver = Property(object, L"DriverVersion"); !IsNull(driver)) CopyText(record.driver_version, driver);
  LogAndPrint("显卡驱动获取结束");
  if (const auto processor = Property(object, L"VideoProcessor"); !IsNull(processor))
    CopyText(record.video_processor, processor);
  LogAndPrint("获取GPU处理器信息结束");
}

}  // namespace

VideoInfo::VideoInfo() : adapters{}, adapter_count(0) {}

void VideoInfo::QueryAdapters() {
  LogAndPrint("开始检测显示信息");
  ManagementScope scope;
  if (os::InitializeManagementSecurity(kPacketAuthentication, kImpersonate) < 0) {
    Print("初始化本地服务失败");
    scope.End();
    Print("初始化查询失败");
    return;
  }
  os::ManagementLocator* raw_locator = nullptr;
  if (os::CreateManagementLocator(&raw_locator) < 0) {
    Print("初始化本地服务失败");
    return;
  }
  Released<os::ManagementLocator> locator(raw_locator);
  os::ManagementServices* raw_services = nullptr;
  if (locator->ConnectServer(L"root\\cimv2", &raw_services) < 0) {
    Print("连接本地服务失败");
    return;
  }
  Released<os::ManagementServices> services(raw_services);
  if (services->SetProxySecurity(kCallAuthentication, kImpersonate) < 0) {
    Print("设置代理失败");
    return;
  }
  os::ManagementEnumerator* raw_enumerator = nullptr;
  if (services->CreateInstanceEnum(L"Win32_VideoController", kShallow, &raw_enumerator) < 0) return;
  Released<os::ManagementEnumerator> enumerator(raw_enumerator);

  for (int failed = 0; failed < kNextAttempts;) {
    os::ManagementObject* raw_object = nullptr;
    const os::ManagementResult result = enumerator->Next(kNextTimeoutMs, &raw_object);
    if (result == os::kManagementNoMore) break;
    if (result != os::kManagementOk || raw_object == nullptr) {
      ++failed;
      continue;
    }
    failed = 0;
    Released<os::ManagementObject> object(raw_object);
    if (adapter_count == kMaxAdapters) continue;
    ReadAdapter(*object, adapters[adapter_count]);
    ++adapter_count;
  }
  g_LogInfo1("显卡信息遍历结束");
  enumerator.reset();
  services.reset();
  locator.reset();
  scope.End();
  g_LogInfo1("WMI使用结束");
  g_LogInfo1("显卡信息全部结束");
}
