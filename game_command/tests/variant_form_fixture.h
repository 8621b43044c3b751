#pragma once
// The fixture of the named-field form's tests: samples of the test support,
// new commands of a class, and a command's own keys as tree text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/variant/variant_unknown.h"
#include "game_command/tests/command_test_support.h"
#include "game_command/tests/variant_tree_text.h"

namespace command_tests {

class VariantFormFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDescriptions(); }

  static Owned Sample(int id) {
    Owned command = Create(id);
    for (const CommandRow& row : CommandRows())
      if (row.id == id) row.fill(*command);
    return command;
  }
  template <class T>
  static std::unique_ptr<T> Fresh() {
    return std::unique_ptr<T>(static_cast<T*>(Create(CommandInfo<T>::id).release()));
  }
  template <class T>
  static std::unique_ptr<T> Filled() {
    return std::unique_ptr<T>(static_cast<T*>(Sample(CommandInfo<T>::id).release()));
  }
  // What command writes, less "CommandId" and "PlayerId", its leaves as text.
  static std::string OwnKeys(const I_GameCommand& command) {
    std::unique_ptr<variant> tree = Written(command);
    std::unique_ptr<variant> rest(variant_unknown::Create(VariantKind::Compound));
    for (unsigned i = 2; i < tree->Count(); ++i) {
      std::string name;
      tree->NameAt(name, static_cast<int>(i));
      rest->AddChild(Textified(*tree->ChildAt(static_cast<int>(i))).release(), name);
    }
    return TreeText(*rest);
  }
};

}  // namespace command_tests
