#pragma once
// The declaration blocks of the command classes' descriptions, one function
// per family beside its classes, run once per process by the records'
// registration call (g_RegisterSharedRecords; command_registry.cpp adds
// DeclareGameCommands to it at load time). Each block gives the class's own
// fields in declaration order; its base in the tree is its reflected base.
// A class whose field stream and named form hold the same members under the
// same names in the same order takes its fields from its key table (one
// list); the others list them themselves, and tests/field_list_tests.cpp
// holds what sets their two lists apart.
#include <tuple>
#include <type_traits>

#include "core/reflection/register.h"
#include "game_command/game_command.h"

namespace KOV_CLIENT::command_detail {

// The block of command class T: its class name and its base from the table.
template <class T>
oxa::reflection::Record<T, typename CommandInfo<T>::Base> CommandRecord() {
  using Base = typename CommandInfo<T>::Base;
  static_assert(std::is_base_of_v<GameCommandImpl<T, Base>, T>, "a class derives from its base in the table");
  return oxa::reflection::Record<T, Base>(CommandInfo<T>::class_name);
}

// Adds T's key table to record as fields: each key's member under the key's
// name, in the table's order.
template <class T, class R>
void AddKeyFields(R& record) {
  static_assert(variant_form::HasOwnKeys<T>, "a key table of the class's own");
  std::apply(
      [&record](const auto&... entry) {
        auto add = [&record](const auto& key) {
          static_assert(std::is_member_object_pointer_v<decltype(key.access)>, "a key that names a member");
          // The key is a string literal, so its text is terminated.
          record.Field(key.key.data(), key.access);
        };
        (add(entry), ...);
      },
      T::VariantKeys().entries);
}

// The block of command class T with the fields of its key table.
template <class T>
oxa::reflection::Record<T, typename CommandInfo<T>::Base> KeyedCommandRecord() {
  auto record = CommandRecord<T>();
  AddKeyFields<T>(record);
  return record;
}

// The block of element record T under name with the fields of its key table.
template <class T>
oxa::reflection::Record<T> KeyedRecord(const char* name) {
  oxa::reflection::Record<T> record(name);
  AddKeyFields<T>(record);
  return record;
}

void DeclareNoteResultCommands();
void DeclareRoundCommands();
void DeclarePetSkillCommands();
void DeclareCoupleCommands();
void DeclareCouplePassionCommands();
void DeclareWeddingCommands();
void DeclareVoteCommands();
void DeclareAssistEquipCommands();
void DeclareQuizCommands();
void DeclareSpyCommands();
void DeclareSpecialModeCommands();
void DeclarePveCommands();
void DeclareParkourCommands();
void DeclareSurvivalCommands();

}  // namespace KOV_CLIENT::command_detail
