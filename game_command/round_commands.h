#pragma once
// Round control and sync: round start and result, interruption, jumps to the
// round's end, players entering, leaving and hanging up, watchers, time
// requests, frame sync and latency probes, the parkour logic data and the H5
// mode's guide and hang-up. Members are named after the keys of their
// named-field form and declared in its order, unless noted.
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game_command/command_compress.h"
#include "game_command/game_command.h"
#include "records/match_result_records.h"

namespace KOV_CLIENT {

struct ParkourComboSpeedData;
struct ParkourLogicData;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::ParkourLogicData, 4000, 1010);
KOV_REFLECTED_CLASS(KOV_CLIENT::ParkourComboSpeedData, 4000, 1020);

namespace KOV_CLIENT {

// The result commands of a round, each with its key.
using RoundResultList = std::list<std::pair<std::int32_t, I_GameCommand*>>;

// The results of a round. Only the round value is in its field stream: the
// results travel in its own event body (round_result.cpp): the round value,
// then the entries of its compression manager. The lists hold the commands
// by pointer and never release them.
class RespRoundCmd : public GameCommandImpl<RespRoundCmd, GameCommandBase> {
 public:
  // Groups the attached list (none: an empty round result) into a manager of
  // its own and writes it; null, after an error line, when the list passes
  // a limit of the form.
  GLEvent_GameCommand* WriteToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter) override;
  // Reads the round value and the results into this command's manager,
  // which owns what it rebuilds; false, having stopped, at an entry it cannot
  // read in step (what came before stays). A body that ends early throws
  // stream_error.
  bool ReadFromEvent(IEvent* event, bool transform, std::uint32_t mode, std::uint32_t parameter) override;

  // Slot 21: the round value.
  virtual std::int32_t GetRoundValue() const { return m_round_value; }

  // What a read rebuilt, for the consumer to visit.
  const CommandCompressMng& GetCompressMng() const { return m_compress_mng; }

  // The collected results are not compared (they are the manager's).
  bool operator==(const RespRoundCmd& other) const {
    return GameCommandBase::operator==(other) && m_round_value == other.m_round_value && m_results == other.m_results &&
           m_result_list == other.m_result_list;
  }

  std::int32_t m_round_value = 0;
  // A list the command keeps and copies with itself.
  RoundResultList m_results;
  // The list its owner attaches for sending; nothing here sets it.
  RoundResultList* m_result_list = nullptr;
  // What ReadFromEvent rebuilt; a copy holds clones of its own.
  CommandCompressMng m_compress_mng;
};

class RoundStartCmd : public GameCommandImpl<RoundStartCmd, GameCommandBase> {};
class TimeReqCmd : public GameCommandImpl<TimeReqCmd, GameCommandBase> {};

class TimeReplyCmd : public GameCommandImpl<TimeReplyCmd, GameCommandBase> {
 public:
  bool IsNeedToLocal() const override { return false; }
};

class JumpToEndExibitionCmd : public GameCommandImpl<JumpToEndExibitionCmd, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
};

class InterruptRoundCmd : public GameCommandImpl<InterruptRoundCmd, GameCommandBase> {};
class R2BeatStopRunCmd : public GameCommandImpl<R2BeatStopRunCmd, GameCommandBase> {};

class PlayerHangUpCmd : public GameCommandImpl<PlayerHangUpCmd, GameCommandBase> {
 public:
  bool IsNeedToLocal() const override { return false; }
};

class NewForceGuideEndCmd : public GameCommandImpl<NewForceGuideEndCmd, GameCommandBase> {};
class H5CompleteGuideCmd : public GameCommandImpl<H5CompleteGuideCmd, GameCommandBase> {};

// The watcher's "NameDataBuf": the hex text of a NameDataBuf made from the
// name, and the name a NameDataBuf decodes from that text (a leaf that holds
// no text counts as an empty text).
struct WatcherName : variant_form::Form {
  void Write(variant& parent, std::string_view key, const std::string& name) const;
  bool Read(const variant* node, std::string& name) const;
};

// A "PropNode" of the watcher's "PropList".
inline constexpr auto kPropNodeKeys = variant_form::Keys<PropNode>(
    variant_form::Key("ItemId", &PropNode::m_item_id), variant_form::Key("ItemCount", &PropNode::m_item_count));

// A watcher joining the match: the data of one GameWatcherInfo, whose
// player id is the command's.
class AddWatcherCmd : public GameCommandImpl<AddWatcherCmd, GameCommandBase> {
 public:
  // The keys, then a GameWatcherInfo of what they gave applied with
  // SetWatcherInfo: the members the form does not carry take the record's
  // defaults.
  bool ReadFromVariant(variant& root) override;

  // Slots 21 to 24. The record's player id, name, gm flag, item lists,
  // value, text and by-watcher id, copied in and back out.
  virtual void SetWatcherInfo(const GameWatcherInfo& info);
  virtual void GetWatcherInfo(GameWatcherInfo& info) const;
  virtual ItemListGroup* GetPropList() { return &PropList; }
  virtual PlayerId GetByWatcherId() const { return ByWatcherId; }

  bool operator==(const AddWatcherCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = AddWatcherCmd;
    // The record read starts empty: a missing name or list empties the
    // command's; an item without "ItemId" has the id -1.
    return Keys<C>(Key("NameDataBuf", &C::m_name, WatcherName{}).ZeroWhenMissing(),
                   Key(
                       "PropList", [](auto& c) -> auto& { return c.PropList.m_props; },
                       ListOf("PropNode", kPropNodeKeys, PropNode{-1, 0}))
                       .Replaced(),
                   Key("m_is_gm", &C::m_is_gm), Key("ByWatcherId", &C::ByWatcherId));
  }

  // The watcher's name (its named form is the hexadecimal "NameDataBuf").
  std::string m_name;
  // The first list is "PropList"; the other two are carried only.
  ItemListGroup PropList;
  bool m_is_gm = false;
  // The record's m_value and m_text, carried only.
  std::int32_t m_value = 0;
  std::string m_text;
  PlayerId ByWatcherId;
};

// A player entering or leaving the match.
class PlayerChangeCmd : public GameCommandImpl<PlayerChangeCmd, GameCommandBase> {
 public:
  // Slot 21: the enter flag.
  virtual bool IsEnter() const { return Enter; }

  bool operator==(const PlayerChangeCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PlayerChangeCmd;
    return Keys<C>(Key("Enter", &C::Enter));
  }

  bool Enter = false;
};

// A latency probe counted in frames.
class TestLatencyCommand : public GameCommandImpl<TestLatencyCommand, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
  // Slots 21 to 25.
  virtual void SetSendFrame(std::int32_t frame) { sendFrame = frame; }
  virtual std::int32_t GetSendFrame() const { return sendFrame; }
  virtual void SetServerReceiveFrame(std::int32_t frame) { serverReceiveFrame = frame; }
  virtual std::int32_t GetServerReceiveFrame() const { return serverReceiveFrame; }
  virtual void SetCanBroadCast(bool can) { canBroadCast = can; }

  bool operator==(const TestLatencyCommand&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = TestLatencyCommand;
    return Keys<C>(Key("canBroadCast", &C::canBroadCast), Key("sendFrame", &C::sendFrame),
                   Key("serverReceiveFrame", &C::serverReceiveFrame));
  }

  bool canBroadCast = true;
  std::int32_t sendFrame = -1;
  std::int32_t serverReceiveFrame = -1;
};

// The end of a frame.
class SyncFrameOverCommand : public GameCommandImpl<SyncFrameOverCommand, GameCommandBase> {
 public:
  bool IsSpecialCommand() const override { return true; }
  // Slots 21 to 23.
  virtual std::int32_t GetFrame() const { return Frame; }
  virtual void SetSendFrame(std::int32_t frame) { sendFrame = frame; }
  virtual std::int32_t GetSendFrame() const { return sendFrame; }

  bool operator==(const SyncFrameOverCommand&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = SyncFrameOverCommand;
    return Keys<C>(Key("Frame", &C::Frame), Key("sendFrame", &C::sendFrame));
  }

  std::int32_t Frame = -1;
  std::int32_t sendFrame = -1;
};

// One entry of the combo speed table. 1.0 is the speed of an entry the
// named form builds without one.
struct ParkourComboSpeedData {
  friend bool operator==(const ParkourComboSpeedData&, const ParkourComboSpeedData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourComboSpeedData;
    return Keys<C>(Key("m_point", &C::m_point), Key("m_speed_factor", &C::m_speed_factor));
  }

  std::int32_t m_point = 0;
  float m_speed_factor = 1.0f;
};

struct ParkourLogicData {
  friend bool operator==(const ParkourLogicData&, const ParkourLogicData&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = ParkourLogicData;
    return Keys<C>(Key("m_point_good", &C::m_point_good), Key("m_point_perfect", &C::m_point_perfect),
                   Key("ParkourComboSpeedDataVec", &C::ParkourComboSpeedDataVec, ListOf("data")));
  }

  std::int32_t m_point_good = 0;
  std::int32_t m_point_perfect = 0;
  std::vector<ParkourComboSpeedData> ParkourComboSpeedDataVec;
};

// Logic data of the parkour mode (its named form's key is "ParkourLogicData").
class GameLogicDataCmd : public GameCommandImpl<GameLogicDataCmd, GameCommandBase> {
 public:
  bool operator==(const GameLogicDataCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = GameLogicDataCmd;
    return Keys<C>(Key("ParkourLogicData", &C::m_logic_data));
  }

  ParkourLogicData m_logic_data;
};

// A network delay probe.
class NetDelayTestCmd : public GameCommandImpl<NetDelayTestCmd, GameCommandBase> {
 public:
  bool IsNeedToLocal() const override { return false; }

  bool operator==(const NetDelayTestCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = NetDelayTestCmd;
    return Keys<C>(Key("ACCTIME", &C::ACCTIME), Key("DELTIME", &C::DELTIME));
  }

  std::int32_t ACCTIME = 0;
  std::int32_t DELTIME = 0;
};

// A hang-up of the H5 mode.
class H5HungUpCmd : public GameCommandImpl<H5HungUpCmd, GameCommandBase> {
 public:
  bool operator==(const H5HungUpCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = H5HungUpCmd;
    return Keys<C>(Key("m_isbegin", &C::m_isbegin), Key("m_cur_time", &C::m_cur_time));
  }

  std::int32_t m_isbegin = 0;
  std::int32_t m_cur_time = 0;
};

}  // namespace KOV_CLIENT
