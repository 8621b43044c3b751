/*
 * Turns a recorded round into log text: one summary line, then a numbered line for each entry of
 * its two player lists. SayRecordPlayback builds the summary, letting AddParts append the kinds of
 * things the round holds and drop those it lacks, then hands each player list to SayPlayers. Text
 * goes out through Say, so it carries the same module name and level, and the record itself is
 * only read.
 */
#include "record_playback.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "corekit/program_log.h"
#include "records/game_info.h"

namespace uimain {
namespace {

constexpr int kInfo = 700;

void Say(const std::string& text) { corekit::ProgramLog("uimain", kInfo, text); }

// A kind of thing a round holds besides its players: how many, and its name
// for one and for more; a kind without a plural is said by name alone.
struct Part {
  std::size_t count;
  const char* one;
  const char* many = nullptr;
};

// ", 2 watchers" (or ", a wedding relation") for each kind the round has, in order.
void AddParts(std::string& line, std::initializer_list<Part> parts) {
  // With the names "watcher" and "watchers", a count of 0 adds nothing, 1 adds ", 1 watcher" and 2
  // adds ", 2 watchers". A part without a plural drops the number, so a count of 1 gives ", a
  // wedding relation".
  for (const Part& part : parts) {
    if (part.count == 0) continue;
    line += ", ";
    if (part.many != nullptr) line += std::to_string(part.count) + " ";
    line += part.count == 1 || part.many == nullptr ? part.one : part.many;
  }
}

// The list argument is the word put before the number, which keeps the two lists apart in the log.
// Numbers start at 1, and an empty list says nothing.
void SayPlayers(const std::vector<SingleRoundPlayerInfo>& players, const char* list) {
  for (std::size_t i = 0; i < players.size(); ++i) {
    const SingleRoundPlayerInfo& p = players[i];
    // Values other than 0 and 1 are said as not set instead of being taken for one of the two.
    const char* sex = p.m_sex == 0 ? "male" : p.m_sex == 1 ? "female" : "sex not set";
    // The name is the record's GB18030, as the log takes it.
    Say(std::string("playback ") + list + " " + std::to_string(i + 1) + ": " +
        (p.m_name.empty() ? "(no name)" : p.m_name) + ", id " + std::to_string(p.m_player_id) + ", " + sex + ", team " +
        std::to_string(p.m_team_index) + ", " + std::to_string(p.m_equips.m_props.size()) + " equipment, " +
        std::to_string(p.m_skills.size()) + " skills");
  }
}

}  // namespace

void SayRecordPlayback(const GameInfo& r) {
  std::string line = "playback of round " + std::to_string(r.m_game_id) + ": record version " +
                     std::to_string(r.m_record_version) + ", game mode " + std::to_string(r.m_game_mode) + ", song " +
                     std::to_string(r.m_song_id) + ", level " + std::to_string(r.m_level_id) + ", " +
                     std::to_string(r.m_players.size()) + " players";
  // The player count above is said even when it is 0; these parts appear only when present, in
  // this order. Yes-or-no facts are passed as a count of 1 or 0, unsigned because braces refuse a
  // run-time int for a size_t. One non-zero field of the three is enough for the wedding to count.
  AddParts(line, {
                     {r.m_other_players.size(), "other player", "other players"},
                     {r.m_watchers.size(), "watcher", "watchers"},
                     {r.m_story_levels.size(), "story level", "story levels"},
                     {r.m_npcs.size(), "NPC", "NPCs"},
                     {r.m_eight_key_section.size(), "eight-key section", "eight-key sections"},
                     {r.m_flip_key_section.size(), "flip-key section", "flip-key sections"},
                     {r.m_wedding.room_type != 0 || r.m_wedding.boy_id != 0 || r.m_wedding.girl_id != 0 ? 1U : 0U,
                      "a wedding relation"},
                     {r.HasMatchActivity() ? 1U : 0U, "a match activity"},
                     {r.m_global_teams.size(), "global team", "global teams"},
                     {r.m_clan_team_buff.size(), "clan team buff", "clan team buffs"},
                     {r.m_pve_formation.size(), "PVE formation place", "PVE formation places"},
                     {r.m_pve_boss_formation.size(), "PVE boss team", "PVE boss teams"},
                     {r.m_pve_skills.size(), "PVE skill", "PVE skills"},
                     {r.m_pve_monsters.size(), "PVE monster", "PVE monsters"},
                     {r.m_pvp_start_roll.size(), "PVP start roll", "PVP start rolls"},
                     {r.m_pvp_second_formation.size(), "PVP second formation place", "PVP second formation places"},
                     {r.m_pvp_win_roll_reward.size(), "PVP win reward", "PVP win rewards"},
                     {r.m_pvp_fail_roll_reward.size(), "PVP fail reward", "PVP fail rewards"},
                     {r.m_pvp_win_score_map.size(), "PVP clan score", "PVP clan scores"},
                     {r.m_pvp_difficulty.size(), "PVP difficulty", "PVP difficulties"},
                 });
  Say(line);
  SayPlayers(r.m_players, "player");
  SayPlayers(r.m_other_players, "other player");
}

}  // namespace uimain
