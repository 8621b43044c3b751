// The first byte picks a game command class of the command table; the rest
// is read as a variant stream, and the tree read into a new command of that
// class with ReadFromVariant. What it made writes a tree (WriteToVariant)
// whose leaves, turned into text as a text document holds them, read into
// another new command that writes the very same tree (but for the one zero
// byte that such a trip adds to an IngameSpecialiseCmd's payload).
#include <cstdint>
#include <memory>

#include "core/variant/variant_stream.h"
#include "core/variant/variant_unknown.h"
#include "fuzz/command_fuzz.h"
#include "game_command/command_registry.h"
#include "game_command/special_mode_commands.h"
#include "game_command/tests/variant_tree_text.h"

namespace {

using KOV_CLIENT::CGameCommandCreatorFactor;
using KOV_CLIENT::GameCommandBase;
using KOV_CLIENT::IngameSpecialiseCmd;

std::unique_ptr<variant> Write(const GameCommandBase& command) {
  std::unique_ptr<variant> tree(variant_unknown::Create(VariantKind::Compound));
  command_fuzz::Check(command.WriteToVariant(*tree));
  return tree;
}

struct Command {
  int id;
  Released<GameCommandBase> command{
      dynamic_cast<GameCommandBase*>(CGameCommandCreatorFactor::Instance().CreateCommand(id))};

  std::unique_ptr<variant> Write() const { return ::Write(*command); }
  // What a command that reads this one's tree with text leaves writes: the
  // payload text's last zero character becomes a payload byte.
  std::unique_ptr<variant> WriteAfterText() const {
    const auto* specialise = dynamic_cast<const IngameSpecialiseCmd*>(command.get());
    if (specialise == nullptr) return Write();
    IngameSpecialiseCmd grown = *specialise;
    const std::uint8_t zero = 0;
    grown.m_data.Write(&zero, grown.m_data.Size(), 1);
    return ::Write(grown);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int id = command_fuzz::PickId(data[0]);
  CBorrowedStreamBuf input(data + 1, static_cast<std::uint32_t>(size - 1));
  CIStream in(input);
  variant* read_tree = nullptr;
  if (ReadVariant(in, read_tree) != 0) return 0;
  const std::unique_ptr<variant> tree(read_tree);

  const Command read{id};
  command_fuzz::Check(read.command != nullptr);
  // A refused tree still leaves what was read, and that must survive the trip.
  (void)read.command->ReadFromVariant(*tree);
  const std::unique_ptr<variant> written = read.Write();

  const Command again{id};
  command_fuzz::Check(again.command->ReadFromVariant(*command_tests::Textified(*written)));
  command_fuzz::Check(command_tests::TreeText(*again.Write()) == command_tests::TreeText(*read.WriteAfterText()));
  return 0;
}
