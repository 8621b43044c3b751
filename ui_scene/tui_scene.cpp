/*
 * Builds a scene window from its configuration file, drives it frame by frame and takes it apart
 * again. The constructor makes the helpers that last as long as the scene, while the actor
 * managers stay null until InitScene, so much of the code here tests them first. Update filters
 * the frame time and passes it to StepScene, which moves the seat timer, camera, stage, actors and
 * effects on in a fixed order. ResetScene empties the avatar side only and is also one stage of
 * the destructor, whose order matters because effects, actors and controllers still need the
 * managers.
 */
#include "ui_scene/tui_scene.h"

#include <cmath>
#include <vector>

#include "actor/action_script_helper.h"
#include "actor/custom_text_manager.h"
#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "core/log/log.h"
#include "core/math/mat4.h"
#include "scene/actor_manager.h"
#include "scene/entity3d.h"
#include "ui_scene/action_ext_proxy.h"
#include "ui_scene/tui_scene_periods.h"
#include "xml/config/xml_config_reader.h"

namespace KOV_CLIENT {

namespace {

// The configured values in the order the file is read.
struct ConfigKey {
  // A row fills either scalar, or vector together with component; the unused pointers are null,
  // and ApplyConfig tells the two kinds apart by scalar alone.
  const char* key;
  float TUIScene::*scalar;
  KOVVec3 TUIScene::*vector;
  float KOVVec3::*component;
};

// For example, "camera.pos.y" ends in m_cameraPos.y through the last two pointers, while
// "mouse.wheel" writes m_wheelFactor directly.
constexpr ConfigKey kConfigKeys[] = {
    {"actor.pos.x", nullptr, &TUIScene::m_actorPos, &KOVVec3::x},
    {"actor.pos.y", nullptr, &TUIScene::m_actorPos, &KOVVec3::y},
    {"actor.pos.z", nullptr, &TUIScene::m_actorPos, &KOVVec3::z},
    {"actor.scale.x", nullptr, &TUIScene::m_actorScale, &KOVVec3::x},
    {"actor.scale.y", nullptr, &TUIScene::m_actorScale, &KOVVec3::y},
    {"actor.scale.z", nullptr, &TUIScene::m_actorScale, &KOVVec3::z},
    {"camera.pos.x", nullptr, &TUIScene::m_cameraPos, &KOVVec3::x},
    {"camera.pos.y", nullptr, &TUIScene::m_cameraPos, &KOVVec3::y},
    {"camera.pos.z", nullptr, &TUIScene::m_cameraPos, &KOVVec3::z},
    {"camera.lookat.x", nullptr, &TUIScene::m_cameraLookAt, &KOVVec3::x},
    {"camera.lookat.y", nullptr, &TUIScene::m_cameraLookAt, &KOVVec3::y},
    {"camera.lookat.z", nullptr, &TUIScene::m_cameraLookAt, &KOVVec3::z},
    {"mouse.right_drag", &TUIScene::m_rightDragFactor, nullptr, nullptr},
    {"mouse.right_top_limit", &TUIScene::m_heightMax, nullptr, nullptr},
    {"mouse.right_buttom_limit", &TUIScene::m_heightMin, nullptr, nullptr},
    {"mouse.left_drag_x", &TUIScene::m_leftDragFactorX, nullptr, nullptr},
    {"mouse.left_drag_y", &TUIScene::m_leftDragFactorY, nullptr, nullptr},
    {"mouse.wheel", &TUIScene::m_wheelFactor, nullptr, nullptr},
    {"mouse.wheel_forward_limit", &TUIScene::m_zoomMax, nullptr, nullptr},
    {"mouse.wheel_backward_limit", &TUIScene::m_zoomMin, nullptr, nullptr},
};

// Set by the first scene that hands the body files to the renderer.
bool g_bodyFilesLoaded = false;

// An actor's update may add an actor to its manager or remove (and delete)
// one, as a dissolve does with its copy: the list is walked by index, its
// size read again at every actor.
void UpdateActors(const ActorManager& manager, float elapsed) {
  const std::vector<Actor*>& actors = manager.GetActiveActors();
  for (std::size_t i = 0; i < actors.size(); ++i) actors[i]->Update(elapsed);
}

}  // namespace

KOVMat4 TUIScene::IdentityMatrix() { return identity_mat4(); }

bool TUIScene::BodyFilesLoaded() { return g_bodyFilesLoaded; }
void TUIScene::MarkBodyFilesLoaded() { g_bodyFilesLoaded = true; }
void TUIScene::ResetBodyFilesLoaded() { g_bodyFilesLoaded = false; }

TUIScene::TUIScene() : m_actionPeriods(std::make_unique<SceneActionPeriods>()) {
  // Without a reader the member initialisers stand, and m_configLimits already holds the same four
  // limits, so skipping ApplyConfig leaves a consistent state.
  if (XmlConfigReaderPtr reader{CreateXmlConfigReader(kSceneConfigFile)}) ApplyConfig(*reader);
  m_pObbClickMgr = new TUIObbClickMgr(this);
  m_pActionExtProxy = new CActionExtProxy(this);
  m_pActionScriptHelper = new ActionScriptHelper();
}

void TUIScene::ApplyConfig(IXmlConfigReader& reader) {
  for (const ConfigKey& entry : kConfigKeys) {
    float& field = entry.scalar != nullptr ? this->*entry.scalar : (this->*entry.vector).*entry.component;
    float value = field;
    // A non-zero result means the key gave no value, so the field is left untouched.
    if (reader.GetFloat(value, entry.key) != 0) continue;
    // A value the camera and drag arithmetic cannot use keeps the default.
    if (!std::isfinite(value)) {
      g_Log<LogCat::SystemLog, LogLevel::warning>("[TUIScene] ", kSceneConfigFile, " ", entry.key,
                                                  " is not a finite number; the default stays");
      continue;
    }
    field = value;
  }
  // Copied after the loop so that rejected or missing values appear here as the defaults in force.
  // If the file sets only mouse.wheel_forward_limit, to -3, the result is 5, 2, -3, -15.
  m_configLimits[0] = m_heightMax;
  m_configLimits[1] = m_heightMin;
  m_configLimits[2] = m_zoomMax;
  m_configLimits[3] = m_zoomMin;
}

TUIScene::~TUIScene() {
  m_destroying = true;
  // Effects leave through the avatar manager's scene and factory, so this has to come before that
  // manager is deleted.
  ClearSceneEffects();
  for (VisibleLocker* lock : m_avatarLockers) delete lock;
  m_avatarLockers.clear();
  for (VisibleLocker* lock : m_petLockers) delete lock;
  m_petLockers.clear();
  ClearPendingAvatars();
  RemoveChair();
  ResetScene();
  if (m_pPetMgr != nullptr) m_pPetMgr->DeleteAllActors();
  if (m_pPhoto != nullptr) m_pPhoto->Release();
  m_pPhoto = nullptr;
  StopAvatarControllers();
  DeleteStage();
  delete m_pObbClickMgr;
  m_pObbClickMgr = nullptr;
  // The proxy is disconnected while it still exists, before its memory goes.
  m_pActionExtProxy->Disconnect();
  delete m_pActionExtProxy;
  m_pActionExtProxy = nullptr;
  m_pActionScriptHelper->stopRunning();
  m_pActionScriptHelper->reset();
  delete m_pActionScriptHelper;
  m_pActionScriptHelper = nullptr;
  // InitScene made the managers and told the host the custom texts began.
  const bool initialised = m_pAvatarMgr != nullptr;
  // The pointer doubles as the mark that InitScene ran, which is why it is read into initialised
  // before being cleared here.
  delete m_pAvatarMgr;
  m_pAvatarMgr = nullptr;
  delete m_pPetMgr;
  m_pPetMgr = nullptr;
  delete m_pCustomTextMgr;
  m_pCustomTextMgr = nullptr;
  if (initialised)
    if (HostUI* host = GetHostUI()) host->EndCustomText();
  // A registry that outlived the scene would hand out a dangling window.
  if (HostUI* host = GetHostUI())
    if (IHostWindowRegistry* registry = host->GetWindowRegistry()) registry->UnregisterWindow(this);
}

// A failure of the base window returns before the registration, so the host's registry gets no
// entry for a window that was not made.
int TUIScene::Create(IUIWnd* parent) {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the scene hands itself over below, with its own arguments
  if (TUICustomWnd::Create(parent) != 0) return -1;
  if (HostUI* host = GetHostUI())
    if (IHostWindowRegistry* registry = host->GetWindowRegistry()) registry->RegisterWindow(this, kSceneRegistryName);
  SetCustomFunc(this, 0);
  TUIWnd* owner = GetParent();
  g_Log<LogCat::SystemLog, LogLevel::info>("[TUIScene] scene window made under ",
                                           owner != nullptr ? owner->GetName().c_str() : "no window");
  return 0;
}

// The window data is filled in before the base Create runs, and fixed-seat mode is switched on
// only once that has succeeded.
int TUICreateNewRoleScene::Create(IUIWnd* parent) {
  // The role-creation layout's window: the whole 1920 x 1200 design frame.
  SetDataName("CreateNewRoleActorWnd");
  SetDataCaption("");
  SetDataResourceID("");
  if (WndData* data = GetWndData()) {
    data->values_b[0] = 0;
    data->values_b[1] = 0;
    data->rect = UIRect{0, 1200, 1920, 0};
    data->flag_a = 1;
  }
  if (TUIScene::Create(parent) != 0) return -1;
  m_fixSeatMode = true;
  return 0;
}

void TUIScene::ShowWindow(bool show) {
  TUIWnd::ShowWindow(show);
  // Before InitScene the window can be shown or hidden, but the stage is neither started nor
  // stopped.
  if (m_pAvatarMgr == nullptr) return;
  StartStage(show);
  if (show) return;
  for (Actor* actor : m_pAvatarMgr->GetActiveActors())
    if (auto* human = dynamic_cast<CHumanActorEx*>(actor)) human->stopActionPeriods();
}

void TUIScene::Update(std::int32_t frameMs) {
  IUIWnd* native = GetNativeWnd();
  if (native == nullptr || !native->IsVisible()) return;
  std::int32_t dt = frameMs;
  // With the guard at 3, a 45 ms frame counts as 0 and a 30 ms frame passes unchanged. StepScene
  // lowers the guard on short frames too, so it covers a number of steps, not of long frames.
  if (dt > 30 && m_longFrameGuard != 0) dt = 0;
  m_pActionScriptHelper->update(dt);
  StepScene(dt, 1);
  UpdateVisibleLockers();
  m_showHideCycles[0].Update();
  m_showHideCycles[1].Update();
  if (IActionExtension* extension = m_pActionExtProxy->GetExtension()) extension->Update(static_cast<float>(dt));
  if (m_pCustomTextMgr != nullptr) {
    m_pCustomTextMgr->Update(static_cast<std::uint32_t>(dt));
    HostUI* host = GetHostUI();
    // The host's request is cleared only after the texts have been rebuilt; until then it stays
    // pending.
    if (host != nullptr && host->IsCustomTextRefreshPending()) {
      m_pCustomTextMgr->RefreshAll();
      host->ResetCustomTextRefresh();
    }
  }
}

// The seat timer and both cameras run once per call, whatever steps is. With 100 ms and 10 steps
// the actors advance 1000 ms but the seat timer only 100.
void TUIScene::StepScene(std::int32_t elapsedMs, std::int32_t steps) {
  if (m_curSeatPeriod > 0) {
    m_seatElapsed += elapsedMs;
    if (m_seatElapsed >= m_curSeatPeriod) {
      // Time beyond the period is dropped: a 500 ms period noticed at 520 restarts from 0, not 20.
      // Without a next action the timer simply begins again.
      m_seatElapsed = 0;
      if (!m_nextSeatAction.empty()) StartSeatAction(m_nextSeatAction, m_nextSeatPeriod, m_nextSeatEffect);
    }
  }
  UpdateCamera();
  const float elapsed = static_cast<float>(elapsedMs);
  for (std::int32_t i = 0; i < steps; ++i) {
    if (m_longFrameGuard > 0) --m_longFrameGuard;
    UpdateStage(elapsedMs);
    if (m_stepAvatars && m_pAvatarMgr != nullptr) UpdateActors(*m_pAvatarMgr, elapsed);
    if (m_pPetMgr != nullptr) UpdateActors(*m_pPetMgr, elapsed);
    // The map is walked by iterator, so an effect must not be taken out of m_sceneEffects during
    // its own Update.
    for (auto& [name, effect] : m_sceneEffects) effect->Update(elapsed);
  }
  UpdateOverlayCamera();
}

// Null is stored as an empty string, since a std::string cannot be assigned from a null pointer.
// The setter only records the path; nothing is loaded here.
void TUIScene::SetStageFile(const char* file) { m_stageFile = file != nullptr ? file : ""; }
void TUIScene::SetStageScriptFile(const char* file) { m_stageScriptFile = file != nullptr ? file : ""; }
void TUIScene::SetSettingsFile(const char* file) { m_settingsFile = file != nullptr ? file : ""; }

Actor* TUIScene::FindPetActor(const char* name) {
  return m_pPetMgr != nullptr && name != nullptr ? m_pPetMgr->FindActor(name) : nullptr;
}

void TUIScene::RemoveAvatarActor(const char* name) {
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(FindAvatarActor(name));
  if (avatar == nullptr) return;
  ReleaseAttachment(avatar);
  // The manager lets go of the avatar before the delete, so its list does not keep a dangling
  // pointer.
  m_pAvatarMgr->RemoveActor(avatar);
  delete avatar;
  // The helper is shared by the whole scene, so removing one avatar resets it even when others
  // remain. Removing a pet does not touch it.
  if (m_pActionScriptHelper != nullptr) m_pActionScriptHelper->reset();
}

void TUIScene::RemovePetActor(const char* name) {
  auto* pet = dynamic_cast<TUIPetActorEx*>(FindPetActor(name));
  if (pet == nullptr) return;
  ReleaseAttachment(pet);
  m_pPetMgr->RemoveActor(pet);
  delete pet;
}

void TUIScene::ReleaseAttachment(CSkeletonActorEx* actor) {
  if (IActorAttachment* attachment = actor->getAttachment()) {
    // Cleared before the release, so the actor does not point at an object that may already be
    // gone.
    actor->setAttachment(nullptr);
    attachment->Release();
  }
}

void TUIScene::StopAvatarControllers() {
  if (m_pAvatarMgr == nullptr) return;
  for (Actor* actor : m_pAvatarMgr->GetActiveActors())
    if (auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor))
      if (TUIActorControllerEx* controller = avatar->getActorController(avatar->GetName().c_str())) controller->stop();
}

void TUIScene::ResetScene() {
  m_avatarOriginMatrix = identity_mat4();
  m_avatarMatrix = identity_mat4();
  // Controllers are reached through the live avatars, so they have to stop before DeleteAllActors.
  // The manager itself, the pets and the stage are kept.
  StopAvatarControllers();
  if (m_pAvatarMgr != nullptr) m_pAvatarMgr->DeleteAllActors();
  if (m_pActionScriptHelper != nullptr) m_pActionScriptHelper->stopRunning();
}

}  // namespace KOV_CLIENT
