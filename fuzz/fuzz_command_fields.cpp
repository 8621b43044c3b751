// The first byte picks a game command class of the command table, the rest
// is read as its field stream into a new command of that class. The read
// never throws; what it made writes a form that reads back into another new
// command, which writes the very same form.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "game_command/command_registry.h"
#include "records/registration.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using KOV_CLIENT::CGameCommandCreatorFactor;
using KOV_CLIENT::I_GameCommand;

constexpr int kIds[] = {
#define KOV_FUZZ_COMMAND_ID(id, name, cls, base) id,
    KOV_GAME_COMMAND_TABLE(KOV_FUZZ_COMMAND_ID)
#undef KOV_FUZZ_COMMAND_ID
};
constexpr std::size_t kIdCount = sizeof kIds / sizeof kIds[0];

void Check(bool ok) {
  if (!ok) std::abort();
}

// Failed reads log; formatting them is not what is tested.
[[maybe_unused]] const bool kQuiet = [] {
  if (IRumoRegistry* registry = g_GetRumoRegistry()) {
    registry->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::fatal);
  }
  g_RegisterSharedRecords();
  return true;
}();

struct Command {
  int id;
  I_GameCommand* command = CGameCommandCreatorFactor::Instance().CreateCommand(id);
  ~Command() { command->Release(); }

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
  const int id = kIds[data[0] % kIdCount];
  CBorrowedStreamBuf input(data + 1, static_cast<std::uint32_t>(size - 1));
  CIStream in(input);
  const Command read{id};
  Check(read.command != nullptr);
  read.command->ReadFields(in);
  Check(in.Position() <= size - 1);

  const Bytes form = read.Write();
  const Command again{id};
  CBorrowedStreamBuf written(form.data(), static_cast<std::uint32_t>(form.size()));
  CIStream back(written);
  again.command->ReadFields(back);
  Check(back.Position() == form.size());
  Check(again.Write() == form);
  return 0;
}
