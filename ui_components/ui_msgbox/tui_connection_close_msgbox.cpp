/*
 * Loosens the general box's conditions so that the news of a lost connection can appear where that
 * box is held back.
 */
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"

#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace KOV_CLIENT {

void TUIMiniGame_ConnectionCloseMessageBox::InitCondition() {
  // Has to come first: the base writes its own name and type and adds to the retain list, which
  // would undo the lines below.
  TUIsongbook_msgbox::InitCondition();
  SetCondWndName("TUIDialog_ConnectionClose_MsgBox");
  GetCondInfo()->type = 25;
  for (std::int32_t status : {CUS_Zk2_InGame, CUS_Zk2_NewRole, CUS_Zk2_VIDEO_LIVE})
    GetRetainStrategy().RemoveStatus(status);
}

}  // namespace KOV_CLIENT
