// The first byte picks a game command class of the command table, the rest
// is read as its field stream into a new command of that class. The read
// never throws; what it made writes a form that reads back into another new
// command, which writes the very same form.
#include <cstdint>
#include <vector>

#include "fuzz/command_fuzz.h"
#include "game_command/command_registry.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using KOV_CLIENT::CGameCommandCreatorFactor;
using KOV_CLIENT::I_GameCommand;

struct Command {
  int id;
  Released<I_GameCommand> command{CGameCommandCreatorFactor::Instance().CreateCommand(id)};

  Bytes Write() const {
    CDynamicStreamBuf buffer(256);
    COStream out(buffer);
    command->WriteFields(out);
    return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int id = command_fuzz::PickId(data[0]);
  CBorrowedStreamBuf input(data + 1, static_cast<std::uint32_t>(size - 1));
  CIStream in(input);
  const Command read{id};
  command_fuzz::Check(read.command != nullptr);
  read.command->ReadFields(in);
  command_fuzz::Check(in.Position() <= size - 1);

  const Bytes form = read.Write();
  const Command again{id};
  CBorrowedStreamBuf written(form.data(), static_cast<std::uint32_t>(form.size()));
  CIStream back(written);
  again.command->ReadFields(back);
  command_fuzz::Check(back.Position() == form.size());
  command_fuzz::Check(again.Write() == form);
  return 0;
}
