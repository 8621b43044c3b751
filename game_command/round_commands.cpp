/*
 * Converts watcher names to and from their hex text, moves watcher details between AddWatcherCmd
 * and GameWatcherInfo, and declares the records of the round commands. Reading AddWatcherCmd from
 * a variant fills the command first, then passes the result through a fresh GameWatcherInfo to
 * SetWatcherInfo. GetWatcherInfo copies the same seven values the other way.
 */
#include "game_command/round_commands.h"

#include "game_command/command_declarations.h"
#include "name_codec/name_data_buf.h"

namespace KOV_CLIENT {

// The name goes through c_str(), so anything after an embedded zero character is not stored.
void WatcherName::Write(variant& parent, std::string_view key, const std::string& name) const {
  variant_form::Scalar<std::string>().Write(parent, key, NameDataBuf(name.c_str(), false).m_hex);
}

bool WatcherName::Read(const variant* node, std::string& name) const {
  // A missing key counts as success and leaves the name as the caller had it.
  if (node == nullptr) return true;
  std::string hex;
  variant_cast<std::string>(node, &hex);
  name = NameDataBuf(hex.c_str(), true).m_name;
  return true;
}

bool AddWatcherCmd::ReadFromVariant(variant& root) {
  if (!GameCommandImpl::ReadFromVariant(root)) return false;
  GameWatcherInfo info;
  info.m_player_id = m_player_id.value;
  info.m_name = m_name;
  info.m_items.m_props = PropList.m_props;
  info.m_is_gm = m_is_gm;
  info.m_by_watcher_id = ByWatcherId.value;
  // The fresh info was given neither m_value nor m_text, and only m_props of the items. This call
  // therefore resets those two, and whatever else PropList holds, to the defaults of
  // GameWatcherInfo.
  SetWatcherInfo(info);
  return true;
}

// A field added to GameWatcherInfo has to be copied here and in GetWatcherInfo, or it is lost on a
// round trip.
void AddWatcherCmd::SetWatcherInfo(const GameWatcherInfo& info) {
  m_player_id = PlayerId(info.m_player_id);
  m_name = info.m_name;
  m_is_gm = info.m_is_gm;
  PropList = info.m_items;
  m_value = info.m_value;
  m_text = info.m_text;
  ByWatcherId = PlayerId(info.m_by_watcher_id);
}

void AddWatcherCmd::GetWatcherInfo(GameWatcherInfo& info) const {
  info.m_player_id = m_player_id.value;
  info.m_name = m_name;
  info.m_is_gm = m_is_gm;
  info.m_items = PropList;
  info.m_value = m_value;
  info.m_text = m_text;
  info.m_by_watcher_id = ByWatcherId.value;
}

namespace command_detail {

void DeclareRoundCommands() {
  // These two fields belong to the base class, which is why the derived records below do not list
  // them.
  oxa::reflection::Record<GameCommandBase>(CommandInfo<GameCommandBase>::class_name)
      .Field("m_player_id", &GameCommandBase::m_player_id)
      .Field("m_extra_value", &GameCommandBase::m_extra_value)
      .Creator();
  // The results travel in the command's own event body.
  CommandRecord<RespRoundCmd>().Field("m_round_value", &RespRoundCmd::m_round_value).Creator();
  // From here to H5CompleteGuideCmd no Field is chained, so these records add no members by name.
  CommandRecord<RoundStartCmd>().Creator();
  CommandRecord<TimeReqCmd>().Creator();
  CommandRecord<TimeReplyCmd>().Creator();
  CommandRecord<JumpToEndExibitionCmd>().Creator();
  CommandRecord<InterruptRoundCmd>().Creator();
  CommandRecord<R2BeatStopRunCmd>().Creator();
  CommandRecord<PlayerHangUpCmd>().Creator();
  CommandRecord<NewForceGuideEndCmd>().Creator();
  CommandRecord<H5CompleteGuideCmd>().Creator();
  // The watcher's own id is not in this list: SetWatcherInfo stores it in m_player_id, a field
  // named in the base record.
  CommandRecord<AddWatcherCmd>()
      .Field("m_name", &AddWatcherCmd::m_name)
      .Field("PropList", &AddWatcherCmd::PropList)
      .Field("m_is_gm", &AddWatcherCmd::m_is_gm)
      .Field("m_value", &AddWatcherCmd::m_value)
      .Field("m_text", &AddWatcherCmd::m_text)
      .Field("ByWatcherId", &AddWatcherCmd::ByWatcherId)
      .Creator();
  KeyedCommandRecord<PlayerChangeCmd>().Creator();
  KeyedCommandRecord<TestLatencyCommand>().Creator();
  KeyedCommandRecord<SyncFrameOverCommand>().Creator();
  KeyedRecord<ParkourComboSpeedData>("ParkourComboSpeedData").Creator();
  KeyedRecord<ParkourLogicData>("ParkourLogicData").Creator();
  CommandRecord<GameLogicDataCmd>().Field("m_logic_data", &GameLogicDataCmd::m_logic_data).Creator();
  KeyedCommandRecord<NetDelayTestCmd>().Creator();
  KeyedCommandRecord<H5HungUpCmd>().Creator();
}

}  // namespace command_detail
}  // namespace KOV_CLIENT
