/*
 * Defines plain data commands and the one entry struct that a command here carries in a list. Each
 * command passes itself to GameCommandImpl as a template argument and supplies public fields with
 * defaults, a defaulted comparison and VariantKeys, which binds a key's text to a field. The key
 * order equals the field order in these types, and DeclareParkourCommands registers them without
 * listing fields, so a new field needs its key at the matching place. The key text is independent
 * of the C++ name: renaming a member alone leaves the named form as it was.
 */
#pragma once
// The parkour mode (fulminic and pause states, a player's finish, speed
// changes, the extra data shown to watchers) and the R2Beat mode (state
// sync, the end point). Members are named after the keys of their
// named-field form, declared in its order.
#include <cstdint>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// Declared ahead of its definition so that KOV_REFLECTED_CLASS, which stands outside the
// namespace, can already name the type.
struct ParkourWatchPlayerData;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::ParkourWatchPlayerData, 4000, 1160);

namespace KOV_CLIENT {

class ParkourFulminicCmd : public GameCommandImpl<ParkourFulminicCmd, GameCommandBase> {
 public:
  // The defaulted comparison takes in the base class part as well as the fields below, so equal
  // times alone do not make two commands equal. A NaN in SpeedFactor makes a command unequal even
  // to its own copy.
  bool operator==(const ParkourFulminicCmd&) const = default;

  // A member function's body sees the complete class, which is why it can point at fields declared
  // further down. The return type is deduced from the keys, so adding a key changes that type.
  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourFulminicCmd;
    return Keys<C>(Key("IntoFulminic", &C::IntoFulminic), Key("FireTime", &C::FireTime),
                   Key("FireMusicTime", &C::FireMusicTime), Key("MaxTime", &C::MaxTime),
                   Key("SpeedFactor", &C::SpeedFactor));
  }

  bool IntoFulminic = true;
  std::int32_t FireTime = 0;
  std::int32_t FireMusicTime = 0;
  std::int32_t MaxTime = 0;
  // Starts at 1.0 while the integers start at 0; as a multiplier, the default changes nothing.
  float SpeedFactor = 1.0f;
};

class ParkourPauseCmd : public GameCommandImpl<ParkourPauseCmd, GameCommandBase> {
 public:
  bool operator==(const ParkourPauseCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourPauseCmd;
    return Keys<C>(Key("IntoPause", &C::IntoPause), Key("FireTime", &C::FireTime),
                   Key("FireMusicTime", &C::FireMusicTime), Key("MaxTime", &C::MaxTime));
  }

  // Starts true, as IntoFulminic does, so a command for the opposite change has to set it to
  // false.
  bool IntoPause = true;
  std::int32_t FireTime = 0;
  std::int32_t FireMusicTime = 0;
  std::int32_t MaxTime = 0;
};

class ParkourOneFinishCmd : public GameCommandImpl<ParkourOneFinishCmd, GameCommandBase> {
 public:
  bool operator==(const ParkourOneFinishCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourOneFinishCmd;
    return Keys<C>(Key("FinishMusicTime", &C::FinishMusicTime), Key("FinishTime", &C::FinishTime));
  }

  std::int32_t FinishMusicTime = 0;
  std::int32_t FinishTime = 0;
};

// A change of running speed at a given note.
class ParkourChangeSpeedCmd : public GameCommandImpl<ParkourChangeSpeedCmd, GameCommandBase> {
 public:
  bool operator==(const ParkourChangeSpeedCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourChangeSpeedCmd;
    return Keys<C>(Key("SpeedLevel", &C::SpeedLevel), Key("SpeedFactor", &C::SpeedFactor),
                   Key("FireTime", &C::FireTime), Key("FireMusicTime", &C::FireMusicTime),
                   Key("BarIndex", &C::BarIndex), Key("NoteIndex", &C::NoteIndex));
  }

  std::int32_t SpeedLevel = 0;
  float SpeedFactor = 1.0f;
  std::int32_t FireTime = 0;
  std::int32_t FireMusicTime = 0;
  // Bar and note start at 0, so a position left unfilled looks the same as bar 0, note 0.
  // R2BeatSyncStateCmd starts its indices at -1 instead.
  std::int32_t BarIndex = 0;
  std::int32_t NoteIndex = 0;
};

// A player's accumulated times, shown to watchers.
struct ParkourWatchPlayerData {
  friend bool operator==(const ParkourWatchPlayerData&, const ParkourWatchPlayerData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourWatchPlayerData;
    return Keys<C>(Key("player_id", &C::player_id), Key("self_acc_time", &C::self_acc_time),
                   Key("music_acc_time", &C::music_acc_time));
  }

  long long player_id = 0;
  std::int32_t self_acc_time = 0;
  std::int32_t music_acc_time = 0;
};

// "CMD_ParkourExtraData".
class ParkourRespExtraCmd : public GameCommandImpl<ParkourRespExtraCmd, GameCommandBase> {
 public:
  // Slot 21: the per-player list.
  virtual std::vector<ParkourWatchPlayerData>* GetWatchExtraData() { return &ParkourWatchExtraData; }

  bool operator==(const ParkourRespExtraCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourRespExtraCmd;
    // ListOf names the elements: two players give two "onePlayerData" entries under this key, each
    // with the three keys of ParkourWatchPlayerData.
    return Keys<C>(Key("ParkourWatchExtraData", &C::ParkourWatchExtraData, ListOf("onePlayerData")));
  }

  // GetWatchExtraData hands out the address of this member, so its result is never null, lets the
  // caller change the list, and is valid only while the command lives.
  std::vector<ParkourWatchPlayerData> ParkourWatchExtraData;
};

// The R2Beat runner's state: speed, action, time and the note reached.
class R2BeatSyncStateCmd : public GameCommandImpl<R2BeatSyncStateCmd, GameCommandBase> {
 public:
  bool operator==(const R2BeatSyncStateCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = R2BeatSyncStateCmd;
    return Keys<C>(Key("cmd_type", &C::cmd_type), Key("speed", &C::speed), Key("speed_duration", &C::speed_duration),
                   Key("action_type", &C::action_type), Key("action_duration", &C::action_duration),
                   Key("runningTime", &C::runningTime), Key("accTime", &C::accTime), Key("baridx", &C::baridx),
                   Key("noteidx", &C::noteidx), Key("result", &C::result));
  }

  std::int32_t cmd_type = 0;
  float speed = 0.0f;
  std::int32_t speed_duration = 0;
  std::int32_t action_type = 0;
  std::int32_t action_duration = 0;
  // A float, so moving it into the integer of R2BeatEndpointCmd drops the fraction: 12.9 becomes
  // 12.
  float runningTime = 0.0f;
  std::int32_t accTime = 0;
  // The bar, the note and the result start at -1, which keeps an unfilled command apart from one
  // that reports index 0.
  std::int32_t baridx = -1;
  std::int32_t noteidx = -1;
  std::int32_t result = -1;
};

// The runner reaching the end point (its running time an int, unlike the
// state sync's).
class R2BeatEndpointCmd : public GameCommandImpl<R2BeatEndpointCmd, GameCommandBase> {
 public:
  bool operator==(const R2BeatEndpointCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = R2BeatEndpointCmd;
    return Keys<C>(Key("runningTime", &C::runningTime), Key("accTime", &C::accTime));
  }

  std::int32_t runningTime = 0;
  std::int32_t accTime = 0;
};

}  // namespace KOV_CLIENT
