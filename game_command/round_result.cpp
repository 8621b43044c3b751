// The round result's event body: the round value (4 bytes), then the
// entries of a compression manager up to the end of the body.
#include "core/log/log.h"
#include "game_command/command_event.h"
#include "game_command/round_commands.h"

namespace KOV_CLIENT {

GLEvent_GameCommand* RespRoundCmd::WriteToEvent(bool transform, std::uint32_t mode, std::uint32_t parameter) {
  // A view of this write's own: writing again sends the list once more, not
  // twice, and the command's own manager keeps only what was read.
  CommandCompressView grouped;
  if (m_result_list != nullptr)
    for (const auto& [key, command] : *m_result_list) grouped.Add(key, command);
  CompressLimitError error{};
  if (!grouped.CheckLimits(error)) {
    g_Log<LogCat::SystemLog, LogLevel::error>("RespRoundCmd WriteToEvent refused: ", error.what, " ", error.value,
                                              " of command ", error.command_id);
    return nullptr;
  }
  return EncodeToEvent(transform, mode, parameter, [this, &grouped](COStream& out) {
    out << m_round_value;
    grouped.Write(out);
  });
}

bool RespRoundCmd::ReadFromEvent(IEvent* event, bool transform, std::uint32_t mode, std::uint32_t parameter) {
  GLEvent_GameCommand* command_event = CommandEventFor(event);
  if (command_event == nullptr) return false;
  OnReceiveTransform(transform, mode, parameter, command_event);
  CIStream in(command_event->Body());
  in >> m_round_value;
  return m_compress_mng.Read(in);
}

}  // namespace KOV_CLIENT
