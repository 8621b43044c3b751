#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/window_management/dialog_destruct_interface.h"

namespace {

using kit_test::Bytes;
using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUIDialog;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Counts the dialogs it is handed.
class DestructRecorder final : public KOV_CLIENT::Dialog_Destruct_Interface {
 public:
  void Register(KOV_CLIENT::DialogDestructItem*) override {}
  void OnDialogHidden(KOV_CLIENT::TUIWnd* dialog) override { hidden.push_back(dialog); }
  void DestroyWhenIdle(KOV_CLIENT::TUIWnd*) override {}
  std::vector<KOV_CLIENT::TUIWnd*> hidden;
};

DestructRecorder* g_recorder = nullptr;
KOV_CLIENT::Dialog_Destruct_Interface* MakeRecorder() { return g_recorder; }

class NamedDialog : public TUIDialog {
 public:
  const char* GetResName() override { return "msg_dialog"; }
  using TUIDialog::SetResult;
};

class DialogTest : public KitTest {
 protected:
  DialogTest() {
    g_recorder = &recorder;
    KOV_CLIENT::g_SetDialogDestructMaker(&MakeRecorder);
  }
  ~DialogTest() override {
    KOV_CLIENT::g_SetDialogDestructMaker(nullptr);
    g_recorder = nullptr;
  }
  DestructRecorder recorder;
};

TEST_F(KitTest, TheFrameWindowTellsTheObserverBeforeItsNativeWindowExistsTheWindowAfter) {
  KOV_CLIENT::TUIWindow window;
  KOV_CLIENT::TUIFrameWnd frame;
  EXPECT_EQ(window.GetWndData()->size_pair[0], 35);
  EXPECT_EQ(window.GetWndData()->size_pair[1], 35);
  const KOV_CLIENT::WndData& f = *frame.GetWndData();
  EXPECT_EQ((std::vector<int>{f.group[0], f.group[1], f.group[2], f.group[3]}), (std::vector<int>{3, 3, 0, 0}));
  EXPECT_EQ(std::wstring(f.resource_id), L"star_ui_newback");
  journal().Clear();
  ASSERT_EQ(window.CreateTopLevel(ui), 0);
  ASSERT_EQ(frame.CreateTopLevel(ui), 0);
  const int window_created = journal().IndexOf("wm.CreateWindow(16,0)=wnd1");
  const int window_told = journal().IndexOf("observer.RegisterWidget(TUIWindow)");
  const int frame_told = journal().IndexOf("observer.RegisterWidget(TUIFrameWnd)");
  const int frame_created = journal().IndexOf("wm.CreateWindow(16,0)=wnd2");
  EXPECT_EQ(window_created, 0);
  EXPECT_GT(window_told, window_created);
  EXPECT_GT(frame_told, window_told);
  EXPECT_EQ(frame_created, frame_told + 1);
  EXPECT_EQ(Native(frame)->rect().top, 1200);
  EXPECT_EQ(Native(frame)->rect().right, 1920);
  // A second create answers -1 and tells nobody; a window the host does not
  // build still tells the observer.
  journal().Clear();
  EXPECT_EQ(window.Create(nullptr), -1);
  EXPECT_TRUE(journal().Entries().empty());
  answers().create_windows = false;
  KOV_CLIENT::TUIWindow unbuilt;
  journal().Clear();
  EXPECT_EQ(unbuilt.CreateTopLevel(ui), -1);
  EXPECT_EQ(journal().Entries(),
            (std::vector<std::string>{"wm.CreateWindow(16,0)=null", "observer.RegisterWidget(TUIWindow)"}));
}

TEST_F(DialogTest, CreatedHiddenTopLevelAndAsAChildWithoutParentOrNativeParent) {
  TUIDialog top;
  ASSERT_EQ(top.CreateTopLevel(ui), 0);
  EXPECT_FALSE(Native(top)->visible());
  EXPECT_TRUE(top.IsHidden());
  EXPECT_EQ(top.Create(nullptr), -1);
  PlainWnd parent;
  ASSERT_EQ(parent.CreateTopLevel(ui), 0);
  TUIDialog child;
  journal().Clear();
  ASSERT_EQ(child.CreateChild(&parent), 0);
  EXPECT_EQ(child.GetParent(), nullptr);
  EXPECT_TRUE(parent.GetChildren().empty());
  EXPECT_EQ(Native(child)->parent(), nullptr);
  EXPECT_EQ(child.GetHostUI(), ui);
  // Visible at creation on this route, then hidden.
  EXPECT_FALSE(Native(child)->visible());
  EXPECT_NE(journal().IndexOf("wnd" + std::to_string(Native(child)->id()) + ".Show(0)"), -1);
}

TEST_F(DialogTest, OpeningAndClosingMakeTheHostCallsAndReportTheResult) {
  corekit::LogCapture capture;
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  logger->SetLevel(260, 800);
  NamedDialog dialog;
  dialog.SetDataCaption("Notice");
  ASSERT_EQ(dialog.CreateTopLevel(ui), 0);
  signals.Watch(dialog, wnd_signal::kDialogClosed);
  const std::string wnd = "wnd" + std::to_string(Native(dialog)->id());
  const std::string id = std::to_string(Native(dialog)->id());
  journal().Clear();
  capture.Clear();

  dialog.ShowAnimated(true);
  EXPECT_FALSE(dialog.IsHidden());
  EXPECT_EQ(dialog.GetResult(), 3);
  EXPECT_TRUE(Native(dialog)->visible());
  EXPECT_EQ(journal().Entries(),
            (std::vector<std::string>{wnd + ".OnDialogOpen(20)", "wm.OpenDialog(,Notice," + id + ",0,0,1,0,0)"}));
  // Opening an open dialog does nothing at all.
  journal().Clear();
  dialog.ShowAnimated(true);
  EXPECT_TRUE(journal().Entries().empty());

  dialog.ShowAnimated(false);
  EXPECT_TRUE(dialog.IsHidden());
  EXPECT_EQ(journal().Entries(), (std::vector<std::string>{wnd + ".OnDialogClose(13)", "wm.CloseDialog(0," + id + ")",
                                                           kit_test::SignalLog::EntryOf(wnd_signal::kDialogClosed)}));
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(dialog.GetInstanceID(), 3));
  EXPECT_EQ(recorder.hidden, (std::vector<KOV_CLIENT::TUIWnd*>{&dialog}));

  // Closing a closed dialog emits and hands it over again; a chosen result
  // is reported.
  dialog.SetResult(1);
  dialog.ShowAnimated(false);
  ASSERT_EQ(signals.emissions().size(), 2u);
  EXPECT_EQ(signals.emissions()[1].payload, Bytes(dialog.GetInstanceID(), 1));
  EXPECT_EQ(recorder.hidden.size(), 2u);

  logger->SetLevel(260, -1);
  std::vector<std::string> lines;
  for (const auto& line : capture.Lines())
    if (line.category == 260) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"msg_dialog_enter_0\n", "msg_dialog_leave_0\n", "msg_dialog_leave_0\n"}));
}

TEST_F(DialogTest, ADialogNeverOpenedReportsResultZero) {
  TUIDialog dialog;
  ASSERT_EQ(dialog.CreateTopLevel(ui), 0);
  signals.Watch(dialog, wnd_signal::kDialogClosed);
  dialog.ShowAnimated(false);
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(dialog.GetInstanceID(), 0));
  // Without a destruction manager's library nothing else happens.
  KOV_CLIENT::g_SetDialogDestructMaker(nullptr);
  dialog.ShowAnimated(false);
  EXPECT_EQ(recorder.hidden.size(), 1u);
}

}  // namespace
