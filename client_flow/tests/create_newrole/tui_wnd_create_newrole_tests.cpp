// The role-creation page against the scripted lobby: showing it, the
// nickname rules and their tips, the agreement area, the random nickname,
// the creation's results and the after-create sequence, the guide music and
// the focus and hover handlers.
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/create_newrole/nickname_rules.h"
#include "client_flow/tests/create_newrole/page_fixture.h"
#include "core/signal/slot.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "uimain/frame_signals.h"

namespace {

using headless_host::Utf8;
using KOV_CLIENT::TUIwnd_create_newrole;

// Brings an expected tip into the UTF-8 form that TipShown returns, so that both sides of a
// comparison have passed through the same conversion.
std::string Utf8Of(const char* gb18030) { return Utf8(MultiByteToWide(gb18030).wide()); }

// Drives the page by calling its handlers directly, without a click signal. That the signals reach
// the handlers is tested with the layout.
class PageTest : public newrole_test::PageFixture {
 protected:
  // Only sets the text; the focus signals that a user's typing would bring have to be emitted by
  // the test that needs them.
  void Type(const char* nick) { page_->NickField().SetText(nick); }
  void Start() { page_->OnStartClicked(0); }
};

// Eight two-byte characters whose neighbouring bytes read A1 A1: the
// trail byte A1 of one and the lead byte A1 of the next.
constexpr const char kA1AcrossTwo[] = "\xB0\xA1\xA1\xA2";

// Checks the rules apart from the page. Length is counted in bytes, so seven or eight Chinese
// characters fit, while eight and one letter make 17 and are too long. The full-width space is the
// pair A1 A1, which must be looked for at character boundaries: in B0 A1 A1 A2 the pair spans two
// characters and is no space.
TEST(NicknameRules, EachRuleAndItsTip) {
  struct Case {
    const char* name;
    std::string nick;
    const char* tip;  // null: passes
  };
  const char* kEmpty = "不填昵称可不行哦";
  const char* kLong = "该昵称过长了，请重新输入";
  const char* kBlank = "该昵称包含空格，请重新输入";
  // The full-width space row splits its literal before "cd" because a hex escape takes in every
  // hex digit that follows, and c and d are such digits.
  const Case cases[] = {
      {"eight Chinese characters (16 bytes)", "一二三四五六七八", nullptr},
      {"sixteen letters", "abcdefghijklmnop", nullptr},
      {"seventeen bytes", "一二三四五六七八a", kLong},
      {"empty", "", kEmpty},
      {"a blank between two words", "ab cd", kBlank},
      {"a leading blank", " abc", kBlank},
      {"a full-width space",
       "ab\xA1\xA1"
       "cd",
       kBlank},
      {"A1 A1 across two characters", kA1AcrossTwo, nullptr},
      {"A1 A1 inside a four-byte character's bytes", "\x81\x30\xA1\xA1\x81\x30", nullptr},
      {"a lone lead byte at the end", "abc\xA1", nullptr},
  };
  for (const Case& c : cases) {
    // A null result means that the name passes, so it has to be told apart before the texts are
    // compared.
    const char* tip = KOV_CLIENT::NicknameRuleTip(c.nick);
    if (c.tip == nullptr) {
      EXPECT_EQ(tip, nullptr) << c.name;
    } else {
      EXPECT_STREQ(tip, c.tip) << c.name;
    }
  }
}

TEST_F(PageTest, ABrokenRuleShowsItsTipForOneSecondOfShownFrames) {
  Enter();
  Type("ab cd");
  Start();
  EXPECT_TRUE(Shown(page_->TipBubble()));
  EXPECT_EQ(TipShown(), Utf8Of("该昵称包含空格，请重新输入"));
  // The rules are checked before the server is asked, so a broken one costs no request.
  EXPECT_EQ(Lobby().Count("CreateRole"), 0);
  Frames(1, 0);  // the first frame starts the page's clock
  // Nine frames of 100 ms make 900 ms, still within the tip's second. The single frame below
  // reaches 1000 ms and hides it.
  Frames(9, 100);
  EXPECT_TRUE(Shown(page_->TipBubble()));
  Frames(1, 100);
  EXPECT_FALSE(Shown(page_->TipBubble()));
  // A good name asks the server.
  Type("一二三四五六七八");
  Start();
  RunTasks();
  EXPECT_EQ(Lobby().Count("CreateRole"), 1);
}

TEST_F(PageTest, TheAgreementAreaFollowsTheAccountsSecondPlatformValue) {
  Enter();
  Script("CreateRole", -2);  // the page stays as it is
  // Only 4 and 8 show the area. The 5 is there because it contains the bit of 4: the value must be
  // compared whole, not tested as a mask.
  for (std::uint32_t type : {4u, 8u, 0u, 5u}) {
    SCOPED_TRACE(type);
    Lobby().record.client_type = type;
    // Hidden and shown again because the area is set up for the account when the page is shown.
    page_->ShowWindow(false);
    page_->ShowWindow(true);
    RunTasks();
    const bool asked = type == 4 || type == 8;
    EXPECT_EQ(Shown(page_->AgreementZone()), asked);
    // A shown area starts ticked, so holding the creation back takes an explicit untick.
    EXPECT_EQ(page_->AgreeBox().IsChecked(), asked);
    page_->OnAgreeChecked(0, false);
    Type("good");
    // The lobby's count runs on through all four types, so each round compares with its own
    // starting value.
    const int before = Lobby().Count("CreateRole");
    Start();
    RunTasks();
    // Unticked, a shown area holds the creation back with its hint.
    EXPECT_EQ(Lobby().Count("CreateRole") - before, asked ? 0 : 1);
    EXPECT_EQ(Shown(page_->NoCheckHint()), asked);
    if (!asked) continue;
    Frames(1, 0);
    // The hint lasts longer than the tip bubble: after 30 frames, 3000 ms, it is still up, and one
    // more frame takes it away.
    Frames(30, 100);
    EXPECT_TRUE(Shown(page_->NoCheckHint()));
    Frames(1, 100);
    EXPECT_FALSE(Shown(page_->NoCheckHint()));
  }
}

TEST_F(PageTest, RandomNicknameResultsAndTheirTips) {
  struct Case {
    std::int32_t result;
    bool transport;
    const char* tip;  // null: the nickname is put in the field
  };
  const Case cases[] = {
      {0, false, nullptr},           {-1, false, "没有可用的名字了"}, {-2, false, "服务器繁忙"},
      {-3, false, "保存名字时失败"}, {-9, false, "未知错误"},         {0, true, nullptr},
  };
  Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // A marker text that shows whether a failed request left the field alone.
    Type("kept");
    page_->HideTip();
    Script("RandomNick", c.result, c.transport);
    // Hiding the bubble does not clear its text, so where no tip is expected the old text must
    // still be there.
    const std::string previous_tip = TipShown();
    page_->OnRandomNickClicked(0);
    // Read before any pass has run: the lock must be taken by the click itself, or a second click
    // could start another request before the task gets its turn. Below, it must be free again
    // after every outcome, a failed transport included.
    EXPECT_EQ(UILocked(TUIwnd_create_newrole::kRandomNickLock), 1);
    RunTasks();
    EXPECT_EQ(UILocked(TUIwnd_create_newrole::kRandomNickLock), 0);
    // Result 0 alone is not enough: in the last row the result is 0 but the transport failed, and
    // the field keeps its text without a tip.
    EXPECT_EQ(page_->NickField().GetText(), c.result == 0 && !c.transport ? "random_nick" : "kept");
    EXPECT_EQ(Shown(page_->TipBubble()), c.tip != nullptr);
    EXPECT_EQ(TipShown(), c.tip != nullptr ? Utf8Of(c.tip) : previous_tip);
  }
}

// Entering asks for the first name and showing the page again for the second, while the page's own
// counter stands at 1 after both.
TEST_F(PageTest, ShowingThePageTwiceAsksTwoRandomNicknames) {
  Enter();
  page_->ShowWindow(false);
  page_->ShowWindow(true);
  RunTasks();
  EXPECT_EQ(Lobby().Count("RandomNick"), 2);
  EXPECT_EQ(page_->GetRandomNickCount(), 1);
  EXPECT_EQ(page_->NickField().GetText(), "random_nick");
}

TEST_F(PageTest, ARefusedOrFailedCreationLeavesThePageUsable) {
  struct Case {
    const char* call;
    std::int32_t result;
    bool transport;
    const char* tip;  // null: none
  };
  const Case cases[] = {
      {"CreateRole", -7, false, "该昵称包含非法字符，请重新输入"},
      {"CreateRole", -2, false, "该昵称已存在，请重新输入"},
      {"CreateRole", 5, false, "未知错误"},
      {"CreateRole", 0, true, nullptr},
      {"CreatePet", 3, false, nullptr},
      {"CreatePet", 0, true, nullptr},
  };
  Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.result));
    // Drops the previous row's script. A CreateRole failure left over from it would keep the
    // CreatePet rows from ever reaching the pet.
    Lobby().script.clear();
    Script(c.call, c.result, c.transport);
    page_->HideTip();
    Type("good");
    const std::string previous_tip = TipShown();
    Start();
    RunTasks();
    EXPECT_EQ(UILocked(TUIwnd_create_newrole::kCreateLock), 0);
    EXPECT_EQ(Shown(page_->TipBubble()), c.tip != nullptr);
    EXPECT_EQ(TipShown(), c.tip != nullptr ? Utf8Of(c.tip) : previous_tip);
    // The started mark stays set after a refusal, so it must not be read as a sign that a creation
    // is still running. The lock checked above tells that.
    EXPECT_TRUE(page_->IsCreateRoleStarted());
    // No call to the stage means that the after-create sequence never began.
    EXPECT_TRUE(calls_.With("stage.").empty());
    EXPECT_TRUE(Shown(*page_));
  }
  // Just the two CreatePet rows get this far; the four refused or failed roles stop before the pet
  // is asked for.
  EXPECT_EQ(Lobby().Count("CreatePet"), 2);
}

// Follows a creation from the click to the guide script. The role is made first, then the pet,
// then the stage chooses the role, and the music changes and the cartoon starts. Thirty seconds
// later the cartoon ends and the page hands over to the stage and the frame.
TEST_F(PageTest, AGoodCreationRunsThePetThenTheAfterCreateSequence) {
  Enter();
  Type("一二三四五六七八");
  page_->NickField().Emit(KOV_CLIENT::wnd_signal::kEditSetFocus, std::uint32_t{0});
  // Drops the calls made while entering, so the exact list checked below holds only those of the
  // creation.
  calls_.Clear();
  headless_host::ServiceControl* services = headless_host::ServicesOf(ui_);
  Start();
  RunTasks();
  // The role as it was asked for: the nickname in its 17-byte field, female.
  EXPECT_STREQ(Lobby().created.base.nick, "一二三四五六七八");
  EXPECT_EQ(Lobby().created.base.sex, 1);
  EXPECT_TRUE(Lobby().pet_female);
  EXPECT_EQ(Lobby().Count("CreatePet"), 1);
  // Free again as soon as the sequence begins.
  EXPECT_EQ(UILocked(TUIwnd_create_newrole::kCreateLock), 0);
  EXPECT_EQ(calls_.All(), (std::vector<std::string>{"stage.ChooseNewRole", "frame.ReportRoleCreationStep(10000)",
                                                    "frame.ReportRoleCreationStep(10100)"}));
  std::vector<headless_host::MusicRecord> music = services->Music();
  // Must be an assertion, because the checks below reach back to the second last record.
  ASSERT_GE(music.size(), 2u);
  EXPECT_EQ(music.back().file, "../resources/audio/Music/palace_newrole2.ogg");
  EXPECT_FALSE(music.back().flag);
  // The first guide track has to be released when the second starts, or both would play at once.
  EXPECT_TRUE(music[music.size() - 2].released);
  EXPECT_FALSE(Shown(*Child("img_create_role")));
  // The cartoon over the whole window (1920 wide on the 1920 x 1200 design).
  headless_host::NativeWindow* cartoon = Native(*Child("eff_0"));
  EXPECT_TRUE(cartoon->visible());
  EXPECT_EQ(*cartoon->Value("SetScaleX"), "1");
  EXPECT_EQ(*cartoon->Value("SetEffectPath"), "../resources/art/eff/ui/bigworld/ui_cp_manhua1.spe");
  // Builds the list anew from the lobby's logs at each call, so the same check can be repeated as
  // the clock moves. Other events are left out.
  const auto steps = [&] {
    std::vector<std::string> out;
    for (const VersionKvGamePlogData& r : Lobby().plogs)
      if (r.event_name == "after_create") out.push_back(r.extra_text + "/" + r.create_role_mode);
    return out;
  };
  EXPECT_EQ(steps(), (std::vector<std::string>{"3_start cartoon/1"}));
  // One millisecond short of the cartoon's 30 seconds, so no new step may appear. The single
  // millisecond added below ends it.
  os::AdvanceManualClock(29999);
  RunTasks();
  EXPECT_EQ(steps().size(), 1u);
  os::AdvanceManualClock(1);
  RunTasks();
  EXPECT_EQ(steps(), (std::vector<std::string>{"3_start cartoon/1", "4_cartoon end/1", "5_start script/1"}));
  EXPECT_EQ(calls_.With("stage.OnNewRoleDone").size(), 1u);
  EXPECT_EQ(calls_.With("frame.RequestStatus").back(), "frame.RequestStatus(74)");
  EXPECT_FALSE(Shown(*page_));
  EXPECT_TRUE(services->Music().back().released);
  // The guide script runs once.
  page_->StartGuideScript();
  // The count is still 1 after the direct call above, so a repeated start asks for no second
  // status change.
  EXPECT_EQ(calls_.With("frame.RequestStatus").size(), 1u);
}

TEST_F(PageTest, TheMalePetIsAskedForWhenItsBoxIsTicked) {
  Enter();
  // Without this tick the pet is asked for as female, as the good creation above shows.
  static_cast<KOV_CLIENT::TUICheckBox*>(Child("chk_boy_pet"))->SetChecked(true);
  Type("good");
  Start();
  RunTasks();
  EXPECT_FALSE(Lobby().pet_female);
}

TEST_F(PageTest, ShowingStartsTheGuideMusicFadingIn) {
  Enter();
  headless_host::ServiceControl* services = headless_host::ServicesOf(ui_);
  std::vector<headless_host::MusicRecord> music = services->Music();
  // One record means that entering started the music only once. The assertion also guards the
  // index used below.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].name, TUIwnd_create_newrole::kGuideMusicName);
  EXPECT_EQ(music[0].file, "../resources/audio/Music/palace_newrole1.ogg");
  EXPECT_EQ(music[0].a, 1);
  EXPECT_EQ(music[0].b, 1);
  EXPECT_TRUE(music[0].flag);
  EXPECT_TRUE(music[0].started);
  EXPECT_NE(music[0].control, nullptr);
  // Showing again replaces it.
  page_->ShowWindow(true);
  // Read again because the vector is a copy taken earlier. The old record keeps its place, marked
  // as released and without its control, and the new one follows it, hence two records.
  music = services->Music();
  EXPECT_TRUE(music[0].released);
  EXPECT_EQ(music[0].control, nullptr);
  EXPECT_EQ(music.size(), 2u);
}

TEST_F(PageTest, FocusAndHover) {
  Enter();
  // A rename counts only when a non-empty text changed while focused.
  struct Edit {
    const char* before;
    const char* after;
    int counted;
  };
  // Changing "a" to "b" counts. Leaving "a" as it is does not, and neither does filling an empty
  // field, since there was no name to rename.
  const Edit edits[] = {{"a", "b", 1}, {"a", "a", 0}, {"", "b", 0}};
  int expected = 0;
  for (const Edit& e : edits) {
    Type(e.before);
    page_->NickField().Emit(KOV_CLIENT::wnd_signal::kEditSetFocus, std::uint32_t{0});
    Type(e.after);
    page_->NickField().Emit(KOV_CLIENT::wnd_signal::kKillFocus, std::uint32_t{0});
    // The page never resets its counter between the rows, so the expected value is summed up along
    // with it.
    expected += e.counted;
    EXPECT_EQ(page_->GetManualRenameCount(), expected) << e.before << " " << e.after;
  }
  // Gaining the focus hides the bubble.
  page_->ShowTip("tip", 1000);
  page_->NickField().Emit(KOV_CLIENT::wnd_signal::kEditSetFocus, std::uint32_t{0});
  EXPECT_FALSE(Shown(page_->TipBubble()));
  // Hovering the "more" marker shows its tip.
  KOV_CLIENT::TUIWnd& more = *Child("btn_more");
  more.Emit(KOV_CLIENT::wnd_signal::kMouseEnter, std::uint32_t{0});
  EXPECT_TRUE(Shown(*Child("wnd_more_tip")));
  EXPECT_EQ(*Native(more)->Value("SetResourceID"), "creat_17tswz02MouseIn");
  more.Emit(KOV_CLIENT::wnd_signal::kMouseLeave, std::uint32_t{0});
  EXPECT_FALSE(Shown(*Child("wnd_more_tip")));
  EXPECT_EQ(*Native(more)->Value("SetResourceID"), "creat_17tswz02Normal");
}

TEST_F(PageTest, TheAgreementLinksOpenOnlyHttpsPagesFromTheSettings) {
  Enter();
  host_.options().Set("UI.UserContractUrl", "https://example.com/contract");
  // An address that is set but is not https must not be opened. The privacy link below covers the
  // address that is not set at all.
  host_.options().Set("UI.RealNameUrl", "file:///C:/Windows/System32/calc.exe");
  page_->OnUserContractLink(0, "", "");
  page_->OnRealNameLink(0, "", "");
  page_->OnPrivacyLink(0, "", "");  // not set
  EXPECT_EQ(headless_host::ControlOf(ui_)->OpenedUrls(), (std::vector<std::string>{"https://example.com/contract"}));
}

// With an empty sound name the number picks the default: 1 gives the click, 2 and 4 both the hover
// sound.
TEST_F(PageTest, UISounds) {
  Enter();
  headless_host::NativeWindow* window = Native(*page_);
  page_->PlayUISound("", 1);
  EXPECT_EQ(*window->Value("PlaySound"), "../resources/audio/UI/ui_child_click.ogg,2");
  page_->PlayUISound("", 4);
  EXPECT_EQ(*window->Value("PlaySound"), "../resources/audio/UI/ui_child_mouseover.ogg,2");
  page_->PlayUISound("", 2);
  EXPECT_EQ(*window->Value("PlaySound"), "../resources/audio/UI/ui_child_mouseover.ogg,2");
}

TEST_F(PageTest, ThePreShowTaskAsksTheNextUpdateForTheFrameSwitch) {
  // Creates the page without entering it, because the task under test runs before the page is
  // shown.
  CreatePage();
  int switches = 0;
  std::uint32_t target = 0;
  struct Watch {
    int* count;
    std::uint32_t* target;
    void On(std::uint32_t, std::uint32_t t) {
      ++*count;
      *target = t;
    }
  } watch{&switches, &target};
  CSlot<KOV_CLIENT::state_signal::kFrameSwitch, Watch>::Connect(*page_, &watch, &Watch::On);
  page_->StartTask();
  RunTasks();
  // The task must only leave a request behind; the signal itself is sent by the next Update.
  EXPECT_EQ(switches, 0);
  page_->Update();
  // The second Update must find the request used up, so that the frame is switched just once.
  page_->Update();
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(target, 62u);
}

TEST_F(PageTest, TheRoleIsAskedForWithTheChosenItemsOfItsSexOnly) {
  Enter();
  // A position past the record's 64 is dropped, not written past the table.
  page_->m_female_items = {{3, {{301, "", ""}, {302, "", ""}}}, {8, {{801, "", ""}}}, {64, {{6401, "", ""}}}};
  // The male list fills position 3 as well, so a mix-up of the sexes would show as 1301.
  page_->m_male_items = {{3, {{1301, "", ""}}}};
  // Picks the second item at position 3, giving 302. Position 8 has no choice set and takes its
  // first item, 801.
  page_->m_choice_index[3] = 1;
  Type("good");
  Start();
  RunTasks();
  const long long* parts = Lobby().created.base.avatar.body_parts;
  // Checks all 64 positions, so an item in a wrong place fails too, and 6401, whose position 64
  // lies past the last index 63, must appear nowhere.
  for (int p = 0; p < 64; ++p) EXPECT_EQ(parts[p], p == 3 ? 302 : p == 8 ? 801 : 0) << p;
  EXPECT_EQ(Lobby().created.base.avatar.body_parts_extra[0], 0);
}

TEST_F(PageTest, TheSexAndChoiceBoxesKeepOneTicked) {
  Enter();
  auto box = [&](const char* name) { return static_cast<KOV_CLIENT::TUICheckBox*>(Child(name)); };
  // Unticking the ticked sex box ticks it again and changes nothing.
  box("chk_girl")->SetChecked(false);
  // The box is unticked first and the handler then called with false, in the order in which a
  // user's click would arrive.
  page_->OnGirlChecked(0, false);
  EXPECT_TRUE(box("chk_girl")->IsChecked());
  EXPECT_FALSE(page_->IsMale());
  page_->OnBoyChecked(0, true);
  EXPECT_TRUE(page_->IsMale());
  EXPECT_TRUE(box("chk_boy")->IsChecked());
  EXPECT_FALSE(box("chk_girl")->IsChecked());
  // The pet boxes follow the chosen pet whatever the state reported.
  page_->OnBoyPetChecked(0, false);
  EXPECT_TRUE(box("chk_boy_pet")->IsChecked());
  EXPECT_FALSE(box("chk_girl_pet")->IsChecked());
  page_->OnGirlPetChecked(0, true);
  EXPECT_FALSE(box("chk_boy_pet")->IsChecked());
  EXPECT_TRUE(box("chk_girl_pet")->IsChecked());
  // A category box opens the strip; unticking it closes it.
  page_->OnShoeChecked(0, true);
  EXPECT_TRUE(Shown(*Child("wnd_ani_cut")));
  EXPECT_EQ(page_->m_category, 2);
  page_->OnShoeChecked(0, false);
  EXPECT_FALSE(Shown(*Child("wnd_ani_cut")));
  // Unticking a choice ticks it again.
  box("chk_pre_select_avatar1")->SetChecked(false);
  page_->OnPreSelectAvatar1Checked(0, false);
  EXPECT_TRUE(box("chk_pre_select_avatar1")->IsChecked());
}

// The scene is made by the pre-show task, before the page is entered, and has to last across the
// entry until the status is left.
TEST_F(PageTest, TheSceneLivesFromThePreShowTaskUntilTheStatusIsLeft) {
  CreatePage();
  page_->StartTask();
  RunTasks();
  ASSERT_NE(page_->m_scene, nullptr);
  // Repeats the entry steps by hand, because Enter would try to create the page a second time.
  page_->SetStateWnd(page_.get());
  page_->doEnterState(KOV_CLIENT::CUS_Zk2_NewRole, KOV_CLIENT::CUS_MINI_Login);
  RunTasks();
  // The female figure is the one expected, since the page starts with the female role chosen.
  EXPECT_NE(page_->m_scene->FindAvatarActor(KOV_CLIENT::kCreateRoleFemale), nullptr);
  page_->doLeaveState(KOV_CLIENT::CUS_Zk2_NewRole, KOV_CLIENT::CUS_Zk2_New_HomePage);
  // Leaving the status must drop the scene at once and not wait until the page is destroyed.
  EXPECT_EQ(page_->m_scene, nullptr);
  EXPECT_FALSE(Shown(*page_));
}

}  // namespace
