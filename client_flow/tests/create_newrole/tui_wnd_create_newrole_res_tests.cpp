// The role-creation page's layout as the host receives it: the widget tree
// in its creation order with each record's content, the nickname field's
// settings, the rich texts, the per-size entries, the preload list and the
// 23 connections.
#include "client_flow/create_newrole/tui_wnd_create_newrole_res.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_flow/tests/create_newrole/page_fixture.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using headless_host::NativeWindow;
using headless_host::Utf8;

// Every handler journals its name and arguments.
class RecordingLayout final : public KOV_CLIENT::TUIwnd_create_newroleRes {
 public:
  std::vector<std::string> calls;

  void OnSkipClicked(std::uint32_t) override { calls.push_back("OnSkipClicked"); }
  void OnStartClicked(std::uint32_t) override { calls.push_back("OnStartClicked"); }
  void OnAgreeChecked(std::uint32_t, bool c) override { Check("OnAgreeChecked", c); }
  void OnUserContractLink(std::uint32_t, const char* a, const char*) override { Link("OnUserContractLink", a); }
  void OnRealNameLink(std::uint32_t, const char* a, const char*) override { Link("OnRealNameLink", a); }
  void OnPrivacyLink(std::uint32_t, const char* a, const char*) override { Link("OnPrivacyLink", a); }
  void OnCheckHintLink(std::uint32_t, const char* a, const char*) override { Link("OnCheckHintLink", a); }
  void OnBoyChecked(std::uint32_t, bool c) override { Check("OnBoyChecked", c); }
  void OnGirlChecked(std::uint32_t, bool c) override { Check("OnGirlChecked", c); }
  void OnGirlPetChecked(std::uint32_t, bool c) override { Check("OnGirlPetChecked", c); }
  void OnBoyPetChecked(std::uint32_t, bool c) override { Check("OnBoyPetChecked", c); }
  void OnHairStyleChecked(std::uint32_t, bool c) override { Check("OnHairStyleChecked", c); }
  void OnSuitChecked(std::uint32_t, bool c) override { Check("OnSuitChecked", c); }
  void OnShoeChecked(std::uint32_t, bool c) override { Check("OnShoeChecked", c); }
  void OnPreSelectAvatar0Checked(std::uint32_t, bool c) override { Check("OnPreSelectAvatar0Checked", c); }
  void OnPreSelectAvatar1Checked(std::uint32_t, bool c) override { Check("OnPreSelectAvatar1Checked", c); }
  void OnPreSelectAvatar2Checked(std::uint32_t, bool c) override { Check("OnPreSelectAvatar2Checked", c); }
  void OnNickEditA(std::uint32_t) override { calls.push_back("OnNickEditA"); }
  void OnNickEditB(std::uint32_t) override { calls.push_back("OnNickEditB"); }
  void OnNickEditC(std::uint32_t) override { calls.push_back("OnNickEditC"); }
  void OnNickEditD(std::uint32_t) override { calls.push_back("OnNickEditD"); }
  void OnRandomNickClicked(std::uint32_t) override { calls.push_back("OnRandomNickClicked"); }
  void OnBubbleTextLink(std::uint32_t, const char* a, const char*) override { Link("OnBubbleTextLink", a); }

 private:
  // Writes the state into the entry, so a handler called with the wrong state fails the comparison
  // as well as a missing call.
  void Check(const char* name, bool checked) { calls.push_back(std::string(name) + (checked ? "(1)" : "(0)")); }
  // Keeps the first text of the link only; the second never reaches the journal.
  void Link(const char* name, const char* a) { calls.push_back(std::string(name) + "(" + a + ")"); }
};

// Builds its own layout_ beside the fixture's page_. The tests create layout_ themselves and leave
// page_ without a window, so the windows and preload entries they count come from the layout
// alone.
class LayoutTest : public newrole_test::PageFixture {
 protected:
  RecordingLayout layout_;
};

// One expected window. The position of a row in the table is its place in the creation order, and
// an empty caption, font or image means that the record must hold none.
struct Member {
  const char* name;
  const char* parent;  // "" the window
  int kind;            // 16 window, 0 image, 3 button, 5 check box, 27 rich view, 2 edit box, 17 effect
  const char* caption;
  const char* font;
  const char* image;
};

TEST_F(LayoutTest, EveryMemberIsCreatedUnderItsParentInOrderWithItsContent) {
  // Starts the journal afresh, so the positions compared further down belong to this creation.
  host_.journal().Clear();
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  const Member members[] = {
      {"eff_0", "", 17, "", "", ""},
      {"btn_skip", "", 3, "", "", "dw_tiaoguojq"},
      {"wnd_back", "", 16, "", "", ""},
      {"wnd_zone_need", "", 16, "", "", ""},
      {"checkbox_ok", "wnd_zone_need", 5, "", "", "Zk2_SYS_Chk"},
      {"RichView1", "wnd_zone_need", 27, "", "RDCY_18_white", ""},
      {"RichView2", "wnd_zone_need", 27, "", "", ""},
      {"RichView4", "wnd_zone_need", 27, "", "RDCY_18_white", ""},
      {"btn_more", "wnd_zone_need", 0, "", "", "creat_17tswz02Normal"},
      {"wnd_more_tip", "", 16, "", "", "creat_17tswz01"},
      {"wnd_no_check", "", 16, "", "", "creat_17tswz03"},
      {"RichView3", "wnd_no_check", 27, "", "xbsp_18_wy", ""},
      {"btn_start", "", 3, "", "qixi_zhanbu_Disable", "createrole_btn_ksyx"},
      {"img_create_role", "", 0, "", "", "createplayer_bk"},
      {"wnd_select_role_sex", "img_create_role", 16, "", "", ""},
      {"chk_boy", "wnd_select_role_sex", 5, "", "", "createrole_btn_boy"},
      {"chk_girl", "wnd_select_role_sex", 5, "", "", "createrole_btn_girl"},
      {"StaticText4", "wnd_select_role_sex", 0, "角 色", "BTjs_sk16", "createrole_juese"},
      {"wnd_select_pet_sex", "img_create_role", 16, "", "", ""},
      {"chk_girl_pet", "wnd_select_pet_sex", 5, "", "", "createrole_btn_girl"},
      {"chk_boy_pet", "wnd_select_pet_sex", 5, "", "", "createrole_btn_boy"},
      {"StaticText5", "wnd_select_pet_sex", 0, "Zk宝儿", "BTjs_sk16", "createrole_zkbaoer"},
      {"wnd_select_avatar", "img_create_role", 16, "", "", ""},
      {"chk_hair_style", "wnd_select_avatar", 5, "", "", "createrole_btn_hair"},
      {"chk_suit", "wnd_select_avatar", 5, "", "", "createrole_btn_suit"},
      {"chk_shoe", "wnd_select_avatar", 5, "", "", "createrole_btn_shose"},
      {"wnd_ani_cut", "wnd_select_avatar", 16, "", "", ""},
      {"wnd_pre_select_avatar", "wnd_ani_cut", 16, "", "", "createrole_back_xuanxiang"},
      {"chk_pre_select_avatar0", "wnd_pre_select_avatar", 5, "", "", "createrole_btn_xuanxiang"},
      {"img_pre_select_avatar0", "chk_pre_select_avatar0", 0, "", "", ""},
      {"chk_pre_select_avatar1", "wnd_pre_select_avatar", 5, "", "", "createrole_btn_xuanxiang"},
      {"img_pre_select_avatar1", "chk_pre_select_avatar1", 0, "", "", ""},
      {"chk_pre_select_avatar2", "wnd_pre_select_avatar", 5, "", "", "createrole_btn_xuanxiang"},
      {"img_pre_select_avatar2", "chk_pre_select_avatar2", 0, "", "", ""},
      {"wnd_role_name", "img_create_role", 16, "", "", ""},
      {"EditBox_role_nick", "wnd_role_name", 2, "", "520_text26", ""},
      {"btn_random_nick", "wnd_role_name", 3, "", "", "creat_shaizi"},
      {"pet_pao", "wnd_role_name", 16, "", "", ""},
      {"right_pao", "pet_pao", 0, "点我可以换成萝莉宠物哦", "tips_text", "creat_paopao"},
      {"RichEditR4", "right_pao", 27, "", "RDCY_18_grblue", ""},
      {"Image32", "wnd_role_name", 0, "", "", "createrole_back_name"},
      {"EffectRes3", "", 17, "", "", ""},
  };
  // The host's windows in the order they were made (by their numbers); the
  // first is the page.
  std::vector<const NativeWindow*> made;
  // Walks the window tree from the page with an explicit stack. The visiting order does not
  // matter, because the result is sorted afterwards.
  std::vector<const NativeWindow*> open{Native(layout_)};
  while (!open.empty()) {
    const NativeWindow* w = open.back();
    open.pop_back();
    made.push_back(w);
    const std::vector<NativeWindow*> children = w->children();
    open.insert(open.end(), children.begin(), children.end());
  }
  // Window numbers grow as windows are made, so sorting by them turns the tree back into creation
  // order, which the tree itself does not show across different parents.
  std::sort(made.begin(), made.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
  // The 42 members plus the page make 43. It has to be an assertion, since the lines below index
  // made[] up to 42.
  ASSERT_EQ(made.size(), std::size(members) + 1);
  EXPECT_EQ(made[0]->id_text(), L"wnd_create_newrole");
  // The design area is 1920 x 1200 with y growing upwards, so the top edge holds the height and
  // not 0.
  EXPECT_EQ(made[0]->rect().top, 1200);
  EXPECT_EQ(made[0]->rect().right, 1920);
  for (std::size_t i = 0; i < std::size(members); ++i) {
    const Member& m = members[i];
    // Shifted by one because made[0] is the page, which has no row in the table.
    const NativeWindow* w = made[i + 1];
    ASSERT_NE(w, nullptr) << m.name;
    EXPECT_EQ(Utf8(w->id_text().c_str()), m.name);
    EXPECT_EQ(w->kind(), m.kind) << m.name;
    // Comparing the parent's name as well catches a widget made at the right moment but under the
    // wrong parent. An empty parent in the table stands for the page itself.
    EXPECT_EQ(Utf8(w->parent()->id_text().c_str()), *m.parent != 0 ? m.parent : "wnd_create_newrole") << m.name;
    // The literal goes through the text conversion first, because the host holds captions as wide
    // text.
    EXPECT_EQ(w->caption(), MultiByteToWide(m.caption).wide()) << m.name;
    EXPECT_EQ(Utf8(w->record_font().c_str()), m.font) << m.name;
    EXPECT_EQ(Utf8(w->record_image().c_str()), m.image) << m.name;
  }
  // The strip is cut by its frame, set up once both exist.
  const int strip = host_.journal().IndexOf("wnd28.AttachAnimation(set)");
  EXPECT_GT(strip, host_.journal().IndexOf("wm.CreateWindow(16,28)=wnd29"));
  EXPECT_LT(strip, host_.journal().IndexOf("wm.CreateWindow(5,29)=wnd30"));
  // The journal entry shows only that the call was made; this shows that the window really holds
  // the animation.
  EXPECT_NE(made[27]->env_animation(), nullptr);  // wnd_ani_cut
  // The start button's effect at its zoom.
  EXPECT_EQ(*made[42]->Value("SetZoomRatio"), "1.4");
}

// Sixteen bytes are eight Chinese characters of two bytes each in GB18030, which is what the hint
// promises. The hint itself has eight characters and so just fits the limit.
TEST_F(LayoutTest, TheNicknameFieldTakesSixteenBytesAndStartsWithItsHint) {
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  NativeWindow* field = Native(*Find(layout_, "EditBox_role_nick"));
  EXPECT_EQ(*field->Value("SetMaxInputLen"), "16");
  EXPECT_EQ(*field->Value("SetCursorResource"), "cursor");
  EXPECT_EQ(*field->Value("SetCaretHeight"), "32");
  EXPECT_EQ(*field->Value("SetInputType"), "0");
  EXPECT_EQ(Find(layout_, "EditBox_role_nick")->GetText(), "输入昵称八个汉字");
}

// Compares the markup as the host receives it, control codes included, since a changed byte there
// could alter a font, a colour or a link without any error.
TEST_F(LayoutTest, TheRichTextsAreTheMarkupByteForByte) {
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  struct Text {
    const char* view;
    const char* markup;
    // Expected last argument of AppendText, journalled after the text as ",1" or ",0".
    bool link;
    bool call;  // the (30, 0) call
  };
  const Text texts[] = {
      {"RichView1", "$t$同意：$z$lleftclick$0$RDCY_18_grblue$应用用户协议$z$t$和$z", true, true},
      {"RichView2", "$lleftclick$0$RDCY_18_grblue$实名认证>>$z", true, true},
      {"RichView4", "$lleftclick$0$RDCY_18_grblue$隐私政策$z", true, true},
      {"RichView3", "$t$请勾选同意下方的$z$t17newmfw_18_red$应用用户协议$z$t$，即可创建角色哦$z", false, false},
      {"RichEditR4", "架子架子架子架子架子架子架子架子", false, true},
  };
  for (const Text& t : texts) {
    NativeWindow* view = Native(*Find(layout_, t.view));
    // Has to stop the test when no text arrived, because the comparison below reads through this
    // pointer.
    ASSERT_NE(view->Value("AppendText"), nullptr) << t.view;
    // The journal holds UTF-8; the markup went to the host as GB18030 text.
    EXPECT_EQ(*view->Value("AppendText"), Utf8(MultiByteToWide(t.markup).wide()) + (t.link ? ",1" : ",0")) << t.view;
    // Checks only whether the call was made, not its arguments. RichView3 is the one view that
    // must go without it.
    EXPECT_EQ(view->Value("RichOpA") != nullptr, t.call) << t.view;
  }
}

// Checks the entries by which the page adapts to screen sizes: the full list for the window
// itself, and complete pairs of position and rectangle for the controls that carry any.
TEST_F(LayoutTest, TheWindowAndTheEdgeControlsHoldTheirScreenSizeEntries) {
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  NativeWindow* window = Native(layout_);
  const std::vector<std::pair<int, int>> full = {{960, 600},  {1280, 720}, {1280, 768},
                                                 {1280, 800}, {1366, 768}, {1920, 1080}};
  EXPECT_EQ(window->ScreenSizes(), full);
  // Left, top, right, bottom with y growing upwards: at 1366 x 768 the window covers the whole
  // screen.
  EXPECT_EQ(*window->ScreenValue("SetMRRect", 1366, 768), "0,768,1366,0");
  for (const char* name : {"wnd_zone_need", "checkbox_ok", "RichView1", "RichView2", "RichView4", "btn_more",
                           "btn_start", "chk_girl_pet", "chk_boy_pet", "EffectRes3"}) {
    NativeWindow* w = Native(*Find(layout_, name));
    // Without this check a control that lost all its entries would pass, since the loop below
    // would have nothing to look at.
    EXPECT_FALSE(w->ScreenSizes().empty()) << name;
    for (auto [width, height] : w->ScreenSizes()) {
      // Position and rectangle are set by separate calls, so a size with only one of them would
      // leave the control half adapted.
      EXPECT_NE(w->ScreenValue("SetMRPosition", width, height), nullptr) << name << " " << width;
      EXPECT_NE(w->ScreenValue("SetMRRect", width, height), nullptr) << name << " " << width;
    }
  }
  // The counter-example: a control with no entries of its own, which shows that the host does not
  // report sizes for every window.
  EXPECT_TRUE(Native(*Find(layout_, "chk_boy"))->ScreenSizes().empty());
}

// Pins both the content and the order of the preload list. Effects and images are held in separate
// lists, so each is compared by itself.
TEST_F(LayoutTest, ThePreloadListIsTheEffectsThenTheImagesInOrder) {
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  // The list is kept by the services behind ui_, not by the layout, and is filled while the layout
  // is created.
  headless_host::ServiceControl* services = headless_host::ServicesOf(ui_);
  EXPECT_EQ(services->Effects(), (std::vector<std::string>{"../resources/art/eff/ui/bigworld/ui_cp_manhua1.spe",
                                                           "../resources/art/eff/ui/newplayer/ui_xinsho_kaishi.spe"}));
  const std::vector<std::string>& images = services->Images();
  // 4 + 4 + 5 + 3 + 5 + 5 + 1 + 5 + 5 + 1 + 3 * 5 + 3 * 5 + 2 + 4 + 9 + 2
  ASSERT_EQ(images.size(), 85u);
  // The first 17 entries cover four states each for the skip and start buttons, five for the
  // agreement box and three single images, which makes 16. The last one is the first state of the
  // boy box and shows where the next group starts.
  const std::vector<std::string> head(images.begin(), images.begin() + 17);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "dw_tiaoguojqNormal", "dw_tiaoguojqDisable", "dw_tiaoguojqMouseIn", "dw_tiaoguojqPressDown",
                      "createrole_btn_ksyxNormal", "createrole_btn_ksyxDisable", "createrole_btn_ksyxMouseIn",
                      "createrole_btn_ksyxPressDown", "Zk2_SYS_ChkNormal", "Zk2_SYS_ChkDisable", "Zk2_SYS_ChkMouseIn",
                      "Zk2_SYS_ChkPressDown", "Zk2_SYS_ChkPressing", "creat_17tswz02Normal", "creat_17tswz01",
                      "creat_17tswz03", "createrole_btn_boyNormal"}));
  // The index is the running sum of the group sizes above: 16 entries, then two boxes of five
  // states each, give 26. A group that gains or loses an entry moves every index after it.
  EXPECT_EQ(images[26], "createrole_juese");
  EXPECT_EQ(images[27], "createrole_btn_girlNormal");
  EXPECT_EQ(images[37], "createrole_zkbaoer");
  // Between images[37] and this one lie 30 entries, six boxes of five states. Repeated names stay
  // in the list: the three choice boxes share one image and still take 15 places.
  EXPECT_EQ(images[68], "createrole_back_xuanxiang");
  EXPECT_EQ(images[69], "cursor");
  EXPECT_EQ(images[73], "creat_shaiziPressDown");
  // The bubble is drawn from nine pieces, at 74 to 82; this check and the next fix its first and
  // last piece.
  EXPECT_EQ(images[74], "creat_paopaoLeftTop");
  EXPECT_EQ(images[82], "creat_paopaoBottom");
  EXPECT_EQ(images[83], "createrole_back_name");
  // The big background comes last although its window is made before the boxes inside it, so the
  // preload order must not be derived from the creation order.
  EXPECT_EQ(images[84], "createplayer_bk");
}

// Creating twice must be refused before anything is touched. Otherwise a second set of children
// and a second run of preload entries would join the first.
TEST_F(LayoutTest, ASecondCreateAnswersMinusOneAndBuildsNothing) {
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  // The children, the journalled window creations and the preload images are counted before the
  // second call, so each check below compares with the state after the first.
  const std::size_t children = layout_.GetChildren().size();
  const std::size_t made = host_.journal().With("wm.CreateWindow(").size();
  const std::size_t images = headless_host::ServicesOf(ui_)->Images().size();
  EXPECT_EQ(layout_.Create(nullptr), -1);
  EXPECT_EQ(layout_.GetChildren().size(), children);
  // The journal also counts windows that were made and destroyed again, which the child count
  // alone would miss.
  EXPECT_EQ(host_.journal().With("wm.CreateWindow(").size(), made);
  EXPECT_EQ(headless_host::ServicesOf(ui_)->Images().size(), images);
}

// Emits each signal on the widget itself and reads which handler answered, so a connection to the
// wrong handler or a missing one shows up in the journal.
TEST_F(LayoutTest, EachWidgetsSignalReachesItsHandler) {
  ASSERT_EQ(layout_.CreateTopLevel(ui_), 0);
  using namespace KOV_CLIENT::wnd_signal;
  auto widget = [&](const char* name) -> KOV_CLIENT::TUIWnd& { return *Find(layout_, name); };
  // The id and the state below carry the types the handlers take, std::uint32_t and bool, and not
  // plain literals.
  const std::uint32_t id = 1;
  const bool on = true;
  widget("btn_skip").Emit(kButtonClick, id);
  widget("btn_start").Emit(kButtonClick, id);
  widget("checkbox_ok").Emit(kCheckEventA, id, on);
  // Each view sends its own name as the link text, so the journal shows which view reached which
  // handler. RichView3 is connected too, although its text was appended with the link flag off.
  for (const char* view : {"RichView1", "RichView2", "RichView4", "RichView3", "RichEditR4"})
    widget(view).Emit(kRichLinkClick, id, view, "b");
  for (const char* box : {"chk_boy", "chk_girl", "chk_girl_pet", "chk_boy_pet", "chk_hair_style", "chk_suit",
                          "chk_shoe", "chk_pre_select_avatar0", "chk_pre_select_avatar1", "chk_pre_select_avatar2"})
    widget(box).Emit(kCheckEventA, id, on);
  // The nickname field has four signals with a handler for each. The order of this list is what
  // ties kEditEvent to OnNickEditA, kEditTextChanged to B, kEditEventA to C and kEditEventB to D.
  for (int signal : {kEditEvent, kEditTextChanged, kEditEventA, kEditEventB})
    widget("EditBox_role_nick").Emit(signal, id);
  widget("btn_random_nick").Emit(kButtonClick, id);
  // Compares the whole journal, so a signal connected twice fails as surely as one not connected.
  // The entries add up to 23: two buttons, the agreement box, five links, ten boxes, four edit
  // signals and the random button.
  EXPECT_EQ(layout_.calls, (std::vector<std::string>{"OnSkipClicked",
                                                     "OnStartClicked",
                                                     "OnAgreeChecked(1)",
                                                     "OnUserContractLink(RichView1)",
                                                     "OnRealNameLink(RichView2)",
                                                     "OnPrivacyLink(RichView4)",
                                                     "OnCheckHintLink(RichView3)",
                                                     "OnBubbleTextLink(RichEditR4)",
                                                     "OnBoyChecked(1)",
                                                     "OnGirlChecked(1)",
                                                     "OnGirlPetChecked(1)",
                                                     "OnBoyPetChecked(1)",
                                                     "OnHairStyleChecked(1)",
                                                     "OnSuitChecked(1)",
                                                     "OnShoeChecked(1)",
                                                     "OnPreSelectAvatar0Checked(1)",
                                                     "OnPreSelectAvatar1Checked(1)",
                                                     "OnPreSelectAvatar2Checked(1)",
                                                     "OnNickEditA",
                                                     "OnNickEditB",
                                                     "OnNickEditC",
                                                     "OnNickEditD",
                                                     "OnRandomNickClicked"}));
}

}  // namespace
