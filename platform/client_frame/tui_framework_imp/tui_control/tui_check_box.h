#pragma once
// A check box over a native check box (kind 5); the tab box derives from it.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUICheckBox : public TUIWnd {
 public:
  // Resource ID "star_ui_NewChk".
  TUICheckBox();
  ~TUICheckBox() override;
  // Tells the widget observer also when no native window was made.
  int Create(IUIWnd* parent) override;

  virtual int CheckOpA(int value);
  virtual int CheckOpB(int value);
  // Tells the widget observer of the state.
  virtual void OnCheckChanged();
  // OnCheckChanged, then the signal with the state as one byte.
  virtual void OnCheckEventA();
  virtual void OnCheckEventB(int a, int b);
  virtual void OnCheckEventC();
  virtual void OnCheckEventD();

  // False without a native check box.
  bool IsChecked();
  // Changes the native state without reporting it.
  void SetChecked(bool checked);
  // Layout key "Enable_CB": the native box's Enable, or Disable for false.
  void SetEnable(bool enable);
  // Layout keys of the native box ("CheckButton", "AlignOffset",
  // "AlignOffsetY", "TextAlign_CB", "Mode_CB").
  void SetCheck(bool checked);
  void SetAlignOffset(int offset);
  void SetAlignOffsetY(int offset);
  void SetTextAlign(int align);
  void SetMode(int mode);
  // Layout key "MR_TextOffset_CB" (a, b, c, d): the X offset (a, b, c), then
  // the Y offset (a, b, d).
  void SetMRTextOffset(int a, int b, int c, int d);
  // Before creation: the record's flag, and the second of its three trailing
  // values.
  void SetDataFlag(bool flag);
  void SetDataValue(int value);

  // The connection of the check signal to the tab container holding the box.
  void SetCheckConnection(int connection) { m_checkConnection = connection; }
  int GetCheckConnection() const { return m_checkConnection; }

 private:
  int m_checkConnection = 0;
};

}  // namespace KOV_CLIENT
