#pragma once
// The rich view over a native rich view (kind 27): marked-up text ("script",
// host/ui_controls.h gives the markup) drawn by the host, whose link events
// become window signals. Text from outside the client (a server's message, a
// player's name) is appended plain, or escaped with g_EscapeRichText before
// it joins markup, so that it never makes a link or a tag.
#include <string>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIScrollBar_Adv;

// Every '$' of a GB18030 text doubled: the markup's literal dollar. (No
// byte of a multibyte GB18030 character is a '$'.)
std::string g_EscapeRichText(const char* text);

class TUIRichView : public TUIWnd {
 public:
  TUIRichView();
  ~TUIRichView() override;
  // Keeps the native view and registers its six callbacks. When the native
  // window exists already: keeps its view and answers -1.
  int Create(IUIWnd* parent) override;

  // The one operation the view adds to TUIWnd's: passed through.
  virtual int RichOpB(int value);

  // Layout key "Script": as script when the host reads markup in it.
  void AppendText(const char* text);
  // force: as script without asking the host; the flag is not used.
  void AppendTextEx(const char* text, bool flag, bool force);
  // Shown as it is, never read as markup.
  void AppendPlainText(const char* text);
  // Layout key "CutString".
  void SetCutString(const char* text);
  // A created bar's native scroll bar with value; any other bar binds
  // nothing.
  void BindScrollBar(TUIScrollBar_Adv* bar, int value);
  // Layout key "BindScrollBar_RV": the value 1.
  void BindScrollBar(TUIScrollBar_Adv* bar) { BindScrollBar(bar, 1); }
  // Windows call it after appending, with (30, 0).
  void RichOpA(int a, int b);
  void RichOpC();
  // Empties the view (message boxes, before a new message).
  void Clear();

  // Layout keys, handed on unchanged.
  void SetSingleLineMode(bool single);
  void SetMaxLine(int lines);
  void SetScriptCut(bool cut);
  void SetAlignToTop(bool top);
  void SetMRLineHeight(int screen_width, int screen_height, int height);
  void SetZoomByAxisY(bool zoom);
  void SetZoomByWndRes(bool zoom);
  void SetAutoSize(bool auto_size);
  void SetFirstLineIndex(int index);
  void SetMaxDisplayLine(int lines);

  // The native callbacks: the texts converted to GB18030 and emitted.
  void OnLinkA(const wchar_t* a, const wchar_t* b);
  void OnLinkClick(const wchar_t* a, const wchar_t* b);
  void OnLinkB(const wchar_t* a, const wchar_t* b);
  // Also logs "----------------MouseOverLink".
  void OnLinkOver(const wchar_t* a, const wchar_t* b);
  void OnValue(int value);
  // A null text emits nothing.
  void OnText(const wchar_t* text);

  I_UIRichView* GetRichView() const { return m_richView; }

 private:
  void Append(const char* text, bool ask_script, bool script);
  void EmitTexts(int signal, const wchar_t* a, const wchar_t* b);

  I_UIRichView* m_richView = nullptr;
};

}  // namespace KOV_CLIENT
