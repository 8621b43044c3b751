// The first byte picks a shared record type, the rest is read as that
// record's stream form (avatar_info's versioned form among them). A read
// either throws stream_error 1 or 2 or gives a record that writes again, and
// whose form reads back into a new record that writes the very same form.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "records/appearance_records.h"
#include "records/avatar_info.h"
#include "records/match_result_records.h"
#include "records/role_records.h"
#include "records/social_records.h"
#include "ui_data/ui_data_reflection.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Make = ISerializable* (*)();

template <class T>
ISerializable* New() {
  return new T();
}

ISerializable* NewLocation() {
  const std::int32_t zeros[LocationData::kValues] = {};
  return new LocationData(zeros);
}

ISerializable* NewBuff() { return new BuffInfo(0, 0, 0, 0, 0, 0, 0, 0); }

// Appended to as records arrive; a seed's first byte is its row.
const Make kRecords[] = {
    New<Target_GameItemInfo>,
    New<Player_GameItem>,
    New<GameResult>,
    New<GameWatcherInfo>,
    New<avatar_info>,
    New<char_info>,
    New<create_role_param>,
    New<rand_role_nick_result>,
    New<VersionKvGamePlogData>,
    New<FavoriteInfo>,
    New<EquipmentConfigInfo>,
    New<TPaintData>,
    New<TAccessoryData>,
    New<TProcessParam>,
    New<TPaintBottles>,
    New<TAccessorise>,
    New<ChangePlayerWalkActionClothInfoStruct>,
    New<DressSeatInfoStruct>,
    New<DyeColorBottleData>,
    New<DyeColorBottles>,
    New<ExquisiteProcessParam>,
    NewLocation,
    New<avatar_info_ex>,
    New<GuildSimpleInfo>,
    New<RoomLoveRelationInfo>,
    New<WeddingLoveRelation>,
    New<WeddingCard>,
    New<ClanSimpleInfo>,
    New<PlayerClanSimpleInfo>,
    NewBuff,
};
constexpr std::size_t kRecordCount = sizeof kRecords / sizeof kRecords[0];

void Check(bool ok) {
  if (!ok) std::abort();
}

// Failed reads log; formatting them is not what is tested.
[[maybe_unused]] const bool kQuiet = [] {
  if (IRumoRegistry* registry = g_GetRumoRegistry()) {
    registry->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::fatal);
  }
  _InitZkUIReflection();
  return true;
}();

struct Owned {
  ISerializable* record;
  ~Owned() { record->Release(); }
};

Bytes Write(const ISerializable& record) {
  CDynamicStreamBuf buffer(256);
  COStream out(buffer);
  record.Write(out);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Make make = kRecords[data[0] % kRecordCount];
  CBorrowedStreamBuf input(data + 1, static_cast<std::uint32_t>(size - 1));
  CIStream in(input);
  const Owned record{make()};
  try {
    record.record->Read(in);
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange || e.code == stream_error::kInvalidString);
    // What was read so far still makes a record that writes.
    Write(*record.record);
    return 0;
  }
  Check(in.Position() <= size - 1);

  const Bytes form = Write(*record.record);
  const Owned again{make()};
  CBorrowedStreamBuf written(form.data(), static_cast<std::uint32_t>(form.size()));
  CIStream back(written);
  again.record->Read(back);
  Check(back.Position() == form.size());
  Check(Write(*again.record) == form);
  return 0;
}
