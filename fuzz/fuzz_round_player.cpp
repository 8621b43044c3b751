// Random bytes as the XML of one player element of a recorded round: one
// player comes out, its tables written only within their slots, its name no
// longer than a hex name can spell, its badge within its cap.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "game_record/round_player.h"
#include "xml/config/xml_value_tree.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    return true;
  }();
  (void)quiet;
  variant* out = nullptr;
  if (convert_format_from_xml_text(out, {reinterpret_cast<const char*>(data), size}) != 0) return 0;
  const std::unique_ptr<variant> tree(out);
  std::vector<SingleRoundPlayerInfo> players;
  Check(KOV_CLIENT::g_ReadPlayerInfo(tree.get(), players));
  Check(players.size() == 1);
  const SingleRoundPlayerInfo& player = players.front();
  Check(player.m_sex == 0 || player.m_sex == 1);
  Check(player.m_guild.badge_data.Size() <= 512u * 128);
  if (tree->ChildByName("NameDataBuf") != nullptr) Check(player.m_name.size() <= 128);
  Check(player.m_buffs.size() * 4 <= size && player.m_equips.m_props.size() * 4 <= size);
  return 0;
}
