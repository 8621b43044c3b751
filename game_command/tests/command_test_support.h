#pragma once
// The command table as the tests know it, one row per class, with a sample
// of each class whose every field differs from its default; commands owned
// by the tests, and their field streams.
#include <cstdint>
#include <memory>
#include <vector>

#include "game_command/game_commands.h"

namespace command_tests {

using namespace KOV_CLIENT;

struct CommandRow {
  int id;
  const char* name;
  // The class and its direct base, without the namespace.
  const char* class_name;
  const char* base_name;
  // True when the command is an object of exactly the row's class.
  bool (*is_class)(const I_GameCommand&);
  // Sets every field of a command of the row's class (base fields included)
  // to a value other than its default.
  void (*fill)(I_GameCommand&);
  // The two commands of the row's class compare equal, member by member.
  bool (*equal)(const I_GameCommand&, const I_GameCommand&);
};

// The 123 rows, by id.
const std::vector<CommandRow>& CommandRows();

// Declares every description (once per process).
void RegisterDescriptions();

using Owned = OwnedCommand;

// A new command of the class registered for id.
Owned Create(int id);

// The command's field stream.
std::vector<std::uint8_t> FieldBytes(const I_GameCommand& command);

// The command's named-field form: the tree WriteToVariant fills, and
// ReadFromVariant from tree.
std::unique_ptr<variant> Written(const I_GameCommand& command);
bool ReadTree(I_GameCommand& command, const variant& tree);

}  // namespace command_tests
