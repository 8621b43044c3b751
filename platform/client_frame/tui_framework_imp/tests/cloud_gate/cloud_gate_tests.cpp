// The cloud bridge over the stand-in libcloudgate.so: what each export gets,
// the load-once rule without the module, refused texts, a missing export and
// a bridge module placed anywhere but beside the module.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "os/debug_stand_in.h"
#include "os/module.h"
#include "os/module_stand_in.h"
#include "platform/client_frame/tui_framework_imp/cloud_gate/cloud_gate.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using KOV_CLIENT::CloudGateBridge;
using KOV_CLIENT::kCloudGateFailure;
using KOV_CLIENT::kCloudGateInvalidArgument;

class CloudGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_test::ForgetBridge();
    os::ClearDebugOutputs();
  }
  void TearDown() override {
    os::SetMissingModules({});
    os::SetMissingExports({});
  }
};

TEST_F(CloudGateTest, EachExportGetsWhatWasSentAndItsAnswerComesBack) {
  EXPECT_EQ(KOV_CLIENT::g_CloudGateSendData(KOV_CLIENT::kCloudCmdPriorityPopup), 1);
  EXPECT_EQ(KOV_CLIENT::g_CloudGateCall("PushCommand"), 2);
  EXPECT_EQ(KOV_CLIENT::g_CloudGateCall("PopCommand"), 3);
  // Exactly the bytes given, no terminator.
  EXPECT_EQ(KOV_CLIENT::g_CloudGateCallWithData("SendData", "abcdef", 3), 4);
  EXPECT_EQ(kit_test::BridgeReceived(),
            "SendData:{\"cmd_id\":\"1\", \"cmd_param\":\"5\"}\nPushCommand\nPopCommand\nSendData:abc\n");
  EXPECT_TRUE(os::LastDebugOutputs().empty());
}

TEST_F(CloudGateTest, AMissingModuleIsTriedOnceAndLaterCallsFailAtOnce) {
  os::SetMissingModules({"cloudgate"});
  CloudGateBridge bridge("cloudgate.dll");
  EXPECT_EQ(bridge.SendData("x"), kCloudGateFailure);
  EXPECT_EQ(os::GetLastError(), os::kErrorModuleNotFound);
  // The module is back, but the bridge does not try again: the loader's
  // last error (now another one) stays as it is.
  os::SetMissingModules({});
  os::GetProcAddress(nullptr, "x");
  ASSERT_EQ(os::GetLastError(), os::kErrorInvalidName);
  EXPECT_EQ(bridge.Call("PushCommand"), kCloudGateFailure);
  EXPECT_EQ(bridge.SendData("y"), kCloudGateFailure);
  EXPECT_EQ(os::GetLastError(), os::kErrorInvalidName);
  EXPECT_EQ(kit_test::BridgeReceived(), "");
}

TEST_F(CloudGateTest, AnEmptyTextIsRefusedWithoutLoadingAnything) {
  os::SetMissingModules({"cloudgate"});
  CloudGateBridge bridge("cloudgate.dll");
  EXPECT_EQ(bridge.SendData(""), kCloudGateInvalidArgument);
  EXPECT_EQ(bridge.SendData(nullptr), kCloudGateInvalidArgument);
  os::SetMissingModules({});
  // The refusals tried nothing, so the first real call loads the module.
  EXPECT_EQ(bridge.SendData("z"), 1);
  EXPECT_EQ(kit_test::BridgeReceived(), "SendData:z\n");
}

TEST_F(CloudGateTest, AMissingExportNamesItselfAndTheOthersStillWork) {
  os::SetMissingExports({{"cloudgate", "PopCommand"}});
  EXPECT_EQ(KOV_CLIENT::g_CloudGateCall("PopCommand"), kCloudGateFailure);
  EXPECT_EQ(os::LastDebugOutputs(), std::vector<std::string>{"PopCommand"});
  EXPECT_EQ(KOV_CLIENT::g_CloudGateSendData("still"), 1);
  EXPECT_EQ(KOV_CLIENT::g_CloudGateCall("PushCommand"), 2);
  EXPECT_EQ(kit_test::BridgeReceived(), "SendData:still\nPushCommand\n");
}

TEST_F(CloudGateTest, ABridgeModuleAnywhereButBesideTheModuleIsNeverLoaded) {
  // A copy of the bridge under a name of its own, in a folder that is also
  // the working directory: neither the folder nor the working directory is
  // looked in, and a name with a path is refused.
  const std::filesystem::path beside = os::ModuleDirectoryOf(reinterpret_cast<const void*>(&kit_test::ForgetBridge));
  const std::filesystem::path elsewhere =
      std::filesystem::temp_directory_path() / ("cloudgate_stray_" + std::to_string(getpid()));
  std::filesystem::create_directories(elsewhere);
  const std::filesystem::path stray = elsewhere / "libcloudgate_stray.so";
  std::filesystem::copy_file(beside / "libcloudgate.so", stray, std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere);
  CloudGateBridge by_name("cloudgate_stray.dll");
  EXPECT_EQ(by_name.SendData("x"), kCloudGateFailure);
  EXPECT_EQ(os::GetLastError(), os::kErrorModuleNotFound);
  const std::string by_path_name = stray.string();
  CloudGateBridge by_path(by_path_name.c_str());
  EXPECT_EQ(by_path.SendData("x"), kCloudGateFailure);
  EXPECT_EQ(os::GetLastError(), os::kErrorInvalidName);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(dlopen(stray.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  std::filesystem::remove_all(elsewhere);
}

}  // namespace
