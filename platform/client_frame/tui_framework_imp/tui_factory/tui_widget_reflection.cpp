#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"

#include "core/reflection/register.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_complex.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_layout_keys.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_reflected_classes.h"

namespace KOV_CLIENT {
namespace {

// Class T under its reflected base Base (which is not always its own base)
// with the methods of keys, in order, then its creator.
template <class T, class Base, class... K>
void RegisterWidget(const char* name, const K&... keys) {
  oxa::reflection::Record<T, Base> record(name);
  (record.Method(keys.name, keys.operation), ...);
  record.Creator(&NewWidgetInstance<T>);
}

}  // namespace

void InitTUIWidgetReflection() {
  using namespace layout_key;
  {
    // The window base: no reflected base (its casts answer null) and no
    // creator.
    oxa::reflection::Record<TUIWnd>("TUIWnd")
        .Method("GetParentTUI", &TUIWnd::GetParent)
        .Method(ID.name, ID.operation)
        .Method(FontID.name, FontID.operation)
        .Method(PositionZoomMode.name, PositionZoomMode.operation)
        .Method(ZoomMode.name, ZoomMode.operation)
        .Method(Position.name, Position.operation)
        .Method(Rect.name, Rect.operation)
        .Method(ResourceID.name, ResourceID.operation)
        .Method(TextOffset.name, TextOffset.operation)
        .Method(Align.name, Align.operation)
        .Method(CanChangeSize.name, CanChangeSize.operation)
        .Method(Caption.name, Caption.operation)
        .Method(CursorName.name, CursorName.operation)
        .Method(Show.name, Show.operation)
        .Method(ThroughEvent.name, ThroughEvent.operation)
        .Method(TileModeAdv.name, TileModeAdv.operation)
        .Method(TileSize.name, TileSize.operation)
        .Method(ToolTips.name, ToolTips.operation)
        .Method(ToolTipsWidth.name, ToolTipsWidth.operation)
        .Method(ZLevel.name, ZLevel.operation)
        .Method(Scissor.name, Scissor.operation)
        .Method(Reflection.name, Reflection.operation)
        .Method(ZoomInherit.name, ZoomInherit.operation)
        .Method(CharInterval.name, CharInterval.operation)
        .Method(TextVertical.name, TextVertical.operation)
        .Method(RotateDegree.name, RotateDegree.operation)
        .Method(WndShowSound.name, WndShowSound.operation)
        .Method(WndHideSound.name, WndHideSound.operation)
        .Method(ClickSound1.name, ClickSound1.operation)
        .Method(ClickSound2.name, ClickSound2.operation)
        .Method(MouseInSound.name, MouseInSound.operation)
        .Method(MR_Rect_Narrow.name, MR_Rect_Narrow.operation)
        .Method(MR_Position.name, MR_Position.operation)
        .Method(MR_Rect.name, MR_Rect.operation);
  }
  // Windows, frame windows and dialogs derive from the resource window,
  // which is not reflected; dialogs name the window base too.
  RegisterWidget<TUIWindow, TUIWnd>("TUIWindow");
  RegisterWidget<TUIDialog, TUIWnd>("TUIDialog");
  RegisterWidget<TUIFrameWnd, TUIWnd>("TUIFrameWnd");
  RegisterWidget<TUIStaticText, TUIWnd>("TUIStaticText", Text, TextAlign_ST);
  RegisterWidget<TUIButton, TUIWnd>("TUIButton", Enable_BT, MR_TextOffset_BT);
  RegisterWidget<TUISlider, TUIWnd>("TUISlider", CursorHeight, CursorNormalResource, CursorPressedDownResource,
                                    CursorWidth, RangeMax, RangeMin, RunLength);
  RegisterWidget<TUIScrollBar_Adv, TUIWnd>("TUIScrollBar_Adv", ScrollAlways, ScrollBack, ScrollEndButtonSize,
                                           ScrollFixSize, ScrollHeadTailSize, ScrollRes, ScrollUpDownSize,
                                           ScrollVertical, ButtonHeight);
  RegisterWidget<TUIProgressBar, TUIWnd>("TUIProgressBar", CurrentValue, FirstResMaxValue, GridCount, HSize, IgnoreHT,
                                         MaxValue, ShowEvenZero, TextMode, TSize, ProgressType, IsLightPiece, LightH,
                                         LightW, SequinOffsetX, MR_SequinOffsetX);
  RegisterWidget<TUINumberText, TUIStaticText>("TUINumberText", Number);
  RegisterWidget<TUIMenu, TUIWnd>("TUIMenu", AppendItem, ItemFont, ItemResource, ItemIsArrow, TextAlign_Menu);
  RegisterWidget<TUIImageText, TUIWnd>("TUIImageText", ItemGap, TextAlign_IT, ImageOffset, MR_ImageOffset);
  RegisterWidget<TUIImage, TUIWnd>("TUIImage");
  RegisterWidget<TUIDropList, TUIWnd>("TUIDropList", CaretHeight, CaretWidth, CursorUir, DLFrameS, DlFrameRes,
                                      DLListTile, DLSelLineT, FLOffsetX, FLOffsetW, ScrollAlways_DL, ScrollBack_DL,
                                      ScrollEndButtonSize_DL, ScrollFixSize_DL, ScrollHeadTailSize_DL, ScrollRes_DL,
                                      ScrollUpDownSize_DL, MR_TextOffset_DL);
  RegisterWidget<TUIRichView, TUIWnd>("TUIRichView", SingleLineMode, FirstLineIndex, Script, ScriptCut, CutString,
                                      AlignToTop, ZoomByAxisY, ZoomByWndRes, AutoSize, MaxLine, MaxDisplayLine,
                                      BindScrollBar_RV, MR_LineHeight);
  RegisterWidget<TUIMultiEditor, TUIWnd>("TUIMultiEditor", MaxInputLen, MaxLine_ME, SingleLineMode_ME, CursorRescource,
                                         MarginLeft, MarginRight, MarginTop, BindScrollBar_ME, CursorHeight_ME,
                                         SpaceBetweenLine, SpaceToBottom, MR_CursorHeight, MR_SpaceBetweenLine,
                                         MR_SpaceToBottom);
  RegisterWidget<TUIGroupContainer, TUIWindow>("TUIGroupContainer");
  RegisterWidget<TUIContainerDD, TUIGroupContainer>("TUIContainerDD");
  RegisterWidget<TUIScrollBarContainerDD, TUIContainerDD>("TUIScrollBarContainerDD", CellHeight_SC, ScissorWndPosition,
                                                          ScissorWndRect);
  // A tab container is a window, yet names the window base.
  RegisterWidget<TUITabContainer, TUIWnd>("TUITabContainer", BindWindow);
  RegisterWidget<TUICheckBox, TUIWnd>("TUICheckBox", AlignOffset, AlignOffsetY, CheckButton, Enable_CB, Mode_CB,
                                      TextAlign_CB, MR_TextOffset_CB);
  RegisterWidget<TUITabBox, TUICheckBox>("TUITabBox");
  RegisterWidget<TUINavigationContainerDD, TUIContainerDD>("TUINavigationContainerDD", BindFrontPageButton,
                                                           BindLastPageButton, BindNextPageButton, BindEndPageButton,
                                                           BindEditBox, BindStaticText);
  RegisterWidget<TUIScrollBar_Adv_H, TUIWnd>("TUIScrollBar_Adv_H", ButtonLength_SH, PageLength_SH, TotalLenth_SH,
                                             EnableButtons_SH, CursorHeadLength_SH, CursorCenterFixSize_SH,
                                             CurrentPos_SH, EnableHandleWheel_SH);
  RegisterWidget<TUIEditBox, TUIWnd>("TUIEditBox", MaxInputLen_EB, TextStartX, CursorUir_EB, InputType, CaretWidth_EB,
                                     CaretHeight_EB, Text_EB, HelpText, MR_TextOffset_EB);
  RegisterWidget<TUIComplex, TUIWindow>("TUIComplex");
  RegisterWidget<TUINumberRes, TUIWnd>("TUINumberRes", IsBlend, Alpha_NR, PreFix_NR, BlendTime, NumberInterval,
                                       NumberAlign_NR, NumWH);
  RegisterWidget<TUIEffectRes, TUIWnd>("TUIEffectRes", EffectPath, ZoomRatio);
  RegisterWidget<TUIEffectNumberRes, TUIWnd>("TUIEffectNumberRes", PreFix_ENR, SpanW, NumberAlign_ENR);
  RegisterWidget<TUIScrollBarAni, TUIScrollBar_Adv>("TUIScrollBarAni");
}

}  // namespace KOV_CLIENT
