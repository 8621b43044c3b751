#include "actor/custom_text_manager.h"

namespace KOV_CLIENT {
namespace {

// Constant-initialised, so that an install from any library's start-up finds it.
constinit CustomTextManagerMaker g_maker = nullptr;

}  // namespace

void g_SetCustomTextManagerMaker(CustomTextManagerMaker maker) { g_maker = maker; }

ICustomTextManager* g_MakeCustomTextManager(TUIWnd* scene, ActorManager* actors) {
  return g_maker != nullptr ? g_maker(scene, actors) : nullptr;
}

}  // namespace KOV_CLIENT
