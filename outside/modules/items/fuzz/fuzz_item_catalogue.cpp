// Random bytes as an item catalogue: the reader never crashes, a refused
// text leaves the catalogue as it was, what it takes stays in bounds, and
// every table it answers with reads whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "items/stand_in.h"
#include "records/appearance_records.h"

namespace {

// Aborting is how a broken promise surfaces: the fuzzing driver records the abort as a crash and
// keeps the input. The interfaces promise "" rather than null for a missing text.
void NotNull(const char* text) {
  if (text == nullptr) std::abort();
}

// Every table of the resource finders, read whole.
void Touch(const IItem& item) {
  if (const IItemResInfo* info = item.GetResInfo()) {
    std::string text;
    // The eight getters share one signature, so a single list of member pointers covers them; a
    // getter of another signature would not compile in it.
    for (auto get : {&IItemResInfo::GetTransformBackSource, &IItemResInfo::GetTransformBackFileA,
                     &IItemResInfo::GetTransformBackFileB, &IItemResInfo::GetLinkedItemFile, &IItemResInfo::GetPairFile,
                     &IItemResInfo::GetKind13FileA, &IItemResInfo::GetKind13FileB, &IItemResInfo::GetTailFile}) {
      (info->*get)(text);
    }
    // The sum mixes entry counts with path lengths: three files and a link path of five characters
    // add 8. It is held against the byte bound of a whole catalogue below.
    std::size_t texts = info->GetFileList().size() + info->GetGroupFileList().size() + info->GetArtFileList().size() +
                        info->GetFileListA().size() + info->GetFileListB().size() + info->GetTailFileList().size() +
                        info->GetLinkRecordA().path.size() + info->GetLinkRecordB().path.size();
    FileSetRecord set;
    info->GetFileSet(set);
    NameTripleRecord names;
    info->GetNameTriple(names);
    FileGroupMap groups;
    info->GetGroupMap(groups);
    ResourceGroupMap partners;
    info->GetPartnerGroups(partners);
    LinkedItemInfo linked;
    ChangePlayerWalkActionClothInfoStruct cloth;
    ActionInfo action;
    (void)info->GetLinkedItemInfo(linked);
    (void)info->GetWalkActionCloth(cloth);
    (void)info->GetActionInfo(action);
    if (const auto* pair = info->GetFilePair()) texts += pair->first.size() + pair->second.size();
    texts += groups.size() + partners.size();
    if (texts > items::kMaxCatalogueBytes) std::abort();
  }
  if (const IItemAttachInfo* attach = item.GetAttachInfo()) {
    AttachRecord record;
    attach->GetAttachRecord(record);
    std::vector<std::string> files;
    attach->GetAttachFiles(files);
  }
  if (const IItemExtraInfo* extra = item.GetExtraInfo()) {
    // Prepare readies the base file and the descriptions, so it comes before the getters that read
    // them.
    extra->Prepare();
    NotNull(extra->GetMainFile());
    NotNull(extra->GetBaseFile());
    std::string text;
    for (std::int32_t i = -1; i < 8; ++i) {
      NotNull(extra->GetPartFile(i));
      extra->GetComposedFile(text, i, 0);
      // Made anew in each turn, because an index without a description leaves desc untouched and
      // an earlier answer would otherwise stay in it.
      ItemResourceDesc desc;
      extra->GetResourceDesc(i, desc);
    }
    extra->GetKind42File(text);
  }
  if (const IChairInfo* chair = item.GetChairInfo()) {
    ChairRecord record;
    chair->GetChairRecord(record);
    std::string script;
    chair->GetScriptName(script);
    (void)chair->GetParam(2, 1);
  }
  if (const IItemNameInfo* name = item.GetNameInfo()) NotNull(name->GetName());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  items::StandIn stand_in;
  items::ItemFields kept;
  kept.id = 424242;
  // A marker put in before the load. A refused text must leave it there; a taken one replaces the
  // catalogue, so its absence then proves nothing and is not tested.
  stand_in.AddItem(kept);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool taken = stand_in.LoadText(text);
  if (!taken && !stand_in.HasItem(424242)) std::abort();
  if (taken && (size > items::kMaxCatalogueBytes || stand_in.ItemCount() > items::kMaxCatalogueEntries)) std::abort();
  // The services' answers over what was read.
  void* out = nullptr;
  if (stand_in.Query(IZkItemPlayer::kInterfaceId, &out) != 0) std::abort();
  auto* player = static_cast<IZkItemPlayer*>(out);
  ItemTable table = {};
  // Position 0 wears id 1 and position 63 id 64, so no position is empty and small ids in the
  // input can match.
  for (int i = 0; i < items::kPositions; ++i) table[i] = i + 1;
  (void)player->TestItemTable(table);
  (void)player->GetCombineDresses(table);
  (void)player->GetTableSex(table, 0);
  // The finders' tables of the small ids and of the shop's items; the bag
  // hands out only items of the ids it is asked for.
  std::vector<std::uint64_t> ids;
  for (std::uint64_t id = 0; id < 16; ++id) ids.push_back(id);
  std::list<std::pair<std::uint32_t, std::uint32_t>> shop;
  if (const IShopItemList* list = player->GetShopItemList()) (void)list->FillItemKeys(shop);
  // The low word comes first: the key (5, 1) gives 1 << 32 | 5 = 4294967301. The high word is
  // widened before the shift, since shifting a 32-bit value by 32 is undefined.
  for (const auto& [low, high] : shop) ids.push_back(std::uint64_t{high} << 32 | low);
  const IItemBag* bag = player->GetItemBag();
  for (const std::uint64_t id : ids) {
    if (const IItem* item = player->FindItem(id)) Touch(*item);
    const IItem* owned = bag != nullptr ? bag->GetItem(id) : nullptr;
    if (owned != nullptr && owned->GetId() != id) std::abort();
    (void)player->IsTransformableBack(id);
  }
  for (std::int32_t number = 0; number < 4; ++number) {
    ActionResGroup group;
    group.group = number;
    player->GetItemGroup(group);
    for (const auto& [key, member] : group.items) (void)player->FindItem(member.item_id);
  }
  player->Release();
  // The action table's records and events, read whole.
  if (stand_in.Query(IActionLibrary::kInterfaceId, &out) != 0) std::abort();
  auto* library = static_cast<IActionLibrary*>(out);
  // Used without a null check: SetMissing with kActionTableMissing would make it null, and nothing
  // here calls that.
  const IActionTable* actions = library->GetActionTable();
  for (std::int32_t id = -1; id < 8; ++id) {
    const IActionRecord* action = actions->GetAction(id);
    if (action == nullptr) continue;
    if (action->GetName() == nullptr) std::abort();
    // Only the map is local; the records it points to stay the table's and are not deleted here.
    std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
    actions->GetPeriodEvents(std::to_string(id), events);
    for (const auto& [index, event] : events) {
      if (event == nullptr) std::abort();
      (void)event->getType();
    }
    (void)actions->IsLiftAction(action->GetName());
  }
  library->Release();
  // Has to follow both Release calls: two successful queries less two releases leave 0.
  if (stand_in.OpenReferences() != 0) std::abort();
  return 0;
}
