// The scene's action extension proxy and its signal streams: the command,
// the action switch that a hidden avatar keeps from the extension, the
// frame time, the disconnection, and the bytes of the re-emitted signals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "core/stream/stream_buf.h"
#include "ui_scene/action_ext_proxy.h"
#include "ui_scene/tests/scene_test_support.h"

namespace KOV_CLIENT {
namespace {

using Lines = std::vector<std::string>;
using scene_test::SignalBytes;

class RecordingExtension final : public IActionExtension {
 public:
  explicit RecordingExtension(Lines* calls) : m_calls(calls) {}
  ~RecordingExtension() override { m_calls->push_back("released"); }
  void Update(float frameMs) override { m_calls->push_back("Update " + std::to_string(static_cast<int>(frameMs))); }
  void OnAvatarAction() override { m_calls->push_back("OnAvatarAction"); }
  void ClearTempInfo() override { m_calls->push_back("ClearTempInfo"); }

 private:
  Lines* m_calls;
};

// A stream of raw bytes, sent as it stands.
void Send(TUIScene& scene, int signal, const std::string& bytes) {
  CDynamicStreamBuf buffer;
  buffer.Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), 0, static_cast<std::uint32_t>(bytes.size()));
  scene.Dispatch(signal, buffer);
}
// A text as the streams carry it: its length in 4 little-endian bytes, its
// bytes and a 0.
std::string Text(const std::string& text) {
  const auto n = static_cast<std::uint32_t>(text.size());
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
  return bytes + text + std::string(1, '\0');
}

class SceneSignalsTest : public scene_test::InitialisedScene {
 protected:
  void SetUp() override {
    scene_test::InitialisedScene::SetUp();
    proxy = scene->m_pActionExtProxy;
    proxy->InstallExtension(new RecordingExtension(&calls), 7);
  }

  CActionExtProxy* proxy = nullptr;
  Lines calls;
};

TEST_F(SceneSignalsTest, OnlyTheExactCommandClearsTheExtensionsTemporaryState) {
  struct Case {
    std::string stream;
    Lines heard;
  };
  const Case cases[] = {
      {Text("clear_action_tempinfo"), {"ClearTempInfo"}},
      {Text("Clear_Action_TempInfo"), {}},
      {Text("clear_action_tempinfo "), {}},
      // Cut short, or without its 0: dropped before the proxy.
      {Text("clear_action_tempinfo").substr(0, 10), {}},
      {Text("clear_action_tempinfo").substr(0, 25) + "x", {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    Send(*scene, kSignalSceneCommand, c.stream);
    EXPECT_EQ(calls, c.heard) << c.stream.size();
  }
}

TEST_F(SceneSignalsTest, AnActionSwitchReachesTheExtensionUnlessItNamesAHiddenAvatar) {
  ASSERT_NE(scene->AddAvatarActor("girl", false, {0, 0, 0}), nullptr);
  const auto switchOf = [](const char* name) { return Text("stand") + Text(name) + Text("wave"); };
  Send(*scene, kActionStartedSignal, switchOf("girl"));
  Send(*scene, kActionStartedSignal, switchOf("nobody"));
  EXPECT_EQ(calls, (Lines{"OnAvatarAction", "OnAvatarAction"}));

  calls.clear();
  scene->SetAvatarVisible("girl", false);
  Send(*scene, kActionStartedSignal, switchOf("girl"));
  Send(*scene, kActionStartedSignal, Text("stand") + Text("girl"));  // two texts of three
  EXPECT_TRUE(calls.empty());
  Send(*scene, kActionStartedSignal, switchOf("nobody"));
  EXPECT_EQ(calls, (Lines{"OnAvatarAction"}));
}

TEST_F(SceneSignalsTest, TheFrameTimeReachesTheExtensionAndAReplacementReleasesTheFirst) {
  scene->ShowWindow(true);
  scene->Update(16);
  EXPECT_EQ(calls, (Lines{"Update 16"}));
  Lines second;
  proxy->InstallExtension(new RecordingExtension(&second), 3);
  EXPECT_EQ(calls, (Lines{"Update 16", "released"}));
  EXPECT_EQ(proxy->GetExtensionValue(), 3u);
  proxy->ReleaseExtension();
  EXPECT_EQ(second, (Lines{"released"}));
  EXPECT_EQ(proxy->GetExtension(), nullptr);
  EXPECT_EQ(proxy->GetExtensionValue(), 0u);
  scene->Update(16);  // nothing to tell
}

TEST_F(SceneSignalsTest, AfterDisconnectNothingReachesTheProxy) {
  Lines heard;
  scene->Connect(kActionStartedSignal, new SignalBytes(&heard));
  proxy->Disconnect();
  EXPECT_EQ(calls, (Lines{"released"}));
  calls.clear();
  // A new extension would hear the proxy, but the proxy hears nothing more.
  proxy->InstallExtension(new RecordingExtension(&calls), 0);
  Send(*scene, kActionStartedSignal, Text("a") + Text("b") + Text("c"));
  Send(*scene, kSignalSceneCommand, Text("clear_action_tempinfo"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(heard.size(), 1u);  // the scene's own listeners still do
  EXPECT_EQ(proxy->GetActionConnection(), 0u);
  EXPECT_EQ(proxy->GetCommandConnection(), 0);
}

TEST_F(SceneSignalsTest, TheReEmittedSignalsCarryTheirTextsAsTheStreamsSpellThem) {
  Lines idle, started;
  scene->Connect(kBackToIdleSignal, new SignalBytes(&idle));
  scene->Connect(kActionStartedSignal, new SignalBytes(&started));
  emit_signal_536896100(*scene, "abc");
  emit_signal_536896244(*scene, "stand", "girl", "");
  EXPECT_EQ(idle, (Lines{std::string("\x03\x00\x00\x00"
                                     "abc\x00",
                                     8)}));
  EXPECT_EQ(started, (Lines{std::string("\x05\x00\x00\x00"
                                        "stand\x00"
                                        "\x04\x00\x00\x00"
                                        "girl\x00"
                                        "\x00\x00\x00\x00\x00",
                                        24)}));
  // A text longer than the writer's first block still goes whole.
  const std::string long_name(300, 'n');
  emit_signal_536896100(*scene, long_name.c_str());
  EXPECT_EQ(idle.back(), Text(long_name));
}

}  // namespace
}  // namespace KOV_CLIENT
