#pragma once
// The declaration blocks of each family of UI data records, in the order of
// the catalogue; RegisterUIDataReflectionA and B run them.

namespace KOV_CLIENT {

void RegisterBagRecords();
void RegisterShopRecords();
void RegisterRoomRecords();
void RegisterSocialRecords();
void RegisterTaskRecords();
void RegisterActivityRecords();
void RegisterPetRecords();
void RegisterHomeRecords();
void RegisterPhotoRecords();

}  // namespace KOV_CLIENT
