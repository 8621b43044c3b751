#pragma once
// Appearance strategies: each rewrites an appearance build record before
// the avatar is dressed from it, chosen by one bit of a 32-bit strategy
// mask. The builder builds the list from the mask, executes it over its
// record in the list's fixed order and destroys it.
#include <cstdint>
#include <vector>

#include "appearance/appearance_build_record.h"
#include "module_base/wellknown.h"

namespace KOV_CLIENT {

class IAppearanceStrategy {
 public:
  // Rewrites record in place; player is the object of the player being
  // dressed, from which the item services are asked for each execution.
  virtual void Execute(AppearanceBuildRecord& record, IWellknown* player) = 0;
  // Destroys the strategy.
  virtual void Release() = 0;

 protected:
  ~IAppearanceStrategy() = default;
};

class CAppearanceStrategyBase : public IAppearanceStrategy {
 protected:
  ~CAppearanceStrategyBase() = default;
};

// The strategies of a mask, in the fixed order, each owned; and the player
// object every Execute receives (not owned).
struct AppearanceStrategyList {
  std::vector<IAppearanceStrategy*> strategies;
  IWellknown* player = nullptr;
};

// The mask bits; 0x4000 and 0x80000 have no strategy (the builder reads them).
namespace strategy_bit {
constexpr std::uint32_t kNoBarcer = 0x1;
constexpr std::uint32_t kNoFake = 0x2;
constexpr std::uint32_t kWeapon = 0x4;
constexpr std::uint32_t kArmor = 0x8;
constexpr std::uint32_t kWeaponFingerAction = 0x10;
constexpr std::uint32_t kTransferEff = 0x20;
constexpr std::uint32_t kNoHandAdornment = 0x40;
constexpr std::uint32_t kNoInstrument = 0x80;
constexpr std::uint32_t kClothNight = 0x100;
constexpr std::uint32_t kBeachSeat = 0x200;
constexpr std::uint32_t kCustomHideAdors = 0x400;
constexpr std::uint32_t kNoDressEffect = 0x800;
constexpr std::uint32_t kNoFlyCombineDress = 0x1000;
constexpr std::uint32_t kNoCombineDress = 0x2000;
constexpr std::uint32_t kNoClothScale = 0x8000;
constexpr std::uint32_t kDressSeat = 0x10000;
constexpr std::uint32_t kSceneSeat = 0x20000;
constexpr std::uint32_t kHotSpring = 0x40000;
constexpr std::uint32_t kOnlyInitCloth = 0x100000;
constexpr std::uint32_t kToLand = 0x200000;
// Every bit that has a strategy.
constexpr std::uint32_t kAll = 0x37BFFF;
}  // namespace strategy_bit

// The strategy of exactly one bit; null for several bits, no bit, or a bit
// without a strategy. Making a hot-spring strategy marks the hot-spring
// items not read; making a scene-seat strategy reads its initial clothes.
IAppearanceStrategy* CreateAppearanceStrategy(std::uint32_t bit);
// Appends the strategy of bit to list when mask has it.
void AddAppearanceStrategyIfSet(std::uint32_t mask, AppearanceStrategyList& list, std::uint32_t bit);
// Appends the strategies of mask in this order: no-barcer, no-fake, weapon,
// armor, only-initial-cloth, transfer-effect, weapon finger-action,
// no-hand-adornment, no-instrument, night cloth, beach seat, custom-hide,
// no-dress-effect, no-fly-combine-dress, no-combine-dress, no-cloth-scale,
// dress seat, scene seat, hot spring, to land.
void BuildAppearanceStrategies(std::uint32_t mask, AppearanceStrategyList& list);
// Executes every strategy of list over record, first to last.
void ExecuteAppearanceStrategies(AppearanceStrategyList& list, AppearanceBuildRecord& record);
// Releases every strategy, first to last, and empties the list.
void DestroyAppearanceStrategies(AppearanceStrategyList& list);

}  // namespace KOV_CLIENT
