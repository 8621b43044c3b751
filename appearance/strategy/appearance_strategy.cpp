/*
 * Turns a strategy mask into a list of heap-allocated strategies, runs them over one build record
 * and destroys them. A bit passes from BuildAppearanceStrategies through
 * AddAppearanceStrategyIfSet to CreateAppearanceStrategy, the one function here that ties a bit to
 * a class. Building does not touch the list's player, so the caller sets it before executing. The
 * list owns its strategies until DestroyAppearanceStrategies has run.
 */
#include "appearance/strategy/appearance_strategy.h"

#include "appearance/strategy/strategies.h"

namespace KOV_CLIENT {

IAppearanceStrategy* CreateAppearanceStrategy(std::uint32_t bit) {
  namespace b = strategy_bit;
  switch (bit) {
    case b::kNoBarcer: return new CAppearanceStrategyNoBarcer;
    case b::kNoFake: return new CAppearanceStrategyNoFake;
    case b::kWeapon: return new CAppearanceStrategyWeapon;
    case b::kArmor: return new CAppearanceStrategyArmor;
    case b::kWeaponFingerAction: return new CAppearanceStrategyWeaponFingerAction;
    case b::kTransferEff: return new CAppearanceStrategyTransferEff;
    case b::kNoHandAdornment: return new CAppearanceStrategyNoHandAdornment;
    case b::kNoInstrument: return new CAppearanceStrategyNoInstrument;
    case b::kClothNight: return new CAppearanceStrategyClothNight;
    case b::kBeachSeat: return new CAppearanceStrategyBeachSeat;
    case b::kCustomHideAdors: return new CAppearanceStrategyCustomHideAdors;
    case b::kNoDressEffect: return new CAppearanceStrategyNoDressEffect;
    case b::kNoFlyCombineDress: return new CAppearanceStrategyNoFlyCombineDress;
    case b::kNoCombineDress: return new CAppearanceStrategyNoCombineDress;
    case b::kNoClothScale: return new CAppearanceStrategyNoClothScale;
    case b::kDressSeat: return new CAppearanceStrategyDressSeat;
    case b::kSceneSeat: return new CAppearanceStrategySceneSeat;
    case b::kHotSpring: return new CAppearanceStrategyHotSpring;
    case b::kOnlyInitCloth: return new CAppearanceStrategyOnlyInitCloth;
    case b::kToLand: return new CAppearanceStrategyToLand;
    default: return nullptr;
  }
}

void AddAppearanceStrategyIfSet(std::uint32_t mask, AppearanceStrategyList& list, std::uint32_t bit) {
  // Mask 0x5 with bit 0x4 gives 0x4 and goes on; with bit 0x2 it gives 0 and nothing is made.
  if ((mask & bit) == 0) return;
  // A null is not appended, so the execute and destroy loops can call through the pointers without
  // a test.
  if (IAppearanceStrategy* strategy = CreateAppearanceStrategy(bit)) list.strategies.push_back(strategy);
}

void BuildAppearanceStrategies(std::uint32_t mask, AppearanceStrategyList& list) {
  namespace b = strategy_bit;
  // This is the order of execution, not of the bit values. Only-initial-cloth overwrites every
  // position, so it has to stand before the night, seat and hot-spring strategies or it would wipe
  // out their items. To-land turns type 9 from 2 to 1, and night cloth acts on second night
  // versions only while it is 2, so to-land comes after it.
  for (const std::uint32_t bit : {b::kNoBarcer,
                                  b::kNoFake,
                                  b::kWeapon,
                                  b::kArmor,
                                  b::kOnlyInitCloth,
                                  b::kTransferEff,
                                  b::kWeaponFingerAction,
                                  b::kNoHandAdornment,
                                  b::kNoInstrument,
                                  b::kClothNight,
                                  b::kBeachSeat,
                                  b::kCustomHideAdors,
                                  b::kNoDressEffect,
                                  b::kNoFlyCombineDress,
                                  b::kNoCombineDress,
                                  b::kNoClothScale,
                                  b::kDressSeat,
                                  b::kSceneSeat,
                                  b::kHotSpring,
                                  b::kToLand}) {
    AddAppearanceStrategyIfSet(mask, list, bit);
  }
}

void ExecuteAppearanceStrategies(AppearanceStrategyList& list, AppearanceBuildRecord& record) {
  // A strategy sees the record as the earlier ones left it.
  for (IAppearanceStrategy* strategy : list.strategies) strategy->Execute(record, list.player);
}

void DestroyAppearanceStrategies(AppearanceStrategyList& list) {
  for (IAppearanceStrategy* strategy : list.strategies) strategy->Release();
  // The pointers dangle once released; emptying the list makes a second call do nothing.
  list.strategies.clear();
}

}  // namespace KOV_CLIENT
