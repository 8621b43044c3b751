// The in-round module's stand-in: its one export and the test exports of
// roundplay/roundplay_stand_in.h.
#include <type_traits>

#include "instance.h"
#include "journal.h"
#include "roundplay/roundplay_stand_in.h"

// C linkage keeps the exported names unmangled, so a lookup by plain name finds them.
#define ROUNDPLAY_EXPORT extern "C" __attribute__((visibility("default")))

// Journaled after construction because the line ends with the new pointer. The reserved value is
// only journaled, not passed to the instance. The caller owns the result and gives it up through
// release, as the destructor is not public.
ROUNDPLAY_EXPORT KOV_CLIENT::I_InGame_Instance* create_ingame_instance(KOV_CLIENT::IEngineObject* engine,
                                                                       std::intptr_t host_window,
                                                                       std::intptr_t reserved,
                                                                       IComponentClient* login_component) {
  auto* instance = new roundplay::Instance(engine, host_window, login_component);
  roundplay::Record("create_ingame_instance engine=" + roundplay::PointerText(engine) + " host_window=" +
                    roundplay::ValueText(host_window) + " reserved=" + roundplay::ValueText(reserved) +
                    " login=" + roundplay::PointerText(login_component) + " -> " + roundplay::PointerText(instance));
  return instance;
}

// Callers cast the looked-up address to this type, so a signature changed on one side only has to
// stop the build here.
static_assert(std::is_same_v<decltype(&create_ingame_instance), KOV_CLIENT::CreateInGameInstanceProc>);

namespace {

class Companion final : public KOV_CLIENT::I_InGame_Companion {
 public:
  void SetTransCenter(KOV_CLIENT::CTransCenter* centre) override {
    roundplay::Record("companion SetTransCenter " + roundplay::PointerText(centre));
    centre_ = centre;
  }

 private:
  KOV_CLIENT::CTransCenter* centre_ = nullptr;
};

}  // namespace

// The function-local static is built on the first call, and later calls return the same object.
ROUNDPLAY_EXPORT KOV_CLIENT::I_InGame_Companion* GetInGameCompanion() {
  static Companion companion;
  return &companion;
}

static_assert(std::is_same_v<decltype(&GetInGameCompanion), KOV_CLIENT::GetInGameCompanionProc>);

// Points into the journal's own string, which a later Record may reallocate and Forget empties;
// copy the text before calling the module again.
ROUNDPLAY_EXPORT const char* RoundPlayJournal() { return roundplay::Journal().c_str(); }

ROUNDPLAY_EXPORT void RoundPlayForget() { roundplay::Forget(); }

ROUNDPLAY_EXPORT void RoundPlaySetLength(std::int32_t ticks) { roundplay::Instance::SetRoundLength(ticks); }

ROUNDPLAY_EXPORT std::int32_t RoundPlayLive() { return roundplay::Instance::Live(); }
