/*
 * Binds layout property names to member functions at compile time and gathers the bindings into
 * one tuple per widget class. Of deduces the function's type, Key carries it with the name, and
 * TUIFactory::RegisterKeys walks the tuples of the classes in KeyedWidgets to make one setter per
 * binding. While a layout loads, ApplyProperties finds a setter by the property's name alone and
 * applies it to the control. A new key takes effect only when it stands in its class's tuple and
 * that class stands in KeyedWidgets. The tables are constants, so they are complete before any
 * factory is constructed.
 */
#pragma once
// The layout keys: each names the widget class it applies to and the one
// operation of that class it reaches, and kKeysOf<W> lists the keys of
// class W (not its bases') once, in the order of W's reflected methods. The
// layout factory makes its setters from those lists and the widget
// reflection publishes the same operations as the classes' methods, so a key
// and its method can never reach two different functions, nor a key be
// known to one and not the other. Values are listed in the order the value
// text gives them.
#include <tuple>
#include <type_traits>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_drop_list.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_number_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_menu.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_multi_editor.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_navigation_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_res.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_progress_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_rich_view.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv_h.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_slider.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_tab_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT::layout_key {

// A name bound to an operation of W, declared by W or by one of its bases.
template <class W, class F>
struct Key {
  using Widget = W;
  // The term as layout files write it, compared byte for byte, case included. It is no part of
  // Key's type, so two keys of one widget whose operations have equal signatures share one type.
  // Register copies it into the std::string key of a single table that serves all widgets.
  const char* name;
  // The type F keeps the function's class, return type and parameter types. Register hands the
  // pointer to g_NewSetParam with Widget as the template argument, so the full type has to survive
  // until then.
  F operation;
};

// The caller writes W; C, R and P are deduced. C can differ from W: the address of an inherited
// function has the base's pointer type even when it is spelled through the derived class, so the
// widget class must be given separately. A const member function does not match this signature,
// and an overloaded name needs a cast. Default arguments are not part of the pointer's type, so P
// holds every parameter.
template <class W, class C, class R, class... P>
constexpr Key<W, R (C::*)(P...)> Of(const char* name, R (C::*operation)(P...)) {
  // Holds when C is W itself as well as for a base at any depth. A line that names one class in Of
  // and an unrelated one in the pointer stops here at compile time, before a setter could be made
  // for the wrong kind of object. W must be a complete type when it differs from C, which the
  // widget headers above provide.
  static_assert(std::is_base_of_v<C, W>, "an operation of the key's widget class");
  return {name, operation};
}

// The keys of W's own, as a tuple; none unless W has a list below.
template <class W>
inline constexpr auto kKeysOf = std::tuple<>{};

// Every window (no class test).
inline constexpr auto ID = Of<TUIWnd>("ID", &TUIWnd::SetID);
inline constexpr auto FontID = Of<TUIWnd>("FontID", &TUIWnd::SetFontID);
inline constexpr auto PositionZoomMode = Of<TUIWnd>("PositionZoomMode", &TUIWnd::SetPositionZoomMode);
inline constexpr auto ZoomMode = Of<TUIWnd>("ZoomMode", &TUIWnd::SetZoomMode);
// By the time this runs, Load has created all controls and attached each through CreateChild.
// Properties of one group are applied in file order, so when a group gives both Position and Rect,
// the later one in the file is the last call.
inline constexpr auto Position = Of<TUIWnd>("Position", &TUIWnd::SetPosition);
// Takes four values. FindControl calls the same method for its placeholder with (0, 300, 300, 0),
// which a layout would write as "0 300 300 0": SplitValue cuts that at the spaces into four
// values, in parameter order. A doubled space would add an empty value and shift those after it.
inline constexpr auto Rect = Of<TUIWnd>("Rect", &TUIWnd::SetRect);
// Takes the resource's name as text; FindControl gives its placeholder "red" through this same
// method.
inline constexpr auto ResourceID = Of<TUIWnd>("ResourceID", &TUIWnd::SetResourceID);
inline constexpr auto TextOffset = Of<TUIWnd>("TextOffset", &TUIWnd::SetTextOffset);
inline constexpr auto Align = Of<TUIWnd>("Align", &TUIWnd::SetAlign);
inline constexpr auto CanChangeSize = Of<TUIWnd>("CanChangeSize", &TUIWnd::SetCanChangeSize);
// The text is already GB18030 here, converted from the file's UTF-8 when the property was read. It
// is also split like any other value: "Start Game" reaches the setter as the two values "Start"
// and "Game".
inline constexpr auto Caption = Of<TUIWnd>("Caption", &TUIWnd::SetCaption);
inline constexpr auto CursorName = Of<TUIWnd>("CursorName", &TUIWnd::SetCursorName);
// Load applies groups in ascending byte order of the control IDs, not in tree order. With a parent
// "Main" and a child "Close", the child's Show runs first, so neither may count on the other's
// state.
inline constexpr auto Show = Of<TUIWnd>("Show", &TUIWnd::ShowWindow);
inline constexpr auto ThroughEvent = Of<TUIWnd>("ThroughEvent", &TUIWnd::SetThroughEvent);
inline constexpr auto TileModeAdv = Of<TUIWnd>("TileModeAdv", &TUIWnd::SetTileModeAdv);
inline constexpr auto TileSize = Of<TUIWnd>("TileSize", &TUIWnd::SetTileSize);
inline constexpr auto ToolTips = Of<TUIWnd>("ToolTips", &TUIWnd::SetToolTips);
inline constexpr auto ToolTipsWidth = Of<TUIWnd>("ToolTipsWidth", &TUIWnd::SetToolTipsWidth);
inline constexpr auto ZLevel = Of<TUIWnd>("ZLevel", &TUIWnd::SetZLevel);
inline constexpr auto Scissor = Of<TUIWnd>("Scissor", &TUIWnd::SetScissor);
inline constexpr auto Reflection = Of<TUIWnd>("Reflection", &TUIWnd::SetReflection);
inline constexpr auto ZoomInherit = Of<TUIWnd>("ZoomInherit", &TUIWnd::SetZoomInherit);
inline constexpr auto CharInterval = Of<TUIWnd>("CharInterval", &TUIWnd::SetCharInterval);
inline constexpr auto TextVertical = Of<TUIWnd>("TextVertical", &TUIWnd::SetTextVertical);
inline constexpr auto RotateDegree = Of<TUIWnd>("RotateDegree", &TUIWnd::SetRotateDegree);
inline constexpr auto WndShowSound = Of<TUIWnd>("WndShowSound", &TUIWnd::SetWndShowSound);
inline constexpr auto WndHideSound = Of<TUIWnd>("WndHideSound", &TUIWnd::SetWndHideSound);
inline constexpr auto ClickSound1 = Of<TUIWnd>("ClickSound1", &TUIWnd::SetClickSound1);
inline constexpr auto ClickSound2 = Of<TUIWnd>("ClickSound2", &TUIWnd::SetClickSound2);
inline constexpr auto MouseInSound = Of<TUIWnd>("MouseInSound", &TUIWnd::SetMouseInSound);
inline constexpr auto MR_Rect_Narrow = Of<TUIWnd>("MR_Rect_Narrow", &TUIWnd::SetMRRectNarrow);
inline constexpr auto MR_Position = Of<TUIWnd>("MR_Position", &TUIWnd::SetMRPosition);
// (screen width, screen height, left, top, right, bottom).
inline constexpr auto MR_Rect = Of<TUIWnd>("MR_Rect", &TUIWnd::SetMRRect);
// ForEachKey sees only what stands in this tuple: a key declared above but left out still
// compiles, yet is not registered, and layouts using it are skipped over quietly. The ID key calls
// SetID on the control but does not move its record, which CreateControl filed under the element's
// "ID" attribute before any property was applied.
template <>
inline constexpr auto kKeysOf<TUIWnd> =
    std::tuple{ID,          FontID,       PositionZoomMode, ZoomMode,      Position,     Rect,         ResourceID,
               TextOffset,  Align,        CanChangeSize,    Caption,       CursorName,   Show,         ThroughEvent,
               TileModeAdv, TileSize,     ToolTips,         ToolTipsWidth, ZLevel,       Scissor,      Reflection,
               ZoomInherit, CharInterval, TextVertical,     RotateDegree,  WndShowSound, WndHideSound, ClickSound1,
               ClickSound2, MouseInSound, MR_Rect_Narrow,   MR_Position,   MR_Rect};

// All widgets share one table of names, so the suffix keeps this key apart from the check box's
// Enable_CB. Register uses insert_or_assign: a second key with the same name would silently
// replace the setter of the first.
inline constexpr auto Enable_BT = Of<TUIButton>("Enable_BT", &TUIButton::SetEnable);
inline constexpr auto MR_TextOffset_BT = Of<TUIButton>("MR_TextOffset_BT", &TUIButton::SetMRTextOffset);
// The window keys are not repeated for derived widgets. A "Rect" in a button's group still works,
// because the look-up goes by name and finds TUIWnd's setter, and FindWidgetClass admits only
// classes whose reflected bases lead to TUIWnd.
template <>
inline constexpr auto kKeysOf<TUIButton> = std::tuple{Enable_BT, MR_TextOffset_BT};

inline constexpr auto Text = Of<TUIStaticText>("Text", &TUIStaticText::SetText);
// Shares its hash with TextAlign_IT: both have 12 characters, 'T' first, 'i' at index 6 and 'T'
// last, which is all that KeyHash reads. The table is indexed in byte order, so TextAlign_IT takes
// the nearer slot and a look-up of this key steps past it. The full comparison in FindSetParam
// tells them apart.
inline constexpr auto TextAlign_ST = Of<TUIStaticText>("TextAlign_ST", &TUIStaticText::SetTextAlign);
template <>
inline constexpr auto kKeysOf<TUIStaticText> = std::tuple{Text, TextAlign_ST};

inline constexpr auto CursorHeight = Of<TUISlider>("CursorHeight", &TUISlider::SetCursorHeight);
inline constexpr auto CursorNormalResource = Of<TUISlider>("CursorNormalResource", &TUISlider::SetCursorNormalResource);
inline constexpr auto CursorPressedDownResource =
    Of<TUISlider>("CursorPressedDownResource", &TUISlider::SetCursorPressedDownResource);
inline constexpr auto CursorWidth = Of<TUISlider>("CursorWidth", &TUISlider::SetCursorWidth);
inline constexpr auto RangeMax = Of<TUISlider>("RangeMax", &TUISlider::SetRangeMax);
inline constexpr auto RangeMin = Of<TUISlider>("RangeMin", &TUISlider::SetRangeMin);
inline constexpr auto RunLength = Of<TUISlider>("RunLength", &TUISlider::SetRunLength);
// The order here does not decide the order of calls. RangeMax stands before RangeMin in the tuple,
// but a group that lists RangeMin first calls SetRangeMin first, since ApplyProperties follows the
// records of the file.
template <>
inline constexpr auto kKeysOf<TUISlider> = std::tuple{
    CursorHeight, CursorNormalResource, CursorPressedDownResource, CursorWidth, RangeMax, RangeMin, RunLength};

inline constexpr auto ScrollAlways = Of<TUIScrollBar_Adv>("ScrollAlways", &TUIScrollBar_Adv::SetScrollAlways);
inline constexpr auto ScrollBack = Of<TUIScrollBar_Adv>("ScrollBack", &TUIScrollBar_Adv::SetScrollBack);
inline constexpr auto ScrollEndButtonSize =
    Of<TUIScrollBar_Adv>("ScrollEndButtonSize", &TUIScrollBar_Adv::SetEndButtonSize);
inline constexpr auto ScrollFixSize = Of<TUIScrollBar_Adv>("ScrollFixSize", &TUIScrollBar_Adv::SetFixSize);
inline constexpr auto ScrollHeadTailSize =
    Of<TUIScrollBar_Adv>("ScrollHeadTailSize", &TUIScrollBar_Adv::SetHeadTailSize);
inline constexpr auto ScrollRes = Of<TUIScrollBar_Adv>("ScrollRes", &TUIScrollBar_Adv::SetScrollRes);
inline constexpr auto ScrollUpDownSize = Of<TUIScrollBar_Adv>("ScrollUpDownSize", &TUIScrollBar_Adv::SetUpDownSize);
inline constexpr auto ScrollVertical = Of<TUIScrollBar_Adv>("ScrollVertical", &TUIScrollBar_Adv::SetVertical);
inline constexpr auto ButtonHeight = Of<TUIScrollBar_Adv>("ButtonHeight", &TUIScrollBar_Adv::SetButtonHeight);
// Explicit specializations like this one must be seen before anything uses kKeysOf for the class;
// otherwise the empty primary template would be instantiated first, which the language forbids.
// Keeping them in the header that defines the primary template ensures that.
template <>
inline constexpr auto kKeysOf<TUIScrollBar_Adv> =
    std::tuple{ScrollAlways, ScrollBack,       ScrollEndButtonSize, ScrollFixSize, ScrollHeadTailSize,
               ScrollRes,    ScrollUpDownSize, ScrollVertical,      ButtonHeight};

// CurrentValue and MaxValue are independent records, and nothing sorts them: whichever the layout
// lists first is applied first. Keep that in mind if one setter is ever made to depend on the
// other's value.
inline constexpr auto CurrentValue = Of<TUIProgressBar>("CurrentValue", &TUIProgressBar::SetCurrentValue);
inline constexpr auto FirstResMaxValue = Of<TUIProgressBar>("FirstResMaxValue", &TUIProgressBar::SetFirstResMaxValue);
inline constexpr auto GridCount = Of<TUIProgressBar>("GridCount", &TUIProgressBar::SetGridCount);
inline constexpr auto HSize = Of<TUIProgressBar>("HSize", &TUIProgressBar::SetHSize);
inline constexpr auto IgnoreHT = Of<TUIProgressBar>("IgnoreHT", &TUIProgressBar::SetIgnoreHT);
inline constexpr auto MaxValue = Of<TUIProgressBar>("MaxValue", &TUIProgressBar::SetMaxValue);
inline constexpr auto ShowEvenZero = Of<TUIProgressBar>("ShowEvenZero", &TUIProgressBar::SetShowEvenZero);
inline constexpr auto TextMode = Of<TUIProgressBar>("TextMode", &TUIProgressBar::SetTextMode);
inline constexpr auto TSize = Of<TUIProgressBar>("TSize", &TUIProgressBar::SetTSize);
inline constexpr auto ProgressType = Of<TUIProgressBar>("ProgressType", &TUIProgressBar::SetProgressType);
inline constexpr auto IsLightPiece = Of<TUIProgressBar>("IsLightPiece", &TUIProgressBar::SetIsLightPiece);
inline constexpr auto LightH = Of<TUIProgressBar>("LightH", &TUIProgressBar::SetLightH);
inline constexpr auto LightW = Of<TUIProgressBar>("LightW", &TUIProgressBar::SetLightW);
inline constexpr auto SequinOffsetX = Of<TUIProgressBar>("SequinOffsetX", &TUIProgressBar::SetSequinOffsetX);
// A separate operation, not a variant of SetSequinOffsetX: the prefix has no meaning to the
// look-up, which treats the whole name as one word. A group may hold both keys, and then both
// functions are called.
inline constexpr auto MR_SequinOffsetX = Of<TUIProgressBar>("MR_SequinOffsetX", &TUIProgressBar::SetMRSequinOffsetX);
template <>
inline constexpr auto kKeysOf<TUIProgressBar> =
    std::tuple{CurrentValue, FirstResMaxValue, GridCount,    HSize,  IgnoreHT, MaxValue,      ShowEvenZero,    TextMode,
               TSize,        ProgressType,     IsLightPiece, LightH, LightW,   SequinOffsetX, MR_SequinOffsetX};

inline constexpr auto Number = Of<TUINumberText>("Number", &TUINumberText::SetNumber);
// With a single Key as its argument, std::tuple deduces a tuple of one element, so std::apply in
// ForEachKey visits a lone key just as it visits a longer list.
template <>
inline constexpr auto kKeysOf<TUINumberText> = std::tuple{Number};

// Records are kept as a list and not merged by name, so a group may repeat this key. Three
// AppendItem lines give three calls, in file order; sorting or deduplicating the records would
// change the menu that results.
inline constexpr auto AppendItem = Of<TUIMenu>("AppendItem", &TUIMenu::AppendItem);
inline constexpr auto ItemFont = Of<TUIMenu>("ItemFont", &TUIMenu::SetItemFont);
inline constexpr auto ItemResource = Of<TUIMenu>("ItemResource", &TUIMenu::SetItemResource);
inline constexpr auto ItemIsArrow = Of<TUIMenu>("ItemIsArrow", &TUIMenu::SetItemIsArrow);
inline constexpr auto TextAlign_Menu = Of<TUIMenu>("TextAlign_Menu", &TUIMenu::SetTextAlign);
template <>
inline constexpr auto kKeysOf<TUIMenu> = std::tuple{AppendItem, ItemFont, ItemResource, ItemIsArrow, TextAlign_Menu};

inline constexpr auto ItemGap = Of<TUIImageText>("ItemGap", &TUIImageText::SetItemGap);
inline constexpr auto TextAlign_IT = Of<TUIImageText>("TextAlign_IT", &TUIImageText::SetTextAlign);
inline constexpr auto ImageOffset = Of<TUIImageText>("ImageOffset", &TUIImageText::SetImageOffset);
inline constexpr auto MR_ImageOffset = Of<TUIImageText>("MR_ImageOffset", &TUIImageText::SetMRImageOffset);
template <>
inline constexpr auto kKeysOf<TUIImageText> = std::tuple{ItemGap, TextAlign_IT, ImageOffset, MR_ImageOffset};

inline constexpr auto CaretHeight = Of<TUIDropList>("CaretHeight", &TUIDropList::SetCaretHeight);
inline constexpr auto CaretWidth = Of<TUIDropList>("CaretWidth", &TUIDropList::SetCaretWidth);
inline constexpr auto CursorUir = Of<TUIDropList>("CursorUir", &TUIDropList::SetCursorUir);
inline constexpr auto DLFrameS = Of<TUIDropList>("DLFrameS", &TUIDropList::SetFrameS);
// Written with a small l, unlike DLFrameS and DLListTile. Matching is exact, so "DLFrameRes" finds
// no setter and ApplyProperties passes over the property without logging.
inline constexpr auto DlFrameRes = Of<TUIDropList>("DlFrameRes", &TUIDropList::SetFrameRes);
inline constexpr auto DLListTile = Of<TUIDropList>("DLListTile", &TUIDropList::SetListTile);
inline constexpr auto DLSelLineT = Of<TUIDropList>("DLSelLineT", &TUIDropList::SetSelLineT);
inline constexpr auto FLOffsetX = Of<TUIDropList>("FLOffsetX", &TUIDropList::SetFLOffsetX);
inline constexpr auto FLOffsetW = Of<TUIDropList>("FLOffsetW", &TUIDropList::SetFLOffsetW);
// From here on the scroll keys reach methods of the drop list itself, though seven of them share
// their method names with TUIScrollBar_Adv. The _DL suffix selects the drop list's version; the
// plain name would select the scroll bar's setter.
inline constexpr auto ScrollAlways_DL = Of<TUIDropList>("ScrollAlways_DL", &TUIDropList::SetScrollAlways);
inline constexpr auto ScrollBack_DL = Of<TUIDropList>("ScrollBack_DL", &TUIDropList::SetScrollBack);
inline constexpr auto ScrollEndButtonSize_DL =
    Of<TUIDropList>("ScrollEndButtonSize_DL", &TUIDropList::SetEndButtonSize);
inline constexpr auto ScrollFixSize_DL = Of<TUIDropList>("ScrollFixSize_DL", &TUIDropList::SetFixSize);
inline constexpr auto ScrollHeadTailSize_DL = Of<TUIDropList>("ScrollHeadTailSize_DL", &TUIDropList::SetHeadTailSize);
inline constexpr auto ScrollRes_DL = Of<TUIDropList>("ScrollRes_DL", &TUIDropList::SetScrollRes);
inline constexpr auto ScrollUpDownSize_DL = Of<TUIDropList>("ScrollUpDownSize_DL", &TUIDropList::SetUpDownSize);
inline constexpr auto MR_TextOffset_DL = Of<TUIDropList>("MR_TextOffset_DL", &TUIDropList::SetMRTextOffset);
template <>
inline constexpr auto kKeysOf<TUIDropList> = std::tuple{CaretHeight,      CaretWidth,
                                                        CursorUir,        DLFrameS,
                                                        DlFrameRes,       DLListTile,
                                                        DLSelLineT,       FLOffsetX,
                                                        FLOffsetW,        ScrollAlways_DL,
                                                        ScrollBack_DL,    ScrollEndButtonSize_DL,
                                                        ScrollFixSize_DL, ScrollHeadTailSize_DL,
                                                        ScrollRes_DL,     ScrollUpDownSize_DL,
                                                        MR_TextOffset_DL};

inline constexpr auto SingleLineMode = Of<TUIRichView>("SingleLineMode", &TUIRichView::SetSingleLineMode);
inline constexpr auto FirstLineIndex = Of<TUIRichView>("FirstLineIndex", &TUIRichView::SetFirstLineIndex);
// Reaches AppendText, not a replacing setter, so each Script record in a group is a further call
// in file order. Applying the same group again through ApplyPropertyGroup repeats those calls.
inline constexpr auto Script = Of<TUIRichView>("Script", &TUIRichView::AppendText);
inline constexpr auto ScriptCut = Of<TUIRichView>("ScriptCut", &TUIRichView::SetScriptCut);
inline constexpr auto CutString = Of<TUIRichView>("CutString", &TUIRichView::SetCutString);
inline constexpr auto AlignToTop = Of<TUIRichView>("AlignToTop", &TUIRichView::SetAlignToTop);
inline constexpr auto ZoomByAxisY = Of<TUIRichView>("ZoomByAxisY", &TUIRichView::SetZoomByAxisY);
inline constexpr auto ZoomByWndRes = Of<TUIRichView>("ZoomByWndRes", &TUIRichView::SetZoomByWndRes);
inline constexpr auto AutoSize = Of<TUIRichView>("AutoSize", &TUIRichView::SetAutoSize);
inline constexpr auto MaxLine = Of<TUIRichView>("MaxLine", &TUIRichView::SetMaxLine);
inline constexpr auto MaxDisplayLine = Of<TUIRichView>("MaxDisplayLine", &TUIRichView::SetMaxDisplayLine);
// The cast picks the overload that takes a TUIScrollBar_Adv pointer; from an overloaded name
// alone, Of could not deduce C, R and P. The layout gives the bar's ID, which is resolved through
// the control map. Load creates every control before applying properties, so the bar may stand
// anywhere in the widget tree.
inline constexpr auto BindScrollBar_RV = Of<TUIRichView>(
    "BindScrollBar_RV", static_cast<void (TUIRichView::*)(TUIScrollBar_Adv*)>(&TUIRichView::BindScrollBar));
inline constexpr auto MR_LineHeight = Of<TUIRichView>("MR_LineHeight", &TUIRichView::SetMRLineHeight);
template <>
inline constexpr auto kKeysOf<TUIRichView> =
    std::tuple{SingleLineMode, FirstLineIndex, Script,  ScriptCut,      CutString,        AlignToTop,   ZoomByAxisY,
               ZoomByWndRes,   AutoSize,       MaxLine, MaxDisplayLine, BindScrollBar_RV, MR_LineHeight};

// The plain name belongs to the multi-line editor, and the edit box has MaxInputLen_EB. The
// control's class plays no part in the look-up, so using the plain name in an edit box's group
// finds this setter and not the edit box's.
inline constexpr auto MaxInputLen = Of<TUIMultiEditor>("MaxInputLen", &TUIMultiEditor::SetMaxInputLen);
inline constexpr auto MaxLine_ME = Of<TUIMultiEditor>("MaxLine_ME", &TUIMultiEditor::SetMaxLine);
inline constexpr auto SingleLineMode_ME = Of<TUIMultiEditor>("SingleLineMode_ME", &TUIMultiEditor::SetSingleLineMode);
// The key's spelling differs from the method's and is the one layouts have to use: no key named
// "CursorResource" is registered. Changing the string would make existing layouts that use it lose
// the property silently. The same goes for TotalLenth_SH.
inline constexpr auto CursorRescource = Of<TUIMultiEditor>("CursorRescource", &TUIMultiEditor::SetCursorResource);
inline constexpr auto MarginLeft = Of<TUIMultiEditor>("MarginLeft", &TUIMultiEditor::SetMarginLeft);
inline constexpr auto MarginRight = Of<TUIMultiEditor>("MarginRight", &TUIMultiEditor::SetMarginRight);
inline constexpr auto MarginTop = Of<TUIMultiEditor>("MarginTop", &TUIMultiEditor::SetMarginTop);
inline constexpr auto BindScrollBar_ME = Of<TUIMultiEditor>("BindScrollBar_ME", &TUIMultiEditor::BindScrollBar);
inline constexpr auto CursorHeight_ME = Of<TUIMultiEditor>("CursorHeight_ME", &TUIMultiEditor::SetCursorHeight);
inline constexpr auto SpaceBetweenLine = Of<TUIMultiEditor>("SpaceBetweenLine", &TUIMultiEditor::SetSpaceBetweenLine);
inline constexpr auto SpaceToBottom = Of<TUIMultiEditor>("SpaceToBottom", &TUIMultiEditor::SetSpaceToBottom);
inline constexpr auto MR_CursorHeight = Of<TUIMultiEditor>("MR_CursorHeight", &TUIMultiEditor::SetMRCursorHeight);
inline constexpr auto MR_SpaceBetweenLine =
    Of<TUIMultiEditor>("MR_SpaceBetweenLine", &TUIMultiEditor::SetMRSpaceBetweenLine);
inline constexpr auto MR_SpaceToBottom = Of<TUIMultiEditor>("MR_SpaceToBottom", &TUIMultiEditor::SetMRSpaceToBottom);
template <>
inline constexpr auto kKeysOf<TUIMultiEditor> =
    std::tuple{MaxInputLen,   MaxLine_ME,      SingleLineMode_ME,   CursorRescource, MarginLeft,
               MarginRight,   MarginTop,       BindScrollBar_ME,    CursorHeight_ME, SpaceBetweenLine,
               SpaceToBottom, MR_CursorHeight, MR_SpaceBetweenLine, MR_SpaceToBottom};

inline constexpr auto CellHeight_SC =
    Of<TUIScrollBarContainerDD>("CellHeight_SC", &TUIScrollBarContainerDD::SetCellHeight);
// (x, y); (left, top, right, bottom).
inline constexpr auto ScissorWndPosition =
    Of<TUIScrollBarContainerDD>("ScissorWndPosition", &TUIScrollBarContainerDD::SetScissorPosition);
inline constexpr auto ScissorWndRect =
    Of<TUIScrollBarContainerDD>("ScissorWndRect", &TUIScrollBarContainerDD::SetScissorRect);
template <>
inline constexpr auto kKeysOf<TUIScrollBarContainerDD> = std::tuple{CellHeight_SC, ScissorWndPosition, ScissorWndRect};

inline constexpr auto AlignOffset = Of<TUICheckBox>("AlignOffset", &TUICheckBox::SetAlignOffset);
inline constexpr auto AlignOffsetY = Of<TUICheckBox>("AlignOffsetY", &TUICheckBox::SetAlignOffsetY);
inline constexpr auto CheckButton = Of<TUICheckBox>("CheckButton", &TUICheckBox::SetCheck);
inline constexpr auto Enable_CB = Of<TUICheckBox>("Enable_CB", &TUICheckBox::SetEnable);
inline constexpr auto Mode_CB = Of<TUICheckBox>("Mode_CB", &TUICheckBox::SetMode);
inline constexpr auto TextAlign_CB = Of<TUICheckBox>("TextAlign_CB", &TUICheckBox::SetTextAlign);
inline constexpr auto MR_TextOffset_CB = Of<TUICheckBox>("MR_TextOffset_CB", &TUICheckBox::SetMRTextOffset);
template <>
inline constexpr auto kKeysOf<TUICheckBox> =
    std::tuple{AlignOffset, AlignOffsetY, CheckButton, Enable_CB, Mode_CB, TextAlign_CB, MR_TextOffset_CB};

// Each names the control it binds by its ID.
inline constexpr auto BindFrontPageButton =
    Of<TUINavigationContainerDD>("BindFrontPageButton", &TUINavigationContainerDD::BindFrontPageButton);
// The binding keys need the control map to turn an ID into a window. Load passes the map, while
// ApplyPropertyGroup passes null, so a group applied through the latter leaves these keys without
// effect.
inline constexpr auto BindLastPageButton =
    Of<TUINavigationContainerDD>("BindLastPageButton", &TUINavigationContainerDD::BindLastPageButton);
inline constexpr auto BindNextPageButton =
    Of<TUINavigationContainerDD>("BindNextPageButton", &TUINavigationContainerDD::BindNextPageButton);
inline constexpr auto BindEndPageButton =
    Of<TUINavigationContainerDD>("BindEndPageButton", &TUINavigationContainerDD::BindEndPageButton);
inline constexpr auto BindEditBox = Of<TUINavigationContainerDD>("BindEditBox", &TUINavigationContainerDD::BindEditBox);
inline constexpr auto BindStaticText =
    Of<TUINavigationContainerDD>("BindStaticText", &TUINavigationContainerDD::BindStaticText);
template <>
inline constexpr auto kKeysOf<TUINavigationContainerDD> = std::tuple{
    BindFrontPageButton, BindLastPageButton, BindNextPageButton, BindEndPageButton, BindEditBox, BindStaticText};

inline constexpr auto ButtonLength_SH = Of<TUIScrollBar_Adv_H>("ButtonLength_SH", &TUIScrollBar_Adv_H::SetButtonLength);
inline constexpr auto PageLength_SH = Of<TUIScrollBar_Adv_H>("PageLength_SH", &TUIScrollBar_Adv_H::SetPageLength);
inline constexpr auto TotalLenth_SH = Of<TUIScrollBar_Adv_H>("TotalLenth_SH", &TUIScrollBar_Adv_H::SetTotalLength);
inline constexpr auto EnableButtons_SH = Of<TUIScrollBar_Adv_H>("EnableButtons_SH", &TUIScrollBar_Adv_H::EnableButtons);
inline constexpr auto CursorHeadLength_SH =
    Of<TUIScrollBar_Adv_H>("CursorHeadLength_SH", &TUIScrollBar_Adv_H::SetCursorHeadLength);
inline constexpr auto CursorCenterFixSize_SH =
    Of<TUIScrollBar_Adv_H>("CursorCenterFixSize_SH", &TUIScrollBar_Adv_H::SetCursorCenterFixSize);
inline constexpr auto CurrentPos_SH = Of<TUIScrollBar_Adv_H>("CurrentPos_SH", &TUIScrollBar_Adv_H::SetCurrentPos);
inline constexpr auto EnableHandleWheel_SH =
    Of<TUIScrollBar_Adv_H>("EnableHandleWheel_SH", &TUIScrollBar_Adv_H::EnableHandleWheel);
template <>
inline constexpr auto kKeysOf<TUIScrollBar_Adv_H> =
    std::tuple{ButtonLength_SH,     PageLength_SH,          TotalLenth_SH, EnableButtons_SH,
               CursorHeadLength_SH, CursorCenterFixSize_SH, CurrentPos_SH, EnableHandleWheel_SH};

inline constexpr auto MaxInputLen_EB = Of<TUIEditBox>("MaxInputLen_EB", &TUIEditBox::SetMaxInputLen);
inline constexpr auto TextStartX = Of<TUIEditBox>("TextStartX", &TUIEditBox::SetTextStartX);
inline constexpr auto CursorUir_EB = Of<TUIEditBox>("CursorUir_EB", &TUIEditBox::SetCursorResource);
inline constexpr auto InputType = Of<TUIEditBox>("InputType", &TUIEditBox::SetInputType);
inline constexpr auto CaretWidth_EB = Of<TUIEditBox>("CaretWidth_EB", &TUIEditBox::SetCaretWidth);
inline constexpr auto CaretHeight_EB = Of<TUIEditBox>("CaretHeight_EB", &TUIEditBox::SetCaretHeight);
inline constexpr auto Text_EB = Of<TUIEditBox>("Text_EB", &TUIEditBox::SetText);
inline constexpr auto HelpText = Of<TUIEditBox>("HelpText", &TUIEditBox::SetHelpText);
// Has the same length, first, middle and last characters as MR_TextOffset_CB, and so the same
// hash. Such pairs cost an extra comparison but cannot be confused, because the index stores the
// full key and compares it.
inline constexpr auto MR_TextOffset_EB = Of<TUIEditBox>("MR_TextOffset_EB", &TUIEditBox::SetMRTextOffset);
template <>
inline constexpr auto kKeysOf<TUIEditBox> =
    std::tuple{MaxInputLen_EB, TextStartX, CursorUir_EB, InputType,       CaretWidth_EB,
               CaretHeight_EB, Text_EB,    HelpText,     MR_TextOffset_EB};

// The tab box's ID, then the page window's; the factory's own setter looks
// both up, the reflected method takes them directly.
inline constexpr auto BindWindow = Of<TUITabContainer>("BindWindow", &TUITabContainer::AddTab);
// Register recognises BindWindow by its type, not its name. A second key for TUITabContainer whose
// operation has AddTab's exact pointer type would therefore also receive the
// TUISetParam_TabContainer_AddTab setter; telling them apart would need a change in Register.
template <>
inline constexpr auto kKeysOf<TUITabContainer> = std::tuple{BindWindow};

inline constexpr auto IsBlend = Of<TUINumberRes>("IsBlend", &TUINumberRes::SetIsBlend);
inline constexpr auto Alpha_NR = Of<TUINumberRes>("Alpha_NR", &TUINumberRes::SetAlpha);
inline constexpr auto PreFix_NR = Of<TUINumberRes>("PreFix_NR", &TUINumberRes::SetPrefix);
inline constexpr auto BlendTime = Of<TUINumberRes>("BlendTime", &TUINumberRes::SetBlendTime);
inline constexpr auto NumberInterval = Of<TUINumberRes>("NumberInterval", &TUINumberRes::SetNumberInterval);
inline constexpr auto NumberAlign_NR = Of<TUINumberRes>("NumberAlign_NR", &TUINumberRes::SetNumberAlign);
inline constexpr auto NumWH = Of<TUINumberRes>("NumWH", &TUINumberRes::SetNumWH);
template <>
inline constexpr auto kKeysOf<TUINumberRes> =
    std::tuple{IsBlend, Alpha_NR, PreFix_NR, BlendTime, NumberInterval, NumberAlign_NR, NumWH};

// The path is split at spaces like every value, so a path containing one arrives as several
// values.
inline constexpr auto EffectPath = Of<TUIEffectRes>("EffectPath", &TUIEffectRes::SetEffectPath);
inline constexpr auto ZoomRatio = Of<TUIEffectRes>("ZoomRatio", &TUIEffectRes::SetZoomRatio);
template <>
inline constexpr auto kKeysOf<TUIEffectRes> = std::tuple{EffectPath, ZoomRatio};

inline constexpr auto PreFix_ENR = Of<TUIEffectNumberRes>("PreFix_ENR", &TUIEffectNumberRes::SetPrefix);
inline constexpr auto SpanW = Of<TUIEffectNumberRes>("SpanW", &TUIEffectNumberRes::SetSpanW);
inline constexpr auto NumberAlign_ENR = Of<TUIEffectNumberRes>("NumberAlign_ENR", &TUIEffectNumberRes::SetNumberAlign);
// This list is reached through the last entry of KeyedWidgets. A class missing there keeps its
// tuple but registers nothing, and a class named there without a tuple contributes no keys;
// neither case fails to compile. The lists together hold 168 keys, for which IndexSetParams picks
// 1024 slots: 168 * 4 is 672, and doubling from 16 first reaches that at 1024.
template <>
inline constexpr auto kKeysOf<TUIEffectNumberRes> = std::tuple{PreFix_ENR, SpanW, NumberAlign_ENR};

// The widget classes with keys of their own.
template <class... W>
struct WidgetList {};
using KeyedWidgets = WidgetList<TUIWnd, TUIButton, TUIStaticText, TUISlider, TUIScrollBar_Adv, TUIProgressBar,
                                TUINumberText, TUIMenu, TUIImageText, TUIDropList, TUIRichView, TUIMultiEditor,
                                TUIScrollBarContainerDD, TUICheckBox, TUINavigationContainerDD, TUIScrollBar_Adv_H,
                                TUIEditBox, TUITabContainer, TUINumberRes, TUIEffectRes, TUIEffectNumberRes>;

}  // namespace KOV_CLIENT::layout_key
