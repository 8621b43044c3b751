#pragma once
// The quest interface of the login component (4097): the dispatcher on
// which the quest views hear that the quest data is loaded.
#include <cstdint>

#include "core/signal/signal_dispatcher.h"
#include "module_base/wellknown.h"

// No arguments.
constexpr int SIG_VIEW_NOTIFY_QUEST_LOAD_COMPLETED = 0x1003F2;

class IQuestPlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 4097;

  // Null when the quest views have none.
  virtual ISignalDispatcher* GetDispatcher() = 0;

 protected:
  ~IQuestPlayer() = default;
};
