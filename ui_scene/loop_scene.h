#pragma once
// LoopScene: a UI scene window's owner of one looping stage. Load makes the
// stage and reads up to four files into it, in this order, each only while
// everything before it succeeded: the scene objects, the stage file, the
// level script, the stage settings. While it loads, its
// StageEffectLoadControl holds back the clips listed under the name of a
// camera object, so that a camera's clip loads only when SelectCamera picks
// that camera; both hooks are undone before Load returns, whatever failed.
//
// The window makes a new loop scene for every stage it loads. Operations
// that need the stage or its player do nothing (or answer null or false)
// before Load, or when the stage has no player. Frame thread only.
#include <functional>
#include <set>
#include <string>

#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/stage.h"

namespace ZARO {
class IRenderer;
}  // namespace ZARO

namespace KOV_CLIENT {

class Actor;
class ActorManager;
class CameraEffectObject;
class HostUI;
class StageAnimationPlayer;

// The host UI object's engine renderer, and the effect level its effect
// context gives new effect entities; null and 0 without them.
ZARO::IRenderer* HostRendererOf(HostUI* host);
int HostEffectLevelOf(HostUI* host);

// Learns the camera objects of a load and defers the clips named after them.
class StageEffectLoadControl final : public I_DynamicEffectObjectLoadCallback, public I_StageEffectLoadStrategy {
 public:
  static constexpr const char* kCameraType = "zk2_Camera";

  // A camera object (its defined type in any letter case) is remembered.
  void OnObjectLoaded(const char* definedType, const char* id) override;
  // False for the name of a camera object seen in this load.
  bool LoadNow(const char* listId) override;

  void Clear() { m_cameraNames.clear(); }
  const std::set<std::string, std::less<>>& cameraNames() const { return m_cameraNames; }

 private:
  std::set<std::string, std::less<>> m_cameraNames;
};

class LoopScene {
 public:
  LoopScene() = default;
  // Deletes the stage.
  virtual ~LoopScene();
  LoopScene(const LoopScene&) = delete;
  LoopScene& operator=(const LoopScene&) = delete;

  // The virtual operations keep their order: the window calls them so.
  // host is the window's host UI object; an empty or null name skips its
  // step. True when the stage initialised and every step taken succeeded.
  virtual bool Load(HostUI* host, const char* stageFile, const char* sceneFile, const char* scriptFile,
                    const char* settingsFile, int loadOption, bool sceneFlag);
  virtual void Update(int frameMs);
  // Script mode on or off; the player loops either way.
  virtual void Start(bool play);
  // The named object of the stage in object mode, on or off; looping.
  virtual void PlayStageObject(const char* name, bool play);
  // The clip in clip mode, on or off; loop is the player's loop flag.
  virtual void PlayStageClip(const char* clipName, bool play, bool loop);
  // Resets the clip manager's cursor first.
  virtual bool IsClipPlaying(const char* clipName);
  virtual void ApplyCamera();
  virtual void SwitchSceneOn();
  virtual void SwitchSceneOff();
  // The stage's object manager.
  virtual ActorManager* GetActorManager();
  // The player's camera object (StageAnimationPlayer::GetCameraObject).
  virtual CameraEffectObject* GetScriptCameraActor();
  // Stage::QueryObjectState answers 0: every entity of the object loaded.
  virtual bool IsObjectStateZero(const char* name);

  StageAnimationPlayer* GetAnimationPlayer() const;
  // The clip (a path stands for its file stem) from its start: stopped
  // there again unless keepPlaying.
  void PlayClipFromStart(const char* name, bool keepPlaying);
  // A path ("..." first) makes a camera object named after its file stem
  // from that clip file; a name loads the clip Load held back for it.
  void SelectCamera(const char* nameOrPath);
  // SelectCamera, then a camera item of that name over the script's first
  // seconds (2.4 s a unit of script time).
  void SelectCameraFor(const char* nameOrPath, float seconds);
  // The stage's object of that name (a path stands for its file stem).
  Actor* FindStageObject(const char* nameOrPath);

  Stage* GetStage() const { return m_stage; }
  // What Start or PlayStageObject was last told.
  bool IsStarted() const { return m_started; }
  const StageEffectLoadControl& GetLoadControl() const { return m_loadControl; }

 private:
  Stage* m_stage = nullptr;
  bool m_started = false;
  StageEffectLoadControl m_loadControl;
};

}  // namespace KOV_CLIENT
