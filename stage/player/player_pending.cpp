// The player's operations whose own files are not written yet: each answers
// as a player with nothing loaded and no mode running, so that a stage works
// around them. Each block goes when its file defines the operations.
#include "stage/player/stage_animation_player.h"

namespace KOV_CLIENT {

// player_loaders.cpp
bool StageAnimationPlayer::LoadSceneObjects(const char*, int, int, ISceneLoadProgress*) { return false; }

}  // namespace KOV_CLIENT
