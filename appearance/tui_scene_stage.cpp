// The scene's stage and world: loading the stage holder, making the actor
// managers, the custom texts and the photo object, the stage forwarders and
// the overlay camera.
#include "actor/custom_text_manager.h"
#include "appearance/tui_scene.h"
#include "core/log/log.h"
#include "core/math/mat4.h"
#include "core/text/text_convert.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "scene/actor_manager.h"
#include "scene/scene_entity.h"

namespace KOV_CLIENT {

namespace {

// Null for a missing host or host renderer, so a non-null result also proves that host is not
// null.
ZARO::IRenderer* RendererOf(HostUI* host) {
  IHostRenderer* renderer = host != nullptr ? host->GetRenderer() : nullptr;
  return renderer != nullptr ? renderer->GetDevice() : nullptr;
}

// The effect level new entities are made at; 2 (the engine's middle) without
// an effect context.
int EffectLevelOf(HostUI* host) {
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  return engine != nullptr ? engine->QueryEffectLevel(1, 0) : 2;
}

// Null until the manager exists and has a scene entity with an engine scene.
ZARO::IScene* EngineViewOf(ActorManager* manager) {
  CSceneEntity* scene = manager != nullptr ? manager->GetScene() : nullptr;
  return scene != nullptr ? scene->GetEngineScene() : nullptr;
}

}  // namespace

// Only stores the flag. InitScene hands it to both actor managers, so a call after InitScene no
// longer reaches them.
bool TUIScene::LoadStage(bool flag) {
  m_stageLoadFlag = flag;
  return true;
}

// Builds the managers, then the custom texts, which need the avatar manager, then the photo
// object. A missing renderer, photo setting or engine view skips its step and the result is still
// true.
bool TUIScene::InitScene() {
  // Once: a second world would leak the first one's actors and managers.
  if (m_pAvatarMgr != nullptr) return true;
  RegisterHostCallbacks();
  HostUI* host = GetHostUI();
  ZARO::IRenderer* renderer = RendererOf(host);
  ZARO::IScene* stageScene = nullptr;
  const int level = EffectLevelOf(host);
  m_pPetMgr = new ActorManager();
  m_pPetMgr->Init(renderer, stageScene, level, m_stageLoadFlag);
  m_pAvatarMgr = new ActorManager();
  m_pAvatarMgr->Init(renderer, stageScene, level, m_stageLoadFlag);

  m_pCustomTextMgr = g_MakeCustomTextManager(this, m_pAvatarMgr);
  if (host != nullptr) host->BeginCustomText();

  // Marked only once both loads have been requested, so a run without a renderer leaves the mark
  // unset.
  if (!BodyFilesLoaded() && renderer != nullptr) {
    renderer->LoadBodyFile(kMaleBodyFile);
    renderer->LoadBodyFile(kFemaleBodyFile);
    MarkBodyFilesLoaded();
  }

  const wchar_t* photo = nullptr;
  if (SettingsReader* settings = g_SettingsOf(host)) settings->ReadString(&photo, L"PhotomatPath", L"UI");
  if (photo == nullptr || *photo == L'\0') {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[TUIScene] no UI.PhotomatPath setting: the scene has no photo object");
    return true;
  }
  const WideToMultiByte file(photo);
  if (ZARO::IScene* view = EngineViewOf(m_pAvatarMgr)) {
    // The setting is 0 only while the photo object is created and set up; the previous value
    // returns even when creation gives null.
    const int setting = view->GetViewSetting();
    view->SetViewSetting(0);
    m_pPhoto = view->CreateObjectFromFile("photo", file);
    if (m_pPhoto != nullptr) m_pPhoto->SetUp();
    view->SetViewSetting(setting);
  }
  return true;
}

void TUIScene::StartStage(bool) {}
void TUIScene::PlayStageObject(const char*, bool) {}
void TUIScene::PlayStageClip(const char*, bool, bool) {}
bool TUIScene::IsClipPlaying(const char*) { return false; }

// Null becomes an empty name, because assigning a null pointer to a std::string is undefined.
void TUIScene::SetCameraName(const char* name) { m_cameraName = name != nullptr ? name : ""; }

void TUIScene::UpdateStage(std::int32_t) {}
void TUIScene::DeleteStage() {}

// Rebuilds the projection from the host's current view size, so it has to run again after a
// resize. A 1920 by 1080 view passes the ranges 0 to 1920 and 0 to 1080.
void TUIScene::UpdateOverlayCamera() {
  ZARO::IScene* view = EngineViewOf(m_pAvatarMgr);
  HostUI* host = GetHostUI();
  ZARO::IRenderer* renderer = RendererOf(host);
  // This check also covers host, which is dereferenced below: RendererOf gives null for a null
  // host.
  if (view == nullptr || renderer == nullptr) return;
  KOVMat4 projection;
  renderer->BuildOrtho(0.0f, static_cast<float>(host->GetViewWidth()), 0.0f, static_cast<float>(host->GetViewHeight()),
                       -4096.0f, 4096.0f, &projection);
  view->SetOverlayProjection(&projection, &identity_mat4());
}

}  // namespace KOV_CLIENT
