#include "records/registration.h"

#include <mutex>

#include "records/declarations.h"

void g_RegisterSharedRecords() {
  static std::once_flag once;
  std::call_once(once, [] {
    records_detail::DeclareAvatarInfo();
    records_detail::DeclareRoleRecords();
    records_detail::DeclareAppearanceRecords();
    records_detail::DeclareSocialRecords();
    records_detail::DeclareMatchResultRecords();
    records_detail::DeclareSongRecords();
    records_detail::DeclareChannelRecords();
    records_detail::DeclareRewardInfo();
    records_detail::DeclareContactRecords();
    records_detail::DeclareGlobalCommunityRecords();
    records_detail::DeclareRoundRecords();
  });
}
