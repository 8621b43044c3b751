// The general message box's controls on the recording kit: the records, the
// tree, the per-screen-size settings, the sample texts, the images, the
// connections to the handlers and the XML layout setting.
#include "ui_components/ui_msgbox/tui_songbook_msgbox_res.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;
using KOV_CLIENT::TUIWnd;

// Records every handler call; its controls are reached by ID.
class ProbeBox : public KOV_CLIENT::TUIsongbook_msgboxRes {
 public:
  void OnCloseClick(int id) override { Heard("OnCloseClick", id); }
  void OnDesLinkClick(int id, const char* a, const char* b) override { Heard("OnDesLinkClick", id, a, b); }
  void OnCountDownLinkClick(int id, const char* a, const char* b) override { Heard("OnCountDownLinkClick", id, a, b); }
  void OnTipsLinkClick(int id, const char* a, const char* b) override { Heard("OnTipsLinkClick", id, a, b); }
  void OnOkClick(int id) override { Heard("OnOkClick", id); }
  void OnCancelClick(int id) override { Heard("OnCancelClick", id); }
  void OnButton4Click(int id) override { Heard("OnButton4Click", id); }
  void OnButton5Click(int id) override { Heard("OnButton5Click", id); }
  void OnOnlyOkClick(int id) override { Heard("OnOnlyOkClick", id); }
  void OnLinkClick(int id) override { Heard("OnLinkClick", id); }
  void OnNextNotShowCheck(int id, bool checked) override {
    // Heard appends text, so the flag is spelled out as a word here.
    Heard("OnNextNotShowCheck", id, checked ? "checked" : "unchecked");
  }
  // Logs 1 when the hook is handed the box itself as parent, which is why the tests expect
  // "OnPreInit(1)".
  void OnPreInit(TUIWnd* parent) override { Heard("OnPreInit", parent == this ? 1 : 0); }
  void OnPostInit(TUIWnd* parent) override { Heard("OnPostInit", parent == this ? 1 : 0); }
  void OnPreConnect(TUIWnd* parent) override { Heard("OnPreConnect", parent == this ? 1 : 0); }
  void OnPostConnect(TUIWnd* parent) override { Heard("OnPostConnect", parent == this ? 1 : 0); }

  // Looks a control up by the ID text its record carries. The members are reachable here because
  // the probe derives from the box class; the map holds pointers to them, so the reference handed
  // back lives as long as the box.
  TUIWnd& Control(const std::string& id) {
    const std::map<std::string, TUIWnd*> controls = {
        {"StaticText1", &m_StaticText1},
        {"wnd_next_not_show", &m_wnd_next_not_show},
        {"StaticText20", &m_StaticText20},
        {"checkb_next_not_show", &m_checkb_next_not_show},
        {"wnd_btns", &m_wnd_btns},
        {"btn_link", &m_btn_link},
        {"btn_only_ok", &m_btn_only_ok},
        {"wnd_sys_option", &m_wnd_sys_option},
        {"Button5", &m_Button5},
        {"Button4", &m_Button4},
        {"Window1", &m_Window1},
        {"btn_cancel", &m_btn_cancel},
        {"btn_ok", &m_btn_ok},
        {"img_taskguide_0", &m_img_taskguide_0},
        {"img_taskguide_tip_2", &m_img_taskguide_tip_2},
        {"RichView1", &m_RichView1},
        {"txt_title", &m_txt_title},
        {"rv_count_down", &m_rv_count_down},
        {"rv_des", &m_rv_des},
        {"btn_close", &m_btn_close},
    };
    // at() throws std::out_of_range for an unknown ID, so a mistyped name fails the test instead
    // of adding a null entry.
    return *controls.at(id);
  }

  // Calls in the order they arrived; tests compare the whole vector, so an extra or misplaced call
  // fails too.
  std::vector<std::string> heard;

 private:
  // Builds one line per call by folding the texts onto the ID, each after a comma: ID 7 with
  // "leftclick" and "song" gives "OnDesLinkClick(7,leftclick,song)". With no texts the fold is
  // empty and the line is "OnOkClick(7)".
  template <class... A>
  void Heard(const char* handler, int id, const A&... texts) {
    std::string line = std::string(handler) + "(" + std::to_string(id);
    ((line += std::string(",") + texts), ...);
    heard.push_back(line + ")");
  }
};

std::wstring Wide(const wchar_t* text) { return text; }

// Starts each test with a box that is constructed but not created, so a test can read the records
// or change the host's answers before calling CreateTopLevel.
class MsgboxResTest : public KitTest {
 protected:
  // Dereferences the native window, so the box must have been created first; before that Native
  // gives null.
  headless_host::NativeWindow& NativeOf(const std::string& id) { return *Native(box.Control(id)); }
  ProbeBox box;
};

// The record values of one control as InitControlData writes them.
struct RecordRow {
  const char* id;
  const char* parent;  // the control ID of the parent, "" for the box
  const wchar_t* caption;
  const wchar_t* font;
  const wchar_t* resource;
  // x and y are compared with group[2] and group[3], top and right with the rect, whose left and
  // bottom stay 0. For btn_close, 490, 330, 38, 36 means group {0, 0, 490, 330} and rect {0, 38,
  // 36, 0}.
  int x, y, top, right;
  // From here on the members have defaults, so a row stops at its last unusual value. Rows are
  // filled by position: to reach button_value, btn_ok has to spell out the seven values before it
  // (0, 0, 0, 1, 0, 8, 16) and then -2. Inserting a member in the middle would silently shift the
  // long rows.
  int group0 = 0, group1 = 0;
  int flag0 = 0;
  int value_c = 1, value_d = 0;
  int mode = 8;
  // Stands for both halves of size_pair, which are equal in every control's record.
  int size = 16;
  int button_value = 0;  // the second of the two after the host text (the first stays 0)
};

// Works in two stages on the same table: first the records InitControlData writes, then the
// windows CreateTopLevel builds from them. The stages can't be swapped, as creation leaves
// GetWndData null.
TEST_F(MsgboxResTest, EveryControlGetsItsRecordAndParent) {
  // Rows follow the order in which the records are written, not the order of the tree; the image
  // loading test depends on the same order. Reading a long one, img_taskguide_tip_2 ends in 0, 4,
  // 1, 1, 2, 8, 58: group 0 and 4, flag0 1, value_c 1, value_d 2, mode 8, size 58.
  const RecordRow rows[] = {
      {"btn_close", "", L"", L"", L"new_close", 490, 330, 38, 36},
      {"rv_des", "", L"", L"xinlao_text5", L"", 86, 111, 207, 404, 0, 0, 1},
      {"rv_count_down", "", L"", L"RDCY_20_auction02_PressDown", L"", 78, 110, 45, 411, 0, 0, 0, 2},
      {"txt_title", "", L"提示信息", L"CWnd_TT", L"tishixx_title", 57, 326, 44, 136},
      {"RichView1", "img_taskguide_tip_2", L"", L"tips_text", L"", 20, 30, 86, 394},
      {"img_taskguide_tip_2", "", L"", L"", L"yindao_leftbkg", 300, -130, 129, 427, 0, 4, 1, 1, 2, 8, 58},
      {"img_taskguide_0", "", L"", L"", L"help_direct01-1", -190, -70, 256, 256, 0, 5, 1, 1, 0, 3},
      {"btn_ok", "Window1", L"确 定", L"zk2_newj_wzstcbt01", L"zk2_ui_newjs_tcbt01", 18, 11, 43, 154, 0, 0, 0, 1, 0, 8,
       16, -2},
      {"btn_cancel", "Window1", L"取 消", L"zk2_newj_wzstcbt01", L"zk2_ui_newjs_tcbt01", 190, 11, 43, 154, 0, 0, 0, 1,
       0, 8, 16, -2},
      {"Window1", "wnd_btns", L"", L"", L"", 9, 1, 55, 361, 0, 0, 0, 2},
      {"Button4", "wnd_sys_option", L"直接进入", L"zk2_newj_wzstcbt01", L"zk2_ui_newjs_tcbt01", 18, 11, 43, 154, 0, 0,
       0, 1, 0, 8, 16, -2},
      {"Button5", "wnd_sys_option", L"屏蔽特效进入", L"shopcj_card_22", L"new_tanc_btn_huang", 178, 8, 42, 183},
      {"wnd_sys_option", "wnd_btns", L"", L"", L"", 9, 1, 55, 361, 0, 0, 0, 2},
      {"btn_only_ok", "wnd_btns", L"确 定", L"zk2_newj_wzstcbt01", L"zk2_ui_newjs_tcbt01", 112, 12, 43, 154, 0, 0, 0, 2,
       0, 8, 16, -2},
      {"btn_link", "wnd_btns", L"", L"", L"btn_lianxi2", 270, 13, 37, 103, 0, 0, 0, 2},
      {"wnd_btns", "", L"", L"", L"", 81, 49, 57, 404, 0, 0, 0, 2},
      {"checkb_next_not_show", "wnd_next_not_show", L"", L"", L"Zk2_SYS_Chk", 59, 15, 25, 25, 0, 0, 0, 2},
      {"StaticText20", "wnd_next_not_show", L"本次登录不再弹出此信息", L"xinlao_text5", L"", 88, 8, 38, 305, 0, 0, 0,
       2},
      {"wnd_next_not_show", "", L"", L"", L"", 87, 150, 47, 399, 0, 0, 0, 2},
      {"StaticText1", "", L"挑战邀请", L"flyship_rightd_redwz02", L"", 61, 329, 34, 119},
  };
  // Called directly, without creating anything, so that the records can be read while they still
  // exist.
  box.InitControlData();
  for (const RecordRow& r : rows) {
    SCOPED_TRACE(r.id);
    const KOV_CLIENT::WndData& d = *box.Control(r.id).GetWndData();
    EXPECT_EQ(box.Control(r.id).GetName(), r.id);
    EXPECT_EQ(std::wstring(d.caption), r.caption);
    EXPECT_EQ(std::wstring(d.font_id), r.font);
    EXPECT_EQ(std::wstring(d.resource_id), r.resource);
    EXPECT_EQ((std::vector<int>{d.group[0], d.group[1], d.group[2], d.group[3]}),
              (std::vector<int>{r.group0, r.group1, r.x, r.y}));
    EXPECT_EQ((std::vector<int>{d.rect.left, d.rect.top, d.rect.right, d.rect.bottom}),
              (std::vector<int>{0, r.top, r.right, 0}));
    EXPECT_EQ((std::vector<int>{d.flags_b[0], d.flags_b[1]}), (std::vector<int>{r.flag0, 0}));
    EXPECT_EQ(d.value_c, r.value_c);
    EXPECT_EQ(d.value_d, r.value_d);
    EXPECT_EQ(d.mode, r.mode);
    EXPECT_EQ((std::vector<int>{d.size_pair[0], d.size_pair[1]}), (std::vector<int>{r.size, r.size}));
    EXPECT_EQ((std::vector<int>{d.button_values[0], d.button_values[1]}), (std::vector<int>{0, r.button_value}));
  }
  // The widget records' own values.
  const auto& check = dynamic_cast<const KOV_CLIENT::CheckBoxData&>(*box.Control("checkb_next_not_show").GetWndData());
  // The reference cast above throws std::bad_cast if the record is not a check box's. It points
  // into the record, so it must not be used after CreateTopLevel below.
  EXPECT_EQ(check.flag, 1);
  EXPECT_EQ((std::vector<int>{check.values[0], check.values[1], check.values[2]}), (std::vector<int>{0, 1, 0}));
  for (const auto& [id, pair] :
       std::vector<std::pair<const char*, std::pair<int, int>>>{{"StaticText20", {0, 1}}, {"StaticText1", {1, 1}}}) {
    // The pair is compared whole, so the two static texts are told apart by their first value, 0
    // against 1.
    const auto& text = dynamic_cast<const KOV_CLIENT::StaticTextData&>(*box.Control(id).GetWndData());
    EXPECT_EQ(std::make_pair(text.text_values[0], text.text_values[1]), pair) << id;
  }

  // Created: the tree as the rows give it, the native windows named and
  // captioned from the records, the records gone.
  ASSERT_EQ(box.CreateTopLevel(ui), 0);
  for (const RecordRow& r : rows) {
    SCOPED_TRACE(r.id);
    TUIWnd& made = box.Control(r.id);
    ASSERT_NE(Native(made), nullptr);
    EXPECT_EQ(made.GetWndData(), nullptr);
    // A row with an empty parent text hangs directly under the box. The framework's tree is
    // checked here and the native one on the next line, since either could be wired wrongly alone.
    EXPECT_EQ(made.GetParent(), *r.parent != 0 ? &box.Control(r.parent) : static_cast<TUIWnd*>(&box));
    EXPECT_EQ(Native(made)->parent(), *r.parent != 0 ? Native(box.Control(r.parent)) : Native(box));
    EXPECT_EQ(Native(made)->id_text(), headless_host::Wide(r.id));
    EXPECT_EQ(Native(made)->caption(), r.caption);
  }
  // Nine rows have an empty parent and the other eleven are nested, so a tenth direct child would
  // be one the table doesn't know.
  EXPECT_EQ(box.GetChildren().size(), 9u);
}

TEST_F(MsgboxResTest, TheBoxsOwnRecordAndItsCreationOrder) {
  // As with the controls, the dialog's record is filled and read before creation.
  box.InitDialogData();
  const KOV_CLIENT::WndData& d = *box.GetWndData();
  EXPECT_EQ(box.GetName(), "songbook_msgbox");
  EXPECT_EQ(std::wstring(d.caption), L"");
  EXPECT_EQ((std::vector<int>{d.group[0], d.group[1], d.group[2], d.group[3]}), (std::vector<int>{3, 3, 0, 0}));
  EXPECT_EQ((std::vector<int>{d.flags_b[0], d.flags_b[1]}), (std::vector<int>{0, 1}));
  EXPECT_EQ((std::vector<int>{d.rect.left, d.rect.top, d.rect.right, d.rect.bottom}),
            (std::vector<int>{0, 401, 547, 0}));
  EXPECT_EQ((std::vector<int>{d.size_pair[0], d.size_pair[1]}), (std::vector<int>{194, 118}));
  EXPECT_EQ(d.mode, 8);
  EXPECT_EQ(std::wstring(d.resource_id), L"tongyong_bk");

  ASSERT_EQ(box.CreateTopLevel(ui), 0);
  // Visible at creation (then hidden as every dialog), hooks around the
  // building and the connecting.
  EXPECT_EQ(*Native(box)->Value("Show"), "0");
  EXPECT_FALSE(Native(box)->visible());
  // The exact list also shows that building and connecting set off no click, link or check
  // handler.
  EXPECT_EQ(box.heard,
            (std::vector<std::string>{"OnPreInit(1)", "OnPostInit(1)", "OnPreConnect(1)", "OnPostConnect(1)"}));
  // The controls are created in the tree's order.
  std::vector<std::string> created;
  // Walks the native IDs upwards from the one after the box's and stops at the first ID without a
  // window. This relies on the kit numbering windows consecutively as they are created.
  for (int id = Native(box)->id() + 1; headless_host::NativeWindow* w = control->Find(id); ++id)
    created.push_back(headless_host::Utf8(w->id_text().c_str()));
  // Depth first: a parent comes before its children and a whole branch before the next sibling. So
  // wnd_btns is followed by Window1 with btn_ok and btn_cancel, then btn_only_ok, then
  // wnd_sys_option with its two buttons.
  EXPECT_EQ(created, (std::vector<std::string>{"btn_close",
                                               "rv_des",
                                               "txt_title",
                                               "wnd_btns",
                                               "Window1",
                                               "btn_ok",
                                               "btn_cancel",
                                               "btn_only_ok",
                                               "wnd_sys_option",
                                               "Button4",
                                               "Button5",
                                               "btn_link",
                                               "rv_count_down",
                                               "wnd_next_not_show",
                                               "checkb_next_not_show",
                                               "StaticText20",
                                               "img_taskguide_tip_2",
                                               "RichView1",
                                               "img_taskguide_0",
                                               "StaticText1"}));
}

TEST_F(MsgboxResTest, AFailedDialogCreationAnswersMinusOneAndBuildsNothing) {
  // Has to be set before CreateTopLevel, which asks the host for the window.
  answers().create_windows = false;
  EXPECT_EQ(box.CreateTopLevel(ui), -1);
  // Not even OnPreInit runs, so the failure is noticed before the first hook.
  EXPECT_TRUE(box.heard.empty());
  EXPECT_EQ(control->WindowCount(), 0);
  EXPECT_EQ(Native(box.Control("btn_ok")), nullptr);
}

// Compares both ways: each listed value must be held, and each operation left out of a listed size
// must hold nothing.
TEST_F(MsgboxResTest, TheHostHoldsEachListedScreenSizesSettingsAndNoOthers) {
  using Settings = std::map<std::pair<int, int>, std::map<std::string, std::string>>;
  // Keys are width and height. The map sorts them, so 960 by 600 comes before 1680 by 1050
  // whatever the order written here.
  const Settings ok_offsets = {{{1680, 1050}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "-2"}}},
                               {{960, 600}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "-2"}}}};
  // Absence is part of the expectation. The check box at 1280 by 768 lists a position but no
  // rectangle, so SetMRRect must be unset at that size.
  const std::vector<std::pair<const char*, Settings>> expected = {
      {"btn_ok", ok_offsets},
      {"btn_cancel", ok_offsets},
      {"Button4",
       {{{960, 600}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "-2"}}},
        {{1366, 768}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "-2"}}},
        {{1680, 1050}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "-2"}}}}},
      {"Button5",
       {{{1280, 768}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "1"}}},
        {{1280, 720}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "1"}}},
        {{960, 600}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "-1"}}},
        {{1366, 768}, {{"SetMRTextOffsetX", "0"}, {"SetMRTextOffsetY", "1"}}}}},
      {"rv_count_down",
       {{{1920, 1080}, {{"SetMRPosition", "80,121"}, {"SetMRRect", "0,45,404,0"}}},
        {{1280, 800}, {{"SetMRPosition", "52,81"}, {"SetMRRect", "0,30,274,0"}}},
        {{1280, 768}, {{"SetMRPosition", "53,81"}, {"SetMRRect", "0,30,270,0"}}}}},
      {"checkb_next_not_show",
       {{{1680, 1050}, {{"SetMRPosition", "52,14"}, {"SetMRRect", "0,22,22,0"}}},
        {{1280, 800}, {{"SetMRPosition", "39,9"}, {"SetMRRect", "0,17,17,0"}}},
        {{1280, 768}, {{"SetMRPosition", "39,9"}}},
        {{1280, 720}, {{"SetMRPosition", "39,9"}}},
        {{960, 600}, {{"SetMRPosition", "30,7"}, {"SetMRRect", "0,13,13,0"}}},
        {{1366, 768}, {{"SetMRPosition", "42,9"}, {"SetMRRect", "0,18,18,0"}}},
        {{1440, 900}, {{"SetMRPosition", "44,10"}, {"SetMRRect", "0,19,19,0"}}}}},
      {"StaticText20", {{{1280, 768}, {{"SetMRPosition", "59,6"}, {"SetMRRect", "0,25,203,0"}}}}},
  };
  const char* operations[] = {"SetMRPosition", "SetMRRect", "SetMRTextOffsetX", "SetMRTextOffsetY"};
  ASSERT_EQ(box.CreateTopLevel(ui), 0);
  for (const auto& [id, settings] : expected) {
    SCOPED_TRACE(id);
    std::vector<std::pair<int, int>> sizes;
    // Iterates in the map's sorted order, so sizes ends up ordered by width, then height: for the
    // check box 960x600, 1280x720, 1280x768, 1280x800 and so on. The comparison with ScreenSizes
    // below depends on that order.
    for (const auto& [size, values] : settings) {
      sizes.push_back(size);
      for (const char* operation : operations) {
        // A pointer, so that a setting not made (null) can be told from one made with some value.
        const std::string* held = NativeOf(id).ScreenValue(operation, size.first, size.second);
        auto it = values.find(operation);
        if (it == values.end()) {
          EXPECT_EQ(held, nullptr) << operation << " at " << size.first << "x" << size.second;
        } else {
          // Stops the test here, as the next line dereferences the pointer.
          ASSERT_NE(held, nullptr) << operation << " at " << size.first << "x" << size.second;
          EXPECT_EQ(*held, it->second) << operation << " at " << size.first << "x" << size.second;
        }
      }
    }
    // Any other size (the kit's 1024 by 768 among them) holds nothing.
    EXPECT_EQ(NativeOf(id).ScreenSizes(), sizes);
  }
  // The thirteen controls without per-size settings; with the seven above they make up all twenty.
  for (const char* id :
       {"btn_close", "rv_des", "txt_title", "wnd_btns", "Window1", "btn_only_ok", "wnd_sys_option", "btn_link",
        "wnd_next_not_show", "img_taskguide_tip_2", "RichView1", "img_taskguide_0", "StaticText1"})
    EXPECT_TRUE(NativeOf(id).ScreenSizes().empty()) << id;
}

// Checks texts through the rich views' native values and images through the journal, where the
// order of the calls is kept.
TEST_F(MsgboxResTest, TheRichViewsGetTheirSampleTextsAndTheImagesAreLoadedInOrder) {
  ASSERT_EQ(box.CreateTopLevel(ui), 0);
  EXPECT_EQ(headless_host::Wide(*NativeOf("rv_des").Value("Shown")),
            Wide(L"是否消耗1000金币购买10个上生激流烟花？购买后可以开启10次禀帖宝库  （系统将优先使用代金券支付）"));
  EXPECT_EQ(*NativeOf("rv_des").Value("RichOpA"), "30,0");
  EXPECT_EQ(headless_host::Wide(*NativeOf("rv_count_down").Value("Shown")),
            Wide(L"如果您在XX秒内没有反应,系统将默认拒绝"));
  // Compared as a pointer because this view doesn't get the operation the other two do;
  // dereferencing it would crash.
  EXPECT_EQ(NativeOf("rv_count_down").Value("RichOpA"), nullptr);
  EXPECT_EQ(headless_host::Wide(*NativeOf("RichView1").Value("Shown")),
            Wide(L"快捷通道暂时不可用哦。\n您可以直接前往舞蹈大厅，寻找合适的舞台进行任务！"));
  EXPECT_EQ(*NativeOf("RichView1").Value("RichOpA"), "26,0");

  std::vector<std::string> expected;
  // Appends one journal line per suffix, glued to the skin's name: new_close with Normal gives
  // "factory.LoadImageByName(new_closeNormal)". An empty suffix means the image is loaded under
  // its plain name.
  auto add = [&expected](const char* name, std::vector<const char*> suffixes) {
    for (const char* suffix : suffixes)
      expected.push_back("factory.LoadImageByName(" + std::string(name) + suffix + ")");
  };
  const std::vector<const char*> states = {"Normal", "Disable", "MouseIn", "PressDown"};
  add("new_close", states);
  add("tishixx_title", {""});
  add("yindao_leftbkg", {"Left", "Right", "Center"});
  add("help_direct01-1", {""});
  // Loading follows the order of the records, not of creation. These three are btn_ok, btn_cancel
  // and Button4; Button5 has the next skin, and btn_only_ok brings the first skin back after it.
  for (int i = 0; i < 3; ++i) add("zk2_ui_newjs_tcbt01", states);
  add("new_tanc_btn_huang", states);
  add("zk2_ui_newjs_tcbt01", states);
  add("btn_lianxi2", states);
  add("Zk2_SYS_Chk", {"Normal", "Disable", "MouseIn", "PressDown", "Pressing"});
  // The box's own background comes last, in nine pieces.
  add("tongyong_bk", {"LeftTop", "RightTop", "Top", "Left", "Right", "Center", "LeftBottom", "RightBottom", "Bottom"});
  // Compares 47 entries in all. A skin shared by four buttons is expected four times, so skipping
  // repeated loads would fail here.
  EXPECT_EQ(Entries("factory.LoadImageByName"), expected);
  // Once the controls are built.
  int last_created = -1;
  // Keeps the index of the last journal entry that starts with "wm.CreateWindow"; rfind with
  // position 0 tests just the start of the entry. The first load must lie behind that index, and
  // so the later ones do too.
  for (std::size_t i = 0; i < journal().Entries().size(); ++i)
    if (journal().Entries()[i].rfind("wm.CreateWindow", 0) == 0) last_created = static_cast<int>(i);
  EXPECT_GT(journal().IndexOf(expected.front()), last_created);
}

TEST_F(MsgboxResTest, EachControlsSignalReachesItsHandler) {
  ASSERT_EQ(box.CreateTopLevel(ui), 0);
  // Drops the four hook calls made during creation, leaving the fired signals alone in the list.
  box.heard.clear();
  const char* buttons[][2] = {{"btn_close", "OnCloseClick"},   {"btn_ok", "OnOkClick"},
                              {"btn_cancel", "OnCancelClick"}, {"Button4", "OnButton4Click"},
                              {"Button5", "OnButton5Click"},   {"btn_only_ok", "OnOnlyOkClick"},
                              {"btn_link", "OnLinkClick"}};
  std::vector<std::string> expected;
  // Each button fires the same callback name, so handler name and instance ID together prove the
  // wiring. A btn_cancel connected to OnOkClick would put the wrong name beside its ID.
  for (const auto& [id, handler] : buttons) {
    ASSERT_TRUE(NativeOf(id).Fire("ButtonData.click_callback")) << id;
    expected.push_back(std::string(handler) + "(" + std::to_string(box.Control(id).GetInstanceID()) + ")");
  }
  const char* views[][2] = {
      {"rv_des", "OnDesLinkClick"}, {"rv_count_down", "OnCountDownLinkClick"}, {"RichView1", "OnTipsLinkClick"}};
  for (const auto& [id, handler] : views) {
    // The texts are fired wide and reach the handler narrow, in the same order: "leftclick" first,
    // then "song".
    ASSERT_TRUE(NativeOf(id).Fire("SetCallbackLinkClick", L"leftclick", L"song")) << id;
    expected.push_back(std::string(handler) + "(" + std::to_string(box.Control(id).GetInstanceID()) +
                       ",leftclick,song)");
  }
  // The check box reports its state.
  const std::string check_id = std::to_string(box.Control("checkb_next_not_show").GetInstanceID());
  // Null if the native window is not a check box, hence the assertion before it is used.
  auto* check = dynamic_cast<KOV_CLIENT::IUICheckBox*>(box.Control("checkb_next_not_show").GetNativeWnd());
  ASSERT_NE(check, nullptr);
  for (bool checked : {true, false}) {
    // The state is set before the callback is fired, because Fire is given no state. Trying true
    // and then false rules out a handler that is passed a constant.
    check->SetCheck(checked);
    ASSERT_TRUE(NativeOf("checkb_next_not_show").Fire("CheckBoxData.callback_a"));
    expected.push_back("OnNextNotShowCheck(" + check_id + (checked ? ",checked)" : ",unchecked)"));
  }
  // One comparison at the end covers the order and rules out extra calls, such as a click that
  // reaches two handlers.
  EXPECT_EQ(box.heard, expected);
}

TEST_F(MsgboxResTest, TheXmlLayoutSettingAndTheLinkButton) {
  ASSERT_EQ(box.CreateTopLevel(ui), 0);
  // With the option not set by the test, the answer is false.
  EXPECT_FALSE(box.IsXmlLayout());
  // The option changes after the box was created and the answer follows at once, so it must be
  // read on each call and not kept from creation.
  host.options().Set("UI.XMLREAD", "1");
  EXPECT_TRUE(box.IsXmlLayout());
  host.options().Set("UI.XMLREAD", "0");
  EXPECT_FALSE(box.IsXmlLayout());
  // Switches the link button, not the box. The box is still hidden after creation, yet the button
  // counts as visible, so visible() tells a window's own state regardless of its parent's.
  box.ShowControl(true);
  EXPECT_TRUE(NativeOf("btn_link").visible());
  box.ShowControl(false);
  EXPECT_FALSE(NativeOf("btn_link").visible());
}

}  // namespace
