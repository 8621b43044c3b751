/*
 * Gathers the files an item needs by walking its records, its actions and the items it links to,
 * and appends them to a caller's list. The public methods are thin: each puts a FinderWalk on the
 * list and passes it to a helper in the unnamed namespace. A whole item goes through BodypartWalk,
 * where Run calls ResourceSteps, which may call Linked, which calls Run again for the next item.
 * All levels share one FinderWalk, whose chain of running item ids is what stops cycles and
 * excessive depth. The helpers find the item and action configuration through FinderServices,
 * which Instance fills.
 */
#include "appearance/item_resource_finder.h"

#include <algorithm>

#include "actor/finder_services.h"
#include "appearance/finder_walk.h"
#include "core/log/log.h"
#include "core/owner.h"
#include "core/text/str_to_number.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "records/appearance_records.h"

namespace KOV_CLIENT {
namespace {

// Put before art paths that are not in full form yet: "a/b.tga" becomes
// "../resources/art/a/b.tga".
constexpr const char* kArtPrefix = "../resources/art/";

IWellknown* Player() { return GetFinderServices().player; }

// Adds the files of kind 0, those of kind 1, the extra files and last the renderer's names for the
// action. A missing library, table or action adds nothing and logs nothing, so callers need not
// check the id first.
void ActionResources(FinderWalk& walk, std::int32_t action_id) {
  InterfacePtr<IActionLibrary> library(Player());
  const IActionTable* table = library ? library->GetActionTable() : nullptr;
  const IActionRecord* action = table != nullptr ? table->GetAction(action_id) : nullptr;
  if (action == nullptr) return;
  std::list<std::string> extra;
  action->GetExtraFiles(extra);
  for (const int kind : {0, 1})
    for (const std::string& file : action->GetResourceFiles(kind)) walk.Add(file);
  for (std::string& file : extra) walk.Add(std::move(file));
  AddActionFileNames(walk, action->GetName(), false);
}

// Uses one action only, the first present in the order A, B, C, and adds just the second name of
// each of its period entries.
void ActionPeriodResources(FinderWalk& walk, const IItem* item) {
  const IItemResInfo* info = item != nullptr ? item->GetResInfo() : nullptr;
  if (info == nullptr || !info->HasActionInfo()) return;
  std::int32_t id = 0;
  // Presence decides, not the value: if A is present with id 0 and B holds 7, the id stays 0 and
  // the function returns without trying B.
  if (info->HasActionA()) {
    id = info->GetActionA();
  } else if (info->HasActionB()) {
    id = info->GetActionB();
  } else if (info->HasActionC()) {
    id = info->GetActionC();
  } else {
    // Reached when the item claims action information but has none of the three ids.
    g_Log<LogCat::SystemLog, LogLevel::error>("animation action_id： ", 0);
    return;
  }
  if (id <= 0) return;
  InterfacePtr<IActionLibrary> library(Player());
  const IActionTable* table = library ? library->GetActionTable() : nullptr;
  const IActionRecord* action = table != nullptr ? table->GetAction(id) : nullptr;
  std::vector<ResourceGroupRecord> entries;
  if (action == nullptr || !action->GetPeriodEntries(entries)) return;
  for (const ResourceGroupRecord& entry : entries) walk.AddIfNotEmpty(entry.second_name);
}

// Differs from ActionResources in three ways: the id comes from the item's ActionInfo, the
// action's extra files are left out, and the renderer's names are asked for with true instead of
// false.
void ActionInfoResources(FinderWalk& walk, const IItem* item) {
  const IItemResInfo* info = item != nullptr ? item->GetResInfo() : nullptr;
  if (info == nullptr || !info->HasActionInfo()) return;
  ActionInfo action_info;
  if (!info->GetActionInfo(action_info)) return;
  InterfacePtr<IActionLibrary> library(Player());
  const IActionTable* table = library ? library->GetActionTable() : nullptr;
  const IActionRecord* action = table != nullptr ? table->GetAction(action_info.action_id) : nullptr;
  if (action == nullptr) return;
  for (const int kind : {0, 1})
    for (const std::string& file : action->GetResourceFiles(kind)) walk.Add(file);
  AddActionFileNames(walk, action->GetName(), true);
}

// Adds four paths that differ in one character. "Art\Coat_1.mesh" is split into "art" and
// "coat_1.mesh"; the sixth character from the end is the "1" before ".mesh", so the list gets
// "art/coat_0.mesh" to "art/coat_3.mesh".
void LevelVariants(FinderWalk& walk, const std::string& path) {
  if (path.empty()) return;
  std::string copy = path;
  std::replace(copy.begin(), copy.end(), '\\', '/');
  LowerAscii(copy);
  std::vector<std::string> segments;
  for (std::size_t at = 0; at < copy.size();) {
    // With no further slash, find answers npos and min turns it into the length, so the rest
    // becomes the last segment and the loop ends. Empty segments are dropped, which removes
    // leading and doubled slashes from the result.
    const std::size_t slash = std::min(copy.find('/', at), copy.size());
    if (slash > at) segments.push_back(copy.substr(at, slash - at));
    at = slash + 1;
  }
  // A path made only of slashes leaves no segments, and back() below needs at least one.
  if (segments.empty()) return;
  for (char d = '0'; d <= '3'; ++d) {
    std::string text;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) text += segments[i] + "/";
    std::string last = segments.back();
    // The length test keeps the unsigned subtraction from wrapping. A shorter file name stays as
    // it is, and the same path is then added four times.
    if (last.size() >= 6) last[last.size() - 6] = d;
    walk.Add(text + last);
  }
}

// Serves both the walked item and each accessory from the bag; a null item or one without
// attachment information adds nothing.
void AttachResources(FinderWalk& walk, const IItem* item) {
  const IItemAttachInfo* attach = item != nullptr ? item->GetAttachInfo() : nullptr;
  if (attach == nullptr) return;
  AttachRecord record;
  attach->GetAttachRecord(record);
  walk.AddIfNotEmpty(record.path);
  std::vector<std::string> files;
  attach->GetAttachFiles(files);
  for (const std::string& file : files) walk.AddIfNotEmpty(file);
}

void TailResources(FinderWalk& walk, const IItem* item) {
  const IItemResInfo* info = item != nullptr ? item->GetResInfo() : nullptr;
  if (info == nullptr) return;
  std::string tail;
  info->GetTailFile(tail);
  walk.AddIfNotEmpty(tail);
  for (const std::string& file : info->GetTailFileList()) walk.Add(file);
}

// Steps 16 and 17: the record's path, then the named files of the action
// its action links to.
void LinkRecordResources(FinderWalk& walk, IActionLibrary* library, const std::string& path, std::int32_t action_id) {
  // Added before any lookup, so the path is kept even when the library, the action or its link is
  // missing.
  walk.AddIfNotEmpty(path);
  const IActionTable* table = library != nullptr ? library->GetActionTable() : nullptr;
  const IActionRecord* action = table != nullptr ? table->GetAction(action_id) : nullptr;
  // Goes exactly one link further: the files come from the linked action, and those of the first
  // action are not added here.
  const IActionRecord* linked = action != nullptr ? table->GetAction(action->GetLinkedActionId(1)) : nullptr;
  if (linked == nullptr) return;
  ActionNameMap files;
  linked->GetNamedFiles(files);
  for (const auto& [key, entry] : files) walk.AddIfNotEmpty(entry.name);
}

void AddGroupNames(FinderWalk& walk,
                   const std::map<std::int32_t, std::list<std::pair<std::int32_t, std::string>>>& map) {
  for (const auto& [key, list] : map)
    for (const auto& [number, name] : list) walk.AddIfNotEmpty(name);
}

// Walks one item and, by recursion on the same object, the items it links to, so that the whole
// tree shares one result list and one chain. It keeps references only, so the walk and the item
// service must outlive it.
class BodypartWalk {
 public:
  BodypartWalk(FinderWalk& walk, IZkItemPlayer& items) : walk_(walk), items_(items) {}

  // False when a step ended the whole walk of this item.
  bool Run(const TProcessParam* params, std::uint64_t id);

 private:
  bool ResourceSteps(const IItem& item, const IItemResInfo& info, std::uint64_t id);
  void ExtraSteps(const IItemExtraInfo& extra, std::int32_t kind);
  // A linked item's own walk, without accessories, unless the link closes a
  // cycle or goes too deep.
  void Linked(std::uint64_t id);

  FinderWalk& walk_;
  IZkItemPlayer& items_;
};

// An unknown item or a full list counts as a normal end and gives true. Neither Linked nor
// get_bodypart_res uses the result, so a linked item that stops early does not stop the item that
// links to it.
bool BodypartWalk::Run(const TProcessParam* params, std::uint64_t id) {
  const IItem* item = items_.FindItem(id);
  if (item == nullptr || walk_.Full()) return true;
  // Pushed before any step, because Linked compares new ids with this chain. Every path from here
  // must reach the pop_back below; a return in between would leave the id behind and make later
  // links to it look like cycles.
  walk_.chain.push_back(id);
  const std::int32_t kind = item->GetType();
  bool go_on = true;
  // An item without resource information skips only this step; its extra, attachment and tail
  // files are still collected.
  if (const IItemResInfo* info = item->GetResInfo()) go_on = ResourceSteps(*item, *info, id);
  if (go_on) {
    if (const IItemExtraInfo* extra = item->GetExtraInfo()) ExtraSteps(*extra, kind);
    AttachResources(walk_, item);
    if (params != nullptr) {
      const IItemBag* bag = items_.GetItemBag();
      // When params are given but there is no bag, the accessories cannot be resolved and the tail
      // files are left out as well. Linked items pass null params and never get here.
      if (bag == nullptr) {
        go_on = false;
      } else {
        for (const TAccessoryData& accessory : params->accessories.accessories)
          if (const IItem* attached = bag->GetItem(static_cast<std::uint64_t>(accessory.accessory)))
            AttachResources(walk_, attached);
      }
    }
    if (go_on) TailResources(walk_, item);
  }
  walk_.chain.pop_back();
  return go_on;
}

// Runs the steps in a fixed order, which is the order of the files in the list. It returns false
// only when the partner item cannot be found; what was added before stays, but the remaining steps
// here and the extra, attachment and tail steps in Run are skipped.
bool BodypartWalk::ResourceSteps(const IItem& item, const IItemResInfo& info, std::uint64_t id) {
  const std::int32_t kind = item.GetType();
  // For these three kinds each listed path is replaced by its four level variants; the path as
  // written is not added itself.
  const bool level_kind = kind == 3000 || kind == 3001 || kind == 3002;
  for (const auto& [number, path] : info.GetFileList()) {
    if (level_kind)
      LevelVariants(walk_, path);
    else
      walk_.AddIfNotEmpty(path);
  }
  std::string value;
  if (kind == 2 && item.GetAttribute("nobrowface", value)) walk_.AddIfNotEmpty(value);
  // The prefix test is the configuration's own form of a full path.
  for (const std::string& path : info.GetArtFileList())
    walk_.Add(path.find("..\\resources\\art") == std::string::npos ? kArtPrefix + path : path);
  if (info.HasFileSet()) {
    FileSetRecord set;
    info.GetFileSet(set);
    for (const std::string& file : set.files) walk_.AddIfNotEmpty(file);
  }
  if (info.HasNameTriple()) {
    NameTripleRecord triple;
    info.GetNameTriple(triple);
    for (const std::string& name : triple.names) walk_.AddIfNotEmpty(name);
  }
  if (info.HasGroupFiles()) {
    for (const auto& [number, path] : info.GetGroupFileList()) walk_.AddIfNotEmpty(path);
    FileGroupMap groups;
    info.GetGroupMap(groups);
    for (const auto& [key, group] : groups) {
      walk_.AddIfNotEmpty(group.name);
      for (const auto& [number, path] : group.files) walk_.AddIfNotEmpty(path);
    }
  }
  // Unlike ActionPeriodResources, which takes the first of the three, this method adds the files
  // of each action that applies: A here, B next and C after the eye action.
  if (info.NeedsActionA()) ActionResources(walk_, info.GetActionA());
  if (info.HasActionB()) ActionResources(walk_, info.GetActionB());
  std::string eye;
  item.GetAttribute("eye_closed_action", eye);
  // The answer of GetAttribute is not looked at; an empty text is what means there is nothing to
  // add.
  if (!eye.empty()) {
    LowerAscii(eye);
    walk_.Add(std::move(eye));
  }
  if (info.HasActionC()) ActionResources(walk_, info.GetActionC());
  ChangePlayerWalkActionClothInfoStruct cloth;
  if (info.GetWalkActionCloth(cloth) && GetFinderServices().engine != nullptr) {
    AddActionFileNames(walk_, cloth.res_name.c_str(), false);
    AddActionFileNames(walk_, cloth.text_b.c_str(), false);
  }
  if (items_.IsTransformableBack(id)) {
    std::string source, file_a, file_b;
    info.GetTransformBackSource(source);
    g_Log<LogCat::SystemLog, LogLevel::info>("Item_Resource_Finder::get_bodypart_res isTransformableBack src: ",
                                             source.c_str());
    info.GetTransformBackFileA(file_a);
    info.GetTransformBackFileB(file_b);
    walk_.AddIfNotEmpty(source);
    walk_.AddIfNotEmpty(file_a);
    walk_.AddIfNotEmpty(file_b);
  }
  // May be null. The steps below that use it test it first, or pass it to LinkRecordResources,
  // which does.
  InterfacePtr<IActionLibrary> library(Player());
  if (info.HasPairActions()) {
    if (library) {
      if (const std::int32_t a = info.GetPairActionA(); a > 0) ActionResources(walk_, a);
      if (const std::int32_t b = info.GetPairActionB(); b > 0) ActionResources(walk_, b);
    }
    // Outside the library test, so the pair's own file is added even when its actions cannot be
    // looked up.
    std::string pair;
    info.GetPairFile(pair);
    walk_.AddIfNotEmpty(pair);
  }
  if (info.HasKind13Files() && kind == 13) {
    std::string a, b;
    info.GetKind13FileA(a);
    info.GetKind13FileB(b);
    walk_.AddIfNotEmpty(a);
    walk_.AddIfNotEmpty(b);
  }
  if (kind == 13) {
    const std::int64_t action_id = info.GetKind13ActionId();
    // The sign is tested on all 64 bits, then the low 32 bits are used as the action id:
    // 0x100000005 looks up action 5.
    const IActionTable* table = action_id > 0 && library ? library->GetActionTable() : nullptr;
    if (const IActionRecord* action =
            table != nullptr ? table->GetAction(static_cast<std::int32_t>(action_id & 0xFFFFFFFF)) : nullptr) {
      std::list<std::string> extra;
      action->GetExtraFiles(extra);
      for (std::string& file : extra) walk_.Add(std::move(file));
      ActionNameMap names;
      if (action->GetEffectNames(names))
        for (const auto& [key, entry] : names) walk_.Add(entry.name);
    }
  }
  LinkRecordResources(walk_, library.get(), info.GetLinkRecordA().path, info.GetLinkRecordA().action_id);
  LinkRecordResources(walk_, library.get(), info.GetLinkRecordB().path, info.GetLinkRecordB().action_id);
  if (info.HasFilePair()) {
    if (const auto* pair = info.GetFilePair()) {
      walk_.AddIfNotEmpty(pair->first);
      walk_.AddIfNotEmpty(pair->second);
    }
  }
  // Either flag is enough to read both attributes, "action_id" first. An attribute that is absent,
  // or whose number is 0 or less, adds no action.
  if ((info.HasAttributeActions() || info.HasAttributeActions2()) && library) {
    std::vector<std::int32_t> ids;
    for (const char* key : {"action_id", "action_id_2"}) {
      std::string text;
      if (item.GetAttribute(key, text)) ids.push_back(g_LeadingNumberOrZero<std::int32_t>(text.c_str()));
    }
    for (const std::int32_t action_id : ids)
      if (action_id > 0) ActionResources(walk_, action_id);
  }
  if (info.HasPartnerItem()) {
    const std::uint64_t partner_id = info.GetPartnerItemId();
    ResourceGroupMap groups;
    info.GetPartnerGroups(groups);
    // Only the partner's file list is taken, not a full walk of it, so it needs no entry in the
    // chain. The groups added afterwards belong to this item, not to the partner.
    const IItem* partner = items_.FindItem(partner_id);
    if (partner == nullptr) return false;
    if (const IItemResInfo* partner_info = partner->GetResInfo())
      for (const auto& [number, path] : partner_info->GetFileList()) walk_.AddIfNotEmpty(path);
    for (const auto& [key, group] : groups) {
      walk_.AddIfNotEmpty(group.first_name);
      walk_.AddIfNotEmpty(group.second_name);
      AddGroupNames(walk_, group.maps[0]);
      AddGroupNames(walk_, group.maps[1]);
    }
  }
  LinkedItemInfo linked;
  if (info.GetLinkedItemInfo(linked) && linked.linked) {
    // The linked item's files come first, then the file of the link, then the second action before
    // the first. The file is added even if Linked refuses to follow the id.
    Linked(linked.item_id);
    walk_.AddIfNotEmpty(linked.file);
    if (library) {
      ActionResources(walk_, linked.second_action_id);
      ActionResources(walk_, linked.first_action_id);
    }
  }
  // A second, separate kind of link; an id of 0 means none. If both links name the same item, it
  // is walked twice, since the first walk has left the chain by then.
  if (const std::uint64_t linked_id = info.GetLinkedItemId(); linked_id > 0) {
    Linked(linked_id);
    std::string file;
    info.GetLinkedItemFile(file);
    walk_.AddIfNotEmpty(file);
  }
  for (const std::string& path : info.GetFileListA()) walk_.AddIfNotEmpty(path);
  for (const std::string& path : info.GetFileListB()) walk_.AddIfNotEmpty(path);
  ActionPeriodResources(walk_, &item);
  ActionInfoResources(walk_, &item);
  return true;
}

// The main file is added for every kind; the rest depends on the item's kind. Kind 23 gets the
// seven part files, numbers 0 to 6, and two composed files, while kind 40 gets the part files
// alone.
void BodypartWalk::ExtraSteps(const IItemExtraInfo& extra, std::int32_t kind) {
  walk_.AddIfNotEmpty(extra.GetMainFile());
  if (kind == 32) {
    extra.Prepare();
    walk_.AddIfNotEmpty(extra.GetBaseFile());
    for (std::int32_t i = 1; i <= 4; ++i) {
      ItemResourceDesc desc;
      extra.GetResourceDesc(i, desc);
      walk_.AddIfNotEmpty(desc.file_name);
    }
  }
  if (kind == 23 || kind == 40)
    for (std::int32_t i = 0; i <= 6; ++i) walk_.AddIfNotEmpty(extra.GetPartFile(i));
  if (kind == 23) {
    std::string composed;
    extra.GetComposedFile(composed, 1, 0);
    walk_.AddIfNotEmpty(composed);
    // The string is used again, so it is emptied first; otherwise a second call that writes
    // nothing would add the first name once more.
    composed.clear();
    extra.GetComposedFile(composed, 0, 0);
    walk_.AddIfNotEmpty(composed);
  }
  if (kind == 42) {
    std::string file;
    extra.GetKind42File(file);
    walk_.AddIfNotEmpty(file);
  }
}

// Needs a chain that is not empty, since the warning reads its last id; ResourceSteps calls it
// after Run has pushed the current item. Only items still being walked count as a cycle, so an
// item reached by two separate branches is walked both times.
void BodypartWalk::Linked(std::uint64_t id) {
  const auto& chain = walk_.chain;
  if (std::find(chain.begin(), chain.end(), id) != chain.end()) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("Item_Resource_Finder::get_bodypart_res item ",
                                                static_cast<long long>(chain.back()), " links back to item ",
                                                static_cast<long long>(id), ", not followed");
    return;
  }
  // The chain includes the starting item, so its size equals the level about to be entered. A link
  // at size 16 is still followed, as level 16; at size 17 it is refused.
  if (chain.size() > static_cast<std::size_t>(kMaxItemLinkDepth)) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("Item_Resource_Finder::get_bodypart_res links deeper than ",
                                                kMaxItemLinkDepth, " levels at item ", static_cast<long long>(id),
                                                ", not followed");
    return;
  }
  Run(nullptr, id);
}

}  // namespace

Item_Resource_Finder* Item_Resource_Finder::Instance(IResourceNameTable* names, IWellknown* player,
                                                     IEngineObject* engine) {
  // One finder for the process, never freed.
  static const gsl::owner<Item_Resource_Finder*> instance = new Item_Resource_Finder();
  [[maybe_unused]] static const bool served = [&] {
    SetFinderServices({names, player, engine});
    return true;
  }();
  return &*instance;  // lent: the static keeps it
}

// The named files and the item go through two separate walks on the same list, so the item's files
// always follow the named ones. Null params mean that no accessories are added.
void Item_Resource_Finder::FindItemResources(const std::list<std::string>& names, ResourceList& result,
                                             std::uint64_t id) {
  result.clear();
  FinderWalk walk(result);
  AddNamedFiles(walk, names);
  get_bodypart_res(nullptr, result, id);
}

void Item_Resource_Finder::get_bodypart_res(const TProcessParam* params, ResourceList& result, std::uint64_t id) {
  // Held until the walk is over, as BodypartWalk works on a reference to the service.
  InterfacePtr<IZkItemPlayer> items(Player());
  if (!items) return;
  FinderWalk walk(result);
  BodypartWalk(walk, *items).Run(params, id);
}

// This and the next three methods run a single step on its own and leave the earlier content of
// out in place.
void Item_Resource_Finder::add_level_variants(const std::string& path, ResourceList& out) {
  FinderWalk walk(out);
  LevelVariants(walk, path);
}

void Item_Resource_Finder::add_action_res(std::int32_t action_id, ResourceList& out) {
  FinderWalk walk(out);
  ActionResources(walk, action_id);
}

// A null item is allowed: the step tests it and adds nothing. The same holds for
// add_action_info_res.
void Item_Resource_Finder::add_action_period_res(const IItem* item, ResourceList& out) {
  FinderWalk walk(out);
  ActionPeriodResources(walk, item);
}

void Item_Resource_Finder::add_action_info_res(const IItem* item, ResourceList& out) {
  FinderWalk walk(out);
  ActionInfoResources(walk, item);
}

}  // namespace KOV_CLIENT
