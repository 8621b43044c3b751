// The player's operations whose own files are not written yet: each answers
// as a player with nothing loaded and no mode running, so that a stage works
// around them. Each block goes when its file defines the operations.
#include "stage/player/stage_animation_player.h"

namespace KOV_CLIENT {

// player_loaders.cpp
bool StageAnimationPlayer::LoadSceneObjects(const char*, int, int, ISceneLoadProgress*) { return false; }
bool StageAnimationPlayer::LoadSceneObjectsNow(const char*, int, ISceneLoadProgress*) { return false; }
void StageAnimationPlayer::ForwardStaticObjectFrame(const float*, int) {}
void StageAnimationPlayer::ForwardDynamicObjectsFrame(const float*, int) {}
void StageAnimationPlayer::ShowSceneObjects(bool) {}
void StageAnimationPlayer::UpdateObjects(int) {}
void StageAnimationPlayer::RenderObjects() {}

// player_resource_pass.cpp
void StageAnimationPlayer::RunResourcePass() {}
void StageAnimationPlayer::RunSecondPass() {}

// player_settings.cpp
bool StageAnimationPlayer::LoadStageSettings(const char*, int) { return false; }
bool StageAnimationPlayer::LoadDefinedItems(const char*, int) { return false; }

// player_modes.cpp
bool StageAnimationPlayer::LoadStagePropertyClips(const char*) { return false; }
bool StageAnimationPlayer::LoadStageEffectList(const char*, int) { return false; }
bool StageAnimationPlayer::LoadStageEffect(const char*, int) { return false; }
void StageAnimationPlayer::SetStageClipPlaying(const char*, bool) {}
void StageAnimationPlayer::SetObjectPlaying(DynamicEffectObject*, bool) {}
void StageAnimationPlayer::RunObjectPass(float) {}
void StageAnimationPlayer::RunClipPass(float) {}

// player_scripts.cpp
void StageAnimationPlayer::PushSpeedSegment() {}
AnimationScript* StageAnimationPlayer::GetAnimationScript() { return currentScript; }
float StageAnimationPlayer::GetPlayedTime() { return 0; }
bool StageAnimationPlayer::LoadDefaultAnimationScript(const char*) { return false; }
bool StageAnimationPlayer::SaveAnimationScript(const char*) { return false; }
bool StageAnimationPlayer::AddAnimationScript(const char*, const char*) { return false; }
void StageAnimationPlayer::RunScriptPass(float) {}
void StageAnimationPlayer::ResetScriptMode() {}
void StageAnimationPlayer::StartScript(bool) {}

// player_light_marks.cpp
void StageAnimationPlayer::DrawClipLightVolumes(StageAnimationClip*) {}
void StageAnimationPlayer::DrawObjectLightVolumes(Actor*) {}
void StageAnimationPlayer::DrawLightVolumes() {}
void StageAnimationPlayer::RebuildLightTables() {}

}  // namespace KOV_CLIENT
