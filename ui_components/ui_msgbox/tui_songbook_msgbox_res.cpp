/*
 * Builds the message box from code in one pass driven by Create: the dialog's record and window
 * come first, then the control records, the control tree, the starting texts and finally the
 * signal connections. The small helpers at the top write the values that controls have in common,
 * and the few controls that differ are adjusted right after their shared record is written.
 * OnCreated separately asks the host's texture factory for the images the records name. Clicks,
 * link clicks and check changes leave through virtual handlers, so the derived box decides what
 * they do.
 */
#include "ui_components/ui_msgbox/tui_songbook_msgbox_res.h"

#include <initializer_list>
#include <span>
#include <string>

#include "core/signal/slot.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// What the records of the controls share: the control ID, the caption, the
// font and resource IDs (null: not written), the position (the last two
// values of the group) and the rectangle (0, top, right, 0).
struct ControlRecord {
  const char* id;
  // Passed on without a null test, unlike font and resource, so a control without a caption gives
  // "" here.
  const char* caption;
  const char* font;
  // Null and "" differ: null skips SetDataResourceID, while "" (the row windows, for instance)
  // still calls it with an empty ID.
  const char* resource;
  int x, y;
  int top, right;
};

// Writes the shared values, mode 8 and size (16, 16); the record, or null
// when the control has none.
WndData* WriteRecord(TUIWnd& control, const ControlRecord& r) {
  // The null result lets callers chain SetButtonValues or SetValueAfterGroup directly, as both
  // accept null.
  WndData* data = control.GetWndData();
  if (data == nullptr) return nullptr;
  control.SetDataName(r.id);
  control.SetDataCaption(r.caption);
  if (r.font != nullptr) control.SetDataFontID(r.font);
  if (r.resource != nullptr) control.SetDataResourceID(r.resource);
  // Only the last two group values are written. The first two keep what the control already had,
  // unless the caller sets them afterwards as the two guide pictures do.
  data->group[2] = r.x;
  data->group[3] = r.y;
  // For btn_close, top 38 and right 36 give the rectangle (0, 38, 36, 0).
  data->rect = UIRect{0, r.top, r.right, 0};
  data->mode = 8;
  data->size_pair[0] = 16;
  data->size_pair[1] = 16;
  return data;
}

// The two values after the host text, as the box's buttons have them.
void SetButtonValues(WndData* data) {
  if (data == nullptr) return;
  data->button_values[0] = 0;
  data->button_values[1] = -2;
}

void SetValueAfterGroup(WndData* data) {
  if (data != nullptr) data->value_c = 2;
}

// One screen size's settings of a control; a rectangle (0, top, right, 0)
// only where top is set.
struct ScreenLayout {
  int width, height;
  int x, y;
  int top = -1, right = -1;
};

// Applies the settings size by size. A screen size that is not listed gets no call here, so
// nothing is overridden for it.
void SetScreenLayouts(TUIWnd& control, std::initializer_list<ScreenLayout> layouts) {
  for (const ScreenLayout& l : layouts) {
    control.SetMRPosition(l.width, l.height, l.x, l.y);
    // Only top is tested, so an entry that gives top must give right as well, or -1 would be
    // passed on. An entry such as {1280, 768, 39, 9} keeps top at -1 and sets the position alone.
    if (l.top >= 0) control.SetMRRect(l.width, l.height, 0, l.top, l.right, 0);
  }
}

// One screen size's text offsets of a button.
struct ScreenOffset {
  int width, height;
  int x, y;
};

// Sets both offsets for each listed size, so an entry that only shifts the text vertically still
// writes x as 0.
void SetTextOffsets(TUIButton& button, std::initializer_list<ScreenOffset> offsets) {
  for (const ScreenOffset& o : offsets) {
    button.SetMRTextOffsetX(o.width, o.height, o.x);
    button.SetMRTextOffsetY(o.width, o.height, o.y);
  }
}

// The images of the box, loaded ahead as a name and each of its suffixes.
constexpr const char* kWhole[] = {""};
constexpr const char* kButtonStates[] = {"Normal", "Disable", "MouseIn", "PressDown"};
constexpr const char* kCheckStates[] = {"Normal", "Disable", "MouseIn", "PressDown", "Pressing"};
constexpr const char* kBandParts[] = {"Left", "Right", "Center"};
constexpr const char* kFrameParts[] = {"LeftTop", "RightTop",   "Top",         "Left",  "Right",
                                       "Center",  "LeftBottom", "RightBottom", "Bottom"};
struct ImageGroup {
  const char* name;
  std::span<const char* const> suffixes;
};
// One entry for each control record with a non-empty resource ID, in the order of InitControlData,
// then the dialog's own background. That is why zk2_ui_newjs_tcbt01 stands four times: for btn_ok,
// btn_cancel, Button4 and btn_only_ok. When a record's skin changes, change its entry here too, or
// the new skin is not loaded ahead.
constexpr ImageGroup kImages[] = {
    {"new_close", kButtonStates},           {"tishixx_title", kWhole},
    {"yindao_leftbkg", kBandParts},         {"help_direct01-1", kWhole},
    {"zk2_ui_newjs_tcbt01", kButtonStates}, {"zk2_ui_newjs_tcbt01", kButtonStates},
    {"zk2_ui_newjs_tcbt01", kButtonStates}, {"new_tanc_btn_huang", kButtonStates},
    {"zk2_ui_newjs_tcbt01", kButtonStates}, {"btn_lianxi2", kButtonStates},
    {"Zk2_SYS_Chk", kCheckStates},          {"tongyong_bk", kFrameParts},
};

}  // namespace

TUIsongbook_msgboxRes::~TUIsongbook_msgboxRes() = default;

bool TUIsongbook_msgboxRes::IsXmlLayout() {
  bool xml = false;
  SettingsReader* settings = g_SettingsOf(GetHostUI());
  return settings != nullptr && settings->ReadSectionBool(&xml, L"XMLREAD", L"UI");
}

// The order matters to overrides: OnPreInit sees the dialog before the control records are
// written, and OnPostInit sees the finished tree with its texts but without connected handlers.
// Only OnPostConnect runs with the signals connected. The building steps are virtual, so a derived
// box can replace one of them and keep this sequence.
int TUIsongbook_msgboxRes::Create(IUIWnd* parent) {
  InitDialogData();
  // Set before TUIDialog::Create, so the window is created with the flag already in its record.
  if (WndData* data = GetWndData()) data->visible = 1;
  if (TUIDialog::Create(parent) != 0) return -1;
  OnPreInit(this);
  InitControlData();
  CreateControls(this);
  InitControlTexts();
  OnPostInit(this);
  OnPreConnect(this);
  ConnectSignals();
  OnPostConnect(this);
  return 0;
}

// Without a host or a factory this does nothing; the controls still carry their resource IDs.
void TUIsongbook_msgboxRes::OnCreated() {
  HostUI* host = GetHostUI();
  IPBufferFactory* factory = host != nullptr ? host->GetPBufferFactory() : nullptr;
  if (factory == nullptr) return;
  // Joins name and suffix, for example "new_close" and "MouseIn" to "new_closeMouseIn". The joined
  // string is a temporary that lives only until the call returns.
  for (const ImageGroup& group : kImages)
    for (const char* suffix : group.suffixes) factory->LoadImageByName((std::string(group.name) + suffix).c_str());
}

// Written by hand rather than through WriteRecord, because the dialog sets all four group values
// and its own size pair (194, 118).
void TUIsongbook_msgboxRes::InitDialogData() {
  WndData* data = GetWndData();
  if (data == nullptr) return;
  SetDataName("songbook_msgbox");
  SetDataCaption("");
  data->group[0] = 3;
  data->group[1] = 3;
  data->group[2] = 0;
  data->group[3] = 0;
  data->flags_b[1] = 1;
  data->rect = UIRect{0, 401, 547, 0};
  data->size_pair[0] = 194;
  data->size_pair[1] = 118;
  data->mode = 8;
  SetDataResourceID("tongyong_bk");
}

// Only fills in records; no window is created here. CreateControls relies on these values being in
// place, so a new control needs its record here as well as a CreateChild call there.
void TUIsongbook_msgboxRes::InitControlData() {
  WriteRecord(m_btn_close, {"btn_close", "", nullptr, "new_close", 490, 330, 38, 36});
  if (WndData* d = WriteRecord(m_rv_des, {"rv_des", "", "xinlao_text5", nullptr, 86, 111, 207, 404})) d->flags_b[0] = 1;
  SetValueAfterGroup(
      WriteRecord(m_rv_count_down, {"rv_count_down", "", "RDCY_20_auction02_PressDown", nullptr, 78, 110, 45, 411}));
  WriteRecord(m_txt_title, {"txt_title", "提示信息", "CWnd_TT", "tishixx_title", 57, 326, 44, 136});
  WriteRecord(m_RichView1, {"RichView1", "", "tips_text", nullptr, 20, 30, 86, 394});
  if (WndData* d = WriteRecord(m_img_taskguide_tip_2,
                               {"img_taskguide_tip_2", "", nullptr, "yindao_leftbkg", 300, -130, 129, 427})) {
    // These lines run after WriteRecord on purpose: they replace its size pair of (16, 16) with
    // (58, 58). The position (300, -130) from the record stays, as only group[0] and group[1] are
    // touched.
    d->group[0] = 0;
    d->group[1] = 4;
    d->flags_b[0] = 1;
    d->value_d = 2;
    d->size_pair[0] = 58;
    d->size_pair[1] = 58;
  }
  if (WndData* d =
          WriteRecord(m_img_taskguide_0, {"img_taskguide_0", "", nullptr, "help_direct01-1", -190, -70, 256, 256})) {
    d->group[0] = 0;
    d->group[1] = 5;
    d->flags_b[0] = 1;
    // Replaces the mode 8 that WriteRecord has just written.
    d->mode = 3;
  }
  SetButtonValues(
      WriteRecord(m_btn_ok, {"btn_ok", "确 定", "zk2_newj_wzstcbt01", "zk2_ui_newjs_tcbt01", 18, 11, 43, 154}));
  SetButtonValues(WriteRecord(m_btn_cancel,
                              {"btn_cancel", "取 消", "zk2_newj_wzstcbt01", "zk2_ui_newjs_tcbt01", 190, 11, 43, 154}));
  SetValueAfterGroup(WriteRecord(m_Window1, {"Window1", "", nullptr, "", 9, 1, 55, 361}));
  SetButtonValues(
      WriteRecord(m_Button4, {"Button4", "直接进入", "zk2_newj_wzstcbt01", "zk2_ui_newjs_tcbt01", 18, 11, 43, 154}));
  WriteRecord(m_Button5, {"Button5", "屏蔽特效进入", "shopcj_card_22", "new_tanc_btn_huang", 178, 8, 42, 183});
  // Same position and rectangle as Window1, under the same parent, so the two button rows lie on
  // top of each other. Likewise Button4 has the place in this row that btn_ok has in Window1.
  SetValueAfterGroup(WriteRecord(m_wnd_sys_option, {"wnd_sys_option", "", nullptr, "", 9, 1, 55, 361}));
  if (WndData* d = WriteRecord(
          m_btn_only_ok, {"btn_only_ok", "确 定", "zk2_newj_wzstcbt01", "zk2_ui_newjs_tcbt01", 112, 12, 43, 154})) {
    SetValueAfterGroup(d);
    SetButtonValues(d);
  }
  SetValueAfterGroup(WriteRecord(m_btn_link, {"btn_link", "", nullptr, "btn_lianxi2", 270, 13, 37, 103}));
  SetValueAfterGroup(WriteRecord(m_wnd_btns, {"wnd_btns", "", nullptr, "", 81, 49, 57, 404}));
  SetValueAfterGroup(
      WriteRecord(m_checkb_next_not_show, {"checkb_next_not_show", "", nullptr, "Zk2_SYS_Chk", 59, 15, 25, 25}));
  m_checkb_next_not_show.SetDataFlag(true);
  m_checkb_next_not_show.SetDataValue(1);
  SetValueAfterGroup(
      WriteRecord(m_StaticText20, {"StaticText20", "本次登录不再弹出此信息", "xinlao_text5", "", 88, 8, 38, 305}));
  m_StaticText20.SetDataPair(0, 1);
  SetValueAfterGroup(WriteRecord(m_wnd_next_not_show, {"wnd_next_not_show", "", nullptr, "", 87, 150, 47, 399}));
  WriteRecord(m_StaticText1, {"StaticText1", "挑战邀请", "flyship_rightd_redwz02", "", 61, 329, 34, 119});
  m_StaticText1.SetDataPair(1, 1);
}

// A parent has to be created before its children, so wnd_btns comes before the two rows and each
// row before its buttons. Moving a control to another row means changing the parent here, and its
// position in the record is then used under that new parent.
void TUIsongbook_msgboxRes::CreateControls(TUIWnd* parent) {
  m_btn_close.CreateChild(parent);
  m_rv_des.CreateChild(parent);
  m_txt_title.CreateChild(parent);
  m_wnd_btns.CreateChild(parent);

  m_Window1.CreateChild(&m_wnd_btns);
  m_btn_ok.CreateChild(&m_Window1);
  SetTextOffsets(m_btn_ok, {{1680, 1050, 0, -2}, {960, 600, 0, -2}});
  m_btn_cancel.CreateChild(&m_Window1);
  SetTextOffsets(m_btn_cancel, {{1680, 1050, 0, -2}, {960, 600, 0, -2}});

  m_btn_only_ok.CreateChild(&m_wnd_btns);
  m_wnd_sys_option.CreateChild(&m_wnd_btns);

  m_Button4.CreateChild(&m_wnd_sys_option);
  SetTextOffsets(m_Button4, {{960, 600, 0, -2}, {1366, 768, 0, -2}, {1680, 1050, 0, -2}});
  m_Button5.CreateChild(&m_wnd_sys_option);
  // The offsets are not those of Button4: this button has another font and skin, and its text
  // moves by 1 at 1280x768 but by -1 at 960x600.
  SetTextOffsets(m_Button5, {{1280, 768, 0, 1}, {1280, 720, 0, 1}, {960, 600, 0, -1}, {1366, 768, 0, 1}});

  m_btn_link.CreateChild(&m_wnd_btns);

  m_rv_count_down.CreateChild(parent);
  // At 1920x1080 the position becomes (80, 121) and the rectangle (0, 45, 404, 0), in place of the
  // record's (78, 110) and (0, 45, 411, 0).
  SetScreenLayouts(m_rv_count_down,
                   {{1920, 1080, 80, 121, 45, 404}, {1280, 800, 52, 81, 30, 274}, {1280, 768, 53, 81, 30, 270}});

  m_wnd_next_not_show.CreateChild(parent);
  m_checkb_next_not_show.CreateChild(&m_wnd_next_not_show);
  SetScreenLayouts(m_checkb_next_not_show, {{1680, 1050, 52, 14, 22, 22},
                                            {1280, 800, 39, 9, 17, 17},
                                            {1280, 768, 39, 9},
                                            {1280, 720, 39, 9},
                                            {960, 600, 30, 7, 13, 13},
                                            {1366, 768, 42, 9, 18, 18},
                                            {1440, 900, 44, 10, 19, 19}});
  m_StaticText20.CreateChild(&m_wnd_next_not_show);
  SetScreenLayouts(m_StaticText20, {{1280, 768, 59, 6, 25, 203}});

  // The tip text RichView1 is a child of this picture, so the picture is created first.
  m_img_taskguide_tip_2.CreateChild(parent);
  m_RichView1.CreateChild(&m_img_taskguide_tip_2);
  m_img_taskguide_0.CreateChild(parent);
  m_StaticText1.CreateChild(parent);
}

// Runs after CreateControls, so the text goes into views that have already been created.
void TUIsongbook_msgboxRes::InitControlTexts() {
  m_rv_des.AppendText("是否消耗1000金币购买10个上生激流烟花？购买后可以开启10次禀帖宝库  （系统将优先使用代金券支付）");
  m_rv_des.RichOpA(30, 0);
  m_rv_count_down.AppendText("如果您在XX秒内没有反应,系统将默认拒绝");
  m_RichView1.AppendText("快捷通道暂时不可用哦。\n您可以直接前往舞蹈大厅，寻找合适的舞台进行任务！");
  m_RichView1.RichOpA(26, 0);
}

// Binds to the base class's pure virtual members; the call is dispatched at run time to the
// derived box's override. The three rich views share a signal type but have separate handlers, and
// the lone OK does not share one with btn_ok.
void TUIsongbook_msgboxRes::ConnectSignals() {
  using Res = TUIsongbook_msgboxRes;
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_btn_close, this, &Res::OnCloseClick);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(m_rv_des, this, &Res::OnDesLinkClick);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(m_rv_count_down, this, &Res::OnCountDownLinkClick);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(m_RichView1, this, &Res::OnTipsLinkClick);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_btn_ok, this, &Res::OnOkClick);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_btn_cancel, this, &Res::OnCancelClick);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_Button4, this, &Res::OnButton4Click);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_Button5, this, &Res::OnButton5Click);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_btn_only_ok, this, &Res::OnOnlyOkClick);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(m_btn_link, this, &Res::OnLinkClick);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(m_checkb_next_not_show, this, &Res::OnNextNotShowCheck);
}

// Despite the general name it touches only the link button; its parent wnd_btns and the button
// rows are left as they are.
void TUIsongbook_msgboxRes::ShowControl(bool show) { m_btn_link.ShowWindow(show); }

}  // namespace KOV_CLIENT
