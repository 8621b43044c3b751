// Random bytes as one of the four appearance configuration files (the first
// byte chooses which): its reader and every strategy run over a fixed record
// with a fixed catalogue. Nothing crashes, and no write lands outside the
// 64 positions: the companion table beside the item table keeps its values
// but for the two positions the weapon strategy clears.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "appearance/default_avatars.h"
#include "appearance/role_init_cloth.h"
#include "appearance/strategy/appearance_strategy.h"
#include "appearance/strategy/strategy_config.h"
#include "core/registry/rumo_registry_access.h"
#include "items/stand_in.h"
#include "vfs/stand_in.h"

namespace {

using namespace KOV_CLIENT;

// The index is the first input byte modulo 4, so byte 6 picks entry 2, universal_info.xml.
// Reordering the list changes what saved inputs mean.
constexpr const char* kFiles[] = {
    "config/client/default_avatar/actor.xml", "config/shared/gameround/apperance_strategy_info.xml",
    "config/shared/interact/universal_info.xml", "config/shared/item/initavatar_newrole.xml"};

// Positions 70, -3 and 99 lie outside the table on purpose, to make a missing range check show.
// Items 30 and 31 are linked by night and both offered by seat 60.
constexpr const char* kCatalogue = R"(<catalogue>
  <item id="30" type="1000" sub="9" night="31" covers_all="0"><res pos="4"/><res pos="70"/><res pos="-3"/>
    <piece pos="4" id="40"/><piece pos="99" id="41"/></item>
  <item id="31" type="1000" sub="9" to_land="1"><res pos="4"/><res pos="6"/><piece pos="6" id="42"/></item>
  <item id="50" type="1003" sub="31"/>
  <item id="60" type="1002"><seat sex="0" suit="30"/><seat sex="0" suit="31"/></item>
  <default pos="4" sex="0" id="40"/>
</catalogue>)";

struct Setup {
  // The process id in the directory name keeps fuzzers running side by side from overwriting each
  // other's files.
  Setup() : root(std::filesystem::temp_directory_path() / ("fuzz_appearance_" + std::to_string(::getpid()))) {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    std::filesystem::create_directories(root);
    VFS::SetStoreRoot(root.string());
    if (!services.LoadText(kCatalogue)) std::abort();
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
  items::StandIn services;
};

AppearanceBuildRecord FixedRecord() {
  AppearanceBuildRecord record;
  record.m_sex = 0;
  // Distinct non-zero marks, 1004 at position 4 for instance, so that a stray write or clear can
  // be told from an untouched entry.
  for (int p = 0; p < kBodyPartPositions; ++p) record.Companions()[p] = 1000 + p;
  record.Items()[4] = 30;
  record.Items()[24] = 50;
  record.m_dress_seat.seat_value = 60;
  record.m_scene_seat_suit_id = 30;
  record.SetDayAndNightType(9, 2);
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  // All four go first, or a file left by an earlier input would be read beside the chosen one.
  for (const char* file : kFiles) std::filesystem::remove(setup.root / file);
  const std::filesystem::path path = setup.root / kFiles[data[0] % 4];
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // readers open it. A one-byte input leaves the file empty.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));

  // These readers keep state beyond one call, so it is dropped before the new file is read.
  ResetStrategyConfig();
  DefaultAvatars::Instance().Clear();
  UIRoleInitCloth::Reset();
  (void)DefaultAvatars::Instance().Pick(4, true);
  const UIRoleInitCloth cloth;
  (void)UIRoleInitCloth::GetInitClothId(4, 0);
  InitialClothesMap clothes;
  (void)ReadInitialClothesFirstWins(clothes, 0);

  AppearanceBuildRecord record = FixedRecord();
  AppearanceStrategyList list;
  list.player = setup.services.Player();
  BuildAppearanceStrategies(strategy_bit::kAll, list);
  ExecuteAppearanceStrategies(list, record);
  // The second pass starts from the record the first one changed, with the same strategy objects.
  ExecuteAppearanceStrategies(list, record);
  DestroyAppearanceStrategies(list);
  for (int p = 0; p < kBodyPartPositions; ++p) {
    // Positions 13 and 14 began as 1013 and 1014, so a 0 there also proves that the clearing took
    // place.
    const long long expected = p == 13 || p == 14 ? 0 : 1000 + p;
    if (record.Companions()[p] != expected) std::abort();
  }
  // Counted after the strategies are destroyed, so references they held until then are not
  // reported as leaks.
  if (setup.services.OpenReferences() != 0) std::abort();
  return 0;
}
