#pragma once
// What the strategies read from configuration, kept for the process and
// shared by every strategy object: the hot-spring items, the custom-hide
// lists and the no-dress-effect exceptions of "../resources/config/shared/
// gameround/apperance_strategy_info.xml" (each reader loads the file on its
// own), and the universal settings of "../resources/config/shared/interact/
// universal_info.xml".
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/variant/variant.h"

namespace KOV_CLIENT {

// A hot-spring value with every bit set has not been read.
constexpr std::uint64_t kNotRead = ~std::uint64_t{0};

struct HotSpringItems {
  std::uint64_t boy_shoes = kNotRead;
  std::uint64_t girl_shoes = kNotRead;
  std::uint64_t boy_socks = kNotRead;
  std::uint64_t girl_socks = kNotRead;

  bool AllRead() const {
    return boy_shoes != kNotRead && girl_shoes != kNotRead && boy_socks != kNotRead && girl_socks != kNotRead;
  }
};

struct CustomHideLists {
  // Positions to hide, in file order, duplicates kept (unchecked: they are
  // checked against 0 to 63 where they are used).
  std::vector<std::int32_t> positions;
  // Low 32 bits of the excepted item ids.
  std::set<std::int32_t> excepted;
  std::set<std::int32_t> ring_sub_types;
};

HotSpringItems& HotSpringValues();
CustomHideLists& CustomHideValues();
std::set<long long>& NoDressEffectExceptions();

// Each loads the strategy file and reads its part; a missing member leaves
// its values as they are. The custom-hide and no-dress-effect readers log
// their failure line when the file cannot be loaded.
void ReadHotSpringConfig();
void ReadCustomHideConfig();
void ReadNoDressEffectConfig();

// The universal settings document, null when it cannot be loaded.
std::unique_ptr<variant> LoadUniversalSettings();

// Forgets every process-wide value (tests).
void ResetStrategyConfig();

}  // namespace KOV_CLIENT
