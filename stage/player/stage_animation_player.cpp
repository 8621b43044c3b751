/*
 * Drives a stage's playback frame by frame. Update moves all objects together when no mode bit is
 * set, or else runs one pass for each bit that is, and then serves the resource passes, which work
 * in every mode. SetScriptPlaying leads into script mode: it resets, tests for conflicts with the
 * modes already running and only then starts the script. The object manager and its scene may be
 * absent, so their uses here test for null first.
 */
#include "stage/player/stage_animation_player.h"

#include <list>

#include "engine/renderer.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/media_end_entity.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/script/animation_script.h"
#include "stage/stage_interface.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT {

namespace {

// Compared with GetKind when a script stops, to pick the entities that replay.
constexpr int kEffectKind = 26;

ZARO::IRenderer* RendererOf(ActorManager* objects) {
  CGraphicsResMng* resources = objects != nullptr ? objects->GetGraphicsResMng() : nullptr;
  CRenderSystem* renderSystem = resources != nullptr ? resources->GetRenderSystem() : nullptr;
  return renderSystem != nullptr ? renderSystem->GetRenderer() : nullptr;
}

}  // namespace

StageAnimationPlayer::StageAnimationPlayer(IStage* owner) : stage(owner) {
  SharedDefinedItemCollection();
  clipManager = new StageAnimationClipMng(stage);
  currentScript = new AnimationScript();
  // The map owns the script; currentScript only points at one of its entries, so the destructor
  // deletes through the map alone.
  scripts.emplace("default", currentScript);
  FillCaptionTables();
}

StageAnimationPlayer::~StageAnimationPlayer() {
  delete clipManager;
  clipManager = nullptr;
  for (auto& [name, script] : scripts) delete script;
  scripts.clear();
  currentScript = nullptr;
  // These hold borrowed pointers, so they are emptied without deleting anything.
  activeScriptItems.clear();
  playingClips.clear();
  playingObjects.clear();
  if (staticObject != nullptr) {
    DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
    CSceneEntity* scene = objects != nullptr ? objects->GetScene() : nullptr;
    // The scene must let go of the entities while the static object still exists, hence before the
    // delete.
    if (scene != nullptr) scene->RemoveActorEntities(staticObject);
    delete staticObject;
    staticObject = nullptr;
  }
}

void StageAnimationPlayer::Update(float elapsedMs) {
  if (mode == 0) {
    // The product narrowed to float before truncating: 10 ms at the float
    // speed 0.7 advances 7 ms, not 6.
    const auto scaled = static_cast<float>(static_cast<double>(elapsedMs) * speed);
    // The fraction is dropped, not carried to the next frame: 16.6 ms at speed 1 advances 16 ms,
    // and a product under 1 passes 0.
    static_cast<IStageAnimationPlayer*>(this)->UpdateObjects(static_cast<int>(scaled));
  } else {
    // Each pass applies the speed itself.
    if ((mode & kObjectMode) != 0) RunObjectPass(elapsedMs);
    // The bits are tested one by one, so mode 3 runs the clip pass and then the script pass.
    if ((mode & kClipMode) != 0) RunClipPass(elapsedMs);
    if ((mode & kScriptMode) != 0) RunScriptPass(elapsedMs);
    if (staticObject != nullptr) staticObject->Update(elapsedMs);
  }
  // The second flag is read after the first pass has run, so a second pass switched on there
  // starts in the same frame.
  if (resourcePassOn) RunResourcePass();
  if (secondPassOn) RunSecondPass();
}

void StageAnimationPlayer::RenderScene() {
  DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
  if (objects == nullptr) return;
  CGraphicsResMng* resources = objects->GetGraphicsResMng();
  CRenderSystem* renderSystem = resources != nullptr ? resources->GetRenderSystem() : nullptr;
  // The scene is asked for afresh at each step, as drawing may replace it.
  if (CSceneEntity* scene = objects->GetScene()) scene->SetShadowScope(&shadowScope);
  if (CSceneEntity* scene = objects->GetScene()) scene->BeginFrame();
  if (CSceneEntity* scene = objects->GetScene()) scene->DrawScene(renderSystem);
  if (CSceneEntity* scene = objects->GetScene()) scene->EndFrame();
}

void StageAnimationPlayer::ApplyShadowScope() {
  DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
  CSceneEntity* scene = objects != nullptr ? objects->GetScene() : nullptr;
  if (scene != nullptr) scene->SetShadowScope(&shadowScope);
}

void StageAnimationPlayer::SetScriptPlaying(bool play) {
  auto* face = static_cast<IStageAnimationPlayer*>(this);
  if (play) {
    // The reset comes before the conflict tests, so a refused start leaves script mode off even
    // when a script was playing before the call.
    ResetScriptMode();
    mode |= kScriptMode;
    if ((mode & kClipMode) != 0 && ScriptConflictsWithClips()) {
      mode &= ~kScriptMode;
      return;
    }
    if ((mode & kObjectMode) != 0 && ScriptConflictsWithObjects()) {
      mode &= ~kScriptMode;
      return;
    }
    // The script's factor replaces the common speed, so it also applies to clips or objects
    // already playing.
    face->SetSpeed(currentScript->getSpeedFactor());
    StartScript(true);
    return;
  }
  DynEffectObjectManager* objects = stage->getDynEffectObjectManager();
  // Sent before the null test on objects below; RendererOf accepts a null manager and then gives
  // no renderer.
  if (lensFlare.valid) {
    if (ZARO::IRenderer* renderer = RendererOf(objects)) renderer->SetLensFlare(&lensFlare, nullptr, 0);
  }
  mode &= ~kScriptMode;
  ResetScriptMode();
  if (objects == nullptr) return;
  // The actors are walked through a position the manager keeps, so the entities are gathered first
  // and replayed only once the walk is over.
  std::list<CMediaEndEntity*> entities;
  objects->BeginActors();
  while (Actor* actor = objects->NextActor()) actor->CollectEntities(&entities);
  // Every effect of the stage starts again from its beginning.
  for (CMediaEndEntity* entity : entities) {
    if (entity->GetKind() != kEffectKind) continue;
    if (auto* media = dynamic_cast<IMediaEntity*>(entity)) media->Replay();
  }
}

// The mode is compared whole, not by its bit: mode 6, clips and objects together, looks in the
// camera clip. In object mode alone a null cameraObject is returned as it is, without trying the
// clip.
CameraEffectObject* StageAnimationPlayer::GetCameraObject() {
  if (mode == kObjectMode) return cameraObject;
  if (cameraClip == nullptr) return nullptr;
  for (DynamicEffectObject* target : cameraClip->GetObjects()) {
    if (auto* camera = dynamic_cast<CameraEffectObject*>(target)) return camera;
  }
  return nullptr;
}

bool StageAnimationPlayer::LoadStageClips(const char* stageFile, std::uint32_t, ISceneLoadProgress* progress) {
  if (!clipManager->LoadStage(stageFile, progress)) return false;
  // Before the settings are in, shadowScope still holds its default, so nothing is sent.
  if (settingsLoaded) static_cast<IStageAnimationPlayer*>(this)->ApplyShadowScope();
  clipsLoaded = true;
  ReleaseCachedXmlDocuments();
  return true;
}

bool StageAnimationPlayer::SaveStageClips(const char* stageFile, std::uint32_t, std::uint32_t writerArgument) {
  // Any value other than 0 becomes true.
  return clipManager->SaveStage(stageFile, writerArgument != 0);
}

bool StageAnimationPlayer::WriteFirstClip(RuXmlNode* parent, std::uint32_t writerArgument) {
  // Restarts the manager's own walk over its clips, so this must not be called from inside another
  // BeginClips and NextClip loop.
  clipManager->BeginClips();
  if (StageAnimationClip* first = clipManager->NextClip()) first->SaveToNode(parent, writerArgument != 0);
  return true;
}

}  // namespace KOV_CLIENT
