#pragma once
// The quick web loading window: a black dialog over the whole screen with a
// logo that fills up as its material's "pv" parameter grows, a prompt and
// the percentage. The stage creates it once, top-level, and shows, hides and
// feeds it.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"

namespace KOV_CLIENT {

// "web_quick_loading": "Image7" (black), the logo "back_img", the bar
// "progress_img_back"/"progress_img" (unused, hidden) and the texts
// "prompt_text" and "progress_text".
class TUIweb_quick_loadingRes : public TUIDialog {
 public:
  TUIweb_quick_loadingRes() = default;
  ~TUIweb_quick_loadingRes() override;

  // The window's record, the dialog, the children with their per-size
  // entries; their images handed to the host's resource registry. -1 when
  // the dialog could not be created (nothing else is made then).
  int Create(IUIWnd* parent) override;

 protected:
  virtual void InitWndData();
  virtual void InitChildData();
  virtual void CreateChildren();
  virtual void InitMultiResolution();
  virtual void RegisterLayoutRes();

  TUIImage Image7;
  TUIImage back_img;
  TUIImage progress_img_back;
  TUIImage progress_img;
  TUIStaticText prompt_text;
  TUIStaticText progress_text;
};

class TUIweb_quick_loading : public TUIweb_quick_loadingRes {
 public:
  ~TUIweb_quick_loading() override;

  // The layout, then layer 1 and z-level 4, hidden and refreshed, the
  // prompt's caption, the bar hidden. -1 when the layout failed.
  int Create(IUIWnd* parent) override;
  // "progress_text" shows p followed by "%"; the logo's material gets "pv"
  // = p / 100, unclamped (nothing when the logo has no render object or
  // material).
  void SetProgress(int percentage);
  void Show(bool show) { ShowWindow(show); }
  // Emits the generated windows' own signal with the serial number.
  virtual void EmitSerialSignal();

  TUIImage& GetLogo() { return back_img; }
  TUIStaticText& GetProgressText() { return progress_text; }
  TUIStaticText& GetPromptText() { return prompt_text; }
};

}  // namespace KOV_CLIENT
