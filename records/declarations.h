#pragma once
// The declaration blocks of the records, one function per family, run by
// g_RegisterSharedRecords (records/registration.cpp).

namespace records_detail {

void DeclareAvatarInfo();
void DeclareRoleRecords();
void DeclareAppearanceRecords();
void DeclareSocialRecords();
void DeclareMatchResultRecords();
void DeclareSongRecords();
void DeclareChannelRecords();
void DeclareRewardInfo();
void DeclareContactRecords();
void DeclareGlobalCommunityRecords();
void DeclareRoundRecords();

}  // namespace records_detail
