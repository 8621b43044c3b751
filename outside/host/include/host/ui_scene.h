#pragma once
// IUIScene: the scene window as the UI-main module reaches it. The first
// block is the window's own table of operations, whose order the module
// relies on; the second is what a module calls to set a scene up (the module
// exports no class, so it finds a scene in the host's window registry under
// "TUIScene" and uses it through this face). Texts are GB18030.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/kov_types.h"

namespace ZARO {
class IFont;
}

namespace KOV_CLIENT {

class AnimationScript;
class TUIAvatarActorEx;
class TUIEffectRes;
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

// What the pointer is over, signalled on the scene window's own dispatcher
// with a state (1 entered, 0 left; 4 and 5 the left and the right button
// pressed, 2 and 3 released over it): an avatar or a pet's body (name,
// state), a pet's main click box (name, state), a named click box of a pet
// (name, box, state) and a listed stage object (name, state).
inline constexpr int kSignalHoverActor = 536871144;
inline constexpr int kSignalHoverStageObject = 536871145;
inline constexpr int kSignalHoverPetMainBox = 536871146;
inline constexpr int kSignalHoverPetBox = 536871150;

// What a scene put on the player's actor: the name the player goes by
// (GB18030), the items dressed and the appearance strategies that rewrote
// the look first.
struct ScenePlayerLook {
  std::string nickname;
  int items = 0;
  int strategies = 0;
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
  virtual void SetAvatarIdleAction(const char* name, const char* action) = 0;
  virtual void SetPetIdleAction(const char* name, const char* action) = 0;
  // Loops the action unless loop is 0.
  virtual void PlayPetAction(const char* name, const char* action, std::int32_t loop) = 0;
  // The player's own actors, as the player's services know them (the host
  // UI's action data source: the player account and the item services).
  // The avatar has the player's sex and is dressed by the appearance
  // builder from the player's current equipment, rewritten first by the
  // strategies of strategyMask; that look is its own appearance from then
  // on. The pet wears each item of its slots. Null without the services, a
  // role or a pet, or when the name is taken; look, when given, is told
  // what was put on.
  virtual TUIAvatarActorEx* AddPlayerAvatar(const char* name, const KOVVec3& position, std::uint32_t strategyMask,
                                            ScenePlayerLook* look) = 0;
  virtual TUIPetActorEx* AddPlayerPet(const char* name, const KOVVec3& position, ScenePlayerLook* look) = 0;
  // The name label over an avatar's or a pet's head: text (GB18030) in font
  // (not owned; it must outlive the label). False when neither has the name.
  virtual bool SetActorLabel(const char* name, const char* text, ZARO::IFont* font) = 0;
  // The avatar's action periods of a file of the module's own, for what no
  // action record carries: its controller's dissolve, music and UI-effect
  // periods (played in effectWindow, which may be null), gradient periods,
  // the effects an action shows while it plays, and the outfits actions
  // dress it in (its own look with other items, under their bag ids). False,
  // with a line, without the avatar or a readable file.
  virtual bool LoadAvatarActionPeriods(const char* name, const char* file, TUIEffectRes* effectWindow) = 0;
  // The pointer's drags from now on: the left one turns and tilts the named
  // avatar and pet (either may be null), the right one moves the camera (0
  // its height, 1 an orbit about what it looks at).
  virtual void SetMouseDrag(const char* avatar, const char* pet, std::int32_t rightDragMode) = 0;
  // How often the action periods of the scene's avatars applied their
  // effects so far, by listener kind (-1 the silhouette's, up to 17), added
  // into applied.
  virtual void CountActionPeriods(std::map<std::int32_t, int>& applied) = 0;

 protected:
  ~IUIScene() = default;
};

}  // namespace KOV_CLIENT
