// Random bytes as the plain body of a round result, read by
// RespRoundCmd::ReadFromEvent, so that every compact form and field stream
// is read through it. A read either ends (complete or stopped) or throws
// stream_error; a clone holds as many commands. What a complete read gave
// writes a body whose read writes that same body again.
#include <cstdint>
#include <vector>

#include "fuzz/command_fuzz.h"
#include "game_command/round_commands.h"

namespace {

using command_fuzz::Check;
using command_fuzz::HeldEvent;
using KOV_CLIENT::CommandCompressMng;
using KOV_CLIENT::I_GameCommand;
using KOV_CLIENT::RespRoundCmd;
using KOV_CLIENT::RoundResultList;

RoundResultList ListOf(const CommandCompressMng& manager) {
  RoundResultList list;
  manager.ForEach([&list](std::int32_t key, const I_GameCommand& command) {
    list.emplace_back(key, const_cast<I_GameCommand*>(&command));
  });
  return list;
}

// The body a round result writes of what another read.
std::vector<std::uint8_t> Rewritten(const RespRoundCmd& read, bool& written) {
  RoundResultList list = ListOf(read.GetCompressMng());
  RespRoundCmd writer;
  writer.m_round_value = read.GetRoundValue();
  writer.m_result_list = &list;
  const HeldEvent event{writer.WriteToEvent(false, 0, 0)};
  written = event != nullptr;
  if (!written) return {};
  const CDynamicStreamBuf& body = event->Body();
  return {body.Data(), body.Data() + body.Size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const HeldEvent event{KOV_CLIENT::NewGameCommandEvent()};
  Check(event != nullptr);
  event->SetCommandId(8);
  event->Body().Write(data, 0, static_cast<std::uint32_t>(size));

  RespRoundCmd round;
  bool complete = false;
  try {
    complete = round.ReadFromEvent(event.get(), false, 0, 0);
  } catch (const stream_error&) {
  }
  RespRoundCmd* clone = static_cast<RespRoundCmd*>(round.Clone());
  Check(clone->GetCompressMng().CommandCount() == round.GetCompressMng().CommandCount());
  clone->Release();
  if (!complete) return 0;

  bool written = false;
  const std::vector<std::uint8_t> body = Rewritten(round, written);
  if (!written) return 0;  // past a limit of the form (a player's groups merged)
  const HeldEvent again{KOV_CLIENT::NewGameCommandEvent()};
  again->SetCommandId(8);
  again->Body().Write(body.data(), 0, static_cast<std::uint32_t>(body.size()));
  RespRoundCmd back;
  Check(back.ReadFromEvent(again.get(), false, 0, 0));
  Check(back.GetCompressMng().CommandCount() == round.GetCompressMng().CommandCount());
  Check(Rewritten(back, written) == body && written);
  return 0;
}
