#pragma once
// StageAnimationPlayer: what a stage plays. The stage makes one in its own
// constructor and deletes it before its object manager. The player reads the
// stage's scene objects into one actor, the static object
// "__static_object", and the stage's settings; owns the clip manager and the
// animation scripts; and advances everything once a frame in Update, in one
// of three modes at one common speed or free running:
//
//   mode bit 1 script  the current animation script
//   mode bit 2 clips   stage effect clips (SetStageClipPlaying)
//   mode bit 4 objects single dynamic effect objects (SetObjectPlaying)
//
// The modes combine while they move disjoint objects: a start that would move
// an object a running mode moves is refused, leaving the bits as they were.
// Free running (no bit) advances the static object and every actor of the
// object manager by the frame time times the speed, truncated to whole
// milliseconds; any bit advances only what the modes play, and the static
// object by the unscaled frame time. Frame thread only.
//
// The operations of the face keep their order: the stage and the UI scenes
// call them through it. The player's own steps are grouped by the file that
// defines them.
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stage/player/lens_flare.h"
#include "stage/player/property_captions.h"
#include "stage/stage_download_requests.h"

class RuXmlElement;
class RuXmlNode;

namespace KOV_CLIENT {

class Actor;
class ActorAnimationClip;
class AnimationScript;
class C3DEntity;
class CameraEffectObject;
class CameraTargetSource;
class CEffectEntity;
class CModelEntity;
class CPrePassLightEntity;
class DynamicEffectObject;
class DynEffectObjectManager;
class ISceneLoadProgress;
class IStage;
class IStageDownloadRequests;
class PropertyModifierFactory;
class StageAnimationClip;
class StageAnimationClipMng;
struct ScriptItem;

class IStageAnimationPlayer {
 public:
  // The stage's scene through the engine: shadow scope, frame, draw.
  virtual void RenderScene() = 0;
  virtual void Update(float elapsedMs) = 0;
  // Closes the current speed segment and goes back to speed 1.
  virtual void PushSpeedSegment() = 0;
  // A value of the caller's; the player only keeps it.
  virtual void SetUserValue(std::uint32_t value) = 0;
  virtual std::uint32_t GetUserValue() = 0;
  virtual AnimationScript* GetAnimationScript() = 0;
  virtual void SetScriptPlaying(bool play) = 0;
  virtual void ForwardStaticObjectFrame(const float* values, int count) = 0;
  virtual void ForwardDynamicObjectsFrame(const float* values, int count) = 0;
  virtual void ShowSceneObjects(bool show) = 0;
  // Script time played, over every speed segment.
  virtual float GetPlayedTime() = 0;
  virtual ~IStageAnimationPlayer() = default;
  virtual void SetSpeed(float speed) = 0;
  // Object mode alone: the played camera object; otherwise the first camera
  // object among the camera clip's targets. Null when there is none.
  virtual CameraEffectObject* GetCameraObject() = 0;
  // The clip manager reads the stage file's clips; then the shadow scope
  // (once the settings are in) and every cached document goes. False
  // changes nothing.
  virtual bool LoadStageClips(const char* stageFile, std::uint32_t ignored, ISceneLoadProgress* progress) = 0;
  // The clip list into the stage file and every clip beside it; a clip whose
  // name is no plain file name refuses the whole save (a log line).
  virtual bool SaveStageClips(const char* stageFile, std::uint32_t ignored, std::uint32_t writerArgument) = 0;
  // The first clip by name writes its "StageEffect" under parent; true also
  // without a clip.
  virtual bool WriteFirstClip(RuXmlNode* parent, std::uint32_t writerArgument) = 0;
  virtual bool LoadDefaultAnimationScript(const char* file) = 0;
  virtual bool SaveAnimationScript(const char* file) = 0;
  virtual bool LoadStagePropertyClips(const char* stageFile) = 0;
  virtual bool AddAnimationScript(const char* file, const char* name) = 0;
  // The queued loader (objects created at once, resources over the next
  // frames) and the direct one; each refuses the other's mode.
  virtual bool LoadSceneObjects(const char* path, int ignored, int loadMode, ISceneLoadProgress* progress) = 0;
  virtual bool LoadSceneObjectsNow(const char* path, int ignored, ISceneLoadProgress* progress) = 0;
  virtual bool LoadStageSettings(const char* path, int ignored) = 0;
  virtual bool LoadStageEffectList(const char* stageFile, int argument) = 0;
  virtual bool LoadStageEffect(const char* clipId, int argument) = 0;
  virtual void SetStageClipPlaying(const char* clipId, bool on) = 0;
  virtual void SetObjectPlaying(DynamicEffectObject* object, bool on) = 0;
  virtual void DrawClipLightVolumes(StageAnimationClip* clip) = 0;
  virtual void DrawObjectLightVolumes(Actor* object) = 0;
  virtual void DrawLightVolumes() = 0;
  virtual StageAnimationClipMng* GetClipManager() = 0;
  virtual bool LoadDefinedItems(const char* ignoredPath, int option) = 0;
  // The static object and every actor of the object manager, whatever
  // their updated flags.
  virtual void UpdateObjects(int elapsedMs) = 0;
  virtual void RenderObjects() = 0;
  // shadowScope to the object manager's scene.
  virtual void ApplyShadowScope() = 0;
  virtual void RebuildLightTables() = 0;
};

class StageAnimationPlayer : public IStageAnimationPlayer {
 public:
  enum ModeBit : std::uint32_t { kScriptMode = 1, kClipMode = 2, kObjectMode = 4 };
  static constexpr const char* kStaticObjectName = "__static_object";

  // stage (not owned) outlives the player; the process's defined-item
  // collection is made when there is none yet.
  explicit StageAnimationPlayer(IStage* stage);
  // Clip manager, scripts, then the static object out of the object
  // manager's scene: a player that never read scene objects touches no
  // scene.
  ~StageAnimationPlayer() override;
  StageAnimationPlayer(const StageAnimationPlayer&) = delete;
  StageAnimationPlayer& operator=(const StageAnimationPlayer&) = delete;

  // stage_animation_player.cpp
  void RenderScene() override;
  void Update(float elapsedMs) override;
  void SetUserValue(std::uint32_t value) override { userValue = value; }
  std::uint32_t GetUserValue() override { return userValue; }
  void SetScriptPlaying(bool play) override;
  void SetSpeed(float value) override { speed = value; }
  CameraEffectObject* GetCameraObject() override;
  bool LoadStageClips(const char* stageFile, std::uint32_t ignored, ISceneLoadProgress* progress) override;
  bool SaveStageClips(const char* stageFile, std::uint32_t ignored, std::uint32_t writerArgument) override;
  bool WriteFirstClip(RuXmlNode* parent, std::uint32_t writerArgument) override;
  StageAnimationClipMng* GetClipManager() override { return clipManager; }
  void ApplyShadowScope() override;

  // Written by the stage when it initialises (not owned).
  void SetDownloadRequests(IStageDownloadRequests* requests) { downloadRequests = requests; }
  IStageDownloadRequests* GetDownloadRequests() const { return downloadRequests; }
  IStage* GetStage() const { return stage; }
  DynamicEffectObject* GetStaticObject() const { return staticObject; }
  std::uint32_t GetMode() const { return mode; }
  double GetSpeed() const { return speed; }

  // The conflicts between the modes (player_conflicts.cpp): true when the
  // new animation would move an object that the running mode moves.
  bool ScriptConflictsWithClips();
  bool ScriptConflictsWithObjects();
  bool ClipConflictsWithObjects(const char* clipId);
  bool ClipConflictsWithScript(const char* clipId);
  bool ObjectConflictsWithScript(DynamicEffectObject* object);
  bool ObjectConflictsWithClips(DynamicEffectObject* object);

  // ---- Scene-object reading, queued mode (scene_object_reader.cpp) ----
  bool ReadStaticLayer(RuXmlNode* layer, int* counter, ActorAnimationClip* clip);
  bool ReadStaticObject(RuXmlNode* element, int* counter, ActorAnimationClip* clip);
  bool ReadCommonProperties(RuXmlNode* property, C3DEntity* entity, int kind);
  bool ReadModelProperties(RuXmlNode* element, CModelEntity* model, ActorAnimationClip* clip);
  bool LoadModelResource(RuXmlNode* property, C3DEntity* entity, ActorAnimationClip* clip, int modeSource);
  bool ReadEffectProperties(RuXmlNode* property, CEffectEntity* effect, ActorAnimationClip* clip);
  bool ReadLightProperties(RuXmlNode* property, int* counter, CPrePassLightEntity* light, ActorAnimationClip* clip);
  bool ApplyCaptionedProperties(RuXmlNode* property, C3DEntity* entity, ActorAnimationClip* clip,
                                const CaptionMap& captions);
  void ReadOcclusionBox(RuXmlNode* property);
  void ReadPortal(RuXmlNode* property);

  // The caption tables (property_captions.cpp), filled once by the
  // constructor.
  const CaptionMap& PropertyByCaption() const { return propertyByCaption; }
  const CaptionMap& LightCaptionsCommon() const { return lightCaptionsCommon; }
  const CaptionMap& PointLightCaptions() const { return pointLightCaptions; }
  const CaptionMap& DirectionLightCaptions() const { return directionLightCaptions; }
  const CaptionMap& SpotLightCaptions() const { return spotLightCaptions; }
  const CaptionMap& AreaLightCaptions() const { return areaLightCaptions; }
  const PropertyKeySet& PointLightKeys() const { return pointLightKeys; }
  const PropertyKeySet& DirectionLightKeys() const { return directionLightKeys; }
  const PropertyKeySet& SpotLightKeys() const { return spotLightKeys; }
  const PropertyKeySet& AreaLightKeys() const { return areaLightKeys; }

  // The resource queues the queued reader fills (read by the resource
  // passes and the tests), each in the order its entities came.
  using EntityQueue = std::vector<C3DEntity*>;
  const EntityQueue& ResourcePending() const { return resourcePending; }
  const EntityQueue& LoadPending() const { return loadPending; }
  const EntityQueue& Lod1Pending() const { return lod1Pending; }
  const EntityQueue& Lod2Pending() const { return lod2Pending; }
  const std::map<C3DEntity*, std::string>& ReplacementNames() const { return replacementNames; }

  // ---- Scene loaders and resource passes ----
  // player_loaders.cpp: the queued loader reads the file once per player
  // and leaves the resources to the passes; the direct one binds them at
  // once and refuses a second file. Each refuses the other's mode.
  bool LoadSceneObjects(const char* path, int ignored, int loadMode, ISceneLoadProgress* progress) override;
  bool LoadSceneObjectsNow(const char* path, int ignored, ISceneLoadProgress* progress) override;
  // player_scene_objects.cpp: the static object and every actor of the
  // object manager (the frame ones: the dynamic effect objects alone).
  void ForwardStaticObjectFrame(const float* values, int count) override;
  void ForwardDynamicObjectsFrame(const float* values, int count) override;
  // Pre-pass lights of affect 1, the static object's other entities and
  // the objects of the model and effect defined types.
  void ShowSceneObjects(bool show) override;
  void UpdateObjects(int elapsedMs) override;
  void RenderObjects() override;
  // player_direct_reader.cpp: the direct loader's readers of one layer
  // (only "STATIC" ones, their objects before their nested layers) and of
  // one object (made only when its resource is in the store, else its name
  // kept in MissingResources; its properties read in document order).
  bool ReadStaticLayerNow(RuXmlNode* layer, int* counter, ActorAnimationClip* clip, ISceneLoadProgress* progress);
  bool ReadStaticObjectNow(RuXmlNode* element, int* counter, ActorAnimationClip* clip, ISceneLoadProgress* progress);
  // player_resource_pass.cpp: the second pass's parts. A replaced model
  // is renamed with "_delete" and stays shown until the new model, which
  // takes its name, its settings and its place in the clip, has loaded.
  void ProcessMode1Downloads();
  void ProcessMode2Downloads();
  bool ReplaceModel(C3DEntity* oldModel, const char* resourceName, PropertyModifierFactory* factory,
                    ActorAnimationClip* clip);
  bool CopyModelSettings(CModelEntity* from, CModelEntity* to);
  // 0 everything asked for is loaded; 1 still
  // loading, the entities waiting added to *count (when given); -1 in
  // direct mode, or once a download failed (the count still added).
  int GetLoadingProgress(int* count);
  // The stage's download manager on a failed download: of the first stage
  // (load mode 0, a mode-1 replacement) or of the second (a mode-1 model's
  // own resource, a mode-2 one).
  void SetFirstStageFailed() { firstStageFailed = true; }
  void SetSecondStageFailed() { secondStageFailed = true; }
  // What the loaders and passes have done so far.
  const std::list<std::string>& MissingResources() const { return missingResources; }
  const EntityQueue& LoadedEntities() const { return loadedEntities; }
  const std::map<C3DEntity*, C3DEntity*>& Replacements() const { return replacements; }
  bool FirstStageDone() const { return firstStageDone; }
  bool SecondStageDone() const { return secondStageDone; }
  bool ResourcePassOn() const { return resourcePassOn; }
  bool SecondPassOn() const { return secondPassOn; }
  bool SceneObjectsLoaded() const { return sceneObjectsLoaded; }
  int LoadMode() const { return loadMode; }
  // ---- end of the scene loaders and resource passes ----

  // ---- player_settings.cpp: the stage settings and defined items ----
  bool LoadStageSettings(const char* path, int ignored) override;
  bool LoadDefinedItems(const char* ignoredPath, int option) override;

  // ---- player_modes.cpp: clip and object modes ----
  bool LoadStagePropertyClips(const char* stageFile) override;
  bool LoadStageEffectList(const char* stageFile, int argument) override;
  bool LoadStageEffect(const char* clipId, int argument) override;
  void SetStageClipPlaying(const char* clipId, bool on) override;
  void SetObjectPlaying(DynamicEffectObject* object, bool on) override;

  // ---- player_scripts.cpp: animation scripts and speed segments ----
  void PushSpeedSegment() override;
  AnimationScript* GetAnimationScript() override;
  float GetPlayedTime() override;
  bool LoadDefaultAnimationScript(const char* file) override;
  bool SaveAnimationScript(const char* file) override;
  bool AddAnimationScript(const char* file, const char* name) override;

  // ---- player_light_marks.cpp: light volumes and light tables ----
  void DrawClipLightVolumes(StageAnimationClip* clip) override;
  void DrawObjectLightVolumes(Actor* object) override;
  void DrawLightVolumes() override;
  void RebuildLightTables() override;

  // ---- Stage settings, play modes, scripts, level of detail, light marks
  //      (player_settings.cpp, player_modes.cpp, player_scripts.cpp,
  //      player_lod.cpp, player_light_marks.cpp) ----
  static constexpr const char* kDefaultLutTexture = "..\\data\\universal\\asset\\RGBTable16x1.png";
  static constexpr const char* kDefaultScriptName = "default";
  // The settings' look-up texture ("" before they are in), which the
  // post-processor hands the engine.
  const std::string& GetLutTexture() const { return lutTexture; }
  // The Trans configuration, then the lens flare when it is valid, to the
  // engine; nothing before the settings are in. Every clip and script start.
  void ApplySceneLook();
  // Stop what the mode plays and clear its objects' bindings and updated
  // flags; the static object's stage clip plays on.
  void ResetClipMode();
  void ResetObjectMode();
  // In clip mode every clip restarts after its whole bars; in script mode
  // common clips play on past their length and the script starts again once
  // its last item is over. Written by the stage's owner after each start.
  void SetLoop(bool on) { loop = on; }
  bool IsLooping() const { return loop; }
  // Null when no script carries the name. Playing one makes it current,
  // starts script mode and clears loop; an unknown name changes nothing.
  AnimationScript* FindAnimationScript(const char* name);
  void PlayAnimationScript(const char* name);
  // The level switch's steps: the static object's lights by their names
  // and its plain models' light maps (true); the stage clips off every
  // object of a group, and onto the objects of the new level's group, whose
  // clips that play restart at frame 0.
  bool ApplyLodToStaticObject(int level);
  void UnbindGroupClips(int group);
  void BindGroupClips(int level);
  // Off clears the light marks; on sends the scene's two ambient colours to
  // the engine again, unchanged.
  void ApplySceneSwitch(bool on);
  // player_camera.cpp: the current camera's (GetCameraObject) eye, look-at
  // point, up vector and perspective to the renderer's current camera, for
  // what the owning scene draws after the stage; nothing without a camera.
  void ApplyCamera();

  // The stage's own fields, written once when it initialises.
  int lodLevel = 0;
  bool immediateLoad = true;
  CameraTargetSource* cameraParam = nullptr;

 protected:
  // The steps Update and SetScriptPlaying run, each in the file named
  // above it. They are virtual so that a test can watch their order.

  // player_modes.cpp: while bit 4, respectively bit 2, is set.
  virtual void RunObjectPass(float elapsedMs);
  virtual void RunClipPass(float elapsedMs);

  // player_scripts.cpp: the pass while bit 1 is set; the script's reset
  // and start.
  virtual void RunScriptPass(float elapsedMs);
  virtual void ResetScriptMode();
  virtual void StartScript(bool playStaticClip);

  // player_resource_pass.cpp: while resourcePassOn, then while
  // secondPassOn (the first can switch the second on).
  virtual void RunResourcePass();
  virtual void RunSecondPass();

  // property_captions.cpp
  void FillCaptionTables();

  // ---- Steps of the settings, modes, scripts and level of detail ----
  // The static object's stage clip at frame 0, playing or stopped.
  void PlayStaticStageClip(bool play);
  // The stage's camera target source to the camera's entity, samples cleared.
  void AimCameraTargets(CameraEffectObject* camera);
  // The script pass's steps without its restart; the script position
  // reached, in bars.
  double RunScriptSteps(float elapsedMs);
  bool ScriptRestartDue(double position);
  // step(object, control) for every DynEffObjControl of the group's
  // dynamic effect objects, parked or active.
  template <class Step>
  void ForEachGroupClipControl(int group, Step step);
  // In clip mode, or named by an active item of the script.
  bool IsClipInPlay(StageAnimationClip* clip, const char* name) const;

  // Fields in the order the player has always kept them.
  std::uint32_t mode = 0;
  IStage* stage;
  StageAnimationClipMng* clipManager = nullptr;
  double speed = 1.0;
  float segmentTime = 0;
  std::vector<ScriptItem*> activeScriptItems;  // ascending by address, each once
  std::set<StageAnimationClip*> playingClips;
  std::set<DynamicEffectObject*> playingObjects;
  CameraEffectObject* cameraObject = nullptr;
  StageAnimationClip* cameraClip = nullptr;
  std::list<std::string> missingResources;
  DynamicEffectObject* staticObject = nullptr;
  CaptionMap propertyByCaption;
  CaptionMap lightCaptionsCommon;
  CaptionMap pointLightCaptions;
  CaptionMap directionLightCaptions;
  CaptionMap spotLightCaptions;
  CaptionMap areaLightCaptions;
  PropertyKeySet pointLightKeys;
  PropertyKeySet directionLightKeys;
  PropertyKeySet spotLightKeys;
  PropertyKeySet areaLightKeys;
  // The scene objects' resource states. The queues are arrays of pointers,
  // not node lists: the passes walk every entry every frame, and nodes
  // made one by one as the reader made the entities lie scattered among
  // them.
  EntityQueue resourcePending;
  EntityQueue loadPending;
  EntityQueue lod1Pending;
  EntityQueue lod2Pending;
  std::map<C3DEntity*, std::string> replacementNames;
  EntityQueue loadedEntities;
  std::map<C3DEntity*, C3DEntity*> replacements;  // new model -> the one it replaces
  EntityQueue lod2Loading;
  // Loading progress.
  bool firstStageFailed = false;
  bool secondStageFailed = false;
  bool firstStageDone = false;
  bool secondStageDone = false;
  bool resourcePassOn = false;
  bool secondPassOn = false;
  bool sceneObjectsLoaded = false;
  bool sceneObjectsLoading = false;
  int loadMode = 1;
  std::uint32_t userValue = 0;
  bool settingsLoaded = false;
  bool clipsLoaded = false;
  float shadowScope = 100.0f;
  float ambientConfig[4];  // set by the settings before it is read
  float transConfig[4] = {0, 0, 0, 0};
  std::string lutTexture;
  LensFlareSettings lensFlare;
  int framesPerBar = 80;
  bool loop = false;
  bool objectsVisible = true;
  std::map<std::string, AnimationScript*> scripts;
  AnimationScript* currentScript = nullptr;
  struct SpeedSegment {
    float time;
    double speed;
  };
  std::list<SpeedSegment> speedSegments;
  IStageDownloadRequests* downloadRequests = nullptr;

 private:
  // ---- Scene loaders and resource passes: their own steps ----
  // player_scene_objects.cpp
  DynEffectObjectManager* ObjectManager() const;
  ActorAnimationClip* StaticObjectClip() const;
  // player_loaders.cpp
  void CreateStaticObject();
  // player_direct_reader.cpp: null for an entity that is no light.
  const PropertyKeySet* LightKeysOf(const C3DEntity* light) const;
  // player_resource_pass.cpp: a finished download of that category into
  // finishedDownload, dropped from the manager's table; with modelOnly,
  // only a model's download is taken.
  bool TakeFinishedDownload(C3DEntity* entity, int category, bool modelOnly = false);
  bool BindResource(C3DEntity* entity, const char* resourceName);
  // Reused by every pass: a frame in which nothing arrives allocates nothing.
  PendingDownload finishedDownload;
  // ---- end of the scene loaders and resource passes ----

  // ---- The script pass's walk of the stage's objects ----
  // Whether the object at that place of the active list is one whose Update
  // leaves it as it is; kept while the step revision (scene/step_revision.h)
  // stays, so that the walk reads no control of such an object.
  bool StillAt(std::size_t at, DynamicEffectObject* object);
  std::vector<DynamicEffectObject*> stillObjects;  // by place; null: not known still
  std::uint64_t stillObjectsRevision = 0;
};

}  // namespace KOV_CLIENT
