/*
 * Reads the player's sex from the account behind the logic component, with -1 when a needed
 * interface is missing.
 */
#include "backstage_download/ui_player_helper.h"

#include "core/log/log.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "module_base/player_account.h"

namespace KOV_CLIENT {

int UIPlayerHelper::GetPlayerCurrSex(IWellknown* logic) {
  // Only its presence matters: nothing is read from it.
  InterfacePtr<IZkItemPlayer> items(logic);
  if (!items) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[UIPlayerHelper::GetPlayerCurrSex] pIZkItemPlayer is NULL");
    return -1;
  }
  InterfacePtr<IPlayerAccount> account(logic);
  if (!account) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[UIPlayerHelper::GetPlayerCurrSex] pIPlayerAccount is NULL");
    return -1;
  }
  // Passed on unchanged, including the account's own -1.
  return account->GetCurrentSex();
}

}  // namespace KOV_CLIENT
