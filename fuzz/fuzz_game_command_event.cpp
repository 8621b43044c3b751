// Random bytes as a command event: the first byte gives the transform switch
// (bit 0) and mode (bits 1 to 3, so modes outside 1 to 5 too), the next four
// the parameter, the rest is the event's body form. A form that loads saves
// the same bytes (its flag by its lowest bit) and is dispatched; the command
// it gives writes an event that dispatches again. Only a round result's short
// body may throw (stream_error), and nothing is left unreleased.
#include <cstdint>
#include <cstring>

#include "fuzz/command_fuzz.h"

namespace {

using command_fuzz::Check;
using command_fuzz::HeldCommand;
using command_fuzz::HeldEvent;
using KOV_CLIENT::GLEvent_GameCommand;
using KOV_CLIENT::I_GameCommand;

// The command the event dispatches to, or null; a round result's short body
// throws, the command released.
I_GameCommand* Dispatched(GLEvent_GameCommand& event, bool transform, std::uint32_t mode, std::uint32_t parameter) {
  try {
    return event.Dispatch(transform, mode, parameter);
  } catch (const stream_error&) {
    Check(event.GetCommandId() == 8);
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5 || size > (1u << 20)) return 0;
  const bool transform = (data[0] & 1) != 0;
  const std::uint32_t mode = (data[0] >> 1) & 7;
  std::uint32_t parameter = 0;
  std::memcpy(&parameter, data + 1, 4);
  CBorrowedStreamBuf form(data + 5, static_cast<std::uint32_t>(size - 5));
  CIStream in(form);

  const HeldEvent received{KOV_CLIENT::NewGameCommandEvent()};
  Check(received != nullptr);
  if (received->Load(in) != 0) return 0;
  // Saved again: the same bytes, the flag by its lowest bit.
  CDynamicStreamBuf saved(64);
  COStream out(saved);
  Check(received->Save(out) == 0);
  Check(saved.Size() == in.Position());
  Check(std::memcmp(saved.Data(), data + 5, 4) == 0 && saved.Data()[4] == (data[9] & 1));
  Check(std::memcmp(saved.Data() + 5, data + 10, saved.Size() - 5) == 0);

  const HeldCommand command{Dispatched(*received, transform, mode, parameter)};
  if (command == nullptr) return 0;
  Check(command->GetCommandId() == received->GetCommandId());
  // What it read it writes again, and that dispatches to its class.
  const HeldEvent sent{command->WriteToEvent(transform, mode, parameter)};
  if (sent == nullptr) return 0;  // a round result past a limit of the form
  Check(sent->GetCommandId() == command->GetCommandId());
  Check(sent->IsTransformed() == transform);
  const HeldCommand again{Dispatched(*sent, transform, mode, parameter)};
  Check(again != nullptr && again->GetCommandId() == command->GetCommandId());
  return 0;
}
