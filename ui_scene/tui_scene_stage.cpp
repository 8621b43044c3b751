// The scene's stage and world: the stage holder, the actor managers, the
// custom texts and the photo object, the stage forwarders and the overlay
// camera.
#include "actor/custom_text_manager.h"
#include "core/log/log.h"
#include "core/math/mat4.h"
#include "core/text/text_convert.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

// Gives null as soon as the manager or its scene is null, so callers can pass a manager that does
// not exist yet and test just the result.
ZARO::IScene* EngineViewOf(ActorManager* manager) {
  CSceneEntity* scene = manager != nullptr ? manager->GetScene() : nullptr;
  return scene != nullptr ? scene->GetEngineScene() : nullptr;
}

}  // namespace

// A failed load still leaves a holder in m_stage and is told apart only in the log. A null m_stage
// therefore means that no stage was created since the last delete, not that loading failed.
bool TUIScene::LoadStage(bool flag) {
  // Kept in a member because InitScene later hands the same flag to both actor managers.
  m_stageLoadFlag = flag;
  DeleteStage();
  m_stage = new LoopScene();
  const bool loaded = m_stage->Load(GetHostUI(), m_stageFile.c_str(), m_sceneFile.c_str(), m_stageScriptFile.c_str(),
                                    m_settingsFile.c_str(), 0, m_stageLoadFlag);
  // Takes up a camera name that was set while there was no stage; it is selected before the start
  // below.
  if (!m_cameraName.empty()) m_stage->SelectCamera(m_cameraName.c_str());
  m_stage->Start(true);
  // The holder logged what failed; this line says which stage a scene shows.
  g_Log<LogCat::SystemLog, LogLevel::info>("[TUIScene] stage ", m_stageFile.c_str(),
                                           loaded ? " loaded" : " not loaded");
  return true;
}

void TUIScene::SetSceneFile(const char* file) { m_sceneFile = file != nullptr ? file : ""; }

// On false, look is left untouched; the checks come before the first write.
bool TUIScene::DescribeStage(SceneStageLook* look) {
  Stage* stage = m_stage != nullptr ? m_stage->GetStage() : nullptr;
  ActorManager* objects = stage != nullptr ? stage->getDynEffectObjectManager() : nullptr;
  if (objects == nullptr || look == nullptr) return false;
  look->file = m_stageFile;
  look->objects = 0;
  // The walk's position is held by the manager itself, so it is rewound before counting. With
  // three objects, NextActor answers three times, then null, and the count is 3.
  objects->BeginActors();
  while (objects->NextActor() != nullptr) ++look->objects;
  StageAnimationPlayer* player = m_stage->GetAnimationPlayer();
  Actor* scene_objects = player != nullptr ? player->GetStaticObject() : nullptr;
  look->scene_objects = scene_objects != nullptr ? static_cast<int>(scene_objects->GetEntityCount()) : 0;
  look->lights = static_cast<int>(objects->GetLightMarks()->size());
  look->lod = stage->getLodLevel();
  return true;
}

// Call it after LoadStage: both managers receive the stage's engine scene here, or null without a
// stage, and a repeated call returns before handing them anything.
bool TUIScene::InitScene() {
  // Once: a second world would leak the first one's actors and managers.
  if (m_pAvatarMgr != nullptr) return true;
  RegisterHostCallbacks();
  HostUI* host = GetHostUI();
  ZARO::IRenderer* renderer = HostRendererOf(host);
  ZARO::IScene* stageScene = m_stage != nullptr ? EngineViewOf(m_stage->GetActorManager()) : nullptr;
  const int level = HostEffectLevelOf(host);
  m_pPetMgr = new ActorManager();
  m_pPetMgr->Init(renderer, stageScene, level, m_stageLoadFlag);
  m_pAvatarMgr = new ActorManager();
  m_pAvatarMgr->Init(renderer, stageScene, level, m_stageLoadFlag);

  m_pCustomTextMgr = g_MakeCustomTextManager(this, m_pAvatarMgr);
  if (host != nullptr) host->BeginCustomText();

  // Without a renderer the mark stays unset, so the body files are not taken as loaded when
  // nothing loaded them.
  if (!BodyFilesLoaded() && renderer != nullptr) {
    renderer->LoadBodyFile(kMaleBodyFile);
    renderer->LoadBodyFile(kFemaleBodyFile);
    MarkBodyFilesLoaded();
  }

  const wchar_t* photo = nullptr;
  if (SettingsReader* settings = g_SettingsOf(host)) settings->ReadString(&photo, L"PhotomatPath", L"UI");
  // A missing settings reader leaves the pointer null and ends here too. The result is still true,
  // since the managers and custom texts are already set up and the photo is optional.
  if (photo == nullptr || *photo == L'\0') {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[TUIScene] no UI.PhotomatPath setting: the scene has no photo object");
    return true;
  }
  const WideToMultiByte file(photo);
  if (ZARO::IScene* view = EngineViewOf(m_pAvatarMgr)) {
    // The view setting is 0 only while the photo object is created and set up. The saved value
    // goes back even when creation fails.
    const int setting = view->GetViewSetting();
    view->SetViewSetting(0);
    m_pPhoto = view->CreateObjectFromFile("photo", file);
    if (m_pPhoto != nullptr) m_pPhoto->SetUp();
    view->SetViewSetting(setting);
  }
  return true;
}

void TUIScene::StartStage(bool play) {
  if (m_stage != nullptr) m_stage->Start(play);
}

void TUIScene::PlayStageObject(const char* name, bool play) {
  if (m_stage != nullptr) m_stage->PlayStageObject(name, play);
}

void TUIScene::PlayStageClip(const char* clip, bool play, bool flag) {
  if (m_stage != nullptr) m_stage->PlayStageClip(clip, play, flag);
}

bool TUIScene::IsClipPlaying(const char* clip) { return m_stage != nullptr && m_stage->IsClipPlaying(clip); }

// The name is stored before the stage check, so a call made without a stage still takes effect at
// the next LoadStage.
void TUIScene::SetCameraName(const char* name) {
  m_cameraName = name != nullptr ? name : "";
  if (m_stage == nullptr) return;
  m_stage->SelectCamera(m_cameraName.c_str());
  RestartStartedStage();
}

// Only the name outlives the call: value goes straight to the present stage, and a stage loaded
// later selects by name alone.
void TUIScene::SetCameraNameEx(const char* name, float value) {
  m_cameraName = name != nullptr ? name : "";
  if (m_stage == nullptr) return;
  m_stage->SelectCameraFor(m_cameraName.c_str(), value);
  RestartStartedStage();
}

// Callers check m_stage first, as it is used here unchecked. A stage that was not started stays
// so.
void TUIScene::RestartStartedStage() {
  if (!m_stage->IsStarted()) return;
  m_stage->Start(false);
  m_stage->Start(true);
}

// Asks for more than the other forwarders: the holder must also have a stage inside it.
void TUIScene::PlayCameraClip(const char* clip, bool keepPlaying) {
  if (clip != nullptr && m_stage != nullptr && m_stage->GetStage() != nullptr)
    m_stage->PlayClipFromStart(clip, keepPlaying);
}

bool TUIScene::LoadStageScript(const char* file, const char* name, std::int32_t /*value*/) {
  StageAnimationPlayer* player = m_stage != nullptr ? m_stage->GetAnimationPlayer() : nullptr;
  return player != nullptr && player->AddAnimationScript(file, name);
}

void TUIScene::UseStageScript(const char* name) {
  if (StageAnimationPlayer* player = m_stage != nullptr ? m_stage->GetAnimationPlayer() : nullptr)
    player->PlayAnimationScript(name);
}

AnimationScript* TUIScene::GetStageScript(const char* name) {
  StageAnimationPlayer* player = m_stage != nullptr ? m_stage->GetAnimationPlayer() : nullptr;
  return player != nullptr ? player->FindAnimationScript(name) : nullptr;
}

AnimationScript* TUIScene::GetCurrentStageScript() {
  StageAnimationPlayer* player = m_stage != nullptr ? m_stage->GetAnimationPlayer() : nullptr;
  return player != nullptr ? player->GetAnimationScript() : nullptr;
}

void TUIScene::UpdateStage(std::int32_t elapsedMs) {
  if (m_stage != nullptr) m_stage->Update(elapsedMs);
}

// Stops the stage before freeing it. Clearing the pointer makes a second call harmless and lets
// the forwarders' null checks hold.
void TUIScene::DeleteStage() {
  if (m_stage == nullptr) return;
  m_stage->Start(false);
  delete m_stage;
  m_stage = nullptr;
}

// Does nothing until InitScene has made the avatar manager, whose view it sets. With the identity
// view matrix, one unit is one host view unit: a 1920 by 1080 view spans x 0 to 1920 and y 0 to
// 1080.
void TUIScene::UpdateOverlayCamera() {
  ZARO::IScene* view = EngineViewOf(m_pAvatarMgr);
  HostUI* host = GetHostUI();
  ZARO::IRenderer* renderer = HostRendererOf(host);
  if (view == nullptr || renderer == nullptr) return;
  KOVMat4 projection;
  renderer->BuildOrtho(0.0f, static_cast<float>(host->GetViewWidth()), 0.0f, static_cast<float>(host->GetViewHeight()),
                       -4096.0f, 4096.0f, &projection);
  view->SetOverlayProjection(&projection, &identity_mat4());
}

}  // namespace KOV_CLIENT
