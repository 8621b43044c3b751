// The general message box and the connection-closed box over the recording
// kit and a conditioned-window manager: creation, the dialog results, the
// conditions and when the manager opens a box, messages, the animation, the
// box signal, the customer-service link and the other operations.
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_message_box.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"

namespace {

using kit_test::Bytes;
using kit_test::KitTest;
using KOV_CLIENT::TUIsongbook_msgbox;
using KOV_CLIENT::TUIWnd;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// The control of that ID in window's tree (null when there is none).
TUIWnd* Find(TUIWnd& window, const std::string& id) {
  if (window.GetName() == id) return &window;
  for (TUIWnd* child : window.GetChildren())
    if (TUIWnd* found = Find(*child, id)) return found;
  return nullptr;
}

class MsgboxTest : public KitTest {
 protected:
  MsgboxTest() {
    manager.SetHostUI(ui);
    KOV_CLIENT::SetConditionedWndMng(&manager);
  }
  // Created, with signals watched.
  template <class Box = TUIsongbook_msgbox>
  std::unique_ptr<Box> Make() {
    auto box = std::make_unique<Box>();
    EXPECT_EQ(box->CreateTopLevel(ui), 0);
    signals.Watch(*box, wnd_signal::kDialogClosed);
    return box;
  }
  headless_host::NativeWindow& Part(TUIsongbook_msgbox& box, const std::string& id) {
    TUIWnd* part = Find(box, id);
    EXPECT_NE(part, nullptr) << id;
    return *Native(*part);
  }
  bool Visible(TUIsongbook_msgbox& box, const std::string& id) { return Part(box, id).visible(); }
  void Click(TUIsongbook_msgbox& box, const std::string& id) {
    ASSERT_TRUE(Part(box, id).Fire("ButtonData.click_callback")) << id;
  }
  // Asked to show, then two frames of the manager (the frame after a box
  // closed skips the queue).
  void Open(TUIsongbook_msgbox& box) {
    box.ShowAnimated(true);
    manager.Update(16);
    manager.Update(16);
  }
  // The results the close signals of box reported, in order.
  std::vector<int> Results(TUIsongbook_msgbox& box) {
    std::vector<int> results;
    for (const kit_test::Emission& e : signals.emissions()) {
      if (e.signal != wnd_signal::kDialogClosed) continue;
      if (e.payload.size() != 8 ||
          std::vector<std::uint8_t>(e.payload.begin(), e.payload.begin() + 4) != Bytes(box.GetInstanceID()))
        continue;
      results.push_back(e.payload[4] | e.payload[5] << 8 | e.payload[6] << 16 | e.payload[7] << 24);
    }
    return results;
  }

  KOV_CLIENT::ConditionedWndMng manager;
};

TEST_F(MsgboxTest, CreatedTheBoxHidesWhatNoMessageShowsAndHasItsConditions) {
  auto box = Make();
  for (const char* id :
       {"wnd_next_not_show", "img_taskguide_0", "img_taskguide_tip_2", "StaticText1", "wnd_sys_option", "btn_link"})
    EXPECT_FALSE(Visible(*box, id)) << id;
  for (const char* id : {"btn_close", "rv_des", "txt_title", "wnd_btns", "Window1", "btn_only_ok", "rv_count_down"})
    EXPECT_TRUE(Visible(*box, id)) << id;
  EXPECT_EQ(*Native(*box)->Value("SetWndShowSound"), "18");
  EXPECT_FALSE(box->IsCondWndVisible());
  EXPECT_STREQ(box->GetResName(), "TUIsongbook_msgbox");
  EXPECT_EQ(box->GetAResourceName(), "打歌集新消息盒子");
  EXPECT_EQ(box->GetAResourceWnd(), static_cast<KOV_CLIENT::IAResourceWnd*>(box.get()));
  EXPECT_TRUE(box->IsDialog());

  // A box whose dialog is not created gets no conditions.
  answers().create_windows = false;
  TUIsongbook_msgbox unbuilt;
  EXPECT_EQ(unbuilt.CreateTopLevel(ui), -1);
  EXPECT_STREQ(unbuilt.GetCondWndName(), "");
  EXPECT_EQ(unbuilt.GetCondInfo()->type, 0);
  EXPECT_EQ(unbuilt.GetCondInfo()->retain, nullptr);
  EXPECT_TRUE(unbuilt.GetChangeStrategy().GetStatusList().empty());
}

TEST_F(MsgboxTest, EachHandlerReportsItsResultInTheCloseSignal) {
  enum Row { kHidden, kShownUnchecked, kShownChecked, kHiddenChecked };
  struct Case {
    const char* button;
    Row row;
    int style;
    int result;
  };
  const Case cases[] = {
      {"btn_close", kShownChecked, 0, 2},  {"btn_close", kHidden, 1, 2},       {"btn_close", kHidden, 4096, 4},
      {"btn_ok", kHidden, 1, 1},           {"btn_ok", kShownUnchecked, 1, 1},  {"btn_ok", kShownChecked, 1, 5},
      {"btn_ok", kHiddenChecked, 1, 1},    {"btn_only_ok", kHidden, 0, 1},     {"btn_only_ok", kShownChecked, 0, 5},
      {"btn_cancel", kShownChecked, 1, 2}, {"btn_cancel", kHidden, 4096, 2},   {"Button4", kHidden, 0, 2},
      {"Button4", kShownUnchecked, 0, 2},  {"Button4", kShownChecked, 0, 1},   {"Button4", kHiddenChecked, 0, 2},
      {"Button5", kHidden, 0, 4},          {"Button5", kShownUnchecked, 0, 4}, {"Button5", kShownChecked, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " row " + std::to_string(c.row) + " style " + std::to_string(c.style));
    auto box = Make();
    box->SetMessage("m", c.style, false);
    Open(*box);
    ASSERT_TRUE(box->IsCondWndVisible());
    Find(*box, "wnd_next_not_show")->ShowWindow(c.row == kShownUnchecked || c.row == kShownChecked);
    if (c.row == kShownChecked || c.row == kHiddenChecked) {
      // The check box's own report sets its state.
      auto* check = dynamic_cast<KOV_CLIENT::IUICheckBox*>(&Part(*box, "checkb_next_not_show"));
      ASSERT_NE(check, nullptr);
      check->SetCheck(true);
      ASSERT_TRUE(Part(*box, "checkb_next_not_show").Fire("CheckBoxData.callback_a"));
      EXPECT_EQ(*Part(*box, "checkb_next_not_show").Value("SetChecked"), "1");
    }
    Click(*box, c.button);
    EXPECT_EQ(Results(*box), std::vector<int>{c.result});
    EXPECT_FALSE(box->IsCondWndVisible());
    EXPECT_FALSE(manager.IsManaged(box.get()));
    signals.Clear();
  }
  // Closed by the manager (a switch into a state it does not belong to).
  auto box = Make();
  box->SetMessage("m", 1, false);
  Open(*box);
  manager.OnUIStatusChanged(0, KOV_CLIENT::CUS_Zk2_InGame);
  EXPECT_EQ(Results(*box), std::vector<int>{3});
  EXPECT_FALSE(box->IsCondWndVisible());
}

TEST_F(MsgboxTest, TheConditionsOfTheGeneralAndTheConnectionClosedBox) {
  const std::vector<std::int32_t> change = {13, 32, 33, 54, 58, 59, 60, 11, 74, 51, 52, 56, 76, 77, 81};
  auto general = Make();
  auto closed = Make<KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox>();
  struct Case {
    TUIsongbook_msgbox* box;
    bool urgent;
    const char* name;
    int type;
    std::vector<std::int32_t> retain;
  };
  for (const Case& c : {Case{general.get(), false, "TUIsongbook_msgbox", 22, {34, 67, 34, 36, 67}},
                        Case{closed.get(), false, "TUIDialog_ConnectionClose_MsgBox", 25, {36}},
                        Case{general.get(), true, "TUIsongbook_msgbox", 25, {67, 36, 67, 67}},
                        Case{closed.get(), true, "TUIDialog_ConnectionClose_MsgBox", 25, {36, 67}}}) {
    SCOPED_TRACE(std::string(c.name) + (c.urgent ? " urgent" : ""));
    if (c.urgent) c.box->SetUrgentConditions();
    EXPECT_STREQ(c.box->GetCondWndName(), c.name);
    EXPECT_EQ(c.box->GetCondInfo()->type, c.type);
    EXPECT_EQ(c.box->GetChangeStrategy().GetStatusList(), change);
    EXPECT_EQ(c.box->GetRetainStrategy().GetStatusList(), c.retain);
    EXPECT_EQ(c.box->GetCondInfo()->retain, &c.box->GetRetainStrategy());
    EXPECT_EQ(c.box->GetCondInfo()->change, &c.box->GetChangeStrategy());
  }
  // A renamed box keeps the name given.
  general->SetCondWndName("TUIDialog_Busy_MsgBox");
  EXPECT_STREQ(general->GetCondWndName(), "TUIDialog_Busy_MsgBox");
}

TEST_F(MsgboxTest, TheManagerOpensABoxOnlyWhenTheStateAndTheBoxesOnScreenAllow) {
  // Held back in the match and the played-back record, opened once the state
  // allows it.
  manager.OnUIStatusChanged(0, KOV_CLIENT::CUS_Zk2_InGame);
  auto general = Make();
  auto twin = Make();
  general->SetMessage("first", 1, false);
  twin->SetMessage("second", 1, false);
  Open(*general);
  Open(*twin);
  EXPECT_FALSE(general->IsCondWndVisible());
  // The second box of the name is not queued while the first waits.
  EXPECT_EQ(manager.GetWaiting().size(), 1u);
  EXPECT_TRUE(manager.IsManaged(general.get()));
  EXPECT_FALSE(manager.IsManaged(twin.get()));
  manager.OnUIStatusChanged(KOV_CLIENT::CUS_Zk2_InGame, KOV_CLIENT::CUS_Zk2_PlayRecord);
  manager.Update(16);
  EXPECT_FALSE(general->IsCondWndVisible());

  // The connection-closed box opens during a match, and holds the general
  // box back while it is open.
  manager.OnUIStatusChanged(KOV_CLIENT::CUS_Zk2_PlayRecord, KOV_CLIENT::CUS_Zk2_InGame);
  auto closed = Make<KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox>();
  closed->SetMessage("connection closed", 0, true);
  Open(*closed);
  EXPECT_TRUE(closed->IsCondWndVisible());
  manager.OnUIStatusChanged(KOV_CLIENT::CUS_Zk2_InGame, KOV_CLIENT::CUS_InHall);
  EXPECT_TRUE(closed->IsCondWndVisible());  // the hall is in its change list
  manager.Update(16);
  EXPECT_FALSE(general->IsCondWndVisible());
  Click(*closed, "btn_only_ok");
  EXPECT_FALSE(closed->IsCondWndVisible());
  manager.Update(16);  // the frame the shown set changed in skips the queue
  EXPECT_FALSE(general->IsCondWndVisible());
  manager.Update(16);
  EXPECT_TRUE(general->IsCondWndVisible());
  EXPECT_EQ(headless_host::Wide(*Part(*general, "rv_des").Value("Shown")), L"first");
}

TEST_F(MsgboxTest, ClosingHidesTheLinkAndPutsTheRowTextBackAndAFailedDownloadCloses) {
  auto box = Make();
  box->SetMessage("m", 0, false);
  Open(*box);
  box->ShowControl(true);
  box->SetNextNotShowText("别的", "other_font");
  EXPECT_EQ(headless_host::Wide(*Part(*box, "StaticText20").Value("SetText")), L"别的");
  EXPECT_TRUE(Visible(*box, "btn_link"));
  Click(*box, "btn_only_ok");
  EXPECT_FALSE(Visible(*box, "btn_link"));
  EXPECT_EQ(*Part(*box, "StaticText20").Value("SetFont"), "xinlao_text5");
  EXPECT_EQ(headless_host::Wide(*Part(*box, "StaticText20").Value("SetText")), L"本次登录不再弹出此信息");
  // The font goes first, then the text.
  const std::string prefix = "wnd" + std::to_string(Part(*box, "StaticText20").id()) + ".";
  EXPECT_LT(journal().IndexOf(prefix + "SetFont(xinlao_text5)"),
            journal().IndexOf(prefix + reinterpret_cast<const char*>(u8"SetText(本次登录不再弹出此信息)")));

  // The download state of the box's A-resources: running and done change
  // nothing, a failure closes it.
  signals.Clear();
  Open(*box);
  ASSERT_TRUE(box->IsCondWndVisible());
  box->OnAResourceNotify(KOV_CLIENT::a_resource::kProgressRunning, "");
  box->OnAResourceNotify(KOV_CLIENT::a_resource::kProgressDone, "");
  EXPECT_TRUE(box->IsCondWndVisible());
  box->OnAResourceNotify(KOV_CLIENT::a_resource::kProgressFailed, "");
  EXPECT_FALSE(box->IsCondWndVisible());
  EXPECT_FALSE(manager.IsManaged(box.get()));
  EXPECT_EQ(Results(*box), std::vector<int>{3});
}

TEST_F(MsgboxTest, SetMessageShowsOnlyTheLatestPlainMessageWithItsButtonsAndSound) {
  auto box = Make();
  // The rows by style; other styles leave them as they were.
  struct Case {
    int style;
    bool only_ok, pair;
  };
  for (const Case& c : {Case{0, true, false}, Case{2, true, false}, Case{1, false, true}, Case{7, false, true},
                        Case{4096, false, true}, Case{0, true, false}}) {
    box->SetMessage("m", c.style, c.style == 1);
    EXPECT_EQ(Visible(*box, "btn_only_ok"), c.only_ok) << c.style;
    EXPECT_EQ(Visible(*box, "Window1"), c.pair) << c.style;
    EXPECT_EQ(box->GetStyle(), c.style);
    EXPECT_EQ(*Native(*box)->Value("SetWndShowSound"), c.style == 1 ? "19" : "18") << c.style;
  }
  // Captions, skins, fonts and the background come back to the message box's.
  box->SetOkCaption("好");
  box->SetCancelCaption("不");
  box->SetBackground(2);
  box->SetMessage("m", 0, false);
  EXPECT_FALSE(Visible(*box, "rv_count_down"));
  for (const auto& [id, caption] : std::vector<std::pair<const char*, const wchar_t*>>{
           {"btn_ok", L"确 定"}, {"btn_only_ok", L"确 定"}, {"btn_cancel", L"取 消"}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Part(*box, id).caption(), caption);
    EXPECT_EQ(*Part(*box, id).Value("SetResourceID"), "zk2_ui_newjs_tcbt01");
    EXPECT_EQ(*Part(*box, id).Value("SetFont"), "zk2_newj_wzstcbt01");
  }
  EXPECT_EQ(*Native(*box)->Value("SetResourceID"), "tongyong_bk");

  // Only the latest message, shown as it is: markup in it makes no link.
  EXPECT_EQ(*Part(*box, "rv_des").Value("Shown"), "m");
  const char* outside = "$lleftclick$0$font$free gift$z $c<00ff00>$n";
  box->SetMessage(outside, 1, false);
  EXPECT_EQ(*Part(*box, "rv_des").Value("Shown"), outside);
  EXPECT_EQ(*Part(*box, "rv_des").Value("Links"), "0");
  box->SetMessage("第二条", 1, false);
  EXPECT_EQ(headless_host::Wide(*Part(*box, "rv_des").Value("Shown")), L"第二条");
}

TEST_F(MsgboxTest, ABoxOpensWithTheMessageBoxAnimationWhenItHasNoneAndLosesItClosed) {
  auto box = Make();
  box->SetMessage("m", 1, false);
  Open(*box);
  auto* animation = dynamic_cast<KOV_CLIENT::TUI_AniMessageBox*>(box->GetAnimation());
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->GetTotal(), 200);
  EXPECT_EQ(control->PopupCount(), 1);
  Click(*box, "btn_ok");
  EXPECT_EQ(box->GetAnimation(), nullptr);
  EXPECT_EQ(control->PopupCount(), 0);
  // Opened again it comes in afresh.
  Open(*box);
  animation = dynamic_cast<KOV_CLIENT::TUI_AniMessageBox*>(box->GetAnimation());
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->GetElapsed(), 0);
  box->ShowAnimated(false);
  // A box that has an animation of its own keeps it.
  auto* own = new KOV_CLIENT::TUI_AniUpdate();
  box->SetAnimation(own);
  Open(*box);
  EXPECT_EQ(box->GetAnimation(), own);
  EXPECT_TRUE(box->IsCondWndVisible());
}

// A box never created cannot take its animation; the one made for it goes
// again (LeakSanitizer reports one left behind).
TEST_F(MsgboxTest, ShowingABoxNeverCreatedLeavesNoAnimation) {
  TUIsongbook_msgbox box;
  box.ShowCondWnd(true);
  EXPECT_EQ(box.GetAnimation(), nullptr);
  EXPECT_EQ(control->PopupCount(), 0);
}

TEST_F(MsgboxTest, TheBoxSignalCarriesTheInstanceNumberAndShowingWithoutAManagerDoesNothing) {
  auto box = Make();
  signals.Watch(*box, wnd_signal::kMessageBox);
  box->EmitBoxSignal();
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(box->GetInstanceID()));
  // Without a manager (a published one that goes unpublishes itself).
  {
    KOV_CLIENT::ConditionedWndMng replaced;
    KOV_CLIENT::SetConditionedWndMng(&replaced);
  }
  ASSERT_EQ(KOV_CLIENT::GetConditionedWndMng(), nullptr);
  box->ShowAnimated(true);
  manager.Update(16);
  EXPECT_FALSE(box->IsCondWndVisible());
  EXPECT_FALSE(manager.IsManaged(box.get()));
  KOV_CLIENT::SetConditionedWndMng(&manager);
}

TEST_F(MsgboxTest, TheLinkOpensOnlyAnHttpsCustomerServiceAddressThroughTheHost) {
  auto box = Make();
  box->SetMessage("m", 1, false);
  Open(*box);
  box->ShowControl(true);
  corekit::LogCapture capture;
  // No address set (the shipped options keep it commented out).
  Click(*box, "btn_link");
  EXPECT_TRUE(control->OpenedUrls().empty());
  EXPECT_TRUE(capture.Contains("no customer-service address set"));
  // Another scheme never reaches the host.
  for (const char* url :
       {"http://support.example.com/", "file:///C:/Windows/System32/calc.exe", "calc.exe", "https://"}) {
    host.options().Set("UI.CustomerServiceUrl", url);
    Click(*box, "btn_link");
    EXPECT_TRUE(Entries("wm.OpenUrl").empty()) << url;
  }
  EXPECT_TRUE(capture.Contains("the customer-service address is not an https address; not opened"));
  // An https address is opened once a click.
  host.options().Set("UI.CustomerServiceUrl", "https://support.example.com/help");
  Click(*box, "btn_link");
  Click(*box, "btn_link");
  EXPECT_EQ(control->OpenedUrls(),
            (std::vector<std::string>{"https://support.example.com/help", "https://support.example.com/help"}));
  EXPECT_TRUE(box->IsCondWndVisible());  // the link does not close the box
}

TEST_F(MsgboxTest, TitleBackgroundAndButtonOperations) {
  auto box = Make();
  box->SetTitleText("标题");
  EXPECT_FALSE(Visible(*box, "txt_title"));
  EXPECT_TRUE(Visible(*box, "StaticText1"));
  EXPECT_EQ(headless_host::Wide(*Part(*box, "StaticText1").Value("SetText")), L"标题");
  box->SetTitleImage("other_title");
  EXPECT_EQ(*Part(*box, "txt_title").Value("SetResourceID"), "other_title");
  EXPECT_FALSE(Visible(*box, "StaticText1"));
  box->SetTitleTextEx("又一个");
  EXPECT_TRUE(Visible(*box, "StaticText1"));
  EXPECT_EQ(headless_host::Wide(*Part(*box, "StaticText1").Value("SetText")), L"又一个");

  for (const auto& [kind, skin] : std::vector<std::pair<int, const char*>>{{1, "tongyong_bk3"},
                                                                           {2, "tongyong_bkcfp"},
                                                                           {3, "detective_change_back"},
                                                                           {0, "tongyong_bk"},
                                                                           {4, "tongyong_bk"}}) {
    box->SetBackground(kind);
    EXPECT_EQ(*Native(*box)->Value("SetResourceID"), skin) << kind;
  }

  const char* four[] = {"btn_only_ok", "btn_ok", "btn_cancel", "btn_close"};
  box->EnableButtons(true, false, true, false);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(EnableState(*Find(*box, four[i])), i % 2 == 0 ? "enabled" : "disabled") << four[i];
  box->ShowButtons(false, true, false, true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Visible(*box, four[i]), i % 2 == 1) << four[i];
  box->ShowOkCancelClose(false, true, false);
  EXPECT_FALSE(Visible(*box, "btn_ok"));
  EXPECT_TRUE(Visible(*box, "btn_cancel"));
  EXPECT_FALSE(Visible(*box, "btn_close"));
  EXPECT_FALSE(Visible(*box, "btn_only_ok"));  // not one of the three
}

}  // namespace
