#pragma once
// The control-specific faces of native windows, one set per window kind,
// each reached from the window's IUIWnd by dynamic_cast (a cast to a face
// the kind lacks gives null):
//   0 image IUIImage, 1 static text IUIStaticText, 2 edit box IUIEditBox,
//   3 button IUIButton, 4 progress bar IUIProgressBar, 5 check box
//   IUICheckBox and CUICheckBox, 7 drop list IUIDropList, 8 custom window
//   IUICustomWnd, 9 slider IUISlider, 10 and 11 scroll bars I_ScrollBar_Adv,
//   12 horizontal scroll bar I_ScrollBar_Adv2, 13 menu IUIMenu, 16 window
//   (none), 17 effect I_EffectRes, 18 number I_NumberRes, 19 effect number
//   I_EffectNumberRes, 20 image text IUIRichText, 25 multi-line editor
//   I_UIMLEditor, 27 rich view I_UIRichView.
// Operations named Op or Call with a letter are host values passed through.
#include "host/ui_wnd.h"

namespace KOV_CLIENT {

class IUIStaticText {
 public:
  virtual ~IUIStaticText() = default;
  virtual void SetText(const wchar_t* text) = 0;
  virtual void SetTextAlign(int horizontal, int vertical) = 0;
};

class IUIImage {
 public:
  virtual ~IUIImage() = default;
  virtual void SetEventCallbackA(HostEventCallback callback) = 0;
  virtual void SetEventCallbackB(HostEventCallback callback) = 0;
  virtual void SetEventCallbackC(HostEventCallback callback) = 0;
  // Draws only the pixel columns from start to end (a bar's fill).
  virtual void SetVisibleRange(int start, int end) = 0;
};

class IUIButton {
 public:
  virtual ~IUIButton() = default;
  virtual int GetButtonState() = 0;
  virtual void SetButtonEventCallback(void* context, HostIntCallback callback) = 0;
  virtual void SetMRTextOffsetX(int screen_width, int screen_height, int offset) = 0;
  virtual void SetMRTextOffsetY(int screen_width, int screen_height, int offset) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual int ButtonOpA() = 0;
  virtual int ButtonOpB() = 0;
};

class IUICheckBox {
 public:
  virtual ~IUICheckBox() = default;
  virtual int CheckOpA(int value) = 0;
  virtual int CheckOpB(int value) = 0;
  virtual bool IsChecked() = 0;
  // Changes the state without reporting it.
  virtual void SetChecked(bool checked) = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // The layout key's route to the state.
  virtual void SetCheck(bool checked) = 0;
  virtual void SetAlignOffset(int offset) = 0;
  virtual void SetAlignOffsetY(int offset) = 0;
  virtual void SetTextAlign(int align) = 0;
  virtual void SetMode(int mode) = 0;
  virtual void SetMRTextOffsetX(int screen_width, int screen_height, int offset) = 0;
  virtual void SetMRTextOffsetY(int screen_width, int screen_height, int offset) = 0;
};

// The host's own check-box object behind every native check box: the kit
// stores one more event callback in it.
class CUICheckBox {
 public:
  virtual ~CUICheckBox() = default;
  HostEventCallback m_eventCallback = nullptr;
};

class I_ScrollBar_Adv;

// An item handed to IUIDropList::AddItem; read during the call.
struct DropListItem {
  std::int32_t value = 0;
  const wchar_t* text = L"";
  const wchar_t* second_text = L"";
  std::uint8_t flag = 0;
  std::uint8_t zero = 0;
};

class IUIDropList {
 public:
  virtual ~IUIDropList() = default;
  virtual void AddItem(const DropListItem* item, int position) = 0;
  virtual int GetSelection() = 0;
  virtual void SetSelectCallback(HostIntCallback callback) = 0;
  virtual void SetListShowCallback(HostBoolCallback callback) = 0;
  virtual void SetListEventCallback(HostEventCallback callback) = 0;
  virtual void SetTextChangeCallback(HostEventCallback callback) = 0;
  // The drop list's own scroll bar; never null.
  virtual I_ScrollBar_Adv* GetScrollBar() = 0;
  virtual void SetMRTextOffsetX(int screen_width, int screen_height, int offset) = 0;
  virtual void SetMRTextOffsetY(int screen_width, int screen_height, int offset) = 0;
  // A byte text.
  virtual void SetFrameRes(const char* resource) = 0;
  virtual void SetFrameS(int a, int b, int c) = 0;
  virtual void SetListTile(int a, int b) = 0;
  virtual void SetSelLineT(int a, int b) = 0;
  virtual void SetFLOffsetX(int offset) = 0;
  virtual void SetFLOffsetW(int offset) = 0;
  virtual void SetCursorUir(const wchar_t* resource) = 0;
  virtual void SetCaretWidth(int width) = 0;
  virtual void SetCaretHeight(int height) = 0;
  // Shows the item at that position (in the order added) as the current one;
  // a position out of range shows none.
  virtual void SetCurSel(int position) = 0;
  // The current item's text; "" when none is current.
  virtual const wchar_t* GetCurText() = 0;
};

class I_EffectRes : public virtual IUIWnd {
 public:
  // A byte text.
  virtual void SetEffectPath(const char* path) = 0;
  virtual void Apply() = 0;
  virtual void SetPlaying(bool playing) = 0;
  virtual void SetScaleX(float scale) = 0;
  virtual void SetScaleY(float scale) = 0;
  virtual void SetLoop(int loop) = 0;
  virtual void Start() = 0;
  virtual void SetEffectValue(float value) = 0;
  virtual int EffectCallA(int value) = 0;
  virtual void SetZoomRatio(float ratio) = 0;

 protected:
  ~I_EffectRes() = default;
};

class I_NumberRes {
 public:
  virtual ~I_NumberRes() = default;
  virtual void SetNumWH(float width, float height) = 0;
  virtual void SetNumberAlign(int align) = 0;
  virtual void SetAlpha(float a, float b) = 0;
  virtual void SetIsBlend(bool blend) = 0;
  // Byte texts.
  virtual void SetPrefix(const char* a, const char* b) = 0;
  virtual void SetBlendTime(float time) = 0;
  virtual void SetNumberInterval(float interval) = 0;
  virtual int NumberCallA(int value) = 0;
  virtual int NumberCallB(int value) = 0;
};

class I_EffectNumberRes {
 public:
  virtual ~I_EffectNumberRes() = default;
  virtual void SetNumber(int number) = 0;
  virtual void RefreshNumber() = 0;
  // A byte text.
  virtual void SetPrefix(const char* prefix) = 0;
  virtual void SetSpanW(float width) = 0;
  virtual void SetNumberAlign(int align) = 0;
  virtual int EffectNumberCallA(int value) = 0;
  virtual int EffectNumberCallB(int value) = 0;
};

class IUIEditBox {
 public:
  // The input type whose text is a secret: the host shows it masked and
  // never reports it in the clear.
  static constexpr int kPasswordInputType = 1;

  virtual ~IUIEditBox() = default;
  virtual void SetTextChangeCallback(HostEventCallback callback) = 0;
  virtual void SetEditCallbackA(HostEventCallback callback) = 0;
  virtual void SetEditCallbackB(HostEventCallback callback) = 0;
  virtual void SetText(const wchar_t* text) = 0;
  virtual const wchar_t* GetText() = 0;
  virtual void PrepareInput() = 0;
  virtual void SetHelpText(const wchar_t* text) = 0;
  virtual void SetTextStartX(int x) = 0;
  virtual void SetMaxInputLen(int length) = 0;
  // A byte text, the layout's own.
  virtual void SetCursorResource(const char* resource) = 0;
  virtual void SetCaretWidth(int width) = 0;
  virtual void SetCaretHeight(int height) = 0;
  virtual void SetInputType(int type) = 0;
  virtual int EditOpA(int value) = 0;
  virtual int EditOpB(int value) = 0;
  virtual int EditOpC(int value) = 0;
  virtual int EditOpD(int value) = 0;
  virtual void SetMRTextOffsetX(int screen_width, int screen_height, int offset) = 0;
  virtual void SetMRTextOffsetY(int screen_width, int screen_height, int offset) = 0;
};

class I_UIMLEditor {
 public:
  virtual ~I_UIMLEditor() = default;
  virtual void SetEventCallbackA(HostEventCallback callback) = 0;
  virtual void SetEventCallbackB(HostEventCallback callback) = 0;
  virtual void SetEventCallbackC(HostEventCallback callback) = 0;
  virtual void SetEventCallbackD(HostEventCallback callback) = 0;
  virtual void SetEventCallbackE(HostEventCallback callback) = 0;
  virtual void SetTextCallbackA(HostTextCallback callback) = 0;
  virtual void SetTextCallbackB(HostTextCallback callback) = 0;
  virtual void SetMRCursorHeight(int screen_width, int screen_height, int height) = 0;
  virtual void SetCursorHeight(int height) = 0;
  virtual void SetCursorResource(const wchar_t* resource) = 0;
  virtual void SetEventCallbackF(HostEventCallback callback) = 0;
  virtual void SetSingleLineMode(bool single) = 0;
  virtual void SetMarginLeft(int margin) = 0;
  virtual void SetMarginRight(int margin) = 0;
  virtual void SetMarginTop(int margin) = 0;
  virtual void SetMRSpaceToBottom(int screen_width, int screen_height, int space) = 0;
  virtual void SetSpaceToBottom(int space) = 0;
  virtual void SetMRSpaceBetweenLine(int screen_width, int screen_height, int space) = 0;
  virtual void SetSpaceBetweenLine(int space) = 0;
  virtual void SetMaxInputLen(int length) = 0;
  virtual void SetMaxLine(int lines) = 0;
  virtual void BindScrollBar(I_ScrollBar_Adv* bar) = 0;
};

// A message the host hands a custom window; its code is words[2].
struct UIHostMessage {
  std::int32_t words[4] = {};
};

class IUICustomHost;

// The client's side of a custom window, implemented by the kit: the host
// binds it to its custom object and reports its events through it.
class I_UI_CustomFunc {
 public:
  virtual ~I_UI_CustomFunc() = default;
  virtual void FuncOpA() = 0;
  virtual void BindHost(IUICustomHost* host) = 0;
  virtual void FuncOpB(int a, int b, int c, int d) = 0;
  virtual bool HandleMessage(const UIHostMessage* message) = 0;
  virtual bool FuncOpC() = 0;
  virtual int FuncOpD() = 0;
  virtual void FuncOpE(int value) = 0;
  virtual void NotifyMouseLeave() = 0;
  virtual void FuncOpF() = 0;
  virtual void FuncOpG() = 0;
  virtual void FuncOpH(int a, int b) = 0;
};

// The host's object behind a custom window; its callbacks get the object
// first, then the event's values. D, E and F give a button (0 left, 1
// right) and a point, H a point, G the wheel's delta; a point is one value,
// x in the low and y in the high 16 bits, each signed.
class IUICustomHost {
 public:
  using Callback0 = void (*)(IUICustomHost* host);
  using Callback1 = void (*)(IUICustomHost* host, int value);
  using Callback2 = void (*)(IUICustomHost* host, int a, int b);

  virtual void SetCallbackA(Callback0 callback) = 0;
  virtual void SetCallbackB(Callback0 callback) = 0;
  virtual void SetCallbackC(Callback0 callback) = 0;
  virtual void SetCallbackD(Callback2 callback) = 0;
  virtual void SetCallbackE(Callback2 callback) = 0;
  virtual void SetCallbackF(Callback2 callback) = 0;
  virtual void SetCallbackG(Callback1 callback) = 0;
  virtual void SetCallbackH(Callback1 callback) = 0;
  // What the native window was given with SetCustomFunc; null before.
  virtual I_UI_CustomFunc* GetCustomFunc() = 0;

 protected:
  ~IUICustomHost() = default;
};

class IUICustomWnd : public virtual IUIWnd {
 public:
  virtual int CustomOpA(int value) = 0;
  virtual int CustomOpB(int value) = 0;
  virtual int CustomOpC(int value) = 0;
  virtual int CustomOpD(int value) = 0;
  virtual int CustomOpE(int value) = 0;
  // The host keeps the pointer until the native window is destroyed and
  // binds it to its custom object at once.
  virtual void SetCustomFunc(I_UI_CustomFunc* func, int flags) = 0;
  virtual int CustomOpF(int value) = 0;
  virtual int CustomOpG(int value) = 0;
  virtual int CustomOpH(int value) = 0;

 protected:
  ~IUICustomWnd() = default;
};

// The rich view's markup: a text is script when it holds a '$' that starts
// a tag, "$c<rrggbb>" (colour), "$n" (new line) or "$l" (a link segment,
// "$l<kind>$<number>$<font>$", which "$z" ends); "$$" stands for a literal
// '$' and makes no text script by itself.
class I_UIRichView {
 public:
  virtual ~I_UIRichView() = default;
  virtual void AppendText(const wchar_t* text, bool script) = 0;
  virtual bool IsScript(const wchar_t* text) = 0;
  virtual void SetSingleLineMode(bool single) = 0;
  virtual void SetMaxLine(int lines) = 0;
  virtual void SetScriptCut(bool cut) = 0;
  virtual void SetCutString(const wchar_t* text) = 0;
  virtual void SetAlignToTop(bool top) = 0;
  virtual void RichOpA(int a, int b) = 0;
  virtual void SetMRLineHeight(int screen_width, int screen_height, int height) = 0;
  virtual void BindScrollBar(I_ScrollBar_Adv* bar, int flags) = 0;
  virtual void SetZoomByAxisY(bool zoom) = 0;
  virtual void SetZoomByWndRes(bool zoom) = 0;
  virtual void SetAutoSize(bool auto_size) = 0;
  virtual void SetFirstLineIndex(int index) = 0;
  virtual void SetMaxDisplayLine(int lines) = 0;
  virtual int RichOpB(int value) = 0;
  virtual void RichOpC() = 0;
  // Empties the view: everything appended so far goes.
  virtual void Clear() = 0;
  virtual void SetCallbackLinkA(HostTextTextCallback callback) = 0;
  virtual void SetCallbackValue(HostIntCallback callback) = 0;
  virtual void SetCallbackLinkClick(HostTextTextCallback callback) = 0;
  virtual void SetCallbackLinkB(HostTextTextCallback callback) = 0;
  virtual void SetCallbackText(HostTextCallback callback) = 0;
  virtual void SetCallbackLinkOver(HostTextTextCallback callback) = 0;
};

class IUIRichText {
 public:
  virtual ~IUIRichText() = default;
  virtual void SetMRImageOffset(int screen_width, int screen_height, int offset) = 0;
  virtual void TextOpA(bool value) = 0;
  virtual void TextOpB(bool value) = 0;
  virtual void SetImageOffset(int offset) = 0;
  virtual void SetItemGap(int gap) = 0;
  virtual void SetHorizontalAlign(int align) = 0;
  virtual void SetVerticalAlign(int align) = 0;
  virtual void SetItemCallback(HostTextTextCallback callback) = 0;
  virtual void GetContentSize(int* width, int* height) = 0;
  virtual void TextOpC() = 0;
};

class IUIMenu;

// One item of a native menu; its callbacks get the item.
class IUIMenuItem {
 public:
  using Callback = void (*)(IUIMenuItem* item);

  virtual int GetItemId() = 0;
  virtual IUIMenu* GetMenu() = 0;
  virtual void SetItemCallbackA(Callback callback) = 0;
  virtual void SetItemCallbackB(Callback callback) = 0;

 protected:
  ~IUIMenuItem() = default;
};

class IUIMenu {
 public:
  virtual ~IUIMenu() = default;
  // The new item, owned by the menu.
  virtual IUIMenuItem* AppendItem(int id, const wchar_t* text) = 0;
  virtual void SetItemFont(int id, const wchar_t* font) = 0;
  virtual void SetItemResource(int id, const wchar_t* resource) = 0;
  virtual void SetItemIsArrow(int id, bool arrow) = 0;
  virtual void SetTextAlign(int align) = 0;
  virtual void SetMenuCallbackA(HostEventCallback callback) = 0;
  virtual void SetMenuCallbackB(HostEventCallback callback) = 0;
};

class I_ScrollBar_Adv {
 public:
  using ScrollCallback = void (*)(IUIWnd* native, int code, int position);

  virtual ~I_ScrollBar_Adv() = default;
  virtual void SetScrollCallback(ScrollCallback callback) = 0;
  virtual void SetReleaseCallback(HostIntIntCallback callback) = 0;
  virtual void SetButtonHeight(int height) = 0;
  virtual int GetTotalLength() = 0;
  virtual int GetPageLength() = 0;
  virtual void SetTotalLength(int length) = 0;
  virtual void SetPageLength(int length) = 0;
  virtual int PassA(int value) = 0;
  virtual void SetPosition(int position) = 0;
  virtual int GetPosition() = 0;
  virtual void SetEndButtonSize(int size) = 0;
  virtual void SetUpDownSize(int size) = 0;
  virtual void SetVertical(bool vertical) = 0;
  virtual void SetScrollAlways(bool always) = 0;
  virtual void SetFixSize(int size) = 0;
  virtual void SetHeadTailSize(int head, int tail) = 0;
  virtual void SetScrollRes(const wchar_t* resource) = 0;
  virtual void SetScrollBack(const wchar_t* resource) = 0;
  virtual void SetAniEnable(bool enable) = 0;
  virtual int PassB(int value) = 0;
  virtual void SetAnimating(bool animating) = 0;
};

class I_ScrollBar_Adv2 {
 public:
  virtual ~I_ScrollBar_Adv2() = default;
  virtual void EnableButtons(bool enable) = 0;
  virtual void SetButtonLength(int length) = 0;
  virtual void SetTotalLength(int length) = 0;
  virtual void SetPageLength(int length) = 0;
  virtual void SetCurrentPos(int position) = 0;
  virtual void SetCursorCenterFixSize(int size) = 0;
  virtual void SetCursorHeadLength(int length) = 0;
  virtual void EnableHandleWheel(bool enable) = 0;
  virtual void SetScrollCallback(HostIntCallback callback) = 0;
  virtual int PassC(int value) = 0;
};

class IUISlider {
 public:
  virtual ~IUISlider() = default;
  virtual float GetValue() = 0;
  virtual void SetChangeCallback(HostEventCallback callback) = 0;
  virtual void SetRangeMin(float value) = 0;
  virtual void SetRangeMax(float value) = 0;
  virtual void SetRunLength(float value) = 0;
  virtual void SetCursorWidth(float value) = 0;
  virtual void SetCursorHeight(float value) = 0;
  virtual void SetCursorPressedDownResource(const wchar_t* resource) = 0;
  virtual void SetCursorNormalResource(const wchar_t* resource) = 0;
};

class IUIProgressBar {
 public:
  virtual ~IUIProgressBar() = default;
  virtual void SetMaxValue(float value) = 0;
  virtual void SetCurrentValue(float value) = 0;
  virtual void SetIntValue(int value) = 0;
  virtual void SetTextMode(int mode) = 0;
  virtual void SetHSize(int size) = 0;
  virtual void SetTSize(int size) = 0;
  virtual void SetGridCount(int count) = 0;
  virtual void SetIgnoreHT(bool ignore) = 0;
  virtual void SetShowEvenZero(bool show) = 0;
  virtual void SetFirstResMaxValue(float value) = 0;
  virtual void SetProgressType(int type) = 0;
  virtual void SetIsLightPiece(bool light) = 0;
  virtual void SetLightW(int width) = 0;
  virtual void SetLightH(int height) = 0;
  virtual void SetMRSequinOffsetX(int screen_width, int screen_height, int offset) = 0;
  virtual void SetSequinOffsetX(int offset) = 0;
};

}  // namespace KOV_CLIENT
