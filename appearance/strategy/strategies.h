#pragma once
// The twenty appearance strategies. Those that need the item services ask
// the player object for them at the start of each Execute, release them at
// its end and do nothing without them.
#include <memory>

#include "appearance/role_init_cloth.h"
#include "appearance/strategy/appearance_strategy.h"
#include "core/variant/variant.h"

namespace KOV_CLIENT {

// A strategy released by deleting it.
template <class T>
class CDeletedStrategy : public CAppearanceStrategyBase {
 public:
  void Release() override { delete static_cast<T*>(this); }

 protected:
  ~CDeletedStrategy() = default;
};

#define KOV_APPEARANCE_STRATEGY(Name)                                         \
  class Name final : public CDeletedStrategy<Name> {                          \
   public:                                                                    \
    void Execute(AppearanceBuildRecord& record, IWellknown* player) override; \
  }

// Clears the barcer flag.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoBarcer);
// With a table whose ids all name items, clears the first fake adornment
// of positions 24 to 31, then 58 to 61.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoFake);
// Clears positions 13 and 14 in both tables and sets the weapon flag.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyWeapon);
// Lets the item services fill the equipment of a table they do not pass.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyArmor);
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyWeaponFingerAction);
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyTransferEff);
// Clears positions 13 and 14 in both tables.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoHandAdornment);
// Clears position 23.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoInstrument);
// Puts the night versions of the dresses in place; a suit's night version
// that covers other positions dresses the avatar as a suit.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyClothNight);
// Clears the configured adornment positions and ring-type adornments,
// except the configured item ids (by their low 32 bits).
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyCustomHideAdors);
// Sets the no-dress-effect flag and the excepted dress ids, and drops every
// item's plain colours.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoDressEffect);
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoFlyCombineDress);
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoCombineDress);
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyNoClothScale);
// Replaces the clothes by a random default outfit of the record's sex.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyOnlyInitCloth);
// From night to day, for a dress that lands.
KOV_APPEARANCE_STRATEGY(CAppearanceStrategyToLand);

#undef KOV_APPEARANCE_STRATEGY

// Hot-spring shoes and socks, everything else above position 9 stripped.
// Making one marks the hot-spring items not read.
class CAppearanceStrategyHotSpring final : public CDeletedStrategy<CAppearanceStrategyHotSpring> {
 public:
  CAppearanceStrategyHotSpring();
  void Execute(AppearanceBuildRecord& record, IWellknown* player) override;
};

// The seat strategies are released through their virtual destructor.
class CAppearanceStrategyBeachSeat final : public CAppearanceStrategyBase {
 public:
  void Execute(AppearanceBuildRecord& record, IWellknown* player) override;
  void Release() override { delete this; }
  virtual ~CAppearanceStrategyBeachSeat();

 private:
  // Loaded by the first Execute that finds none.
  std::unique_ptr<variant> settings_;
};

class CAppearanceStrategyDressSeat final : public CAppearanceStrategyBase {
 public:
  void Execute(AppearanceBuildRecord& record, IWellknown* player) override;
  void Release() override { delete this; }
  virtual ~CAppearanceStrategyDressSeat() = default;
};

class CAppearanceStrategySceneSeat final : public CAppearanceStrategyBase {
 public:
  // Reads the initial clothes of both sexes.
  CAppearanceStrategySceneSeat();
  void Execute(AppearanceBuildRecord& record, IWellknown* player) override;
  void Release() override { delete this; }
  virtual ~CAppearanceStrategySceneSeat() = default;

 private:
  InitialClothesMap clothes_[2];
};

}  // namespace KOV_CLIENT
