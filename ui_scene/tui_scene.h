#pragma once
// TUIScene: a custom-drawn window of the UI kit that shows a small 3D world
// in its rectangle: a looping stage (LoopScene), avatar and pet actors in two
// actor managers, a camera taken from the stage, seats and chairs. The host
// draws it and steps it through the kit's per-frame update; windows of the
// client flow and of the UI-main module (through IUIScene) load its stage,
// initialise it, add actors and play their actions.
//
// Lifecycle: constructed (the configuration file read) -> LoadStage (may
// repeat, each time replacing the stage holder) -> InitScene (once: the actor
// managers exist) -> stepped and shown -> destroyed. Adding actors before
// InitScene answers null; a scene is initialised before it is stepped.
//
// The fields are public: the scene's companions (the UI camera listener, the
// seat and camera code) read and write them as the scene does.
//
// The actor operations (adding, actions, effects, seat actions, turning and
// tilting, the chair, the two re-emitted signals) are in tui_scene_actors.cpp.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/kov_types.h"
#include "host/ui_scene.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_custom_wnd.h"
#include "ui_scene/tui_scene_parts.h"

class IXmlConfigReader;

namespace ZARO {
class IMoveObject;
class IRenderer;
class IScene;
}  // namespace ZARO

namespace KOV_CLIENT {

class ActionScriptHelper;
class Actor;
class ActorManager;
class C3DEntity;
class CCameraEntity;
class CSkeletonActorEx;
class CActionExtProxy;
class ICustomTextManager;
class LoopScene;
struct SceneActionPeriods;

// The scene's configuration file, read once by each scene's constructor.
inline constexpr const char* kSceneConfigFile = "../resources/config/client/3d_actor_config.xml";
// The body files handed to the renderer by the first scene of the process.
inline constexpr const char* kMaleBodyFile = "../resources/config/client/male_bv.xml";
inline constexpr const char* kFemaleBodyFile = "../resources/config/client/female_bv.xml";
// The name the scene registers under in the host's window registry.
inline constexpr const char* kSceneRegistryName = "TUIScene";

// The scene re-emits its avatars' controller signals kBackToIdleSignal and
// kActionStartedSignal (actor/ui_actor_controller.h) from its own dispatcher.
// A command to the scene from the window that owns it (one text).
inline constexpr int kSignalSceneCommand = 536887451;

// A pick's squared distance when nothing was hit.
inline constexpr float kScenePickNone = 1.0e8f;

// The seat effects' group on a seated actor.
inline constexpr const char* kSeatEffectGroup = "seat_effect_seat";

class TUIScene : public TUICustomDrawWnd, public IUIScene {
 public:
  TUIScene();
  ~TUIScene() override;
  TUIScene(const TUIScene&) = delete;
  TUIScene& operator=(const TUIScene&) = delete;

  // The kit's window: -1 when the custom window fails; otherwise the scene
  // registered as "TUIScene" with the host, its custom function handed over.
  int Create(IUIWnd* parent) override;
  // The kit's show first; with actor managers the stage starts or stops, and
  // hiding undoes every human avatar's action periods.
  void ShowWindow(bool show) override;
  // The kit's per-frame update is the scene's.
  void UpdateLoadingEffectPos(int frame_ms) override { Update(frame_ms); }

  // The per-frame update; nothing while the host window is hidden.
  virtual void Update(std::int32_t frameMs);

  // IUIScene, the table in its order.
  // The seat timer, the camera, then steps times the stage, the avatars (while
  // m_stepAvatars), the pets and the scene effects; then the overlay camera.
  void StepScene(std::int32_t elapsedMs, std::int32_t steps) override;
  void setFixSeatInitialState(const char* avatarName, const char* petName, float turn, float dz, float dy,
                              float dxAvatar, float dx) override;
  void ApplyMouseDrag(float turn, float zoom, float height, bool clamp) override;
  void SetCameraNameEx(const char* name, float value) override;
  void SetCameraName(const char* name) override;
  std::string GetCameraName() override { return m_cameraName; }
  void SetStageFile(const char* file) override;
  void SetStageScriptFile(const char* file) override;
  void SetSettingsFile(const char* file) override;
  void SetAvatarVisible(const char* name, bool visible) override;
  void SetAllAvatarsVisible(bool visible) override;
  void ApplyAvatarVisible(const char* name, bool visible) override;
  void SetPetVisible(const char* name, bool visible) override;
  void SetAllPetsVisible(bool visible) override;
  void ApplyPetVisible(const char* name, bool visible) override;
  // The following four need a stage holder; without one they do nothing
  // (false).
  void StartStage(bool play) override;
  void PlayStageObject(const char* name, bool play) override;
  void PlayStageClip(const char* clip, bool play, bool flag) override;
  bool IsClipPlaying(const char* clip) override;
  void PlayCameraClip(const char* clip, bool keepPlaying) override;
  const char* GetDragAvatarName() override { return m_dragAvatarName.c_str(); }
  const char* GetDragAvatarName2() override { return m_dragAvatarName2.c_str(); }
  void ResetActorMatrix(const char* name, const KOVVec3& position) override;
  bool GetPetScreenPos(const char* name, std::int32_t* x, std::int32_t* y, bool onlyVisible) override;
  void SetOverlayViewport(bool on) override;
  void PickAt(void* ignored, const float* viewport) override;
  void UpdateCamera() override;
  bool LoadStageScript(const char* file, const char* name, std::int32_t value) override;
  void UseStageScript(const char* name) override;
  AnimationScript* GetStageScript(const char* name) override;
  AnimationScript* GetCurrentStageScript() override;
  // Nothing unless actor and action are given and the period is above 0.
  void PlaySeatAction(const char* actor, const char* action, std::int32_t periodMs,
                      const std::vector<std::string>& effects) override;
  void SetNextSeatAction(const char* actor, const char* action, std::int32_t periodMs,
                         const std::vector<std::string>& effects) override;
  bool IsPickable(const char*) override { return true; }

  // (Re)creates the stage holder and loads the stage; true.
  bool LoadStage(bool flag) override;
  // The actor managers, the custom text manager and the photo object; after
  // LoadStage. True.
  bool InitScene() override;
  // Null without the manager.
  TUIAvatarActorEx* AddAvatarActor(const char* name, bool flag, const KOVVec3& position) override;
  TUIPetActorEx* AddPetActor(const char* name, bool flag, const KOVVec3& position) override;
  // The avatar's controller plays the action with the flags swapped; the
  // long-frame guard is set; in fixed-seat mode the avatar is re-anchored.
  void PlayAvatarAction(const char* name, const char* action, bool a, bool b) override;
  void RemoveAvatarActor(const char* name) override;
  void RemovePetActor(const char* name) override;
  void SetSceneFile(const char* file) override;
  bool DescribeStage(SceneStageLook* look) override;
  // The player's own actors (tui_scene_player.cpp): each step that finds
  // something missing writes one line and answers null.
  TUIAvatarActorEx* AddPlayerAvatar(const char* name, const KOVVec3& position, std::uint32_t strategyMask,
                                    ScenePlayerLook* look) override;
  TUIPetActorEx* AddPlayerPet(const char* name, const KOVVec3& position, ScenePlayerLook* look) override;
  bool SetActorLabel(const char* name, const char* text, ZARO::IFont* font) override;
  // tui_scene_periods.cpp.
  bool LoadAvatarActionPeriods(const char* name, const char* file, TUIEffectRes* effectWindow) override;
  // The loaded gradient periods of the avatar's action, as its listener.
  void AddActionGradients(const char* name, const char* action);
  void CountActionPeriods(std::map<std::int32_t, int>& applied) override;

  // Actors. Every name is looked up exactly; a missing actor does nothing.
  Actor* FindAvatarActor(const char* name);
  Actor* FindPetActor(const char* name);
  // The avatar manager's actor that matches "chair".
  Actor* FindChairActor();
  void SetAvatarIdleAction(const char* name, const char* action) override;
  void SetPetIdleAction(const char* name, const char* action) override;
  void AddAvatarEffects(const char* name, const std::vector<std::string>& files);
  // Turns about z, tilts about x, in degrees.
  void UpdateActorPlacement(const char* name, float degrees);
  void TurnPet(const char* name, float degrees);
  void TiltAvatar(const char* name, float degrees);
  void TiltPet(const char* name, float degrees);
  // matrix takes the actor's current scale.
  void ApplyActorScale(KOVMat4& matrix, Actor* actor);
  // The actor named "chair" and its sitters removed and deleted.
  void RemoveChair();
  // Chairs (tui_scene_seats.cpp). With an avatar of that name, a chair of
  // one of the two chair classes places itself (the seat-bone variant seats
  // its bone sitters too) and the listed sitters take its world matrix;
  // anything else does nothing. Nothing in the scene lists sitters: the
  // modules that put chairs in do, with AddChairSitter.
  void PlaceOnChair(const char* name);
  // Fixed seats (tui_scene_seats.cpp). ResetActorMatrix (nothing while
  // m_placementEnabled is off) and SetPetPosition save the actor's starting
  // matrix the first time; outside fixed-seat mode the avatar's click box
  // follows it. The resets zero the drag angles; the avatar's ends with a
  // turn of -5 degrees.
  void SetPetPosition(const char* name, const KOVVec3& position);
  void ResetAvatarTransform(const char* name);
  void ResetPetTransform(const char* name);
  void PlaceOnChairSeatBones(const char* name);
  void AddChairSitter(std::string name);

  // The twenty configured values from reader, in the file's order; a
  // missing key or a value that is not finite leaves that one.
  void ApplyConfig(IXmlConfigReader& reader);

  // Camera (tui_scene_camera.cpp). The camera actor is the stage object
  // m_cameraName while m_useNamedCamera, else the script's camera; its
  // entity "camera" is the camera entity the placement reads.
  // The camera entity of the camera actor of that name; a null name stands
  // for m_cameraName while m_useNamedCamera, and null or "" otherwise for
  // the script camera. Null, with its error line, when something on the
  // way is missing.
  CCameraEntity* GetCameraEntity(const char* name);
  // The script camera's eye, view vector and up; zeros without one.
  void GetCameraFrame(KOVVec3& eye, KOVVec3& view, KOVVec3& up);
  // The camera's eye turned by angle radians about its orbit centre (its
  // look-at point); the entity moves there. Zeros without a camera.
  KOVVec3 OrbitCamera(float angle);
  // The engine view: the avatar manager's engine scene; null before InitScene.
  ZARO::IScene* GetEngineView() const;

  // Framing for a UI camera animation (tui_scene_framing.cpp): the fixed
  // projection that the render pass uses while framing is on. Each framing
  // operation first fits a box of m_fixedAspect into the window at (0, 0)
  // (the chair's only with the actor "chair"), then stops quietly at the
  // first missing piece: no actor, no camera name (null or ""), no camera of
  // that name, no stage or engine camera, no renderer, no scene camera.
  // PlaceActorOnSeat stores the three values, then frames the chair when the
  // avatar manager holds one, else the actor.
  void PlaceActorOnSeat(bool framing, float fov, float aspect, Actor* actor, const char* cameraName);
  // The fixed viewport becomes the whole view rectangle (the window's, or
  // the engine's viewport without m_useWindowViewport), the field of view
  // widened when that is wider than the fitted box.
  void FrameChairCamera(const char* cameraName);
  // The fitted box is moved so that the actor stands where the named
  // camera shows it, kept inside the view and widened about its centre as
  // far as the nearer side allows; the field of view follows the width.
  // Both cameras are left with the scene camera's placement.
  void FrameActorCamera(Actor* actor, const char* cameraName);

  // The host's custom-draw callbacks: A is left alone, B is the render pass
  // and C the label pass; D, E and F give a button and a point, G the
  // wheel's delta, H a point (x in the low, y in the high 16 bits, signed).
  void OnHostEventC() override { RenderPass(); }
  void OnHostEventB() override { UpdateActorLabels(); }
  void OnHostEventD(int button, int point) override;
  void OnHostEventE(int button, int point) override;
  void OnHostEventF(int button, int point) override;
  void OnHostEventG(int delta) override { OnMouseWheel(delta); }
  void OnHostEventH(int point) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;

  // The render pass (tui_scene_render.cpp): nothing without a camera actor;
  // a camera actor without a camera entity ends it with one error line.
  virtual void RenderPass();
  // Mouse input (tui_scene_mouse.cpp); button 0 is the left, 1 the right.
  virtual void OnMouseDrag(std::int32_t button, std::int32_t x, std::int32_t y);
  virtual void OnButtonDown(std::int32_t button, std::int32_t x, std::int32_t y);
  virtual void OnButtonUp(std::int32_t button, std::int32_t x, std::int32_t y);
  virtual void OnMouseWheel(std::int32_t delta);
  virtual void OnMouseMove(std::int32_t x, std::int32_t y);

  void SetMouseDragDisabled(bool disabled) { m_lockTilt = disabled; }
  void SetMouseDrag(const char* avatar, const char* pet, std::int32_t rightDragMode) override {
    m_mouseDragEnabled = true;
    m_dragAvatarName = avatar != nullptr ? avatar : "";
    m_dragPetName = pet != nullptr ? pet : "";
    m_rightDragMode = rightDragMode;
  }
  void SetWheelEnabled(bool enabled) { m_wheelEnabled = enabled; }

  // Picking (tui_scene_pick.cpp). A viewport rectangle is x, y, width,
  // height in render-target pixels, or null for the whole target; the point
  // is the last of m_mousePoints. PickAt keeps the nearer of the avatar and
  // the pet under the point in m_hover (a tie goes to the pet) and, when
  // that changes, emits the old record with state 0, then the new one with
  // state 1. HoverStageObject does the same for the stage objects named in
  // m_pickableStageObjects, by name.
  void HoverStageObject(std::int32_t ignored, const float* viewport);
  // Nothing for an empty name; else the pet's main box, named box or actor
  // signal of the record.
  void EmitHover(const SceneHoverRecord& record, std::int32_t state);
  // The nearest visible, pickable avatar or character (never a chair) under
  // (x, y), its squared distance into distance (kScenePickNone without).
  Actor* PickAvatar(std::int32_t x, std::int32_t y, float& distance, const float* viewport);
  // The nearest visible, pickable UI pet, by its body, main box or named
  // boxes; kind 1 when its main box decided, else 0.
  Actor* PickPet(std::int32_t x, std::int32_t y, float& distance, const float* viewport, std::uint8_t& kind);
  // The nearest listed entity of the stage's scene objects; null without a
  // list or a stage.
  C3DEntity* PickStageObject(std::int32_t x, std::int32_t y, float& distance, const float* viewport);
  // The stage objects HoverStageObject tests, in order; nothing else fills
  // the list.
  void SetPickableStageObjects(std::vector<std::string> names) { m_pickableStageObjects = std::move(names); }
  // The pointer left the window: the hover record is forgotten without a
  // signal (the next pick announces its actor again), then the kit's leave.
  void NotifyMouseLeave() override;

  // Visibility (tui_scene_visible.cpp). A show waits while a lock holds the
  // name and an avatar stays hidden while its own kind-0 period listener
  // is handled; a hide is applied at once. Every request is recorded in the
  // locks of its kind first (SetAvatarVisible, SetPetVisible).
  bool FindVisibleLockerByName(const char* name) const;
  // Ends each finished avatar lock, then, while no avatar lock is left,
  // each finished pet lock: applied, then deleted.
  void UpdateVisibleLockers();
  // The least operations that nothing else in the system calls: a lock
  // over names (kind VisibleLocker::kPets for pets), an avatar marked as
  // pending with the handle its owner gets back, and a cycle entry
  // configured from values (its lists, times, avatar and model switch) with
  // its clock reset; false for an entry that is not 0 or 1.
  void AddVisibleLocker(std::vector<std::string> names, int kind);
  void SetAvatarPending(const char* name, bool pending, void* handle, IPendingHandleOwner* owner);
  [[nodiscard]] bool ConfigureShowHideCycle(int entry, const AvatarShowHideCycle& values, bool running);
  bool IsAvatarPending(const char* name) const;
  // Hands each pending handle back to its owner and forgets every mark.
  void ClearPendingAvatars();
  // Each named dancer effect of the UI avatar removed.
  void RemoveDancerEffects(const char* name, const std::vector<std::string>& effects);

  // Scene services (tui_scene_pets.cpp, tui_scene_effects.cpp,
  // tui_scene_labels.cpp).
  // The pet manager deletes every pet.
  void ClearPetActors();
  // The pet's controller plays the action (looping unless loop is 0) and
  // keeps its name.
  void PlayPetAction(const char* name, const char* action, std::int32_t loop) override;
  // The pet's body part at index becomes the file (the role-creation page's
  // pet parts).
  void SetPetPart(const char* name, std::int32_t index, const char* file);
  // The avatar's controller refreshes the model of the actor it drives.
  void updateDoncerAppearance(const char* name);
  // The named effect, made once (the avatar manager's factory, the host's
  // effect level) and added to the avatar manager's scene, placed, scaled
  // and played again from its start.
  void PlaySceneEffect(const char* file, const char* name, float x, float y, float z, float sx, float sy, float sz,
                       bool layerFlag);
  C3DEntity* FindSceneEffect(const char* name);
  // Out of the avatar manager's scene and released through the factory;
  // the map keeps no entry of it.
  void ReleaseSceneEffect(C3DEntity* effect);
  // m_petHeadNdc from the first pet's head bone through the host's engine
  // camera; kept when there is no pet, camera or bone.
  void UpdatePetHeadPosition();
  // The label pass: each actor's labels and sprites built for the camera;
  // nothing (one line) without the camera actor or its camera entity.
  virtual void UpdateActorLabels();

  // The scene services that the lifecycle calls.
  void ClearSceneEffects();
  // Clears the matrices, stops the avatars' controllers, deletes the avatars
  // and clears the script helper's running flag.
  void ResetScene();

  LoopScene* GetStage() const { return m_stage; }
  ActorManager* GetAvatarManager() const { return m_pAvatarMgr; }
  ActorManager* GetPetManager() const { return m_pPetMgr; }
  ZARO::IMoveObject* GetPhoto() const { return m_pPhoto; }

  // The process-wide flag of the body files; tests reset it.
  static bool BodyFilesLoaded();
  static void MarkBodyFilesLoaded();
  static void ResetBodyFilesLoaded();

  ActorManager* m_pAvatarMgr = nullptr;   // owned
  ActorManager* m_pPetMgr = nullptr;      // owned
  LoopScene* m_stage = nullptr;           // owned
  ZARO::IMoveObject* m_pPhoto = nullptr;  // released by the destructor
  bool m_keepCameraProjection = false;
  std::int32_t m_lastMouseX = 0;
  std::int32_t m_lastMouseY = 0;
  bool m_useWindowViewport = true;
  bool m_lockZoom = false;
  bool m_lockHeight = false;
  bool m_lockTilt = false;
  bool LockActorZRotate = false;
  bool m_noChairFollow = false;
  KOVVec3 m_actorPos{0.0f, 0.0f, 0.0f};
  KOVVec3 m_actorScale{1.0f, 1.0f, 1.0f};
  KOVVec3 m_cameraPos{0.0f, -2.9f, 1.75f};
  KOVVec3 m_cameraLookAt{0.0f, 0.0f, 1.5f};
  float m_rightDragFactor = -0.01f;
  float m_heightMax = 5.0f;
  float m_heightMin = 2.0f;
  float m_leftDragFactorX = 0.002f;
  float m_leftDragFactorY = 0.001f;
  float m_wheelFactor = 0.01f;
  float m_zoomMax = -2.0f;
  float m_zoomMin = -15.0f;
  // Height maximum, height minimum, zoom maximum, zoom minimum as configured;
  // the defaults without a readable file.
  float m_configLimits[4] = {5.0f, 2.0f, -2.0f, -15.0f};
  // Turn (unbounded), zoom, height.
  float m_dragAngles[3] = {0.0f, 0.0f, 0.0f};
  bool m_cameraControl = true;
  // While above 0, frames above 30 ms count as 0; one less per scene step.
  std::int32_t m_longFrameGuard = 0;
  KOVVec3 m_eyeOffset{0.0f, 0.0f, 0.0f};
  KOVVec3 m_targetOffset{0.0f, 0.0f, 0.0f};
  bool m_fixedProjection = false;
  float m_fixedFov = 45.0f;
  float m_fixedAspect = 1.3333333f;
  std::uint16_t m_fixedViewport[4] = {0, 0, 0, 0};
  bool m_keepFovRatio = false;
  bool m_fovRatioPending = true;
  float m_fovRatio = 1.0f;
  float m_referenceAspect = 0.0f;
  std::string m_dragAvatarName;
  std::string m_dragPetName;
  std::string m_dragAvatarName2;
  std::wstring m_pressCursor = L"PressCursor";
  std::wstring m_fightCursor = L"FightCursor";
  std::string m_cameraName = "hallcamera_female";
  std::string m_stageFile = "../resources/stage/zk2_ui_stage/client/zk2_ui_stage.xml";
  std::string m_stageScriptFile = "../resources/stage/zk2_ui_stage/client/ui_stage_script.xml";
  std::string m_sceneFile;
  std::string m_settingsFile;
  bool m_useNamedCamera = true;
  bool m_switchCursor = false;
  bool m_mouseDragEnabled = false;
  bool m_rightDragEnabled = true;
  // True so that the wheel works once drags are enabled; SetWheelEnabled.
  bool m_wheelEnabled = true;
  std::vector<std::pair<std::int32_t, std::int32_t>> m_mousePoints;
  std::string m_hoverStageObject;
  SceneHoverRecord m_hover;
  bool m_stageLoadFlag = true;
  std::vector<std::string> m_pickableStageObjects;
  std::uint8_t m_lastPetHitKind = 0;
  TUIObbClickMgr* m_pObbClickMgr = nullptr;  // owned
  float m_petHeadNdc[2] = {0.0f, 0.0f};
  std::map<std::string, C3DEntity*> m_sceneEffects;
  std::string m_seatAction;
  std::string m_nextSeatAction;
  std::string m_curSeatAction;
  std::string m_seatEffect;
  std::string m_nextSeatEffect;
  std::string m_seatActorName;
  std::int32_t m_seatPeriod = 0;
  std::int32_t m_nextSeatPeriod = 0;
  std::int32_t m_seatElapsed = 0;
  std::int32_t m_curSeatPeriod = 0;
  std::vector<VisibleLocker*> m_avatarLockers;  // owned
  std::vector<VisibleLocker*> m_petLockers;     // owned
  std::map<std::string, PendingAvatar> m_pendingAvatars;
  bool m_stepAvatars = true;
  KOVMat4 m_avatarMatrix = IdentityMatrix();
  KOVVec4 m_rootPivot{0.0f, 0.0f, 0.0f, 0.0f};
  bool m_fixSeatMode = false;
  KOVMat4 m_avatarOriginMatrix = IdentityMatrix();
  bool m_saveAvatarOrigin = true;
  KOVVec3 m_avatarPos{0.0f, 0.0f, 0.0f};
  KOVVec3 m_petPos{0.0f, 0.0f, 0.0f};
  KOVMat4 m_petOriginMatrix = IdentityMatrix();
  bool m_savePetOrigin = true;
  float m_fixSeatSideOffset = 0.0f;
  float m_chairSideOffset = 0.0f;
  std::vector<std::string> m_chairSitters;
  static constexpr int kShowHideCycleCount = 2;
  AvatarShowHideCycle m_showHideCycles[kShowHideCycleCount];
  CActionExtProxy* m_pActionExtProxy = nullptr;         // owned
  ActionScriptHelper* m_pActionScriptHelper = nullptr;  // owned
  // 0: a vertical right drag changes the height; 1: a horizontal one orbits.
  std::int32_t m_rightDragMode = 0;
  std::int32_t m_orbitSpeed = 10;
  bool m_placementEnabled = true;
  ICustomTextManager* m_pCustomTextMgr = nullptr;  // owned
  bool m_buttonDown = false;
  bool m_inWheel = false;
  bool m_destroying = false;
  bool m_overlayViewportOn = false;
  std::uint16_t m_overlayViewport[4] = {0, 0, 0, 0};
  std::unique_ptr<SceneActionPeriods> m_actionPeriods;  // never null

 protected:
  // The signals of an avatar's controller, passed on.
  void OnAvatarIdle(const char* name);
  void OnAvatarAction(const char* previous, const char* name, const char* action);

 private:
  static KOVMat4 IdentityMatrix();
  // Where the camera stands for a frame (tui_scene_camera.cpp).
  struct CameraPlacement {
    KOVVec3 eye, target, up;
    float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
    // The fixed projection replaced the computed one.
    bool fixed = false;
  };
  // The camera actor, and with logged the line naming what is missing.
  Actor* FindCameraActor(bool logged);
  // Its entity "camera" when that is a camera entity; else null, with one
  // error line.
  CCameraEntity* CameraEntityOf(Actor* cameraActor);
  // The window's viewport in the host view: its origin raised to 0 and
  // moved back inside the view, each value at least 0; false without a
  // host window or host.
  bool WindowViewport(std::uint16_t out[4]) const;
  // The camera's eye and target moved by the zoom and height values and
  // the offsets, with the projection for the window's aspect (or the fixed
  // one); in the render pass m_keepCameraProjection keeps the camera's own.
  CameraPlacement PlaceCamera(CCameraEntity* camera, bool renderPass);
  // The placement given to the engine view and to the stage's engine camera.
  void ApplyCameraPlacement(ZARO::IScene* view, const CameraPlacement& placement);
  // The framing's fit into the window (dw, dh out: its width and height
  // less one) and its view rectangle; false when there is no view.
  void FitFixedViewport(std::int32_t& dw, std::int32_t& dh);
  bool ViewRectangle(ZARO::IRenderer* renderer, std::uint16_t out[4]) const;
  // The stage holder's step, its deletion (stopped first), and the overlay
  // camera's projection over the host view.
  void UpdateStage(std::int32_t elapsedMs);
  // A started stage is stopped and started again (a new camera takes over).
  void RestartStartedStage();
  void DeleteStage();
  void UpdateOverlayCamera();
  // The scene's object the actor holds, released and cleared.
  static void ReleaseAttachment(CSkeletonActorEx* actor);
  // Each avatar's controller under the avatar's own name stops.
  void StopAvatarControllers();
  // Plays action on the seat actor with its seat effect.
  void StartSeatAction(const std::string& action, std::int32_t periodMs, const std::string& effect);
  // Fixed-seat mode: the avatar turns about its root bone's vertical line.
  void ReanchorAvatar(TUIAvatarActorEx* avatar);
  void TurnActor(Actor* actor, float degrees);
  void TiltActor(Actor* actor, float degrees);
  void SeatChairSitters(const char* name, bool seatBones);
  void SaveAvatarOriginOnce(Actor* avatar);
};

// The role-creation scene: its window data is the role-creation layout's,
// and a created scene sits in fixed-seat mode.
class TUICreateNewRoleScene : public TUIScene {
 public:
  int Create(IUIWnd* parent) override;
};

}  // namespace KOV_CLIENT
