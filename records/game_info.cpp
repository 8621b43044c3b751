/*
 * Decides whether a recorded match can be replayed, turns a game mode into its text name and
 * builds level file names from it, and registers the field descriptions of the small records a
 * round carries. LevelFileName relies on GameModeName for its prefix, so a change to the name
 * table also changes which files are named. The functions keep no changing state;
 * DeclareRoundRecords works through its registration calls alone.
 */
#include "records/game_info.h"

#include "core/reflection/register.h"
#include "records/declarations.h"

// The version tested is the argument, not game.m_record_version. A version of -1 therefore fails
// modes 78, 70 and 71, but passes any mode that reaches the default.
bool IsRecordPlayable(const GameInfo& game, std::int32_t record_version) {
  switch (game.m_game_mode) {
    case 78: return record_version >= 4;
    case 70: return record_version >= 5;
    case 71: return record_version >= 7;
    case 67:
      // An empty list is accepted before the version is looked at, so even version -1 passes here.
      // This return also guarantees that front() below has an element.
      if (game.m_story_levels.empty()) return true;
      if (record_version < 1) return false;
      // With first level 1000000, version 1 gives false and version 2 gives true. Later story
      // levels are not examined.
      return record_version > 1 || game.m_story_levels.front().m_level_id != 1000000;
    default: return true;
  }
}

const char* GameModeName(std::int32_t game_mode) {
  // Names repeat (67 and 96 are both "fight", 77 and 84 both "pvp"), so a name cannot be turned
  // back into one mode. The strings are literals, so the returned pointer stays valid for the
  // whole run.
  static const struct {
    std::int32_t mode;
    const char* name;
  } kModes[] = {
      {0, "sync"},
      {1, "rythm"},
      {2, "note"},
      {3, "dynamic"},
      {50, "h5classic"},
      {64, "dj"},
      {66, "guitar"},
      {67, "fight"},
      {68, "survival"},
      {69, "cannon"},
      {70, "answer"},
      {71, "couple"},
      {72, "bomberman"},
      {73, "drum"},
      {74, "touch"},
      {75, "pve"},
      {76, "parkour"},
      {77, "pvp"},
      {78, "coupletouch"},
      {79, "teamtouch"},
      {80, "r2beat"},
      {81, "pveboss"},
      {82, "pve"},
      {83, "pve"},
      {84, "pvp"},
      {85, "pvenewcopy"},
      {86, "detec"},
      {87, "pveboss"},
      {88, "tacit_understanding"},
      {89, "musictrack"},
      {92, "track"},
      {93, "impact"},
      {96, "fight"},
      {126, "wedding"},
      {302, "zkteach"},
      {374, "touchteach"},
      {380, "r2beatteach"},
      {400, "newrole"},
  };
  for (const auto& m : kModes) {
    if (m.mode == game_mode) return m.name;
  }
  return "null_mode";
}

std::string LevelFileName(std::int32_t game_mode, std::int32_t level_id) {
  // The id is written without padding, and an unknown mode is not rejected: mode 10000 with level
  // 5 gives "null_mode5.xml". The sum compiles because std::to_string supplies a std::string for
  // the const char* to join.
  return GameModeName(game_mode) + std::to_string(level_id) + ".xml";
}

namespace records_detail {

void DeclareRoundRecords() {
  using oxa::reflection::Record;
  // Each field pairs a text name with a member pointer. The compiler checks the pointer but not
  // the text, so renaming a member means changing both.
  Record<Record4Strings>("Record4Strings")
      .Field("m_text_1", &Record4Strings::m_text_1)
      .Field("m_text_2", &Record4Strings::m_text_2)
      .Field("m_text_3", &Record4Strings::m_text_3)
      .Field("m_text_4", &Record4Strings::m_text_4)
      .Creator();
  // m_values and m_texts are arrays of four and are each passed whole, as one field under one
  // name.
  Record<SkillEntry>("SkillEntry")
      .Field("m_skill_id", &SkillEntry::m_skill_id)
      .Field("m_level", &SkillEntry::m_level)
      .Field("m_values", &SkillEntry::m_values)
      .Field("m_texts", &SkillEntry::m_texts)
      .Creator();
  Record<GameInfoEntry>("GameInfoEntry")
      .Field("m_team_id", &GameInfoEntry::m_team_id)
      .Field("m_team_name", &GameInfoEntry::m_team_name)
      .Field("m_leader_id", &GameInfoEntry::m_leader_id)
      .Field("m_values", &GameInfoEntry::m_values)
      .Creator();
  Record<pve_monster>("pve_monster")
      .Field("m_monster_id", &pve_monster::m_monster_id)
      .Field("m_name", &pve_monster::m_name)
      .Field("m_level", &pve_monster::m_level)
      .Field("m_hp", &pve_monster::m_hp)
      .Field("m_attack", &pve_monster::m_attack)
      .Field("m_defense", &pve_monster::m_defense)
      .Field("m_values", &pve_monster::m_values)
      .Creator();
  Record<AvatarData>("AvatarData")
      .Field("m_word", &AvatarData::m_word)
      .Field("m_values", &AvatarData::m_values)
      .Creator();
}

}  // namespace records_detail
