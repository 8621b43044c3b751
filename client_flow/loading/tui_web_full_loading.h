#pragma once
// The full web loading window: the large loading screen over the whole
// screen with the background art, a progress bar that runs to each new
// percentage in one second, the percentage and a tip line. The stage creates
// it once, top-level, shows and feeds it and calls Update every frame. It
// never covers a visible role-creation window.
#include <string>
#include <vector>

#include "client_flow/loading/loading_art.h"
#include "client_flow/loading/progress_tween.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace com::kov::xml::parse::dom {
class IXMLElement;
}  // namespace com::kov::xml::parse::dom

namespace KOV_CLIENT {

// "web_full_loading": the background "loading_BK", the bar
// "progress_img_back" (its width is the bar's) and "progress_img", the tip
// line "prompt_text" and the percentage "progress_text".
class TUIweb_full_loadingRes : public TUIWindow {
 public:
  TUIweb_full_loadingRes() = default;
  ~TUIweb_full_loadingRes() override;

  // The window's record, the window, the children with their per-size
  // entries; the images handed to the host's resource registry. -1 when the
  // window could not be created (nothing else is made then).
  int Create(IUIWnd* parent) override;

 protected:
  virtual void InitWndData();
  virtual void InitChildData();
  virtual void CreateChildren();
  virtual void InitMultiResolution();
  virtual void RegisterLayoutRes();

  TUIWindow loading_BK;
  TUIImage progress_img_back;
  TUIImage progress_img;
  TUIStaticText prompt_text;
  TUIStaticText progress_text;
};

class TUIweb_full_loading : public TUIweb_full_loadingRes {
 public:
  // The tips file, UTF-8 XML: the first "web_full_download" anywhere, each
  // "Item" at any depth below it one tip, its first "Text" the tip's text.
  static constexpr const char* kTipsFile = "../resources/level/loading_assistant_info.xml";

  ~TUIweb_full_loading() override;

  // The layout, then the background art and a refresh. -1 when the layout
  // failed.
  int Create(IUIWnd* parent) override;
  // While the host's main window "TUIwnd_create_newrole" is visible the
  // window is hidden, whatever is asked, and keeps its state. Otherwise a
  // show puts a tip on the line (the tips file read again) unless the
  // setting "Debug.no_vfs_service" is false, which puts the slow-load note
  // there; a hide resets the percentage to 0 and stops the run.
  void ShowWindow(bool show) override;
  // TUIWnd::Refresh, then the background art.
  void Refresh() override;
  // Shows the window when hidden (unless the role-creation window is up)
  // and chooses the art. A rise starts a one-second run to it, from where a
  // running one stands; a fall, and 0, draw the former percentage now and
  // take effect at the first frame without a run.
  void SetProgress(int percentage);
  // Every frame, only while the window is visible: the run advances by
  // milliseconds and its value is drawn, else the current percentage.
  void Update(int milliseconds);
  void SetResByResolution();

  // Reads the tips file through the XML DOM; a file that fails to load or
  // has no "web_full_download" keeps the former tips. Then the tip line
  // shows GetToolTipStr.
  void LoadToolTips();
  // Appends the tips below element in document order; an "Item" without a
  // "Text", or a "Text" without a child, gives an empty tip.
  void ReadToolTipItems(const com::kov::xml::parse::dom::IXMLElement* element);
  // A tip drawn at random (the generator seeded with the tick count); ""
  // without tips.
  std::string GetToolTipStr();

  // Emits the generated windows' own signal with the serial number.
  virtual void EmitSerialSignal();

  int GetPercent() const { return m_percent; }
  const ProgressTween& GetTween() const { return m_tween; }
  const std::vector<std::string>& GetTips() const { return m_tips; }
  TUIStaticText& GetPromptText() { return prompt_text; }

 private:
  // The role-creation window is the host's visible main window.
  bool IsRoleCreationShown();
  void Draw(int value);

  std::vector<std::string> m_tips;
  int m_percent = 0;
  ProgressTween m_tween;
  BarFill m_fill;
  NumberLine m_percentLine{"", "%"};
};

}  // namespace KOV_CLIENT
