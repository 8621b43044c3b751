// The strategies that only switch the builder's steps or strip fixed
// positions, needing no item services.
#include "appearance/strategy/strategies.h"
#include "appearance/strategy/strategy_config.h"

namespace KOV_CLIENT {

void CAppearanceStrategyNoBarcer::Execute(AppearanceBuildRecord& record, IWellknown*) { record.m_barcer = 0; }

// Clears the same positions as the no-hand-adornment strategy and also raises m_weapon; with both
// bits set, the second clearing changes nothing.
void CAppearanceStrategyWeapon::Execute(AppearanceBuildRecord& record, IWellknown*) {
  for (const int position : {13, 14}) {
    record.Items()[position] = 0;
    record.Companions()[position] = 0;
  }
  record.m_weapon = 1;
}

void CAppearanceStrategyWeaponFingerAction::Execute(AppearanceBuildRecord& record, IWellknown*) {
  record.m_weapon_finger_action = 1;
}

void CAppearanceStrategyTransferEff::Execute(AppearanceBuildRecord& record, IWellknown*) {
  record.m_transfer_effect = 1;
}

void CAppearanceStrategyNoHandAdornment::Execute(AppearanceBuildRecord& record, IWellknown*) {
  for (const int position : {13, 14}) {
    record.Items()[position] = 0;
    record.Companions()[position] = 0;
  }
}

// Only the item table is written; the companion of position 23 stays.
void CAppearanceStrategyNoInstrument::Execute(AppearanceBuildRecord& record, IWellknown*) { record.Items()[23] = 0; }

void CAppearanceStrategyNoDressEffect::Execute(AppearanceBuildRecord& record, IWellknown*) {
  record.m_no_dress_effect = 1;
  // The exceptions are kept outside the strategy, so one successful reading serves later
  // executions, while an empty list is read again each time.
  if (NoDressEffectExceptions().empty()) ReadNoDressEffectConfig();
  // If the list is still empty after the reading, the record keeps the excepted ids it came with.
  if (!NoDressEffectExceptions().empty()) record.m_excepted_dress_ids = NoDressEffectExceptions();
  // Only the exquisite colours stay: every item keeps its dye bottles.
  for (auto& [id, param] : record.m_exquisite_params) param.glow_bottles.clear();
}

// Leaves m_combine_dress alone; that flag has its own strategy and bit, so either can be switched
// off without the other.
void CAppearanceStrategyNoFlyCombineDress::Execute(AppearanceBuildRecord& record, IWellknown*) {
  record.m_fly_combine_dress = 0;
}

void CAppearanceStrategyNoCombineDress::Execute(AppearanceBuildRecord& record, IWellknown*) {
  record.m_combine_dress = 0;
}

void CAppearanceStrategyNoClothScale::Execute(AppearanceBuildRecord& record, IWellknown*) { record.m_cloth_scale = 0; }

}  // namespace KOV_CLIENT
