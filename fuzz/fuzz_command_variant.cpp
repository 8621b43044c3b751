// The first byte picks a game command class of the command table; the rest
// is read as a variant stream, and the tree read into a new command of that
// class with ReadFromVariant. What it made writes a tree (WriteToVariant)
// whose leaves, turned into text as a text document holds them, read into
// another new command that writes the very same tree.
#include <cstdint>
#include <memory>

#include "core/variant/variant_stream.h"
#include "core/variant/variant_unknown.h"
#include "fuzz/command_fuzz.h"
#include "game_command/command_registry.h"
#include "game_command/tests/variant_tree_text.h"

namespace {

using KOV_CLIENT::CGameCommandCreatorFactor;
using KOV_CLIENT::GameCommandBase;

struct Command {
  int id;
  GameCommandBase* command = dynamic_cast<GameCommandBase*>(CGameCommandCreatorFactor::Instance().CreateCommand(id));
  ~Command() { command->Release(); }

  std::unique_ptr<variant> Write() const {
    std::unique_ptr<variant> tree(variant_unknown::Create(VariantKind::Compound));
    command_fuzz::Check(command->WriteToVariant(*tree));
    return tree;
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
  read.command->ReadFromVariant(*tree);
  const std::unique_ptr<variant> written = read.Write();

  const Command again{id};
  command_fuzz::Check(again.command->ReadFromVariant(*command_tests::Textified(*written)));
  command_fuzz::Check(command_tests::TreeText(*again.Write()) == command_tests::TreeText(*written));
  return 0;
}
