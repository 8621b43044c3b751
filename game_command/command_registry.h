#pragma once
// The creator registry: a creator per command id, every command class's
// registered at load time (before the host calls the module), and read
// afterwards. The load-time registration also adds the command classes'
// descriptions to the records' registration call (g_RegisterSharedRecords).
// The module is linked whole, so its registrations are never dropped; a
// program linking the archive has them once it calls CreateCommand.
#include <cstdint>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

// Makes a new command of one class; creators are never deleted.
class IGameCommandCreator {
 public:
  // A new default-constructed command, owned by the caller.
  virtual I_GameCommand* Create() = 0;

 protected:
  ~IGameCommandCreator() = default;
};

template <class T>
class CGameCommandCreator final : public IGameCommandCreator {
 public:
  I_GameCommand* Create() override { return new T(); }
};

// The registry's access point.
class CGameCommandCreatorFactor {
 public:
  static CGameCommandCreatorFactor& Instance();

  // Stores creator under id; a creator already there is replaced, not
  // deleted.
  void Register(std::int32_t id, IGameCommandCreator* creator);
  // A new command of the class registered for id, owned by the caller; null,
  // and the error line "CGameCommandCreatorFactor CreateCommand NULL <id>",
  // when none is.
  I_GameCommand* CreateCommand(std::int32_t id);

 private:
  CGameCommandCreatorFactor() = default;
};

}  // namespace KOV_CLIENT
