// The scene's table operations whose own services come later (the fixed
// seats): their least forms, which the lifecycle and the windows that own
// scenes can call already.
#include "appearance/tui_scene.h"

namespace KOV_CLIENT {

void TUIScene::setFixSeatInitialState(const char*, const char*, float, float, float, float, float) {}
void TUIScene::ResetActorMatrix(const char*, const KOVVec3&) {}

}  // namespace KOV_CLIENT
