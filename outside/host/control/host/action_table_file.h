#pragma once
// The host's action tables read from a file of the host's own (kvzk2_game's
// resources/host/action_tables.xml): for each actor type and sub type, the
// entries of an id and an action file, in order.
//
//   <action_tables>
//     <table actor_type="0" sub_type="0">
//       <action id="101" file="Dance\hall_step_01.ani"/>
//     </table>
//   </action_tables>
//
// A table of a type given twice replaces the first. Bounded: the file's
// size, the tables and their entries.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/headless_ui.h"

namespace headless_host {

inline constexpr std::size_t kMaxActionTableBytes = 1 << 20;
inline constexpr std::size_t kMaxActionTables = 64;
inline constexpr std::size_t kMaxActionEntries = 4096;

using ActionTableSet = std::map<std::pair<int, int>, std::vector<ActionTableEntry>>;

// The tables of the file's text; false with *error (where and what) for a
// text that is no such file.
bool ParseActionTables(const std::string& text, ActionTableSet* tables, std::string* error);
// The same for the file at path; a file that is not there is no tables.
bool ReadActionTables(const std::string& path, ActionTableSet* tables, std::string* error);

}  // namespace headless_host
