/*
 * Fills a map from command id to creator while the module's static objects are initialised, and
 * makes commands by looking ids up in it. The initialiser of kRegistered drives this from the
 * command table and also hands over the function that declares the class descriptions. The factor
 * object holds no state, and the map has no lock, so registration has to be finished before other
 * threads create commands.
 */
#include "game_command/command_registry.h"

#include <map>

#include "core/log/log.h"
#include "game_command/command_declarations.h"
#include "game_command/game_commands.h"
#include "records/registration.h"

namespace KOV_CLIENT {

namespace {

// Made on first use, so that it exists before the first Register whatever
// the order of the load-time initialisers.
std::map<std::int32_t, IGameCommandCreator*>& Creators() {
  static std::map<std::int32_t, IGameCommandCreator*> creators;
  return creators;
}

// Every command class's description, by family.
void DeclareGameCommands() {
  command_detail::DeclareRoundCommands();
  command_detail::DeclareNoteResultCommands();
  command_detail::DeclarePetSkillCommands();
  command_detail::DeclareCoupleCommands();
  command_detail::DeclareCouplePassionCommands();
  command_detail::DeclareWeddingCommands();
  command_detail::DeclareVoteCommands();
  command_detail::DeclareAssistEquipCommands();
  command_detail::DeclareQuizCommands();
  command_detail::DeclareSpyCommands();
  command_detail::DeclareSpecialModeCommands();
  command_detail::DeclarePveCommands();
  command_detail::DeclareParkourCommands();
  command_detail::DeclareSurvivalCommands();
}

// The creators live for the process, as the registry expects of them.
template <class T>
IGameCommandCreator* CreatorOf() {
  static CGameCommandCreator<T> creator;
  return &creator;
}

// Exists for the side effects of its initialiser; the value is not read. DeclareGameCommands is
// passed by address here and not called.
[[maybe_unused]] const int kRegistered = [] {
  CGameCommandCreatorFactor& factor = CGameCommandCreatorFactor::Instance();
// Uses the id and class columns. Row 0 registers GameCommandBase itself, so that class must stay
// concrete and default-constructible.
#define KOV_REGISTER_COMMAND(id, name, cls, base) factor.Register(id, CreatorOf<cls>());
  KOV_GAME_COMMAND_TABLE(KOV_REGISTER_COMMAND)
#undef KOV_REGISTER_COMMAND
  g_AddSharedDeclarations(&DeclareGameCommands);
  return 0;
}();

}  // namespace

CGameCommandCreatorFactor& CGameCommandCreatorFactor::Instance() {
  static CGameCommandCreatorFactor factor;
  return factor;
}

void CGameCommandCreatorFactor::Register(std::int32_t id, IGameCommandCreator* creator) {
  Creators().insert_or_assign(id, creator);
}

I_GameCommand* CGameCommandCreatorFactor::CreateCommand(std::int32_t id) {
  const auto& creators = Creators();
  const auto found = creators.find(id);
  if (found == creators.end()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CGameCommandCreatorFactor CreateCommand NULL ", id);
    return nullptr;
  }
  return found->second->Create();
}

}  // namespace KOV_CLIENT
