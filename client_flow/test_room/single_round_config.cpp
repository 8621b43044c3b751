/*
 * Turns XML configuration files into value trees and copies their entries into round records and
 * player looks. Each loader gets its tree from LoadTree, stops when that is null and frees the
 * tree on return, so no node pointer may be kept past the call. g_LoadSingleRounds gives
 * g_ReadSingleRound a new record for each child and files the result under the name it read. The
 * appearance loader reads its entries itself, joining the root's prefixes to the listed parts.
 */
#include "client_flow/test_room/single_round_config.h"

#include <utility>

#include "game_record/record_values.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

using round_record::ForEachItem;
using round_record::Key;
using round_record::Read;

// The level name's buffer holds 260 bytes with its terminator.
constexpr std::size_t kNameBufferChars = 259;

// The document element's tree of a configuration file, or null.
std::unique_ptr<variant> LoadTree(const char* path) {
  variant* tree = nullptr;
  if (convert_format_from_xml(tree, path, nullptr) != 0) {
    // A failed conversion may already have set the pointer, so the tree is deleted here; deleting
    // null does nothing. On success the unique_ptr takes over the ownership.
    delete tree;
    return nullptr;
  }
  return std::unique_ptr<variant>(tree);
}

// The appearance entries start after the root's leading children.
constexpr unsigned kFirstAppearanceChild = 4;

}  // namespace

bool g_ReadSingleRound(const variant* entry, GameInfo* round, std::string& name, bool& is_default) {
  if (entry == nullptr || round == nullptr) return false;
  Read(entry, "LocalPlayerIdx", round->m_local_player_idx);
  Read(entry, "MasterIdx", round->m_master_idx);
  Read(entry, "PlayerCount", round->m_player_count);
  Read(entry, "GameMode", round->m_game_mode);
  Read(entry, "SongId", round->m_song_id);
  Read(entry, "LevelId", round->m_level_id);
  Read(entry, "OggId", round->m_ogg_id);
  Read(entry, "VerdictName", round->m_verdict_name);
  Read(entry, "Watching", round->m_watching);
  Read(entry, "RandSeed", round->m_rand_seed);
  Read(entry, "FlipKeyCount", round->m_flip_key_count);
  Read(entry, "Is8Key", round->m_is_8key);
  Read(entry, "TouchLevel", round->m_touch_level);
  Read(entry, "TeamFight", round->m_team_fight);
  Read(entry, "StageName", round->m_stage_name);
  round_record::ReadUtf8(entry, "GameName", name);
  Read(entry, "DefaultGame", is_default);
  Read(entry, "GameRoundType", round->m_round_type);
  // This has to follow the read of GameRoundType, since it tests the value just taken from the
  // entry, or the record's earlier one if the key is absent.
  if (round->m_round_type == 3) round->m_inviter_idx = 0;
  return true;
}

bool g_LoadSingleRounds(const char* path, SingleRoundTable& table) {
  const std::unique_ptr<variant> root = LoadTree(path);
  if (root == nullptr) return false;
  // Clearing waits until the tree is there, so a failed load keeps the old rounds. A root without
  // children still counts as success and leaves the table empty.
  table.clear();
  const unsigned count = root->Count();
  for (unsigned i = 0; i < count; ++i) {
    auto round = std::make_unique<GameInfo>();
    // Name and flag start fresh for each child, so an entry lacking them inherits nothing from the
    // one before. Entries without a GameName therefore share one key, and the first of them stays.
    std::string name;
    bool is_default = false;
    if (!g_ReadSingleRound(root->ChildAt(static_cast<int>(i)), round.get(), name, is_default)) continue;
    // try_emplace keeps the first of two alike and drops the new record.
    table.try_emplace(std::move(name), SingleRoundEntry{is_default, std::move(round)});
  }
  return true;
}

bool g_LoadSingleRoundAppearances(std::vector<SingleAppearance>& list) {
  const std::unique_ptr<variant> root = LoadTree(kSingleRoundAppearanceFile);
  if (root == nullptr) return false;
  std::string body_prefix;
  std::string adornment_prefix;
  Read(root.get(), "BodypartPreFix", body_prefix);
  Read(root.get(), "AdornmentPreFix", adornment_prefix);
  const unsigned count = root->Count();
  // With six children, indexes 4 and 5 are read and become two looks. With four or fewer the loop
  // does not run, and the result is still true.
  for (unsigned i = kFirstAppearanceChild; i < count; ++i) {
    const variant* entry = root->ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    SingleAppearance appearance;
    Read(entry, "IsMale", appearance.is_male);
    ForEachItem(Key(entry, "BodyParList"), [&](const variant* item) {
      // The text is made anew for each item, so a value cannot carry over from the previous one.
      std::string text;
      round_record::Convert(item, text);
      appearance.body_parts.push_back(body_prefix + text);
    });
    ForEachItem(Key(entry, "AdornmentList"), [&](const variant* item) {
      std::string text;
      round_record::Convert(item, text);
      appearance.adornments.push_back(adornment_prefix + text);
    });
    list.push_back(std::move(appearance));
  }
  return true;
}

void g_LoadSingleRoundPlayerInfo() {
  const std::unique_ptr<variant> root = LoadTree(kSingleRoundPlayerInfoFile);
  if (root == nullptr) return;
  // What the players' details would feed is open: the walk takes nothing.
  const unsigned count = root->Count();
  for (unsigned i = 0; i < count; ++i) static_cast<void>(root->ChildAt(static_cast<int>(i)));
}

std::string g_GetGameModeName(int game_mode) {
  std::string name = GameModeName(game_mode);
  // A name of 300 bytes keeps its first 259, which leaves the last byte of the buffer for the
  // terminator.
  if (name.size() > kNameBufferChars) name.resize(kNameBufferChars);
  return name;
}

}  // namespace KOV_CLIENT
