// The stage's error tips: their texts, and what a tip does on the stage (the
// QoS value, the host message, the flags and the connection-close box).
#include "client_flow/error_tips.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "client_flow/tests/support/stage_fixture.h"
#include "host/headless_ui.h"
#include "qos/qos_keys.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"

namespace {

using KOV_CLIENT::ErrorTipText;

// Head, time and tail make up the whole suspension text, so a test case has to spell out just the
// time.
constexpr const char* kHead = "您的账号已被暂时限制登录，剩余时间：";
constexpr const char* kTail = "。如有疑问，请联系客服。";
constexpr const char* kDefault = "未知原因，数据读取失败，请稍候重试";

TEST(ErrorTipText, SuspensionsGiveTheirRemainingTimeInTheFormOfItsLength) {
  // The type is the remaining time in seconds, negated. Up to 60 seconds it is given in seconds
  // alone, up to 3600 in minutes and seconds, beyond that with hours, so -60 and -3600 sit on the
  // last value of their forms. Hours do not turn into days: 90061 is 25 hours, 1 minute and 1
  // second. INT_MIN gives 2147483648 seconds, which an int cannot hold, so the negation needs a
  // wider type.
  const struct {
    int type;
    const char* time;
  } cases[] = {
      {-1, "1秒"},
      {-60, "60秒"},
      {-61, "1分1秒"},
      {-3600, "60分0秒"},
      {-3601, "1小时0分1秒"},
      {-90061, "25小时1分1秒"},
      // The magnitude of the smallest type lies past 32 bits.
      {INT_MIN, "596523小时14分8秒"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(KOV_CLIENT::IsSuspensionTip(c.type)) << c.type;
    EXPECT_EQ(ErrorTipText(c.type, nullptr), std::string(kHead) + c.time + kTail) << c.type;
  }
}

TEST(ErrorTipText, TheTableTheDataLoadAndTheDefault) {
  // Negative like the suspensions, but set apart from them: -5 has a text of its own.
  EXPECT_FALSE(KOV_CLIENT::IsSuspensionTip(-5));
  EXPECT_EQ(ErrorTipText(-5, nullptr), "对不起，数据加载失败，请重试");
  // Zero, the largest int and codes that fall in gaps between the known ones, such as 115 and 116,
  // all end at the default text.
  for (int type : {0, 115, 116, 123, 99, INT_MAX}) EXPECT_EQ(ErrorTipText(type, nullptr), kDefault) << type;
  EXPECT_EQ(ErrorTipText(101, nullptr), "对不起，Zk宝儿信息创建失败，请重试");
  // Two codes share one text, so a change to one must reach the other.
  EXPECT_EQ(ErrorTipText(106, nullptr), ErrorTipText(101, nullptr));
  EXPECT_EQ(ErrorTipText(100, nullptr), "对不起，人物信息创建失败，请重试");
  EXPECT_EQ(ErrorTipText(110, nullptr), "对不起，账号登录错误，请重试");
  EXPECT_EQ(ErrorTipText(118, nullptr), "您不在白名单内！");
  EXPECT_EQ(ErrorTipText(120, nullptr), "对不起，创建宠物失败，请重试");
  EXPECT_EQ(ErrorTipText(121, nullptr), "下载运行必须文件失败，请重试");
  const std::string hold = "您的账号已被家长设定为暂时无法登录游戏。如有疑问，请拨打服务热线";
  EXPECT_EQ(ErrorTipText(122, "400-800-0000"), hold + "400-800-0000进行咨询");
  // A null phone leaves its place empty; the sentence closes up around it.
  EXPECT_EQ(ErrorTipText(122, nullptr), hold + "进行咨询");
}

class GameErrorTipTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    MakeStage();
  }
  KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox* Box() { return stage_->GetConnCloseMsgBox(); }
  // Reads back what the description control last showed. If the control is not headless or has
  // shown nothing, the result is empty, so a missing text fails the comparison instead of
  // crashing.
  std::wstring Shown() {
    auto* native = dynamic_cast<headless_host::NativeWindow*>(Find(*Box(), "rv_des")->GetNativeWnd());
    const std::string* shown = native != nullptr ? native->Value("Shown") : nullptr;
    return shown != nullptr ? headless_host::Wide(*shown) : L"";
  }
  bool LinkShown() {
    auto* native = dynamic_cast<headless_host::NativeWindow*>(Find(*Box(), "btn_link")->GetNativeWnd());
    return native != nullptr && native->visible();
  }
};

TEST_F(GameErrorTipTest, EveryTipSetsItsCodeTellsTheHostAndShowsItsTextInTheOneBox) {
  // Only 121 sets the download flag, and only the suspension asks to quit after the notice. The
  // link button follows that same quit column.
  const struct {
    int type;
    const wchar_t* text;
    bool download_failed;
    bool quit;
  } cases[] = {
      {110, L"对不起，账号登录错误，请重试", false, false},
      {0, L"未知原因，数据读取失败，请稍候重试", false, false},
      {-5, L"对不起，数据加载失败，请重试", false, false},
      {121, L"下载运行必须文件失败，请重试", true, false},
      {-61, L"您的账号已被暂时限制登录，剩余时间：1分1秒。如有疑问，请联系客服。", false, true},
  };
  KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox* box = nullptr;
  // The journal runs on across the cases, so the expected count rises by one with each tip.
  int messages = 0;
  for (const auto& c : cases) {
    // A new stage for each case, because the flags of a tip stay set on its stage and would show
    // up in the next row.
    stage_ = nullptr;
    MakeStage();
    stage_->GameErrorTip(c.type);
    // The code is stored as it came, negative values included.
    EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), c.type);
    EXPECT_EQ(JournalCount("engine.PostMessage(1125,0,0)"), ++messages) << c.type;
    EXPECT_TRUE(stage_->GetConnClosedNotifyFlag());
    EXPECT_EQ(stage_->GetDownloadFailedFlag(), c.download_failed) << c.type;
    EXPECT_EQ(stage_->GetExitAfterNotify(), c.quit) << c.type;
    box = Box();
    EXPECT_EQ(Shown(), c.text) << c.type;
    EXPECT_EQ(LinkShown(), c.quit) << c.type;
    // Made once, as the message boxes are: their layer, kind -1.
    EXPECT_EQ(stage_->GetConnCloseMsgBox(), box);
    EXPECT_EQ(box->GetCondInfo()->type, -1);
    EXPECT_EQ(*dynamic_cast<headless_host::NativeWindow*>(box->GetNativeWnd())->Value("SetLayer"), "3");
  }
}

TEST_F(GameErrorTipTest, ALaterTipReplacesTheTextAndKeepsTheEarlierFollowUps) {
  stage_->GameErrorTip(121);
  stage_->GameErrorTip(-3601);
  // 112 asks for no follow-up of its own and must not clear the two already set. Text and exit
  // code, by contrast, follow the latest tip.
  stage_->GameErrorTip(112);
  EXPECT_EQ(Shown(), L"对不起，人物信息异常，请重试");
  EXPECT_TRUE(stage_->GetDownloadFailedFlag());
  EXPECT_TRUE(stage_->GetExitAfterNotify());
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), 112);
}

TEST_F(GameErrorTipTest, TheParentalHoldNamesTheServicePhoneOfTheHostSetting) {
  // The setting has not been given yet, so the text has nothing where the phone number goes.
  stage_->GameErrorTip(122);
  EXPECT_EQ(Shown(), L"您的账号已被家长设定为暂时无法登录游戏。如有疑问，请拨打服务热线进行咨询");
  host_.options().Set("UI.ServicePhone", "400-123-4567");
  // The same stage picks up the new value, so the setting is read for each tip and not kept from
  // the first.
  stage_->GameErrorTip(122);
  EXPECT_EQ(Shown(), L"您的账号已被家长设定为暂时无法登录游戏。如有疑问，请拨打服务热线400-123-4567进行咨询");
}

}  // namespace
