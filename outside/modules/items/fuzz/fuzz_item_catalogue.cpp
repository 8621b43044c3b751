// Random bytes as an item catalogue: the reader never crashes, a refused
// text leaves the catalogue as it was, and what it takes stays in bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <map>
#include <string>

#include "items/stand_in.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  items::StandIn stand_in;
  items::ItemSpec kept;
  kept.id = 424242;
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
  for (int i = 0; i < items::kPositions; ++i) table[i] = i + 1;
  (void)player->TestItemTable(table);
  (void)player->GetCombineDresses(table);
  (void)player->GetTableSex(table, 0);
  for (std::uint64_t suit = 1; suit < 8; ++suit) {
    (void)player->FindItem(suit);
  }
  player->Release();
  // The action table's records and events, read whole.
  if (stand_in.Query(IActionLibrary::kInterfaceId, &out) != 0) std::abort();
  auto* library = static_cast<IActionLibrary*>(out);
  const IActionTable* actions = library->GetActionTable();
  for (std::int32_t id = -1; id < 8; ++id) {
    const IActionRecord* action = actions->GetAction(id);
    if (action == nullptr) continue;
    if (action->GetName() == nullptr) std::abort();
    std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
    actions->GetPeriodEvents(std::to_string(id), events);
    for (const auto& [index, event] : events) {
      if (event == nullptr) std::abort();
      (void)event->getType();
    }
    (void)actions->IsLiftAction(action->GetName());
  }
  library->Release();
  if (stand_in.OpenReferences() != 0) std::abort();
  return 0;
}
