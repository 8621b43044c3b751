/*
 * Builds the page's layout from one table and connects its controls to handlers that the page
 * class overrides. Create fills the window's own record and makes the window, then fills the
 * children's records, creates them in table order, gives them their places for other screen sizes
 * and sets their texts. The signals are connected last, when the children exist. The table is read
 * twice, once for the records and once for the creation, so both passes agree on parents and
 * order. OnCreated registers the page's images and effects with the host.
 */
#include "client_flow/create_newrole/tui_wnd_create_newrole_res.h"

#include <string>

#include "core/signal/slot.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_scissor_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// The positions and sizes in the child table are measured on this 1920 by 1200 screen; place()
// below scales from it.
constexpr int kDesignWidth = 1920;
constexpr int kDesignHeight = 1200;
constexpr int kLayoutValue = 16;
constexpr int kRichViewValue = 30;

constexpr const char* kCartoonEffect = "../resources/art/eff/ui/bigworld/ui_cp_manhua1.spe";
constexpr const char* kStartEffect = "../resources/art/eff/ui/newplayer/ui_xinsho_kaishi.spe";

struct ScreenSize {
  int width, height;
};
// These are the sizes at which the page itself fills the screen. The lists below hold the sizes at
// which single controls are placed again.
constexpr ScreenSize kWindowSizes[] = {{1920, 1080}, {1280, 768}, {1280, 720}, {1366, 768}, {1280, 800}, {960, 600}};
// The agreement row and the pet choice keep to the lower screens' edges;
// the start button and its effect follow every size.
constexpr ScreenSize kAgreementSizes[] = {{1920, 1080}, {1366, 768}, {1280, 720}, {960, 600}};
constexpr ScreenSize kPetSizes[] = {{1680, 1050}, {1280, 800}, {1280, 768}};
// This list is the longest because the start button must stay reachable and aligned with its
// effect on each of these screens.
constexpr ScreenSize kStartSizes[] = {{1920, 1080}, {1680, 1050}, {1366, 768}, {1280, 800},
                                      {1280, 768},  {1280, 720},  {960, 600}};

// The images of the page, in the order the registry takes them.
constexpr const char* kFiveStates[] = {"Normal", "Disable", "MouseIn", "PressDown", "Pressing"};
// These words are appended to the base name, so creat_paopao becomes creat_paopaoLeftTop,
// creat_paopaoRightTop and so on, one image for each part of the bubble's frame.
constexpr const char* kBubblePieces[] = {"LeftTop", "RightTop",   "Top",         "Left",  "Right",
                                         "Center",  "LeftBottom", "RightBottom", "Bottom"};
struct PreloadStep {
  const char* base;
  int states;  // 0: the name alone; 4 or 5 state words; -1 the bubble's pieces
};
// A count of 4 takes the first four state words and leaves out Pressing, so the order of
// kFiveStates matters. A base listed twice is registered twice, as for the role and pet boxes that
// share their images.
constexpr PreloadStep kPreloadImages[] = {
    {"dw_tiaoguojq", 4},
    {"createrole_btn_ksyx", 4},
    {"Zk2_SYS_Chk", 5},
    {"creat_17tswz02Normal", 0},
    {"creat_17tswz01", 0},
    {"creat_17tswz03", 0},
    {"createrole_btn_boy", 5},
    {"createrole_btn_girl", 5},
    {"createrole_juese", 0},
    {"createrole_btn_girl", 5},
    {"createrole_btn_boy", 5},
    {"createrole_zkbaoer", 0},
    {"createrole_btn_hair", 5},
    {"createrole_btn_suit", 5},
    {"createrole_btn_shose", 5},
    {"createrole_btn_xuanxiang", 5},
    {"createrole_btn_xuanxiang", 5},
    {"createrole_btn_xuanxiang", 5},
    {"createrole_back_xuanxiang", 0},
    {"cursor", 0},
    {"creat_shaizi", 4},
    {"creat_paopao", -1},
    {"createrole_back_name", 0},
    {"createplayer_bk", 0},
};

// The four values are in the order 0, height, width, 0, the same order in which SetMRRect takes
// its last four arguments. Swapping height and width here would break the whole layout.
UIRect RectOf(int width, int height) { return UIRect{0, height, width, 0}; }

void FillRecord(TUIWnd& window, const char* name, const char* caption, const char* font, const char* image, int x,
                int y, const UIRect& rect, int placement) {
  WndData* data = window.GetWndData();
  // A window without a data record is skipped as a whole, so neither its name nor its place is
  // set.
  if (data == nullptr) return;
  window.SetDataName(name);
  // A null caption or image is stored as an empty text, while a null font leaves the record's font
  // as it was.
  window.SetDataCaption(caption != nullptr ? caption : "");
  if (font != nullptr) window.SetDataFontID(font);
  window.SetDataResourceID(image != nullptr ? image : "");
  data->values_b[0] = x;
  data->values_b[1] = y;
  data->rect = rect;
  data->mode = placement;
  data->size_pair[0] = kLayoutValue;
  data->size_pair[1] = kLayoutValue;
}

}  // namespace

TUIwnd_create_newroleRes::~TUIwnd_create_newroleRes() = default;

int TUIwnd_create_newroleRes::Create(IUIWnd* parent) {
  // The record is filled before the window is made from it, and the children come after, because
  // they need this window as a parent. When the window fails, no child is built and no signal is
  // connected.
  FillOwnData();
  if (WndData* data = GetWndData()) data->flag_a = 1;
  if (TUIWindow::Create(parent) != 0) return -1;
  BuildChildren();
  // Connecting comes last, so signals raised while the children are built and filled do not reach
  // the handlers through these connections.
  ConnectChildSignals();
  return 0;
}

void TUIwnd_create_newroleRes::FillOwnData() {
  FillRecord(*this, "wnd_create_newrole", "", nullptr, "", 0, 0, RectOf(kDesignWidth, kDesignHeight), 8);
}

void TUIwnd_create_newroleRes::BuildChildren() {
  PreBuildChildren();
  // The order is fixed: the records feed the creation, and the texts go into views that have been
  // created. The two hooks around the steps let a subclass act before and after them.
  FillChildData();
  CreateChildren();
  SetRichTexts();
  PostBuildChildren();
}

// Each row gives the window, its parent, name, caption, font, image, position, size and placement.
// A null parent stands for the page itself. A parent must stand above its children, because
// CreateChildren goes through the rows in order. Positions count from the parent: pet_pao at y
// -140 with a height of 130 ends 10 above the top of the nickname row.
void TUIwnd_create_newroleRes::ListChildren(Child (&out)[kChildCount]) {
  Child children[kChildCount] = {
      {&eff_0, nullptr, "eff_0", nullptr, nullptr, nullptr, 0, 0, kDesignWidth, kDesignHeight, 8},
      {&btn_skip, nullptr, "btn_skip", nullptr, nullptr, "dw_tiaoguojq", 1760, 40, 120, 48, 3},
      {&wnd_back, nullptr, "wnd_back", nullptr, nullptr, nullptr, 0, 0, kDesignWidth, kDesignHeight, 8},
      {&wnd_zone_need, nullptr, "wnd_zone_need", nullptr, nullptr, nullptr, 640, 1080, 640, 90, 2},
      {&checkbox_ok, &wnd_zone_need, "checkbox_ok", nullptr, nullptr, "Zk2_SYS_Chk", 0, 8, 32, 32, 2},
      {&RichView1, &wnd_zone_need, "RichView1", nullptr, "RDCY_18_white", nullptr, 40, 8, 300, 30, 2},
      {&RichView2, &wnd_zone_need, "RichView2", nullptr, nullptr, nullptr, 340, 8, 160, 30, 2},
      {&RichView4, &wnd_zone_need, "RichView4", nullptr, "RDCY_18_white", nullptr, 500, 8, 120, 30, 2},
      {&btn_more, &wnd_zone_need, "btn_more", nullptr, nullptr, "creat_17tswz02Normal", 40, 48, 32, 32, 2},
      {&wnd_more_tip, nullptr, "wnd_more_tip", nullptr, nullptr, "creat_17tswz01", 620, 960, 420, 110, 2},
      {&wnd_no_check, nullptr, "wnd_no_check", nullptr, nullptr, "creat_17tswz03", 660, 980, 480, 90, 2},
      {&RichView3, &wnd_no_check, "RichView3", nullptr, "xbsp_18_wy", nullptr, 20, 20, 440, 50, 2},
      {&btn_start, nullptr, "btn_start", nullptr, "qixi_zhanbu_Disable", "createrole_btn_ksyx", 1480, 980, 320, 110, 7},
      {&img_create_role, nullptr, "img_create_role", nullptr, nullptr, "createplayer_bk", 1320, 120, 520, 840, 6},
      {&wnd_select_role_sex, &img_create_role, "wnd_select_role_sex", nullptr, nullptr, nullptr, 40, 40, 440, 120, 8},
      {&chk_boy, &wnd_select_role_sex, "chk_boy", nullptr, nullptr, "createrole_btn_boy", 140, 20, 120, 90, 8},
      {&chk_girl, &wnd_select_role_sex, "chk_girl", nullptr, nullptr, "createrole_btn_girl", 290, 20, 120, 90, 8},
      {&StaticText4, &wnd_select_role_sex, "StaticText4", "角 色", "BTjs_sk16", "createrole_juese", 0, 40, 120, 40, 8},
      {&wnd_select_pet_sex, &img_create_role, "wnd_select_pet_sex", nullptr, nullptr, nullptr, 40, 180, 440, 120, 8},
      {&chk_girl_pet, &wnd_select_pet_sex, "chk_girl_pet", nullptr, nullptr, "createrole_btn_girl", 290, 20, 120, 90,
       8},
      {&chk_boy_pet, &wnd_select_pet_sex, "chk_boy_pet", nullptr, nullptr, "createrole_btn_boy", 140, 20, 120, 90, 8},
      {&StaticText5, &wnd_select_pet_sex, "StaticText5", "Zk宝儿", "BTjs_sk16", "createrole_zkbaoer", 0, 40, 120, 40,
       8},
      {&wnd_select_avatar, &img_create_role, "wnd_select_avatar", nullptr, nullptr, nullptr, 40, 320, 440, 360, 8},
      {&chk_hair_style, &wnd_select_avatar, "chk_hair_style", nullptr, nullptr, "createrole_btn_hair", 0, 0, 100, 100,
       8},
      {&chk_suit, &wnd_select_avatar, "chk_suit", nullptr, nullptr, "createrole_btn_suit", 0, 120, 100, 100, 8},
      {&chk_shoe, &wnd_select_avatar, "chk_shoe", nullptr, nullptr, "createrole_btn_shose", 0, 240, 100, 100, 8},
      {&wnd_ani_cut, &wnd_select_avatar, "wnd_ani_cut", nullptr, nullptr, nullptr, 110, 0, 330, 110, 8},
      {&wnd_pre_select_avatar, &wnd_ani_cut, "wnd_pre_select_avatar", nullptr, nullptr, "createrole_back_xuanxiang", 0,
       0, 330, 110, 8},
      {&chk_pre_select_avatar0, &wnd_pre_select_avatar, "chk_pre_select_avatar0", nullptr, nullptr,
       "createrole_btn_xuanxiang", 0, 5, 100, 100, 8},
      {&img_pre_select_avatar0, &chk_pre_select_avatar0, "img_pre_select_avatar0", nullptr, nullptr, nullptr, 10, 10,
       80, 80, 8},
      {&chk_pre_select_avatar1, &wnd_pre_select_avatar, "chk_pre_select_avatar1", nullptr, nullptr,
       "createrole_btn_xuanxiang", 110, 5, 100, 100, 8},
      {&img_pre_select_avatar1, &chk_pre_select_avatar1, "img_pre_select_avatar1", nullptr, nullptr, nullptr, 10, 10,
       80, 80, 8},
      {&chk_pre_select_avatar2, &wnd_pre_select_avatar, "chk_pre_select_avatar2", nullptr, nullptr,
       "createrole_btn_xuanxiang", 220, 5, 100, 100, 8},
      {&img_pre_select_avatar2, &chk_pre_select_avatar2, "img_pre_select_avatar2", nullptr, nullptr, nullptr, 10, 10,
       80, 80, 8},
      {&wnd_role_name, &img_create_role, "wnd_role_name", nullptr, nullptr, nullptr, 40, 700, 440, 100, 8},
      {&EditBox_role_nick, &wnd_role_name, "EditBox_role_nick", nullptr, "520_text26", nullptr, 20, 30, 320, 40, 8},
      {&btn_random_nick, &wnd_role_name, "btn_random_nick", nullptr, nullptr, "creat_shaizi", 360, 20, 60, 60, 8},
      {&pet_pao, &wnd_role_name, "pet_pao", nullptr, nullptr, nullptr, 0, -140, 440, 130, 8},
      {&right_pao, &pet_pao, "right_pao", "点我可以换成萝莉宠物哦", "tips_text", "creat_paopao", 0, 0, 440, 130, 8},
      {&RichEditR4, &right_pao, "RichEditR4", nullptr, "RDCY_18_grblue", nullptr, 20, 20, 400, 90, 8},
      {&Image32, &wnd_role_name, "Image32", nullptr, nullptr, "createrole_back_name", 0, 20, 350, 60, 8},
      {&EffectRes3, nullptr, "EffectRes3", nullptr, nullptr, nullptr, 1480, 980, 320, 110, 7},
  };
  // The table is built locally and copied out, since it holds addresses of this object's own
  // members and so differs for each page.
  for (int i = 0; i < kChildCount; ++i) out[i] = children[i];
}

void TUIwnd_create_newroleRes::FillChildData() {
  Child children[kChildCount];
  ListChildren(children);
  for (const Child& c : children)
    FillRecord(*c.window, c.name, c.caption, c.font, c.image, c.x, c.y, RectOf(c.width, c.height), c.placement);
  // The check boxes need two more values than the shared record gives them; a new check box in the
  // table has to be added to this list as well.
  for (TUICheckBox* box :
       {&chk_pre_select_avatar2, &chk_pre_select_avatar1, &chk_pre_select_avatar0, &chk_shoe, &chk_suit,
        &chk_hair_style, &chk_boy_pet, &chk_girl_pet, &chk_girl, &chk_boy, &checkbox_ok}) {
    box->SetDataFlag(true);
    box->SetDataValue(1);
  }
  // The effect windows have no image in the table; their content comes from these paths, which
  // must be set before they are created.
  EffectRes3.SetDataEffectPath(kStartEffect);
  eff_0.SetDataEffectPath(kCartoonEffect);
}

void TUIwnd_create_newroleRes::CreateChildren() {
  Child children[kChildCount];
  ListChildren(children);
  for (const Child& c : children) {
    // The parent's row has already been handled at this point, so the parent window exists.
    c.window->CreateChild(c.parent != nullptr ? c.parent : this);
    if (c.window == &wnd_pre_select_avatar) {
      // The strip slides inside the frame and is cut at its edges.
      if (IUIWnd* native = wnd_ani_cut.GetNativeWnd()) {
        auto* scissor = new TUIScissor_Ani(GetHostUI());
        scissor->SetTarget(&wnd_ani_cut);
        scissor->SetEnabled(true);
        native->AttachAnimation(scissor);
      }
    } else if (c.window == &EditBox_role_nick) {
      // The field limits the input by itself, and the page still tests the length with
      // NicknameRuleTip when the player presses start.
      EditBox_role_nick.SetMaxInputLen(kNickMaxBytes);
      EditBox_role_nick.SetCursorResource("cursor");
      EditBox_role_nick.SetCaretHeight(32);
      EditBox_role_nick.SetInputType(0);
      // The hint is put in as the field's real text, so GetText can return it until something
      // replaces it.
      EditBox_role_nick.SetText(kNickHint);
    } else if (c.window == &EffectRes3) {
      EffectRes3.SetZoomRatio(1.4f);
    }
  }
  // The extra sizes are set once the whole tree has been created.
  AddSizeEntries();
}

void TUIwnd_create_newroleRes::AddSizeEntries() {
  // At each of these sizes the page covers the full screen, with no scaling from the design size.
  for (const ScreenSize& s : kWindowSizes) SetMRRect(s.width, s.height, 0, s.height, s.width, 0);
  // A child keeps its place relative to the design screen at each size.
  auto place = [](TUIWnd& window, const ScreenSize& s, int x, int y, int width, int height) {
    // Each axis is scaled on its own, in integers that round down. For btn_start at 1366 by 768, x
    // is 1480 * 1366 / 1920 = 1052, y is 980 * 768 / 1200 = 627, the width 227 and the height 70.
    // The multiplication must come first, because 1366 / 1920 alone is 0 in integers.
    window.SetMRPosition(s.width, s.height, x * s.width / kDesignWidth, y * s.height / kDesignHeight);
    window.SetMRRect(s.width, s.height, 0, height * s.height / kDesignHeight, width * s.width / kDesignWidth, 0);
  };
  for (const ScreenSize& s : kAgreementSizes) {
    // These numbers repeat the rows of ListChildren. When a control is moved there, it has to be
    // moved here too, or it will jump between screen sizes.
    place(wnd_zone_need, s, 640, 1080, 640, 90);
    place(checkbox_ok, s, 0, 8, 32, 32);
    place(RichView1, s, 40, 8, 300, 30);
    place(RichView2, s, 340, 8, 160, 30);
    place(RichView4, s, 500, 8, 120, 30);
    place(btn_more, s, 40, 48, 32, 32);
  }
  for (const ScreenSize& s : kPetSizes) {
    // The boxes are scaled inside their parent: at 1280 by 800 the girl box goes from 290, 20 to
    // 193, 13.
    place(chk_girl_pet, s, 290, 20, 120, 90);
    place(chk_boy_pet, s, 140, 20, 120, 90);
  }
  for (const ScreenSize& s : kStartSizes) {
    place(btn_start, s, 1480, 980, 320, 110);
    // The effect gets the same rectangle as the button, so that it stays over it at each size.
    place(EffectRes3, s, 1480, 980, 320, 110);
  }
}

void TUIwnd_create_newroleRes::SetRichTexts() {
  // Each link has a view of its own, because the handler is chosen by the view that was clicked
  // and not by the link's text. Merging two views would send both links to one handler.
  RichView1.AppendText("$t$同意：$z$lleftclick$0$RDCY_18_grblue$应用用户协议$z$t$和$z");
  RichView1.RichOpA(kRichViewValue, 0);
  RichView2.AppendText("$lleftclick$0$RDCY_18_grblue$实名认证>>$z");
  RichView2.RichOpA(kRichViewValue, 0);
  RichView4.AppendText("$lleftclick$0$RDCY_18_grblue$隐私政策$z");
  RichView4.RichOpA(kRichViewValue, 0);
  RichView3.AppendText("$t$请勾选同意下方的$z$t17newmfw_18_red$应用用户协议$z$t$，即可创建角色哦$z");
  // Filler text for the bubble; ShowTip clears the view before it writes a tip.
  RichEditR4.AppendText("架子架子架子架子架子架子架子架子");
  RichEditR4.RichOpA(kRichViewValue, 0);
}

void TUIwnd_create_newroleRes::ConnectChildSignals() {
  using Res = TUIwnd_create_newroleRes;
  PreConnectSignals();
  // The handlers are virtual, so a connection made here with the layout's type runs the override
  // in the page class.
  CSlot<wnd_signal::kButtonClick, Res>::Connect(btn_skip, this, &Res::OnSkipClicked);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(btn_start, this, &Res::OnStartClicked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(checkbox_ok, this, &Res::OnAgreeChecked);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(RichView1, this, &Res::OnUserContractLink);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(RichView2, this, &Res::OnRealNameLink);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(RichView4, this, &Res::OnPrivacyLink);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(RichView3, this, &Res::OnCheckHintLink);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_boy, this, &Res::OnBoyChecked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_girl, this, &Res::OnGirlChecked);
  // The pet boxes send the same signal as the role boxes but go to handlers of their own, so the
  // two sexes are chosen independently.
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_girl_pet, this, &Res::OnGirlPetChecked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_boy_pet, this, &Res::OnBoyPetChecked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_hair_style, this, &Res::OnHairStyleChecked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_suit, this, &Res::OnSuitChecked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_shoe, this, &Res::OnShoeChecked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_pre_select_avatar0, this, &Res::OnPreSelectAvatar0Checked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_pre_select_avatar1, this, &Res::OnPreSelectAvatar1Checked);
  CSlot<wnd_signal::kCheckEventA, Res>::Connect(chk_pre_select_avatar2, this, &Res::OnPreSelectAvatar2Checked);
  // Four separate edit signals of the nickname field are connected, each to its own handler; the
  // page overrides them with empty bodies. Focus changes are connected by the page itself.
  CSlot<wnd_signal::kEditEvent, Res>::Connect(EditBox_role_nick, this, &Res::OnNickEditA);
  CSlot<wnd_signal::kEditTextChanged, Res>::Connect(EditBox_role_nick, this, &Res::OnNickEditB);
  CSlot<wnd_signal::kEditEventA, Res>::Connect(EditBox_role_nick, this, &Res::OnNickEditC);
  CSlot<wnd_signal::kEditEventB, Res>::Connect(EditBox_role_nick, this, &Res::OnNickEditD);
  CSlot<wnd_signal::kButtonClick, Res>::Connect(btn_random_nick, this, &Res::OnRandomNickClicked);
  CSlot<wnd_signal::kRichLinkClick, Res>::Connect(RichEditR4, this, &Res::OnBubbleTextLink);
  PostConnectSignals();
}

void TUIwnd_create_newroleRes::OnCreated() { PreloadResources(); }

void TUIwnd_create_newroleRes::PreloadResources() {
  IUIResourceRegistry* registry = GetHostUI() != nullptr ? GetHostUI()->GetUIResourceRegistry() : nullptr;
  // Without a host, a registry or a native window nothing is registered, and the page goes on
  // without the preload.
  if (registry == nullptr || GetNativeWnd() == nullptr) return;
  registry->RegisterEffect(kCartoonEffect, true, true);
  registry->RegisterEffect(kStartEffect, true, true);
  std::string name;
  for (const PreloadStep& step : kPreloadImages) {
    if (step.states == 0) {
      // A count of 0 registers the base name as it stands. Such an entry may already carry its
      // state word, as creat_17tswz02Normal does.
      registry->RegisterImage(step.base);
      continue;
    }
    // The bubble's count is taken from the piece list, so a piece added there is registered too.
    // For the others the count must not exceed the five state words.
    const int count = step.states < 0 ? static_cast<int>(std::size(kBubblePieces)) : step.states;
    for (int i = 0; i < count; ++i) {
      // The one string is reused for each name: creat_shaizi with a count of 4 gives
      // creat_shaiziNormal, then Disable, MouseIn and PressDown.
      name.assign(step.base).append(step.states < 0 ? kBubblePieces[i] : kFiveStates[i]);
      registry->RegisterImage(name.c_str());
    }
  }
}

}  // namespace KOV_CLIENT
