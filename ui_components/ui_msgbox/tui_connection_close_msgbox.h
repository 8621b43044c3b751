#pragma once
// The message box that tells of a closed connection: the general box under
// its own name, of type 25, held back only while a record plays back (so it
// also opens during a match, the role creation and a live video).
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"

namespace KOV_CLIENT {

class TUIMiniGame_ConnectionCloseMessageBox : public TUIsongbook_msgbox {
 public:
  // The general box's conditions, then the name
  // "TUIDialog_ConnectionClose_MsgBox", type 25 and the match, the role
  // creation and the live video off the retain list.
  void InitCondition() override;
};

}  // namespace KOV_CLIENT
