// The graphics adapter query over the management service's stand-in: its
// steps and their messages, the memory and resolution rules, the texts, and
// the controllers read from a sysfs tree of the test's own.
#include "qos/video_info.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "os/console.h"
#include "os/management_stand_in.h"
#include "os/system_info.h"
#include "os/system_stand_in.h"

namespace {

using os::ManagementStep;
using os::ManagementValue;
using Strings = std::vector<std::string>;

// Takes 64 bits so a case can write its byte count as a plain positive number; the cast wraps it
// modulo 2^32. 2048ll << 20 is 2147483648 and is stored as -2147483648, and 0xFFF00000 is stored
// as -1048576.
ManagementValue Int32(std::int64_t value) {
  ManagementValue v;
  v.type = ManagementValue::Type::kInt32;
  v.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return v;
}
ManagementValue Text(const std::wstring& text) {
  ManagementValue v;
  v.type = ManagementValue::Type::kText;
  v.text = text;
  return v;
}
ManagementValue UInt64(std::uint64_t value) {
  ManagementValue v;
  v.type = ManagementValue::Type::kUInt64;
  v.integer = static_cast<std::int64_t>(value);
  return v;
}

// A u8 literal keeps its UTF-8 bytes whatever character set the compiler uses for ordinary
// literals, which is why expected output goes through here and expected log lines do not.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The printed lines (UTF-8) of what the system logs in its own encoding.
const Strings kReadLines = {"显存获取结束", "显卡信息获取结束", "获取分辨率结束", "显卡驱动获取结束",
                            "获取GPU处理器信息结束"};
// Must stay in step with kReadLines, entry for entry: one adapter that is read fully yields both
// lists in this order.
const Strings kPrintedReadLines = {Utf8(u8"显存获取结束"), Utf8(u8"显卡信息获取结束"), Utf8(u8"获取分辨率结束"),
                                   Utf8(u8"显卡驱动获取结束"), Utf8(u8"获取GPU处理器信息结束")};
// Expected in the log alone; the comparisons with printed have no counterpart for them.
const Strings kClosingLines = {"显卡信息遍历结束", "WMI使用结束", "显卡信息全部结束"};
const std::string kNoResolution = Utf8(u8"查询不到分辨率，使用WindowsAPI，需要人工检查一下显示设置");

// The baseline adapter. A test overwrites or erases single properties of its copy, so a changed
// result can be put down to that property. 512ll << 20 is 536870912 bytes, which the query reports
// as 512.
os::SimulatedController FullController() {
  return {{L"AdapterRAM", Int32(512ll << 20)},           {L"Description", Text(L"Stand-in GPU")},
          {L"CurrentHorizontalResolution", Int32(1920)}, {L"CurrentVerticalResolution", Int32(1080)},
          {L"DriverVersion", Text(L"31.0.15")},          {L"VideoProcessor", Text(L"Stand-in Processor")}};
}

// Joins the simulated sources, one VideoInfo and the captured output. A test sets up its
// controllers first, calls Query, then compares video, printed and Logged().
class VideoInfoTest : public ::testing::Test {
 protected:
  // The simulations are set through free functions and outlive the fixture object, so they are
  // undone here, which also covers a test that left early through a failed ASSERT.
  ~VideoInfoTest() override {
    os::UseRealManagement();
    os::UseRealSystemSources();
  }
  // Runs the query; its printed lines (without their time stamps) in
  // printed, its log lines in logged.
  void Query() {
    // Tests that query in a loop index the log from its start, as in Logged()[1], so lines of the
    // previous round must be gone.
    log.Clear();
    os::SetConsoleOutput(true);
    testing::internal::CaptureStdout();
    // The capture has to be ended on the throwing path too, because GoogleTest allows one stdout
    // capture at a time and the next Query would abort. Rethrowing lets EXPECT_THROW see the
    // error.
    try {
      video.QueryAdapters();
    } catch (...) {
      printed = Lines(testing::internal::GetCapturedStdout());
      throw;
    }
    printed = Lines(testing::internal::GetCapturedStdout());
  }
  Strings Logged() const { return log.Texts(); }
  static Strings Lines(const std::string& text) {
    Strings lines;
    std::size_t start = 0;
    // Relies on stamps having one constant length, since this one is made after the lines were
    // printed. Were it 10 bytes, a 25-byte line would lose its first 10, while a 4-byte line would
    // be kept whole.
    const std::size_t stamp = os::LineTimeStamp().size();
    // Text after the last newline is dropped, so an unfinished line would not appear in the
    // result.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(end - start >= stamp ? text.substr(start + stamp, end - start - stamp)
                                           : text.substr(start, end - start));
    return lines;
  }
  // Checks that objects were released and initialisations balanced. Call it once the query has
  // returned or thrown.
  static void ExpectNothingOpen() {
    EXPECT_EQ(os::OpenManagement().objects, 0);
    EXPECT_EQ(os::OpenManagement().initialisations, 0);
  }

  // Keeps its records between queries; a test that runs several cases assigns a new VideoInfo()
  // before each, or old values could pass for fresh ones.
  VideoInfo video;
  corekit::LogCapture log;
  Strings printed;
};

TEST_F(VideoInfoTest, OneControllerFillsItsRecordWithItsMessagesInOrder) {
  os::SimulateVideoControllers({FullController()});
  Query();
  // Fatal, unlike the checks below it, because the record is worth reading only if it was filled.
  ASSERT_EQ(video.adapter_count, 1);
  const VideoAdapterRecord& a = video.adapters[0];
  EXPECT_EQ(a.memory_mb, 512);
  EXPECT_STREQ(a.description, "Stand-in GPU");
  EXPECT_EQ(a.horizontal_resolution, 1920u);
  EXPECT_EQ(a.vertical_resolution, 1080u);
  EXPECT_STREQ(a.driver_version, "31.0.15");
  EXPECT_STREQ(a.video_processor, "Stand-in Processor");
  Strings logged{"开始检测显示信息"};
  logged.insert(logged.end(), kReadLines.begin(), kReadLines.end());
  logged.insert(logged.end(), kClosingLines.begin(), kClosingLines.end());
  EXPECT_EQ(Logged(), logged);
  // Only what is logged and printed reaches the standard output.
  Strings shown{Utf8(u8"开始检测显示信息")};
  shown.insert(shown.end(), kPrintedReadLines.begin(), kPrintedReadLines.end());
  EXPECT_EQ(printed, shown);
  ExpectNothingOpen();
}

TEST_F(VideoInfoTest, TheMemoryRule) {
  // The cases agree on whole MiB with the fraction dropped, and 2048 for what exceeds 1024.
  // 1048575 bytes gives 0, 1024 MiB stays 1024, 1025 MiB becomes 2048, and so do the two values
  // that are negative as signed integers: 0xFFF00000 is 4095 MiB when read unsigned.
  const struct {
    const char* name;
    ManagementValue value;
    std::int32_t expected;
  } cases[] = {
      {"null", {}, 0},
      {"1024 MiB", Int32(1024ll << 20), 1024},
      {"1025 MiB", Int32(1025ll << 20), 2048},
      {"2 GiB, negative as a signed value", Int32(2048ll << 20), 2048},
      {"4 GiB as the service gives it (0xFFF00000)", Int32(0xFFF00000ll), 2048},
      {"just under 1 MiB", Int32((1 << 20) - 1), 0},
      {"a decimal text", Text(L"536870912"), 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    os::SimulatedController controller = FullController();
    controller[L"AdapterRAM"] = c.value;
    os::SimulateVideoControllers({controller});
    video = VideoInfo();
    Query();
    ASSERT_EQ(video.adapter_count, 1);
    EXPECT_EQ(video.adapters[0].memory_mb, c.expected);
    // Index 0 is the opening line. The memory step logs its end for the null value too, so a
    // missing figure does not skip the step.
    EXPECT_EQ(Logged()[1], "显存获取结束");
  }
}

TEST_F(VideoInfoTest, AMissingResolutionIsTheScreensAndOnlyTheWidthSaysSo) {
  os::SimulateScreenSize(1280, 720);
  const struct {
    const char* name;
    std::vector<const wchar_t*> missing;
    std::uint32_t width, height;
    bool message;
  } cases[] = {
      {"both", {L"CurrentHorizontalResolution", L"CurrentVerticalResolution"}, 1280, 720, true},
      {"the width", {L"CurrentHorizontalResolution"}, 1280, 1080, true},
      {"the height", {L"CurrentVerticalResolution"}, 1920, 720, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    os::SimulatedController controller = FullController();
    // Erases the property instead of setting it to null, so the controller has no such entry.
    for (const wchar_t* property : c.missing) controller.erase(property);
    os::SimulateVideoControllers({controller});
    video = VideoInfo();
    Query();
    EXPECT_EQ(video.adapters[0].horizontal_resolution, c.width);
    EXPECT_EQ(video.adapters[0].vertical_resolution, c.height);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), kNoResolution), c.message ? 1 : 0);
    if (c.message) {
      // Indexes 0 to 2 hold the opening, memory and description lines, which places the message
      // before the line that ends the resolution step.
      EXPECT_EQ(printed[3], kNoResolution);  // after the description's line
    }
  }
  // A headless machine's screen is 0 by 0.
  os::UseRealSystemSources();
  os::UseDrmFolder(::testing::TempDir() + "no-such-drm-folder");
  EXPECT_EQ(os::GetSystemMetrics(os::kScreenWidth), 0);
  EXPECT_EQ(os::GetSystemMetrics(os::kScreenHeight), 0);
}

// An empty list counts as a completed query: the closing lines are still logged, unlike after a
// failed step.
TEST_F(VideoInfoTest, NoControllerLeavesTheCountAtZeroAndCloses) {
  os::SimulateVideoControllers({});
  Query();
  EXPECT_EQ(video.adapter_count, 0);
  Strings logged{"开始检测显示信息"};
  logged.insert(logged.end(), kClosingLines.begin(), kClosingLines.end());
  EXPECT_EQ(Logged(), logged);
  EXPECT_EQ(printed, Strings{Utf8(u8"开始检测显示信息")});
  ExpectNothingOpen();
}

TEST_F(VideoInfoTest, AFailingStepPrintsItsMessageAndFillsNothing) {
  const struct {
    ManagementStep step;
    Strings messages;  // printed after the opening line
  } cases[] = {
      {ManagementStep::kSecurity, {Utf8(u8"初始化本地服务失败"), Utf8(u8"初始化查询失败")}},
      {ManagementStep::kLocator, {Utf8(u8"初始化本地服务失败")}},
      {ManagementStep::kConnect, {Utf8(u8"连接本地服务失败")}},
      {ManagementStep::kProxy, {Utf8(u8"设置代理失败")}},
      {ManagementStep::kEnumerate, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // Drops the previous case's simulation before the next controller and failure are set.
    os::UseRealManagement();
    os::SimulateVideoControllers({FullController()});
    os::FailManagementStep(c.step);
    video = VideoInfo();
    Query();
    Strings shown{Utf8(u8"开始检测显示信息")};
    shown.insert(shown.end(), c.messages.begin(), c.messages.end());
    EXPECT_EQ(printed, shown);
    EXPECT_EQ(Logged(), Strings{"开始检测显示信息"});
    EXPECT_EQ(video.adapter_count, 0);
    EXPECT_EQ(video.adapters[0].description[0], '\0');
    ExpectNothingOpen();
  }
  // The thread's initialisation is not examined.
  os::UseRealManagement();
  os::SimulateVideoControllers({FullController()});
  // The query carries on after this failure and reads the adapter, yet the count of
  // initialisations must still end at zero.
  os::FailManagementStep(ManagementStep::kInitialize);
  video = VideoInfo();
  Query();
  EXPECT_EQ(video.adapter_count, 1);
  ExpectNothingOpen();
}

TEST_F(VideoInfoTest, FailedRequestsForTheNextObjectAreAskedAgainUpToThreeInARow) {
  // Two failures are followed by a successful request and the adapter is read. The third in a row
  // ends the enumeration with no adapter, but as a normal end: the last closing line is logged in
  // both cases.
  for (const int failures : {2, 3}) {
    SCOPED_TRACE(failures);
    os::UseRealManagement();
    os::SimulateVideoControllers({FullController()});
    os::FailManagementStep(ManagementStep::kNext, os::kManagementTimedOut, failures);
    video = VideoInfo();
    Query();
    EXPECT_EQ(video.adapter_count, failures == 2 ? 1 : 0);
    EXPECT_EQ(Logged().back(), "显卡信息全部结束");
    ExpectNothingOpen();
  }
}

TEST_F(VideoInfoTest, ControllersPastTheSixteenthAreIgnored) {
  std::vector<os::SimulatedController> controllers;
  for (int i = 0; i < 18; ++i) {
    controllers.push_back(FullController());
    // Numbered names show which controllers were kept: index 15 must hold "GPU 15", so 16 and 17
    // are the ones dropped and the order is unchanged.
    controllers.back()[L"Description"] = Text(L"GPU " + std::to_wstring(i));
  }
  os::SimulateVideoControllers(controllers);
  Query();
  EXPECT_EQ(video.adapter_count, 16);
  EXPECT_STREQ(video.adapters[15].description, "GPU 15");
  ExpectNothingOpen();
}

TEST_F(VideoInfoTest, TextsAreNarrowedAndCutWithTheirTerminator) {
  os::SimulatedController controller = FullController();
  controller[L"Description"] = Text(std::wstring(200, L'D'));
  controller[L"VideoProcessor"] = Text(L"显卡处理器");
  // 100 characters of two bytes make 200. 63 of them take 126 bytes, and the 127th byte is left
  // unused rather than filled with half a character.
  controller[L"DriverVersion"] = Text(std::wstring(100, L'显'));
  os::SimulateVideoControllers({controller});
  Query();
  const VideoAdapterRecord& a = video.adapters[0];
  EXPECT_EQ(std::string(a.description), std::string(127, 'D'));
  EXPECT_STREQ(a.video_processor, "显卡处理器");
  // Two bytes a character: 63 whole characters fit before the terminator.
  std::string cut;
  for (int i = 0; i < 63; ++i) cut += "显";
  EXPECT_EQ(std::string(a.driver_version), cut);

  // A text property of another type is its value's text.
  controller[L"DriverVersion"] = Int32(31);
  os::SimulateVideoControllers({controller});
  video = VideoInfo();
  Query();
  EXPECT_STREQ(video.adapters[0].driver_version, "31");
}

TEST_F(VideoInfoTest, AValueThatDoesNotConvertEndsTheQuery) {
  // None of these fits its field: two texts are not numbers, 8ull << 30 is 8589934592 and exceeds
  // 32 bits, and -1 has no unsigned value.
  const struct {
    const wchar_t* property;
    ManagementValue value;
  } cases[] = {
      {L"AdapterRAM", Text(L"lots")},
      {L"AdapterRAM", UInt64(8ull << 30)},
      {L"CurrentHorizontalResolution", Int32(-1)},
      {L"CurrentVerticalResolution", Text(L"tall")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(&c - cases));
    os::SimulatedController controller = FullController();
    controller[c.property] = c.value;
    // A good controller follows the bad one, so a count of zero shows that the error ends the
    // whole query instead of skipping one adapter.
    os::SimulateVideoControllers({controller, FullController()});
    video = VideoInfo();
    EXPECT_THROW(Query(), VideoInfoError);
    EXPECT_EQ(video.adapter_count, 0);
    const Strings logged = Logged();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "显卡信息全部结束"), 0);
    // The exception leaves QueryAdapters midway, so this checks that unwinding releases what was
    // open.
    ExpectNothingOpen();
  }
}

// A sysfs tree as a machine with two cards shows it.
class DrmTreeTest : public VideoInfoTest {
 protected:
  DrmTreeTest() {
    // Process ids are reused, so an earlier run that was cut short may have left a folder of this
    // name. root_ is already set, as members are initialised before this body runs.
    std::filesystem::remove_all(root_);
    Write("card0/device/vendor", "0x1002\n");
    Write("card0/device/device", "0x73bf\n");
    Write("card0/device/mem_info_vram_total", std::to_string(8ull << 30) + "\n");
    Link("card0/device/driver", "amdgpu");
    Write("card0-HDMI-A-1/status", "disconnected\n");
    Write("card0-HDMI-A-1/enabled", "disabled\n");
    Write("card0-DP-1/status", "connected\n");
    Write("card0-DP-1/enabled", "enabled\n");
    Write("card0-DP-1/modes", "2560x1440\n1920x1080\n");
    Write("card1/device/vendor", "0x8086\n");
    Write("card1/device/device", "0x3e92\n");
    Link("card1/device/driver", "i915");
    // Connected but disabled, so this card has no resolution of its own and takes the screen's.
    Write("card1-eDP-1/status", "connected\n");
    Write("card1-eDP-1/enabled", "disabled\n");
    Write("card1-eDP-1/modes", "1920x1080\n");
    // These last two entries are not cards; the test's count of 2 shows that they are passed over.
    Write("renderD128/dev", "226:128\n");
    Write("version", "drm 1.1.0\n");
    os::UseDrmFolder(root_.string());
  }
  ~DrmTreeTest() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }
  // Creates the target but not the link's parent folder, so a Write below the same device folder
  // must come first. The last part of the target's path is the driver name that the description
  // shows.
  void Link(const std::string& name, const std::string& driver) {
    std::filesystem::create_directories(root_ / "drivers" / driver);
    std::filesystem::create_directory_symlink(root_ / "drivers" / driver, root_ / name);
  }
  const std::filesystem::path root_ =
      std::filesystem::path(::testing::TempDir()) / ("drm_" + std::to_string(::getpid()));
};

TEST_F(DrmTreeTest, EachCardIsAControllerAndTheScreenIsTheFirstConnectedMode) {
  EXPECT_EQ(os::GetSystemMetrics(os::kScreenWidth), 2560);
  EXPECT_EQ(os::GetSystemMetrics(os::kScreenHeight), 1440);
  EXPECT_EQ(os::GetSystemMetrics(2), 0);
  Query();
  ASSERT_EQ(video.adapter_count, 2);
  EXPECT_STREQ(video.adapters[0].description, "amdgpu 1002:73bf");
  // The file's 8 GiB comes out as 2048, whereas the same figure given as a 64-bit AdapterRAM ends
  // the query with an error.
  EXPECT_EQ(video.adapters[0].memory_mb, 2048);
  EXPECT_EQ(video.adapters[0].horizontal_resolution, 2560u);
  EXPECT_EQ(video.adapters[0].vertical_resolution, 1440u);
  EXPECT_STREQ(video.adapters[0].driver_version, "");
  EXPECT_STREQ(video.adapters[0].video_processor, "");
  // No memory figure and no enabled output: the screen's size, said once.
  EXPECT_STREQ(video.adapters[1].description, "i915 8086:3e92");
  EXPECT_EQ(video.adapters[1].memory_mb, 0);
  EXPECT_EQ(video.adapters[1].horizontal_resolution, 2560u);
  // One message for two adapters: the first took its width from its own enabled output, not from
  // the screen's equal size.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), kNoResolution), 1);
  ExpectNothingOpen();
}

}  // namespace
