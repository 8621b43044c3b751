#pragma once
// IUIScene: the scene window as the UI-main module reaches it. The first
// block is the window's own table of operations, whose order the module
// relies on; the second is what a module calls to set a scene up (the module
// exports no class, so it finds a scene in the host's window registry under
// "TUIScene" and uses it through this face). Texts are GB18030.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kov_types.h"

namespace KOV_CLIENT {

class AnimationScript;
class TUIAvatarActorEx;
class TUIPetActorEx;

// What a scene's loaded stage holds: its stage file, its dynamic effect
// objects, the scene objects its scene-object file gave, the pre-pass
// lights of its light-mark table and its level of detail.
struct SceneStageLook {
  std::string file;
  int objects = 0;
  int scene_objects = 0;
  int lights = 0;
  int lod = 0;
};

class IUIScene {
 public:
  // The table, in its fixed order.
  virtual void StepScene(std::int32_t elapsedMs, std::int32_t steps) = 0;
  virtual void setFixSeatInitialState(const char* avatarName, const char* petName, float turn, float dz, float dy,
                                      float dxAvatar, float dx) = 0;
  virtual void ApplyMouseDrag(float turn, float zoom, float height, bool clamp) = 0;
  virtual void SetCameraNameEx(const char* name, float value) = 0;
  virtual void SetCameraName(const char* name) = 0;
  virtual std::string GetCameraName() = 0;
  virtual void SetStageFile(const char* file) = 0;
  virtual void SetStageScriptFile(const char* file) = 0;
  virtual void SetSettingsFile(const char* file) = 0;
  virtual void SetAvatarVisible(const char* name, bool visible) = 0;
  virtual void SetAllAvatarsVisible(bool visible) = 0;
  virtual void ApplyAvatarVisible(const char* name, bool visible) = 0;
  virtual void SetPetVisible(const char* name, bool visible) = 0;
  virtual void SetAllPetsVisible(bool visible) = 0;
  virtual void ApplyPetVisible(const char* name, bool visible) = 0;
  virtual void StartStage(bool play) = 0;
  virtual void PlayStageObject(const char* name, bool play) = 0;
  virtual void PlayStageClip(const char* clip, bool play, bool flag) = 0;
  virtual bool IsClipPlaying(const char* clip) = 0;
  virtual void PlayCameraClip(const char* clip, bool keepPlaying) = 0;
  virtual const char* GetDragAvatarName() = 0;
  virtual const char* GetDragAvatarName2() = 0;
  virtual void ResetActorMatrix(const char* name, const KOVVec3& position) = 0;
  virtual bool GetPetScreenPos(const char* name, std::int32_t* x, std::int32_t* y, bool onlyVisible) = 0;
  virtual void SetOverlayViewport(bool on) = 0;
  // viewport: x, y, width, height, or null.
  virtual void PickAt(void* ignored, const float* viewport) = 0;
  virtual void UpdateCamera() = 0;
  virtual bool LoadStageScript(const char* file, const char* name, std::int32_t value) = 0;
  virtual void UseStageScript(const char* name) = 0;
  virtual AnimationScript* GetStageScript(const char* name) = 0;
  virtual AnimationScript* GetCurrentStageScript() = 0;
  virtual void PlaySeatAction(const char* actor, const char* action, std::int32_t periodMs,
                              const std::vector<std::string>& effects) = 0;
  virtual void SetNextSeatAction(const char* actor, const char* action, std::int32_t periodMs,
                                 const std::vector<std::string>& effects) = 0;
  virtual bool IsPickable(const char* name) = 0;

  // Setting a scene up.
  virtual bool LoadStage(bool flag) = 0;
  virtual bool InitScene() = 0;
  virtual TUIAvatarActorEx* AddAvatarActor(const char* name, bool flag, const KOVVec3& position) = 0;
  virtual TUIPetActorEx* AddPetActor(const char* name, bool flag, const KOVVec3& position) = 0;
  virtual void PlayAvatarAction(const char* name, const char* action, bool a, bool b) = 0;
  virtual void RemoveAvatarActor(const char* name) = 0;
  virtual void RemovePetActor(const char* name) = 0;
  // The scene-object file the next LoadStage reads into the stage ("": none).
  virtual void SetSceneFile(const char* file) = 0;
  // False (look untouched) before a stage is loaded.
  virtual bool DescribeStage(SceneStageLook* look) = 0;

 protected:
  ~IUIScene() = default;
};

}  // namespace KOV_CLIENT
