/*
 * Collects the resource file names one chair item needs and appends them to a caller's list.
 * FindItemResources empties the list, adds the named files and hands over to get_chair_res, which
 * reads the chair's record and then decides by the chair's kind how far to go. The action-set,
 * seat, group and script steps are free functions that write through a FinderWalk on the same
 * list. They all read the shared FinderServices, which Instance fills, so without a player or
 * engine stored there they add little or nothing.
 */
#include "appearance/item_chair_resource_finder.h"

#include <vector>

#include "actor/action_script_helper.h"
#include "actor/finder_services.h"
#include "appearance/finder_walk.h"
#include "core/log/log.h"
#include "core/owner.h"
#include "core/text/path_text.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "records/text_encoding.h"

namespace KOV_CLIENT {
namespace {

// One seat lookup: the action-set numbers, the renderer flag, the line
// logged when the renderer has no file and which of a and b the line shows.
struct SeatLookup {
  // a, b and c go to GetActionName in that order; flag goes to ActionFileName for the name found.
  std::int32_t a, b, c, flag;
  const char* message;
  enum Shown { kNone, kBoth, kB, kA } shown;
};

// Builds 2 + 9 * 2 + 3 * 2 + 3 * 2 = 32 rows. Their order is the order in which files reach the
// list and error lines reach the log.
std::vector<SeatLookup> SeatLookups() {
  std::vector<SeatLookup> rows{{0, 0, 1, 1, "ActionResName null 0 0 true ", SeatLookup::kNone},
                               {0, 0, 0, 1, "ActionResName null 0 0 false ", SeatLookup::kNone}};
  for (std::int32_t a = 3; a >= 1; --a)
    for (std::int32_t b = 3; b >= 1; --b) {
      rows.push_back({a, b, 1, 0, "ActionResName null true ", SeatLookup::kBoth});
      rows.push_back({a, b, 0, 0, "ActionResName null false ", SeatLookup::kBoth});
    }
  // The flag cannot be worked out from c alone, which is why each row carries its own: with a at 0
  // it equals c, in the next loop with b at 0 it is the opposite of c, and with both above 0 it
  // stays 0.
  for (std::int32_t b = 3; b >= 1; --b) {
    rows.push_back({0, b, 1, 1, "ActionResName null 0- true ", SeatLookup::kB});
    rows.push_back({0, b, 0, 0, "ActionResName null 0- false ", SeatLookup::kB});
  }
  for (std::int32_t a = 3; a >= 1; --a) {
    rows.push_back({a, 0, 1, 0, "ActionResName null true -0 ", SeatLookup::kA});
    rows.push_back({a, 0, 0, 1, "ActionResName null false -0 ", SeatLookup::kA});
  }
  return rows;
}

// The row picks which numbers come between the message and the set id, so that they fit the
// message text. The row {0, 2, 1, 1} is kB and logs its message, then 2, the set id and the name.
void LogMissingSeat(const SeatLookup& row, std::int32_t set_id, const std::string& name) {
  switch (row.shown) {
    case SeatLookup::kNone: g_Log<LogCat::SystemLog, LogLevel::error>(row.message, set_id, name.c_str()); break;
    case SeatLookup::kBoth:
      g_Log<LogCat::SystemLog, LogLevel::error>(row.message, row.a, row.b, set_id, name.c_str());
      break;
    case SeatLookup::kB: g_Log<LogCat::SystemLog, LogLevel::error>(row.message, row.b, set_id, name.c_str()); break;
    case SeatLookup::kA: g_Log<LogCat::SystemLog, LogLevel::error>(row.message, row.a, set_id, name.c_str()); break;
  }
}

// A renderer file, lower-cased, an empty one too; false for none.
bool AddFileOf(FinderWalk& walk, const std::string& name, int flag) {
  const char* file = ActionFileName(name.c_str(), flag);
  if (file == nullptr) return false;
  std::string text = file;
  LowerAscii(text);
  walk.Add(std::move(text));
  return true;
}

// The chair's action set through the library; null without the engine
// object, the library or the set.
const IActionSet* ActionSet(const InterfacePtr<IActionLibrary>& library, std::int32_t set_id) {
  if (GetFinderServices().engine == nullptr || !library) return nullptr;
  return library->GetActionSet(set_id, true);
}

// Position 0 is looked up first and with flag 1, the others with flag 0. The result of AddFileOf
// is ignored, so a position without a renderer file is passed over with no log line, unlike in
// SeatActionResources.
void ActionSetResources(FinderWalk& walk, std::int32_t set_id) {
  InterfacePtr<IActionLibrary> library(GetFinderServices().player);
  const IActionSet* set = ActionSet(library, set_id);
  if (set == nullptr) return;
  // Declared outside the loop so that a name carries over: if position 3 has none, the name of
  // position 0 is looked up again, this time with flag 0. If position 0 has none either, the
  // lookup runs with an empty name.
  std::string name;
  for (const std::int32_t position : {0, 3, 2, 1}) {
    // A position without a name looks up the name before it.
    if (const char* found = set->GetActionName(position, 10, 1)) name = found;
    AddFileOf(walk, name, position == 0 ? 1 : 0);
  }
}

void SeatActionResources(FinderWalk& walk, std::int32_t set_id) {
  InterfacePtr<IActionLibrary> library(GetFinderServices().player);
  const IActionSet* set = ActionSet(library, set_id);
  if (set == nullptr) return;
  // Built on the first call that gets this far and reused after that, as the rows do not depend on
  // the set.
  static const std::vector<SeatLookup> rows = SeatLookups();
  for (const SeatLookup& row : rows) {
    const char* found = set->GetActionName(row.a, row.b, row.c);
    // Each row starts afresh here: a missing name becomes an empty one and is still looked up, it
    // does not take over the name of the row before.
    const std::string name = found != nullptr ? found : "";
    if (!AddFileOf(walk, name, row.flag)) LogMissingSeat(row, set_id, name);
  }
}

// Follows the order of the group's map. Members whose item is unknown or has no name information
// are skipped.
void GroupItemNames(FinderWalk& walk) {
  InterfacePtr<IZkItemPlayer> items(GetFinderServices().player);
  if (!items) return;
  ActionResGroup group;
  items->GetItemGroup(group);
  for (const auto& [key, member] : group.items) {
    const IItem* item = items->FindItem(member.item_id);
    if (const IItemNameInfo* name = item != nullptr ? item->GetNameInfo() : nullptr)
      walk.Add(ConvertTextEncoding(name->GetName()));
  }
}

void ScriptResources(FinderWalk& walk, const std::string& script) {
  if (GetFinderServices().engine == nullptr) return;
  // The name comes from the item configuration and is put after the script
  // folder: anything but one file of that folder is refused before reading.
  if (!IsPlainFileName(script.c_str())) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[Item_Chair_Resource_Finder::add_script_res] not a plain file name: ",
                                                script.c_str());
    return;
  }
  ActionScriptHelper helper;
  ActionScriptPlayers players;
  helper.startScript(script.c_str(), players);
  for (const ActionScriptEntry& entry : helper.getEntries()) {
    for (const std::string& file : entry.effectNames0) walk.Add(file);
    for (const std::string& file : entry.effectNames1) walk.Add(file);
    if (entry.index != 0) AddActionFileNames(walk, entry.actionName.c_str(), true);
  }
}

}  // namespace

Item_Chair_Resource_Finder* Item_Chair_Resource_Finder::Instance(IResourceNameTable* names, IWellknown* player,
                                                                 IEngineObject* engine) {
  // One finder for the process, never freed.
  static const gsl::owner<Item_Chair_Resource_Finder*> instance = new Item_Chair_Resource_Finder();
  // The lambda is the initializer of a static, so it runs once however often Instance is called.
  // The item finder has its own static of this kind, so each of the two finders calls
  // SetFinderServices once.
  [[maybe_unused]] static const bool served = [&] {
    SetFinderServices({names, player, engine});
    return true;
  }();
  return &*instance;  // lent: the static keeps it
}

void Item_Chair_Resource_Finder::FindItemResources(const std::list<std::string>& names, ResourceList& result,
                                                   std::uint64_t id) {
  // Cleared here because get_chair_res only appends; a caller using that method directly keeps
  // what the list already holds.
  result.clear();
  FinderWalk walk(result);
  AddNamedFiles(walk, names);
  get_chair_res(result, id);
}

void Item_Chair_Resource_Finder::get_chair_res(ResourceList& out, std::uint64_t id) {
  // Stays in scope to the end of the method, since item and chair are plain pointers obtained
  // through it.
  InterfacePtr<IZkItemPlayer> items(GetFinderServices().player);
  const IItem* item = items ? items->FindItem(id) : nullptr;
  const IChairInfo* chair = item != nullptr ? item->GetChairInfo() : nullptr;
  if (chair == nullptr) return;
  FinderWalk walk(out);
  ChairRecord record;
  chair->GetChairRecord(record);
  walk.AddIfNotEmpty(record.texts[0]);
  walk.AddIfNotEmpty(record.texts[4]);
  ActionSetResources(walk, chair->GetParam(2, 1));
  // A chair of kind 0 is complete with its two record texts and its action set.
  if (chair->GetChairKind() == 0) return;
  SeatActionResources(walk, chair->GetParam(8, 1));
  GroupItemNames(walk);
  // Of the other kinds, only 5 goes on to an action script.
  if (chair->GetChairKind() != 5) return;
  std::string script;
  chair->GetScriptName(script);
  ScriptResources(walk, script);
}

void Item_Chair_Resource_Finder::add_script_res(const std::string& script, ResourceList& out) {
  FinderWalk walk(out);
  ScriptResources(walk, script);
}

}  // namespace KOV_CLIENT
