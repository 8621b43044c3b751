#pragma once
// The declaration blocks of the command classes' descriptions, one function
// per family beside its classes, run once per process by the records'
// registration call (g_RegisterSharedRecords; command_registry.cpp adds
// DeclareGameCommands to it at load time). Each block lists the class's own
// fields in declaration order; its base in the tree is its reflected base.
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
