#pragma once
// The steps several strategies share: the outfit reset of the seat
// strategies, the initial clothes of a sex, dressing a suit.
#include <cstdint>

#include "appearance/appearance_build_record.h"
#include "appearance/role_init_cloth.h"
#include "items/item_services.h"

namespace KOV_CLIENT {

// Low 32 bits of an item id, as the configured exceptions hold them.
inline std::int32_t LowWord(long long id) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(id)); }

// The item of a position with its dress info, when it is a dress (type 1000).
const IItem* DressAt(IZkItemPlayer& items, const AppearanceBuildRecord& record, int position);

enum class OutfitReset { kKept, kReset, kNothing };
// At the first dress of positions 0 to 22: one that keeps the outfit stops
// everything (kKept); one covering every position puts the default item of
// every position 0 to 63 in place; a suit the default items of its
// resources' positions. Otherwise the next dress is tried.
OutfitReset ResetOutfit(IZkItemPlayer& items, AppearanceBuildRecord& record);

// The first-entry-wins initial clothes of a sex; empty when unreadable.
InitialClothesMap InitialClothesOf(std::int32_t sex);

// Dresses the record with suit over its own table; the record's table
// changes only when the item services say the suit was dressed.
void DressWithSuit(IZkItemPlayer& items, AppearanceBuildRecord& record, std::uint64_t suit,
                   const InitialClothesMap& initial);

}  // namespace KOV_CLIENT
