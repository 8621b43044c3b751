#pragma once
// The item resource finders: which resource files an item needs before it
// can be shown, for the shop downloads and the dressing code. They read the
// item and action configuration through the process-wide FinderServices
// (actor/finder_services.h) at the time of each call, hold every interface
// they ask for only for that call, and only append to the caller's list:
// nothing is removed, sorted or merged, so a path may stand in it twice.
// Frame thread only.
//
// Bounds of one walk: linked items are followed at most kMaxItemLinkDepth
// levels deep, a link back into the chain of running walks is not followed
// (each with one warning line), and a result that reaches kMaxResourceTexts
// texts ends the walk (one warning line), keeping what it holds.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "core/signal/signal_dispatcher.h"

class IItem;
class IResourceNameTable;
class IWellknown;
class TProcessParam;

namespace KOV_CLIENT {

class IEngineObject;

using ResourceList = std::list<std::string>;

constexpr int kMaxItemLinkDepth = 16;
constexpr std::size_t kMaxResourceTexts = 65536;

class Item_Resource_Finder_Base : public SignalDispatcher {
 public:
  ~Item_Resource_Finder_Base() override = default;

 protected:
  Item_Resource_Finder_Base() = default;
};

class Item_Resource_Finder final : public Item_Resource_Finder_Base {
 public:
  // The process-wide finder, never destroyed. The call that makes it stores
  // the three services; later calls ignore their arguments.
  static Item_Resource_Finder* Instance(IResourceNameTable* names, IWellknown* player, IEngineObject* engine);

  // The shop's entry: clears result, appends the file of every resource
  // name the name table knows (unchanged), then walks the item.
  void FindItemResources(const std::list<std::string>& names, ResourceList& result, std::uint64_t id);
  // Appends every file of the item, its linked items, partner, accessories
  // (of params, when given) and actions; never clears result. An unknown
  // item adds nothing.
  void get_bodypart_res(const TProcessParam* params, ResourceList& result, std::uint64_t id);

  // The walk's steps, each appending to out.
  // The four level variants of path: slashes made "/", lower-cased, and the
  // sixth character from the end of its file name replaced by 0 to 3.
  void add_level_variants(const std::string& path, ResourceList& out);
  // One action's files, extra files and renderer file names.
  void add_action_res(std::int32_t action_id, ResourceList& out);
  void add_action_period_res(const IItem* item, ResourceList& out);
  void add_action_info_res(const IItem* item, ResourceList& out);

 private:
  Item_Resource_Finder() = default;
};

}  // namespace KOV_CLIENT
