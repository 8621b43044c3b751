#include "ui_data/ui_data_reflection.h"

#include "core/reflection/register.h"
#include "records/appearance_records.h"
#include "records/registration.h"
#include "ui_data/complex_info.h"
#include "ui_data/record_families.h"

void RegisterUIDataReflectionA() {
  using oxa::reflection::Record;
  Record<KOV_CLIENT::ComplexInfo>("ComplexInfo").Creator();
  KOV_CLIENT::RegisterBagRecords();
  // Two shared records whose lists this module registers itself: their
  // names, types and order are their stream forms.
  Record<FavoriteInfo>("FavoriteInfo").Field("id", &FavoriteInfo::id).Creator();
  Record<EquipmentConfigInfo>("EquipmentConfigInfo")
      .Field("equipment_desc", &EquipmentConfigInfo::equipment_desc)
      .Field("equipment_typeid", &EquipmentConfigInfo::equipment_typeid)
      .Field("equipment_pstid", &EquipmentConfigInfo::equipment_pstid)
      .Creator();
  KOV_CLIENT::RegisterTaskRecords();
  KOV_CLIENT::RegisterActivityRecords();
  KOV_CLIENT::RegisterPhotoRecords();
}

void RegisterUIDataReflectionB() {
  KOV_CLIENT::RegisterShopRecords();
  KOV_CLIENT::RegisterRoomRecords();
  KOV_CLIENT::RegisterSocialRecords();
  KOV_CLIENT::RegisterPetRecords();
  KOV_CLIENT::RegisterHomeRecords();
}

extern "C" __attribute__((visibility("default"))) int _InitZkUIReflection() {
  // The UI records embed shared records, whose descriptions come first.
  g_RegisterSharedRecords();
  RegisterUIDataReflectionA();
  RegisterUIDataReflectionB();
  return 0;
}
