#include "game_command/special_mode_commands.h"

#include <string>
#include <vector>

#include "core/text/str_to_number.h"
#include "game_command/command_declarations.h"

namespace KOV_CLIENT {

void SpecialisePayload::Write(variant& node, const IngameSpecialiseCmd& command) const {
  const std::uint8_t* bytes = command.m_data.Data();
  const std::uint32_t size = command.m_data.Size();
  std::string data(std::size_t{size} + 1, '\0');
  std::string positions;
  for (std::uint32_t i = 0; i < size; ++i) {
    if (bytes[i] == 0) {
      positions += std::to_string(i);
      positions += ' ';
      data[i] = 1;
    } else {
      data[i] = static_cast<char>(bytes[i]);
    }
  }
  positions += '\0';
  variant_form::Scalar<std::string>().Write(node, "spaceCountStr", positions);
  variant_form::Scalar<std::string>().Write(node, "m_data", data);
}

bool SpecialisePayload::Read(const variant& node, IngameSpecialiseCmd& command) const {
  std::string positions_text;
  variant_cast<std::string>(node.ChildByName("spaceCountStr"), &positions_text);
  // Read as a text stream would, up to what is no number. A position past
  // int's range is clamped rather than ending the list; the walk below never
  // meets it, so nothing after it is restored either way.
  std::vector<int> positions;
  const char* numbers = positions_text.c_str();
  for (int position = 0; g_ParseLeadingNumber(numbers, position, &numbers);) positions.push_back(position);

  std::string data;
  variant_cast<std::string>(node.ChildByName("m_data"), &data);
  CDynamicStreamBuf& payload = command.m_data;
  payload.Write(data.data(), 0, static_cast<std::uint32_t>(data.size()));
  // One pass with one cursor: a position out of order or out of range is
  // never met, and none after it is restored.
  std::size_t next = 0;
  for (std::uint32_t i = 0; i < payload.Size() && next < positions.size(); ++i) {
    if (positions[next] == static_cast<long long>(i)) {
      payload.Data()[i] = 0;
      ++next;
    }
  }
  return true;
}

}  // namespace KOV_CLIENT

namespace KOV_CLIENT::command_detail {

void DeclareSpecialModeCommands() {
  KeyedCommandRecord<FightModePowerSyncCmd>().Creator();
  CommandRecord<IngameSpecialiseCmd>()
      .Field("m_inGameMode", &IngameSpecialiseCmd::m_inGameMode)
      .Field("m_dataType", &IngameSpecialiseCmd::m_dataType)
      .Field("m_isNeedToNet", &IngameSpecialiseCmd::m_isNeedToNet)
      .Field("m_isNeedToLocal", &IngameSpecialiseCmd::m_isNeedToLocal)
      .Field("m_data", &IngameSpecialiseCmd::m_data)
      .Creator();
  KeyedRecord<FunMusicTaskEntry>("FunMusicTaskEntry").Creator();
  KeyedCommandRecord<FunMusicTaskInfoCmd>().Creator();
  using Points = GlobalArenaRoundPointCmd;
  KeyedCommandRecord<Points>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
