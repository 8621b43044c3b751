/*
 * Owns one stage and drives it mostly through that stage's animation player. Load builds the stage
 * and fills it from files; the playback calls then fetch the player afresh through
 * GetAnimationPlayer, whose null covers both a missing stage and a stage without a player. A
 * non-null player therefore proves that m_stage is set, which is why several methods use m_stage
 * without a test of their own. The camera calls accept either a name or a file path and reduce a
 * path to its file stem.
 */
#include "ui_scene/loop_scene.h"

#include <strings.h>

#include "core/text/path_text.h"
#include "host/host_ui.h"
#include "scene/entity_factory.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"

namespace KOV_CLIENT {
namespace {

bool Named(const char* text) { return text != nullptr && *text != '\0'; }

// A path stands for the object or clip named after its file.
std::string ObjectName(const char* nameOrPath) {
  // "../cam/front.spe" gives "front", while "front" comes back unchanged. The argument must not be
  // null, so callers test it first.
  return isRelativePath(nameOrPath) ? getFileStem(nameOrPath) : std::string(nameOrPath);
}

}  // namespace

ZARO::IRenderer* HostRendererOf(HostUI* host) {
  IHostRenderer* renderer = host != nullptr ? host->GetRenderer() : nullptr;
  return renderer != nullptr ? renderer->GetDevice() : nullptr;
}

int HostEffectLevelOf(HostUI* host) {
  IEngineObject* engine = host != nullptr ? host->GetEngine() : nullptr;
  return engine != nullptr ? engine->QueryEffectLevel(1, 0) : 0;
}

void StageEffectLoadControl::OnObjectLoaded(const char* definedType, const char* id) {
  if (definedType != nullptr && id != nullptr && strcasecmp(definedType, kCameraType) == 0) m_cameraNames.emplace(id);
}

bool StageEffectLoadControl::LoadNow(const char* listId) {
  // A clip is held back only if its camera object was reported earlier in the same load, so the
  // order of loading matters. A null id is never held back.
  return listId == nullptr || m_cameraNames.find(std::string_view(listId)) == m_cameraNames.end();
}

LoopScene::~LoopScene() { delete m_stage; }

bool LoopScene::Load(HostUI* host, const char* stageFile, const char* sceneFile, const char* scriptFile,
                     const char* settingsFile, int loadOption, bool sceneFlag) {
  SetEngineReleaseInterface(host != nullptr ? host->GetEngineRelease() : nullptr);
  // Called once per loop scene; a second call replaces the stage rather than leak it.
  delete m_stage;
  m_stage = new Stage();
  // A failed initialisation does not return here: ok turns false, the file steps are skipped, and
  // the clean-up at the end still runs.
  bool ok = m_stage->initialize2(HostRendererOf(host), 0, HostEffectLevelOf(host), sceneFlag, nullptr);

  m_loadControl.Clear();
  m_stage->setLoadCallback(&m_loadControl);
  StageAnimationPlayer* player = GetAnimationPlayer();
  StageAnimationClipMng* clips = player != nullptr ? player->GetClipManager() : nullptr;
  if (clips != nullptr) clips->SetLoadStrategy(&m_loadControl);

  // A named scene file needs the player, so without one the load fails here. sceneFlag picks which
  // of the player's two loading calls reads the file.
  if (ok && Named(sceneFile))
    ok = player != nullptr && (sceneFlag ? player->LoadSceneObjectsNow(sceneFile, 0, nullptr)
                                         : player->LoadSceneObjects(sceneFile, 0, 1, nullptr));
  if (ok && Named(stageFile)) ok = m_stage->loadStage(stageFile, loadOption, nullptr);
  if (ok && Named(scriptFile)) ok = m_stage->loadLevelScript(scriptFile, loadOption);
  // Unlike the scene file, a settings file is passed over when there is no player, and ok keeps
  // its value.
  if (ok && player != nullptr && Named(settingsFile)) ok = player->LoadStageSettings(settingsFile, 0);

  // No step above returns early, so failed loads reach this too. The names are cleared as well, so
  // GetLoadControl shows an empty set once Load is over.
  m_stage->setLoadCallback(nullptr);
  if (clips != nullptr) clips->SetLoadStrategy(nullptr);
  m_loadControl.Clear();
  return ok;
}

void LoopScene::Update(int frameMs) {
  if (StageAnimationPlayer* player = GetAnimationPlayer()) player->Update(static_cast<float>(frameMs));
}

void LoopScene::Start(bool play) {
  // Set before the player is looked up, so IsStarted reports the request even when there was
  // nothing to play.
  m_started = play;
  StageAnimationPlayer* player = GetAnimationPlayer();
  if (player == nullptr) return;
  player->SetScriptPlaying(play);
  player->SetLoop(true);
}

void LoopScene::PlayStageObject(const char* name, bool play) {
  m_started = play;
  StageAnimationPlayer* player = GetAnimationPlayer();
  if (player == nullptr || name == nullptr) return;
  // The cast gives null both when no actor has this name and when the actor is of another class;
  // that null is passed on to the player.
  player->SetObjectPlaying(dynamic_cast<DynamicEffectObject*>(m_stage->getDynEffectObjectManager()->FindActor(name)),
                           play);
  player->SetLoop(true);
}

// Leaves m_started alone, so IsStarted says nothing about clips.
void LoopScene::PlayStageClip(const char* clipName, bool play, bool loop) {
  StageAnimationPlayer* player = GetAnimationPlayer();
  if (player == nullptr) return;
  player->SetStageClipPlaying(clipName, play);
  player->SetLoop(loop);
}

bool LoopScene::IsClipPlaying(const char* clipName) {
  StageAnimationPlayer* player = GetAnimationPlayer();
  if (player == nullptr || clipName == nullptr) return false;
  StageAnimationClipMng* clips = player->GetClipManager();
  clips->BeginClips();
  StageAnimationClip* clip = clips->GetClip(clipName);
  return clip != nullptr && clip->IsPlaying();
}

void LoopScene::ApplyCamera() {
  if (StageAnimationPlayer* player = GetAnimationPlayer()) player->ApplyCamera();
}

void LoopScene::SwitchSceneOn() {
  if (StageAnimationPlayer* player = GetAnimationPlayer()) player->ApplySceneSwitch(true);
}

void LoopScene::SwitchSceneOff() {
  if (StageAnimationPlayer* player = GetAnimationPlayer()) player->ApplySceneSwitch(false);
}

ActorManager* LoopScene::GetActorManager() {
  return m_stage != nullptr ? m_stage->getDynEffectObjectManager() : nullptr;
}

CameraEffectObject* LoopScene::GetScriptCameraActor() {
  StageAnimationPlayer* player = GetAnimationPlayer();
  return player != nullptr ? player->GetCameraObject() : nullptr;
}

bool LoopScene::IsObjectStateZero(const char* name) {
  // Without a stage the answer is false, so a caller waiting for 0 keeps waiting.
  return m_stage != nullptr && m_stage->QueryObjectState(name) == 0;
}

StageAnimationPlayer* LoopScene::GetAnimationPlayer() const { return m_stage != nullptr ? m_stage->player() : nullptr; }

void LoopScene::PlayClipFromStart(const char* name, bool keepPlaying) {
  StageAnimationPlayer* player = GetAnimationPlayer();
  if (player == nullptr || name == nullptr) return;
  // The clip has no speed of its own to reset: the player scales its time.
  StageAnimationClip* clip = player->GetClipManager()->GetClip(ObjectName(name).c_str());
  if (clip == nullptr) return;
  clip->Play(true, 0.0f);
  if (!keepPlaying) clip->Play(false, 0.0f);
}

void LoopScene::SelectCamera(const char* nameOrPath) {
  StageAnimationPlayer* player = GetAnimationPlayer();
  if (player == nullptr || nameOrPath == nullptr) return;
  if (isRelativePath(nameOrPath)) {
    m_stage->addStageEffect(getFileStem(nameOrPath).c_str(), StageEffectLoadControl::kCameraType, nameOrPath, 0);
  } else {
    player->LoadStageEffect(nameOrPath, 0);
  }
}

void LoopScene::SelectCameraFor(const char* nameOrPath, float seconds) {
  SelectCamera(nameOrPath);
  StageAnimationPlayer* player = GetAnimationPlayer();
  AnimationScript* script = player != nullptr && nameOrPath != nullptr ? player->GetAnimationScript() : nullptr;
  // The item starts at script time 0, and 12 seconds become 12 / 2.4 = 5 units. The name is tested
  // again above because SelectCamera returns silently on null and ObjectName cannot take one.
  if (script != nullptr) script->addItem(1, ObjectName(nameOrPath).c_str(), 0.0f, seconds / 2.4f);
}

Actor* LoopScene::FindStageObject(const char* nameOrPath) {
  if (nameOrPath == nullptr || m_stage == nullptr) return nullptr;
  ActorManager* objects = m_stage->getDynEffectObjectManager();
  // A plain name is asked as it stands: the window asks for its camera
  // every frame.
  if (!isRelativePath(nameOrPath)) return objects->FindActor(nameOrPath);
  return objects->FindActor(getFileStem(nameOrPath).c_str());
}

}  // namespace KOV_CLIENT
