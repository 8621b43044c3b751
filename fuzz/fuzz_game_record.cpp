// Random bytes as the XML text of a recorded round, down the stage's whole
// path: the value tree, the version, the GameInfo and the playback rule.
// Whatever the text, reading ends, and every list of the record is bounded
// by the text's own size.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/registry/rumo_registry_access.h"
#include "game_record/game_record.h"
#include "xml/config/xml_value_tree.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every conversion logs a line; the fuzzer would spend its time writing them.
  static const bool quiet = [] {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    return true;
  }();
  (void)quiet;
  variant* out = nullptr;
  const int converted = convert_format_from_xml_text(out, {reinterpret_cast<const char*>(data), size});
  const std::unique_ptr<variant> tree(out);
  Check((converted == 0) == (tree != nullptr));
  if (tree == nullptr) return 0;
  int version = -1;
  Check(KOV_CLIENT::g_ReadRecordVersion(tree.get(), version));
  GameInfo record;
  KOV_CLIENT::g_ReadGameInfo(tree.get(), record);
  KOV_CLIENT::g_CheckRecordVersion(version, record);
  // Each item takes at least an element's few bytes of the text.
  const std::size_t items = record.m_players.size() + record.m_other_players.size() + record.m_watchers.size() +
                            record.m_story_levels.size() + record.m_npcs.size() + record.m_eight_key_section.size() +
                            record.m_pve_formation.size() + record.m_pvp_win_roll_reward.size();
  Check(items * 4 <= size);
  for (const auto& player : record.m_players) Check(player.m_guild.badge_data.Size() <= 64u * 1024);
  return 0;
}
