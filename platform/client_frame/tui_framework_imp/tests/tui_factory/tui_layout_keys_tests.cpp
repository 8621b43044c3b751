/*
 * Tries layout keys one at a time without a layout file. Make creates a widget by class name and
 * records it in the fixture's map, Apply finds the key's setter in the factory and hands it the
 * cut value, and CallsOf reads what the window's host recorded from a given journal position on.
 * The tables gather the keys they try, and that set must equal the factory's own, so a key
 * registered without a case fails the test. Rounds end by deleting the windows and then clearing
 * the map, whose records hold plain pointers to them.
 */
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/class.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/factory_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_navigation_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_tab_container.h"

namespace kit_test {
namespace {

using KOV_CLIENT::TUIWnd;
using Calls = std::vector<std::string>;

// The keys as the factory registers them.
std::set<std::string> FactoryKeys(const KOV_CLIENT::TUIFactory& factory) {
  // Keeps the names alone, as a set, so the comparison with the tested keys does not depend on the
  // order of registration.
  std::set<std::string> keys;
  for (const auto& [key, setter] : factory.SetParams()) keys.insert(key);
  return keys;
}

// Leaves out file reading and the widget tree, so a failure points at one key and its setter.
// Controls made here still join the fixture's parent window and map, which lets binding keys find
// them by id.
class LayoutKeyTest : public FactoryTest {
 protected:
  // A created control of the registered class of that name, recorded under
  // id.
  TUIWnd* Make(const std::string& class_name, const std::string& id) {
    oxa::reflection::Class* cls = oxa::reflection::FindClassByName(class_name.c_str());
    // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
    // value. Hence the null below, which callers check themselves.
    EXPECT_NE(cls, nullptr) << class_name;
    if (cls == nullptr) return nullptr;
    // The cast is unchecked, so class_name must name a widget class.
    auto* made = static_cast<TUIWnd*>(cls->NewInstance());
    // Zero means success. The window joins the tree of windows that DeleteLayoutWindows takes
    // down.
    EXPECT_EQ(made->CreateChild(&parent), 0) << class_name;
    // An id used again points to the newer control. The older window is not deleted by this and
    // stays in the tree until the cleanup.
    controls.insert_or_assign(id,
                              std::make_unique<KOV_CLIENT::TUIControlRecord>(KOV_CLIENT::TUIControlRecord{id, made}));
    return made;
  }
  // The window's journal entries after the first `from`, without its prefix
  // and without the refreshes that follow layout changes.
  Calls CallsOf(TUIWnd& window, std::size_t from) {
    // The final dot keeps window 1 from also matching the entries of window 12.
    const std::string prefix = "wnd" + std::to_string(Native(window)->id()) + ".";
    Calls out;
    const std::vector<std::string>& entries = journal().Entries();
    // The journal is shared by the windows of the test and only grows here, so a position taken
    // earlier marks where the calls of interest begin.
    for (std::size_t i = from; i < entries.size(); ++i) {
      if (entries[i].rfind(prefix, 0) != 0 || entries[i] == prefix + "Refresh()") continue;
      // Just the window's own prefix is cut. Calls on its parts keep theirs, as in
      // "item5.SetItemCallbackA(set)" or "ScrollBar.SetFixSize(12)".
      out.push_back(entries[i].substr(prefix.size()));
    }
    return out;
  }
  // Applies the key's text to target as a load does.
  void Apply(TUIWnd* target, const std::string& key, const std::string& value) {
    KOV_CLIENT::I_SetParam* setter = factory.FindSetParam(key);
    // This leaves Apply but not the test that called it: the failure is recorded and the caller
    // goes on.
    ASSERT_NE(setter, nullptr) << key;
    // The setter gets the target without a check of its class. It is the setter that must leave a
    // widget of the wrong class alone, which the tests below rely on.
    setter->Apply(target, key, KOV_CLIENT::TUIFactory::SplitValue(value), &controls);
  }
};

// Every key reaches its operation with its values, in its order; the host's
// calls of the window are its record. Keys without a host call of their own
// window are checked below.
TEST_F(LayoutKeyTest, EveryKeyReachesItsOperationWithItsValues) {
  // One row is a widget class, a key, the text as a layout would hold it, and the exact calls
  // expected from the host, in order.
  struct Case {
    const char* cls;
    const char* key;
    const char* value;
    Calls calls;
  };
  // The id that the BindScrollBar_RV and BindScrollBar_ME rows name in their values.
  const std::string bar_id = "bar";
  // Some rows fix edge cases. For flags, "true" and "True" both count as true, while "1" and
  // "TRUE" do not, so Enable_BT with "1" disables the button. Number takes values beyond 32 bits
  // and turns "letters" into 0. Rect and MR_Rect_Narrow make the same host call and differ in its
  // last argument, 0 or 1. The MR_TextOffset keys make two calls, one for each axis.
  const Case cases[] = {
      {"TUIWindow", "ID", "name", {"SetID(name)"}},
      {"TUIWindow", "Position", "3 -4", {"SetLayoutPosition(3,-4)"}},
      {"TUIWindow", "Rect", "1 20 30 2", {"SetLayoutRect(1,20,30,2,0)"}},
      {"TUIWindow", "TileSize", "5 6", {"SetTileSize(5,6)"}},
      {"TUIWindow", "ZLevel", "7", {"SetZLevel(7)"}},
      {"TUIWindow", "Caption", "title", {"SetCaption(title)"}},
      {"TUIWindow", "ResourceID", "res", {"SetResourceID(res)"}},
      {"TUIWindow", "FontID", "font", {"SetFont(font)"}},
      {"TUIWindow", "PositionZoomMode", "2", {"SetPositionZoomMode(2)"}},
      {"TUIWindow", "ZoomMode", "3", {"SetZoomMode(3)"}},
      {"TUIWindow", "TextOffset", "4 5", {"SetTextOffset(4,5)"}},
      {"TUIWindow", "Align", "1 2", {"SetAlign(1,2)"}},
      {"TUIWindow", "CanChangeSize", "true", {"SetCanChangeSize(1)"}},
      {"TUIWindow", "CursorName", "hand", {"SetCursorName(hand)"}},
      {"TUIWindow", "ThroughEvent", "True", {"SetThroughEvent(1)"}},
      {"TUIWindow", "TileModeAdv", "8", {"SetTileModeAdv(8)"}},
      {"TUIWindow", "ToolTips", "tip 120 true false 0.5", {"SetToolTips(tip,120,1)"}},
      {"TUIWindow", "ToolTipsWidth", "200", {"SetToolTipsWidth(200)"}},
      {"TUIWindow", "CharInterval", "1.5", {"SetCharInterval(1.5)"}},
      {"TUIWindow", "TextVertical", "true", {"SetTextVertical(1)"}},
      {"TUIWindow", "RotateDegree", "90", {"SetRotateDegree(90)"}},
      {"TUIWindow", "WndShowSound", "11", {"SetWndShowSound(11)"}},
      {"TUIWindow", "WndHideSound", "12", {"SetWndHideSound(12)"}},
      {"TUIWindow", "ClickSound1", "13", {"SetClickSound1(13)"}},
      {"TUIWindow", "ClickSound2", "14", {"SetClickSound2(14)"}},
      {"TUIWindow", "MouseInSound", "15", {"SetMouseInSound(15)"}},
      {"TUIWindow", "MR_Rect_Narrow", "1 20 30 2", {"SetLayoutRect(1,20,30,2,1)"}},
      {"TUIWindow", "MR_Rect", "1024 768 1 20 30 2", {"SetMRRect(1024,768,1,20,30,2)"}},
      {"TUIWindow", "MR_Position", "1024 768 9 10", {"SetMRPosition(1024,768,9,10)"}},
      {"TUIButton", "Enable_BT", "True", {"Enable()"}},
      {"TUIButton", "Enable_BT", "1", {"Disable()"}},
      {"TUIButton",
       "MR_TextOffset_BT",
       "1024 768 5 6",
       {"SetMRTextOffsetX(1024,768,5)", "SetMRTextOffsetY(1024,768,6)"}},
      {"TUIStaticText", "Text", "words", {"SetText(words)"}},
      {"TUIStaticText", "TextAlign_ST", "1 2", {"SetTextAlign(1,2)"}},
      {"TUISlider", "CursorHeight", "2.5", {"SetCursorHeight(2.5)"}},
      {"TUISlider", "CursorNormalResource", "normal", {"SetCursorNormalResource(normal)"}},
      {"TUISlider", "CursorPressedDownResource", "down", {"SetCursorPressedDownResource(down)"}},
      {"TUISlider", "CursorWidth", "3.5", {"SetCursorWidth(3.5)"}},
      {"TUISlider", "RangeMax", "100", {"SetRangeMax(100)"}},
      {"TUISlider", "RangeMin", "-1", {"SetRangeMin(-1)"}},
      {"TUISlider", "RunLength", "50", {"SetRunLength(50)"}},
      {"TUIScrollBar_Adv", "ScrollAlways", "true", {"SetScrollAlways(1)"}},
      {"TUIScrollBar_Adv", "ScrollBack", "back", {"SetScrollBack(back)"}},
      {"TUIScrollBar_Adv", "ScrollEndButtonSize", "4", {"SetEndButtonSize(4)"}},
      {"TUIScrollBar_Adv", "ScrollFixSize", "5", {"SetFixSize(5)"}},
      {"TUIScrollBar_Adv", "ScrollHeadTailSize", "6 7", {"SetHeadTailSize(6,7)"}},
      {"TUIScrollBar_Adv", "ScrollRes", "bar", {"SetScrollRes(bar)"}},
      {"TUIScrollBar_Adv", "ScrollUpDownSize", "8", {"SetUpDownSize(8)"}},
      {"TUIScrollBar_Adv", "ScrollVertical", "false", {"SetVertical(0)"}},
      {"TUIScrollBar_Adv", "ButtonHeight", "9", {"SetButtonHeight(9)"}},
      {"TUIProgressBar", "CurrentValue", "0.25", {"SetCurrentValue(0.25)"}},
      {"TUIProgressBar", "FirstResMaxValue", "50", {"SetFirstResMaxValue(50)"}},
      {"TUIProgressBar", "GridCount", "10", {"SetGridCount(10)"}},
      {"TUIProgressBar", "HSize", "11", {"SetHSize(11)"}},
      {"TUIProgressBar", "IgnoreHT", "true", {"SetIgnoreHT(1)"}},
      {"TUIProgressBar", "MaxValue", "200", {"SetMaxValue(200)"}},
      {"TUIProgressBar", "ShowEvenZero", "True", {"SetShowEvenZero(1)"}},
      {"TUIProgressBar", "TextMode", "2", {"SetTextMode(2)"}},
      {"TUIProgressBar", "TSize", "12", {"SetTSize(12)"}},
      {"TUIProgressBar", "ProgressType", "3", {"SetProgressType(3)"}},
      {"TUIProgressBar", "IsLightPiece", "true", {"SetIsLightPiece(1)"}},
      {"TUIProgressBar", "LightH", "13", {"SetLightH(13)"}},
      {"TUIProgressBar", "LightW", "14", {"SetLightW(14)"}},
      {"TUIProgressBar", "SequinOffsetX", "15", {"SetSequinOffsetX(15)"}},
      {"TUIProgressBar", "MR_SequinOffsetX", "1024 768 16", {"SetMRSequinOffsetX(1024,768,16)"}},
      {"TUINumberText", "Number", "12345678901234", {"SetText(12345678901234)"}},
      {"TUINumberText", "Number", "letters", {"SetText(0)"}},
      {"TUIMenu",
       "AppendItem",
       "5 item",
       {"AppendItem(5,item)", "item5.SetItemCallbackA(set)", "item5.SetItemCallbackB(set)"}},
      {"TUIMenu", "ItemFont", "5 font", {"SetItemFont(5,font)"}},
      {"TUIMenu", "ItemResource", "5 res", {"SetItemResource(5,res)"}},
      {"TUIMenu", "ItemIsArrow", "5 true", {"SetItemIsArrow(5,1)"}},
      {"TUIMenu", "TextAlign_Menu", "2", {"SetTextAlign(2)"}},
      {"TUIImageText", "ItemGap", "3", {"SetItemGap(3)"}},
      {"TUIImageText", "TextAlign_IT", "1 2", {"SetHorizontalAlign(1)", "SetVerticalAlign(2)"}},
      {"TUIImageText", "ImageOffset", "4", {"SetImageOffset(4)"}},
      {"TUIImageText", "MR_ImageOffset", "1024 768 5", {"SetMRImageOffset(1024,768,5)"}},
      {"TUIDropList", "CaretHeight", "3", {"SetCaretHeight(3)"}},
      {"TUIDropList", "CaretWidth", "4", {"SetCaretWidth(4)"}},
      {"TUIDropList", "CursorUir", "cursor", {"SetCursorUir(cursor)"}},
      {"TUIDropList", "DLFrameS", "1 2 3", {"SetFrameS(1,2,3)"}},
      {"TUIDropList", "DlFrameRes", "frame", {"SetFrameRes(frame)"}},
      {"TUIDropList", "DLListTile", "5 6", {"SetListTile(5,6)"}},
      {"TUIDropList", "DLSelLineT", "7 8", {"SetSelLineT(7,8)"}},
      {"TUIDropList", "FLOffsetX", "9", {"SetFLOffsetX(9)"}},
      {"TUIDropList", "FLOffsetW", "10", {"SetFLOffsetW(10)"}},
      {"TUIDropList", "ScrollAlways_DL", "true", {"ScrollBar.SetScrollAlways(1)"}},
      {"TUIDropList", "ScrollBack_DL", "back", {"ScrollBar.SetScrollBack(back)"}},
      {"TUIDropList", "ScrollEndButtonSize_DL", "11", {"ScrollBar.SetEndButtonSize(11)"}},
      {"TUIDropList", "ScrollFixSize_DL", "12", {"ScrollBar.SetFixSize(12)"}},
      {"TUIDropList", "ScrollHeadTailSize_DL", "13 14", {"ScrollBar.SetHeadTailSize(13,14)"}},
      {"TUIDropList", "ScrollRes_DL", "res", {"ScrollBar.SetScrollRes(res)"}},
      {"TUIDropList", "ScrollUpDownSize_DL", "15", {"ScrollBar.SetUpDownSize(15)"}},
      {"TUIDropList",
       "MR_TextOffset_DL",
       "1024 768 5 6",
       {"SetMRTextOffsetX(1024,768,5)", "SetMRTextOffsetY(1024,768,6)"}},
      {"TUIRichView", "SingleLineMode", "true", {"SetSingleLineMode(1)"}},
      {"TUIRichView", "FirstLineIndex", "2", {"SetFirstLineIndex(2)"}},
      {"TUIRichView", "Script", "line", {"AppendText(line,0)", "Shown(line)", "Links(0)"}},
      {"TUIRichView", "ScriptCut", "true", {"SetScriptCut(1)"}},
      {"TUIRichView", "CutString", "...", {"SetCutString(...)"}},
      {"TUIRichView", "AlignToTop", "true", {"SetAlignToTop(1)"}},
      {"TUIRichView", "ZoomByAxisY", "true", {"SetZoomByAxisY(1)"}},
      {"TUIRichView", "ZoomByWndRes", "true", {"SetZoomByWndRes(1)"}},
      {"TUIRichView", "AutoSize", "true", {"SetAutoSize(1)"}},
      {"TUIRichView", "MaxLine", "20", {"SetMaxLine(20)"}},
      {"TUIRichView", "MaxDisplayLine", "10", {"SetMaxDisplayLine(10)"}},
      {"TUIRichView", "BindScrollBar_RV", "bar", {"BindScrollBar(set,1)"}},
      {"TUIRichView", "MR_LineHeight", "1024 768 18", {"SetMRLineHeight(1024,768,18)"}},
      {"TUIMultiEditor", "MaxInputLen", "100", {"SetMaxInputLen(100)"}},
      {"TUIMultiEditor", "MaxLine_ME", "5", {"SetMaxLine(5)"}},
      {"TUIMultiEditor", "SingleLineMode_ME", "true", {"SetSingleLineMode(1)"}},
      {"TUIMultiEditor", "CursorRescource", "cursor", {"SetCursorResource(cursor)"}},
      {"TUIMultiEditor", "MarginLeft", "1", {"SetMarginLeft(1)"}},
      {"TUIMultiEditor", "MarginRight", "2", {"SetMarginRight(2)"}},
      {"TUIMultiEditor", "MarginTop", "3", {"SetMarginTop(3)"}},
      {"TUIMultiEditor", "BindScrollBar_ME", "bar", {"BindScrollBar(set)"}},
      {"TUIMultiEditor", "CursorHeight_ME", "16", {"SetCursorHeight(16)"}},
      {"TUIMultiEditor", "SpaceBetweenLine", "4", {"SetSpaceBetweenLine(4)"}},
      {"TUIMultiEditor", "SpaceToBottom", "5", {"SetSpaceToBottom(5)"}},
      {"TUIMultiEditor", "MR_CursorHeight", "1024 768 17", {"SetMRCursorHeight(1024,768,17)"}},
      {"TUIMultiEditor", "MR_SpaceBetweenLine", "1024 768 6", {"SetMRSpaceBetweenLine(1024,768,6)"}},
      {"TUIMultiEditor", "MR_SpaceToBottom", "1024 768 7", {"SetMRSpaceToBottom(1024,768,7)"}},
      {"TUICheckBox", "AlignOffset", "3", {"SetAlignOffset(3)"}},
      {"TUICheckBox", "AlignOffsetY", "4", {"SetAlignOffsetY(4)"}},
      {"TUICheckBox", "CheckButton", "true", {"SetCheck(1)"}},
      {"TUICheckBox", "Enable_CB", "True", {"Enable()"}},
      {"TUICheckBox", "Enable_CB", "TRUE", {"Disable()"}},
      {"TUICheckBox", "Mode_CB", "2", {"SetMode(2)"}},
      {"TUICheckBox", "TextAlign_CB", "1", {"SetTextAlign(1)"}},
      {"TUICheckBox",
       "MR_TextOffset_CB",
       "1024 768 5 6",
       {"SetMRTextOffsetX(1024,768,5)", "SetMRTextOffsetY(1024,768,6)"}},
      {"TUIScrollBar_Adv_H", "ButtonLength_SH", "1", {"SetButtonLength(1)"}},
      {"TUIScrollBar_Adv_H", "PageLength_SH", "2", {"SetPageLength(2)"}},
      {"TUIScrollBar_Adv_H", "TotalLenth_SH", "3", {"SetTotalLength(3)"}},
      {"TUIScrollBar_Adv_H", "EnableButtons_SH", "true", {"EnableButtons(1)"}},
      {"TUIScrollBar_Adv_H", "CursorHeadLength_SH", "4", {"SetCursorHeadLength(4)"}},
      {"TUIScrollBar_Adv_H", "CursorCenterFixSize_SH", "5", {"SetCursorCenterFixSize(5)"}},
      {"TUIScrollBar_Adv_H", "CurrentPos_SH", "6", {"SetCurrentPos(6)"}},
      {"TUIScrollBar_Adv_H", "EnableHandleWheel_SH", "false", {"EnableHandleWheel(0)"}},
      {"TUIEditBox", "MaxInputLen_EB", "30", {"SetMaxInputLen(30)"}},
      {"TUIEditBox", "TextStartX", "2", {"SetTextStartX(2)"}},
      {"TUIEditBox", "CursorUir_EB", "cursor", {"SetCursorResource(cursor)"}},
      {"TUIEditBox", "InputType", "3", {"SetInputType(3)"}},
      {"TUIEditBox", "CaretWidth_EB", "4", {"SetCaretWidth(4)"}},
      {"TUIEditBox", "CaretHeight_EB", "5", {"SetCaretHeight(5)"}},
      {"TUIEditBox", "Text_EB", "typed", {"SetText(typed)"}},
      {"TUIEditBox", "HelpText", "help", {"SetHelpText(help)"}},
      {"TUIEditBox",
       "MR_TextOffset_EB",
       "1024 768 5 6",
       {"SetMRTextOffsetX(1024,768,5)", "SetMRTextOffsetY(1024,768,6)"}},
      {"TUINumberRes", "IsBlend", "true", {"SetIsBlend(1)"}},
      {"TUINumberRes", "Alpha_NR", "0.5 0.75", {"SetAlpha(0.5,0.75)"}},
      {"TUINumberRes", "PreFix_NR", "a b", {"SetPrefix(a,b)"}},
      {"TUINumberRes", "BlendTime", "2.5", {"SetBlendTime(2.5)"}},
      {"TUINumberRes", "NumberInterval", "1.25", {"SetNumberInterval(1.25)"}},
      {"TUINumberRes", "NumberAlign_NR", "2", {"SetNumberAlign(2)"}},
      {"TUINumberRes", "NumWH", "10 12", {"SetNumWH(10,12)"}},
      {"TUIEffectRes", "EffectPath", "fx.eff", {"SetEffectPath(fx.eff)"}},
      {"TUIEffectRes", "ZoomRatio", "1.5", {"SetZoomRatio(1.5)"}},
      {"TUIEffectNumberRes", "PreFix_ENR", "pre", {"SetPrefix(pre)"}},
      {"TUIEffectNumberRes", "SpanW", "2.5", {"SetSpanW(2.5)"}},
      {"TUIEffectNumberRes", "NumberAlign_ENR", "1", {"SetNumberAlign(1)"}},
  };
  // A set, so keys with several rows, such as Enable_BT and Number, count once.
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " \"" + c.value + "\" on " + c.cls);
    covered.insert(c.key);
    // Made anew in each round because the cleanup removes it, and made before the journal position
    // is taken. Rows that bind nothing simply ignore it.
    Make("TUIScrollBar_Adv", bar_id);
    TUIWnd* target = Make(c.cls, "target");
    ASSERT_NE(target, nullptr);
    // Taken after both controls exist, so the calls made while creating them stay out of the
    // comparison.
    const std::size_t from = journal().Entries().size();
    Apply(target, c.key, c.value);
    // The whole list must match: a missing, extra or reordered call fails, apart from refreshes,
    // which CallsOf drops.
    EXPECT_EQ(CallsOf(*target, from), c.calls);
    // Delete before clearing: the windows are reached through the window tree, not the map, and
    // the next round needs both empty.
    DeleteLayoutWindows(parent);
    controls.clear();
  }

  // Keys whose effect lies elsewhere.
  struct Special {
    // These rows carry a check in place of expected calls, because the effect shows in the
    // widget's own state, in an animation or on another window. The fixture is passed along to
    // reach the native windows.
    const char* cls;
    const char* key;
    const char* value;
    std::function<void(LayoutKeyTest&, TUIWnd&)> check;
  };
  const Special specials[] = {
      {"TUIWindow", "Show", "false", [](LayoutKeyTest& t, TUIWnd& w) { EXPECT_FALSE(t.Native(w)->visible()); }},
      {"TUIWindow", "Scissor", "true",
       [](LayoutKeyTest& t, TUIWnd& w) { EXPECT_NE(t.Native(w)->env_animation(), nullptr); }},
      {"TUIWindow", "Reflection", "true 20 128",
       [](LayoutKeyTest&, TUIWnd& w) { EXPECT_NE(w.GetAnimation(), nullptr); }},
      {"TUIWindow", "ZoomInherit", "true",
       [](LayoutKeyTest& t, TUIWnd& w) { EXPECT_EQ(*t.Native(w)->Value("SetZoomInherit"), "1"); }},
      {"TUIScrollBarContainerDD", "CellHeight_SC", "55",
       [](LayoutKeyTest&, TUIWnd& w) {
         // The cell height is kept by the container itself, so it is read back from there.
         EXPECT_EQ(dynamic_cast<KOV_CLIENT::TUIScrollBarContainerDD&>(w).GetCellHeight(), 55);
       }},
      {"TUIScrollBarContainerDD", "ScissorWndPosition", "7 8",
       [](LayoutKeyTest& t, TUIWnd& w) {
         // The scissor window is a separate window inside the container with its own number, so
         // CallsOf on the container would not show this call.
         auto& scissor = dynamic_cast<KOV_CLIENT::TUIScrollBarContainerDD&>(w).ScissorWindow();
         EXPECT_EQ(*t.Native(scissor)->Value("SetLayoutPosition"), "7,8");
       }},
      {"TUIScrollBarContainerDD", "ScissorWndRect", "1 90 80 2",
       [](LayoutKeyTest& t, TUIWnd& w) {
         auto& scissor = dynamic_cast<KOV_CLIENT::TUIScrollBarContainerDD&>(w).ScissorWindow();
         // The four values come through in order, with the 0 that a plain rectangle has as its
         // last argument.
         EXPECT_EQ(*t.Native(scissor)->Value("SetLayoutRect"), "1,90,80,2,0");
       }},
  };
  for (const Special& s : specials) {
    SCOPED_TRACE(std::string(s.key) + " \"" + s.value + "\" on " + s.cls);
    covered.insert(s.key);
    TUIWnd* target = Make(s.cls, "target");
    ASSERT_NE(target, nullptr);
    // Done before the key is applied, so each of these checks sees a native window with zoom
    // switched on.
    Native(*target)->SetZoom(true);
    Apply(target, s.key, s.value);
    s.check(*this, *target);
    DeleteLayoutWindows(parent);
    controls.clear();
  }

  // The paged container's bindings show what they bind; BindWindow is below.
  for (const auto& [key, cls] : std::vector<std::pair<const char*, const char*>>{{"BindFrontPageButton", "TUIButton"},
                                                                                 {"BindLastPageButton", "TUIButton"},
                                                                                 {"BindNextPageButton", "TUIButton"},
                                                                                 {"BindEndPageButton", "TUIButton"},
                                                                                 {"BindEditBox", "TUIEditBox"},
                                                                                 {"BindStaticText", "TUIStaticText"}}) {
    SCOPED_TRACE(key);
    covered.insert(key);
    TUIWnd* container = Make("TUINavigationContainerDD", "target");
    TUIWnd* bound = Make(cls, "bound");
    // A control of a class the key does not take: a static text for the button keys, a button for
    // the edit box and static text keys.
    TUIWnd* other = Make(std::string(cls) == "TUIButton" ? "TUIStaticText" : "TUIButton", "other");
    // Both start hidden, because a successful binding shows itself by making the bound control
    // visible.
    bound->ShowWindow(false);
    other->ShowWindow(false);
    Apply(container, key, "other");
    // The id is found, but the class is wrong, so nothing is bound and the control stays hidden.
    EXPECT_FALSE(Native(*other)->visible());
    Apply(container, key, "bound");
    // The same container accepts the right control afterwards, so the refused attempt did not
    // block the binding.
    EXPECT_TRUE(Native(*bound)->visible());
    DeleteLayoutWindows(parent);
    controls.clear();
  }
  // Entered by hand, since this key is tried in a test of its own. Without it the comparison below
  // would fail.
  covered.insert("BindWindow");
  // Works in both directions: a key registered but not tried fails, and so does a key tried but no
  // longer registered.
  EXPECT_EQ(covered, FactoryKeys(factory));
  // Catches what the comparison above cannot: a key removed from the factory and from the tables
  // together. Adding or removing a key means changing this number too.
  EXPECT_EQ(covered.size(), 168u);
}

TEST_F(LayoutKeyTest, ShowWorksOnEveryClassAndATextKeyOnlyOnItsOwn) {
  // Holds containers and plain widgets alike. A class listed here must create a native window, as
  // the checks below read their results from it.
  const std::vector<std::string> classes = {"TUIWindow",          "TUIDialog",
                                            "TUIFrameWnd",        "TUIStaticText",
                                            "TUIButton",          "TUISlider",
                                            "TUIScrollBar_Adv",   "TUIProgressBar",
                                            "TUINumberText",      "TUIMenu",
                                            "TUIImageText",       "TUIImage",
                                            "TUIDropList",        "TUIRichView",
                                            "TUIMultiEditor",     "TUIGroupContainer",
                                            "TUIContainerDD",     "TUIScrollBarContainerDD",
                                            "TUITabContainer",    "TUICheckBox",
                                            "TUITabBox",          "TUINavigationContainerDD",
                                            "TUIScrollBar_Adv_H", "TUIEditBox",
                                            "TUIComplex",         "TUINumberRes",
                                            "TUIEffectRes",       "TUIEffectNumberRes",
                                            "TUIScrollBarAni"};
  for (const std::string& cls : classes) {
    SCOPED_TRACE(cls);
    TUIWnd* w = Make(cls, "w");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->GetNativeWnd(), nullptr);
    // Shown first, so that the False below has to change something.
    w->ShowWindow(true);
    Apply(w, "Show", "False");
    EXPECT_FALSE(Native(*w)->visible());
    Apply(w, "Show", "True");
    EXPECT_TRUE(Native(*w)->visible());
    // Taken again here to leave out what the two Show calls put in the journal.
    std::size_t from = journal().Entries().size();
    Apply(w, "Text", "words");
    // Number text accepts this key as well, and passes the words on unchanged, whereas its own
    // Number key turned letters into 0 above. On the other classes the key must cause no call.
    const bool is_text = cls == "TUIStaticText" || cls == "TUINumberText";
    EXPECT_EQ(CallsOf(*w, from), is_text ? Calls{"SetText(words)"} : Calls{});
    // Short of values: skipped.
    from = journal().Entries().size();
    // Rect needs four values and gets three. The key below also needs four, and on a TUIButton,
    // its own class, the horizontal offset alone must not be set either: a short value is skipped
    // whole.
    Apply(w, "Rect", "1 2 3");
    Apply(w, "MR_TextOffset_BT", "1024 768 5");
    EXPECT_EQ(CallsOf(*w, from), Calls{});
    DeleteLayoutWindows(parent);
    controls.clear();
  }
}

TEST_F(LayoutKeyTest, BindWindowAddsATabOnlyWithBothControls) {
  // Make returns the base type, and TabCount, GetTab and GetPage belong to the tab container, so
  // the cast is needed. It gives null if Make failed, which the next line catches.
  auto* container = dynamic_cast<KOV_CLIENT::TUITabContainer*>(Make("TUITabContainer", "tabs"));
  ASSERT_NE(container, nullptr);
  Make("TUITabBox", "tab");
  Make("TUIWindow", "page");
  Make("TUIButton", "button");
  // Each value breaks one condition: no second id, an unknown page, an unknown tab, a button in
  // place of the tab, a button in place of the page, and the right two controls in the wrong
  // order.
  for (const char* value : {"tab", "tab nobody", "nobody page", "button page", "tab button", "page tab"})
    Apply(container, "BindWindow", value);
  // One check is enough for the six attempts, since a tab added by one of them would still be
  // counted.
  EXPECT_EQ(container->TabCount(), 0);
  // Not a tab container, or no map.
  Apply(Control("page"), "BindWindow", "tab page");
  // Calls the setter directly because Apply always passes the fixture's map. Without a map the ids
  // cannot be resolved, and the key must do nothing.
  factory.FindSetParam("BindWindow")->Apply(container, "BindWindow", {"tab", "page"}, nullptr);
  EXPECT_EQ(container->TabCount(), 0);
  // The same text that failed on the wrong target and without a map now works, so the earlier
  // refusals came from those conditions and left the controls usable.
  Apply(container, "BindWindow", "tab page");
  EXPECT_EQ(container->TabCount(), 1);
  // The first value names the tab and the second its page, and both are filed under the same
  // index.
  EXPECT_EQ(container->GetTab(0), Control("tab"));
  EXPECT_EQ(container->GetPage(0), Control("page"));
}

}  // namespace
}  // namespace kit_test
