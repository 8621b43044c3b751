#pragma once
// The layout class of the role-creation page: its 42 widgets as members,
// built in code. Create fills the window's own record, creates the window,
// then fills, creates and wires the children; the page class fills the
// handlers. The coordinates are the page's art data.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUIwnd_create_newroleRes : public TUIWindow {
 public:
  // The hint the nickname field starts with, and its byte limit.
  static constexpr const char* kNickHint = "输入昵称八个汉字";
  static constexpr int kNickMaxBytes = 16;

  TUIwnd_create_newroleRes() = default;
  ~TUIwnd_create_newroleRes() override;

  // FillOwnData, the window, BuildChildren, ConnectChildSignals; 0, or -1
  // without building anything when the window was not created (also when
  // it exists already).
  int Create(IUIWnd* parent) override;
  // The kit's hook after a create: PreloadResources.
  void OnCreated() override;
  // Every image and effect of the page handed to the host's resource
  // registry, once the window exists.
  virtual void PreloadResources();

  // The handlers; each widget's signal calls one.
  virtual void OnSkipClicked(std::uint32_t id) = 0;
  virtual void OnStartClicked(std::uint32_t id) = 0;
  virtual void OnAgreeChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnUserContractLink(std::uint32_t id, const char* a, const char* b) = 0;
  virtual void OnRealNameLink(std::uint32_t id, const char* a, const char* b) = 0;
  virtual void OnPrivacyLink(std::uint32_t id, const char* a, const char* b) = 0;
  virtual void OnCheckHintLink(std::uint32_t id, const char* a, const char* b) = 0;
  virtual void OnBoyChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnGirlChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnGirlPetChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnBoyPetChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnHairStyleChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnSuitChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnShoeChecked(std::uint32_t id, bool checked) = 0;
  virtual void OnPreSelectAvatar0Checked(std::uint32_t id, bool checked) = 0;
  virtual void OnPreSelectAvatar1Checked(std::uint32_t id, bool checked) = 0;
  virtual void OnPreSelectAvatar2Checked(std::uint32_t id, bool checked) = 0;
  // The nickname box's edit event, text change, and edit events A and B
  // (wnd_signal::kEditEvent, kEditTextChanged, kEditEventA, kEditEventB).
  virtual void OnNickEditA(std::uint32_t id) = 0;
  virtual void OnNickEditB(std::uint32_t id) = 0;
  virtual void OnNickEditC(std::uint32_t id) = 0;
  virtual void OnNickEditD(std::uint32_t id) = 0;
  virtual void OnRandomNickClicked(std::uint32_t id) = 0;
  virtual void OnBubbleTextLink(std::uint32_t id, const char* a, const char* b) = 0;

  virtual void PreBuildChildren() {}
  virtual void PostBuildChildren() {}
  virtual void PreConnectSignals() {}
  virtual void PostConnectSignals() {}

  // The children's records (before creation).
  virtual void FillChildData();
  // The agreement area's links and the bubble's stand-by text.
  virtual void SetRichTexts();
  // Each child under its parent in the page's order, with the per-size
  // entries, the strip's clipping and the two after-creation settings.
  virtual void CreateChildren();
  // The window's own record.
  virtual void FillOwnData();

 protected:
  void BuildChildren();
  void ConnectChildSignals();

  TUIImage img_create_role;
  TUIWindow wnd_role_name;
  TUIImage Image32;
  TUIWindow pet_pao;
  TUIImage right_pao;
  TUIRichView RichEditR4;
  TUIButton btn_random_nick;
  TUIEditBox EditBox_role_nick;
  TUIWindow wnd_select_avatar;
  TUIWindow wnd_ani_cut;
  TUIWindow wnd_pre_select_avatar;
  TUICheckBox chk_pre_select_avatar2;
  TUIImage img_pre_select_avatar2;
  TUICheckBox chk_pre_select_avatar1;
  TUIImage img_pre_select_avatar1;
  TUICheckBox chk_pre_select_avatar0;
  TUIImage img_pre_select_avatar0;
  TUICheckBox chk_shoe;
  TUICheckBox chk_suit;
  TUICheckBox chk_hair_style;
  TUIWindow wnd_select_pet_sex;
  TUIImage StaticText5;
  TUICheckBox chk_boy_pet;
  TUICheckBox chk_girl_pet;
  TUIWindow wnd_select_role_sex;
  TUIImage StaticText4;
  TUICheckBox chk_girl;
  TUICheckBox chk_boy;
  TUIWindow wnd_no_check;
  TUIRichView RichView3;
  TUIWindow wnd_more_tip;
  TUIWindow wnd_zone_need;
  TUIImage btn_more;
  TUIRichView RichView4;
  TUIRichView RichView2;
  TUIRichView RichView1;
  TUICheckBox checkbox_ok;
  TUIWindow wnd_back;
  TUIButton btn_start;
  TUIButton btn_skip;
  TUIEffectRes EffectRes3;
  TUIEffectRes eff_0;

 private:
  static constexpr int kChildCount = 42;
  // One child's record and parent (null: the window).
  struct Child {
    TUIWnd* window;
    TUIWnd* parent;
    const char* name;
    const char* caption;
    const char* font;
    const char* image;
    int x, y, width, height, placement;
  };
  // The children in creation order.
  void ListChildren(Child (&out)[kChildCount]);
  void AddSizeEntries();
};

}  // namespace KOV_CLIENT
