#pragma once
// What the download code asks of the player's logic component.
class IWellknown;

namespace KOV_CLIENT {

struct UIPlayerHelper {
  // The current player's sex; -1 (with a line) without the item player or
  // the account.
  static int GetPlayerCurrSex(IWellknown* logic);
};

}  // namespace KOV_CLIENT
