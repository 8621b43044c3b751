#include "record_playback.h"

#include <string>
#include <vector>

#include "corekit/program_log.h"
#include "records/game_info.h"

namespace uimain {
namespace {

constexpr int kInfo = 700;

void Say(const std::string& text) { corekit::ProgramLog("uimain", kInfo, text); }

// "2 watchers", or nothing for none.
template <class Container>
void Count(std::string& line, const Container& items, const char* one, const char* many) {
  if (items.empty()) return;
  line += ", " + std::to_string(items.size()) + " " + (items.size() == 1 ? one : many);
}

void SayPlayers(const std::vector<SingleRoundPlayerInfo>& players, const char* list) {
  for (std::size_t i = 0; i < players.size(); ++i) {
    const SingleRoundPlayerInfo& p = players[i];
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
  Count(line, r.m_other_players, "other player", "other players");
  Count(line, r.m_watchers, "watcher", "watchers");
  Count(line, r.m_story_levels, "story level", "story levels");
  Count(line, r.m_npcs, "NPC", "NPCs");
  Count(line, r.m_eight_key_section, "eight-key section", "eight-key sections");
  Count(line, r.m_flip_key_section, "flip-key section", "flip-key sections");
  if (r.m_wedding.room_type != 0 || r.m_wedding.boy_id != 0 || r.m_wedding.girl_id != 0) line += ", a wedding relation";
  if (r.HasMatchActivity()) line += ", a match activity";
  Count(line, r.m_global_teams, "global team", "global teams");
  Count(line, r.m_clan_team_buff, "clan team buff", "clan team buffs");
  Count(line, r.m_pve_formation, "PVE formation place", "PVE formation places");
  Count(line, r.m_pve_boss_formation, "PVE boss team", "PVE boss teams");
  Count(line, r.m_pve_skills, "PVE skill", "PVE skills");
  Count(line, r.m_pve_monsters, "PVE monster", "PVE monsters");
  Count(line, r.m_pvp_start_roll, "PVP start roll", "PVP start rolls");
  Count(line, r.m_pvp_second_formation, "PVP second formation place", "PVP second formation places");
  Count(line, r.m_pvp_win_roll_reward, "PVP win reward", "PVP win rewards");
  Count(line, r.m_pvp_fail_roll_reward, "PVP fail reward", "PVP fail rewards");
  Count(line, r.m_pvp_win_score_map, "PVP clan score", "PVP clan scores");
  Count(line, r.m_pvp_difficulty, "PVP difficulty", "PVP difficulties");
  Say(line);
  SayPlayers(r.m_players, "player");
  SayPlayers(r.m_other_players, "other player");
}

}  // namespace uimain
