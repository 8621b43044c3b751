#pragma once
// The chair resource finder: which resource files a chair item (kind 102)
// needs, its own files, the poses and seat actions of its two action sets,
// the names of the player's item group 1 and what its action script plays.
// Services, bounds and the result are those of the item finder
// (appearance/item_resource_finder.h).
#include <cstdint>
#include <list>
#include <string>

#include "appearance/item_resource_finder.h"

namespace KOV_CLIENT {

class Item_Chair_Resource_Finder final : public Item_Resource_Finder_Base {
 public:
  // The process-wide finder, never destroyed. The call that makes it stores
  // the three services; later calls ignore their arguments.
  static Item_Chair_Resource_Finder* Instance(IResourceNameTable* names, IWellknown* player, IEngineObject* engine);

  // Clears result, appends the file of every resource name the name table
  // knows (unchanged), then the chair's resources.
  void FindItemResources(const std::list<std::string>& names, ResourceList& result, std::uint64_t id);
  // The chair's own files, the four poses of its action set, then (a chair
  // with seats) the 32 seat lookups of its seat action set, each that finds
  // no file logging its error line, and the names of item group 1's items
  // in the client's multibyte text.
  void get_chair_res(ResourceList& out, std::uint64_t id);

  // What every player action of the chair's action script needs: its effect
  // names for both sexes, then (index not 0) its renderer files. A name that
  // is not a plain file name is logged and read nothing.
  void add_script_res(const std::string& script, ResourceList& out);

 private:
  Item_Chair_Resource_Finder() = default;
};

}  // namespace KOV_CLIENT
