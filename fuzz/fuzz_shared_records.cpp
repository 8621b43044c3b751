// The first byte picks a shared record type (or a value the records hold),
// the rest is read as its stream form (avatar_info's versioned form and
// RewardInfo's fixed chain among them). A read either throws stream_error 1
// or 2 or gives a value that writes again, and whose form reads back into a
// new value that writes the very same form.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "records/appearance_records.h"
#include "records/avatar_info.h"
#include "records/channel_records.h"
#include "records/contact_records.h"
#include "records/game_info.h"
#include "records/global_community_records.h"
#include "records/match_result_records.h"
#include "records/reward_info.h"
#include "records/role_records.h"
#include "records/social_records.h"
#include "records/song_music.h"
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

// One type of the table behind erased operations: a record through its
// ISerializable face, any other value through its codec.
struct Kind {
  void* (*make)();
  void (*destroy)(void*);
  void (*read)(CIStream&, void*);
  void (*write)(COStream&, const void*);
};

template <Make M>
constexpr Kind Record() {
  return {[]() -> void* { return M(); }, [](void* p) { static_cast<ISerializable*>(p)->Release(); },
          [](CIStream& in, void* p) { static_cast<ISerializable*>(p)->Read(in); },
          [](COStream& out, const void* p) { static_cast<const ISerializable*>(p)->Write(out); }};
}

template <class T>
constexpr Kind Value() {
  return {[]() -> void* { return new T(); }, [](void* p) { delete static_cast<T*>(p); },
          [](CIStream& in, void* p) { converter<T>::instance().Read(in, p); },
          [](COStream& out, const void* p) { converter<T>::instance().Write(out, p); }};
}

// Appended to as records arrive; a seed's first byte is its row.
const Kind kKinds[] = {
    Record<New<Target_GameItemInfo>>(),
    Record<New<Player_GameItem>>(),
    Record<New<GameResult>>(),
    Record<New<GameWatcherInfo>>(),
    Record<New<avatar_info>>(),
    Record<New<char_info>>(),
    Record<New<create_role_param>>(),
    Record<New<rand_role_nick_result>>(),
    Record<New<VersionKvGamePlogData>>(),
    Record<New<FavoriteInfo>>(),
    Record<New<EquipmentConfigInfo>>(),
    Record<New<TPaintData>>(),
    Record<New<TAccessoryData>>(),
    Record<New<TProcessParam>>(),
    Record<New<TPaintBottles>>(),
    Record<New<TAccessorise>>(),
    Record<New<ChangePlayerWalkActionClothInfoStruct>>(),
    Record<New<DressSeatInfoStruct>>(),
    Record<New<DyeColorBottleData>>(),
    Record<New<DyeColorBottles>>(),
    Record<New<ExquisiteProcessParam>>(),
    Record<NewLocation>(),
    Record<New<avatar_info_ex>>(),
    Record<New<GuildSimpleInfo>>(),
    Record<New<RoomLoveRelationInfo>>(),
    Record<New<WeddingLoveRelation>>(),
    Record<New<WeddingCard>>(),
    Record<New<ClanSimpleInfo>>(),
    Record<New<PlayerClanSimpleInfo>>(),
    Record<NewBuff>(),
    Record<New<KvSongMusic>>(),
    Record<New<ServerChannelInfo>>(),
    Record<New<ServerChannelGroupInfo>>(),
    Record<New<ChannelPosition>>(),
    Record<New<QuickSwitchResult>>(),
    Record<New<RewardInfo>>(),
    Record<New<ContactData>>(),
    Record<New<ZkContactData>>(),
    Value<ZkContactData>(),  // as a field of its own class
    Value<std::vector<RewardInfo>>(),
    Record<New<EnterGlobalCommResult>>(),
    Record<New<EnterInteractParam>>(),
    // The blocks the game-round reader decodes.
    Value<AvatarData>(),
    Value<SkillEntry>(),
    Value<GameInfoEntry>(),
    Value<pve_monster>(),
};
constexpr std::size_t kKindCount = sizeof kKinds / sizeof kKinds[0];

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
  const Kind& kind;
  void* value = kind.make();
  ~Owned() { kind.destroy(value); }

  Bytes Write() const {
    CDynamicStreamBuf buffer(256);
    COStream out(buffer);
    kind.write(out, value);
    return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Kind& kind = kKinds[data[0] % kKindCount];
  CBorrowedStreamBuf input(data + 1, static_cast<std::uint32_t>(size - 1));
  CIStream in(input);
  const Owned record{kind};
  try {
    kind.read(in, record.value);
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange || e.code == stream_error::kInvalidString);
    // What was read so far still makes a record that writes.
    record.Write();
    return 0;
  }
  Check(in.Position() <= size - 1);

  const Bytes form = record.Write();
  const Owned again{kind};
  CBorrowedStreamBuf written(form.data(), static_cast<std::uint32_t>(form.size()));
  CIStream back(written);
  kind.read(back, again.value);
  Check(back.Position() == form.size());
  Check(again.Write() == form);
  return 0;
}
