#pragma once
// The reflected identities of the window kit's classes: class ids of group
// 1500 (the window base and the widgets, registered by the widget
// reflection) and 1550 (the custom windows and the scene window, registered
// by the scene windows' reflection), with the names their pointers are shown by
// ("TUIButton*"). A window pointer is "*" with the window's id + 1 in a
// method, and 1 in a field (core/reflection/type_code.h).
#include "core/reflection/callable.h"
#include "core/reflection/type_code.h"

namespace KOV_CLIENT {
class TUIWnd;
class TUIWindow;
class TUIDialog;
class TUIFrameWnd;
class TUIStaticText;
class TUIButton;
class TUISlider;
class TUIScrollBar_Adv;
class TUIProgressBar;
class TUINumberText;
class TUIMenu;
class TUIImageText;
class TUIImage;
class TUIDropList;
class TUIRichView;
class TUIMultiEditor;
class TUIGroupContainer;
class TUIContainerDD;
class TUIScrollBarContainerDD;
class TUITabContainer;
class TUICheckBox;
class TUITabBox;
class TUINavigationContainerDD;
class TUIScrollBar_Adv_H;
class TUIEditBox;
class TUIComplex;
class TUINumberRes;
class TUIEffectRes;
class TUIEffectNumberRes;
class TUIScrollBarAni;
class TUICustomWnd;
class TUICustomDrawWnd;
class TUIScene;
}  // namespace KOV_CLIENT

// The identities name the classes without their namespace.
using KOV_CLIENT::TUIButton;
using KOV_CLIENT::TUICheckBox;
using KOV_CLIENT::TUIComplex;
using KOV_CLIENT::TUIContainerDD;
using KOV_CLIENT::TUICustomDrawWnd;
using KOV_CLIENT::TUICustomWnd;
using KOV_CLIENT::TUIDialog;
using KOV_CLIENT::TUIDropList;
using KOV_CLIENT::TUIEditBox;
using KOV_CLIENT::TUIEffectNumberRes;
using KOV_CLIENT::TUIEffectRes;
using KOV_CLIENT::TUIFrameWnd;
using KOV_CLIENT::TUIGroupContainer;
using KOV_CLIENT::TUIImage;
using KOV_CLIENT::TUIImageText;
using KOV_CLIENT::TUIMenu;
using KOV_CLIENT::TUIMultiEditor;
using KOV_CLIENT::TUINavigationContainerDD;
using KOV_CLIENT::TUINumberRes;
using KOV_CLIENT::TUINumberText;
using KOV_CLIENT::TUIProgressBar;
using KOV_CLIENT::TUIRichView;
using KOV_CLIENT::TUIScene;
using KOV_CLIENT::TUIScrollBar_Adv;
using KOV_CLIENT::TUIScrollBar_Adv_H;
using KOV_CLIENT::TUIScrollBarAni;
using KOV_CLIENT::TUIScrollBarContainerDD;
using KOV_CLIENT::TUISlider;
using KOV_CLIENT::TUIStaticText;
using KOV_CLIENT::TUITabBox;
using KOV_CLIENT::TUITabContainer;
using KOV_CLIENT::TUIWindow;
using KOV_CLIENT::TUIWnd;

KOV_REFLECTED_CLASS(TUIWnd, 1500, 10);
KOV_REFLECTED_CLASS(TUIWindow, 1500, 20);
KOV_REFLECTED_CLASS(TUIFrameWnd, 1500, 30);
KOV_REFLECTED_CLASS(TUIStaticText, 1500, 40);
KOV_REFLECTED_CLASS(TUISlider, 1500, 50);
KOV_REFLECTED_CLASS(TUIScrollBar_Adv, 1500, 60);
KOV_REFLECTED_CLASS(TUIProgressBar, 1500, 90);
KOV_REFLECTED_CLASS(TUINumberText, 1500, 100);
KOV_REFLECTED_CLASS(TUIMenu, 1500, 110);
KOV_REFLECTED_CLASS(TUIImageText, 1500, 120);
KOV_REFLECTED_CLASS(TUIImage, 1500, 130);
KOV_REFLECTED_CLASS(TUIGroupContainer, 1500, 150);
KOV_REFLECTED_CLASS(TUIEffectRes, 1500, 160);
KOV_REFLECTED_CLASS(TUIEditBox, 1500, 170);
KOV_REFLECTED_CLASS(TUIDropList, 1500, 180);
KOV_REFLECTED_CLASS(TUICheckBox, 1500, 190);
KOV_REFLECTED_CLASS(TUIButton, 1500, 200);
KOV_REFLECTED_CLASS(TUINumberRes, 1500, 220);
KOV_REFLECTED_CLASS(TUIRichView, 1500, 230);
KOV_REFLECTED_CLASS(TUIMultiEditor, 1500, 240);
KOV_REFLECTED_CLASS(TUITabContainer, 1500, 250);
KOV_REFLECTED_CLASS(TUITabBox, 1500, 260);
KOV_REFLECTED_CLASS(TUIScrollBar_Adv_H, 1500, 270);
KOV_REFLECTED_CLASS(TUIDialog, 1500, 280);
KOV_REFLECTED_CLASS(TUIContainerDD, 1500, 290);
KOV_REFLECTED_CLASS(TUIScrollBarContainerDD, 1500, 300);
KOV_REFLECTED_CLASS(TUINavigationContainerDD, 1500, 310);
KOV_REFLECTED_CLASS(TUIComplex, 1500, 320);
KOV_REFLECTED_CLASS(TUIEffectNumberRes, 1500, 330);
KOV_REFLECTED_CLASS(TUIScrollBarAni, 1500, 340);
KOV_REFLECTED_CLASS(TUICustomDrawWnd, 1550, 10);
KOV_REFLECTED_CLASS(TUICustomWnd, 1550, 20);
KOV_REFLECTED_CLASS(TUIScene, 1550, 30);

template <>
struct oxa::reflection::MethodTypeTraits<KOV_CLIENT::TUIWnd*>
    : oxa::reflection::type_detail::Named<oxa::reflection::ClassType<KOV_CLIENT::TUIWnd>::id + 1> {
  static const char* Name() { return "*"; }
};
