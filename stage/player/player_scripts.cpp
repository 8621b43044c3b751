// Script mode: the named animation scripts, the time played across speed
// changes, entering and leaving the mode, and the per-frame script pass.
#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/renderer.h"
#include "scene/animation_control.h"
#include "scene/scene_entity.h"
#include "scene/step_revision.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/player_engine.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"

namespace KOV_CLIENT {
namespace {

constexpr double kMsPerBar = 2400.0;

// What the engine queued meanwhile loads before the next step.
void RunPendingTasks(ZARO::IRenderer* renderer) {
  if (renderer != nullptr && renderer->GetPendingTaskCount() > 0) renderer->RunPendingTasks();
}

// The stage that hides effects outside its dynamic list, or null: its
// render strategy shows everything in most stages, asked once a pass.
IStage* HidingStage(IStage* stage) { return stage != nullptr && !stage->isShowingAllEffects() ? stage : nullptr; }

bool ShowsEffect(IStage* hidingStage, DynamicEffectObject* object) {
  return hidingStage == nullptr || std::strcmp(object->GetDefinedType(), "zk2_effect") != 0 ||
         hidingStage->isInDynamicList(object->GetName().c_str());
}

// The active items are few: kept in address order in a vector, they are
// walked without a tree; each item carries its own mark of being in it.
void Activate(std::vector<ScriptItem*>& active, ScriptItem* item) {
  active.insert(std::lower_bound(active.begin(), active.end(), item, std::less<>{}), item);
  item->active = true;
}
std::vector<ScriptItem*>::iterator Deactivate(std::vector<ScriptItem*>& active, std::vector<ScriptItem*>::iterator at) {
  (*at)->active = false;
  return active.erase(at);
}

// A clip without a positive frames-per-bar lasts no bars: it is neither
// divided by zero nor stretched without end. Asked of every running clip
// each frame: part of the step that asks.
[[gnu::always_inline]] inline float ClipLengthInBars(StageAnimationClip* clip) {
  const int framesPerBar = clip->GetFramesPerBar();
  if (framesPerBar <= 0) return 0;
  return static_cast<float>(clip->GetLength()) / static_cast<float>(framesPerBar);
}

}  // namespace

AnimationScript* StageAnimationPlayer::GetAnimationScript() { return currentScript; }

bool StageAnimationPlayer::LoadDefaultAnimationScript(const char* file) {
  AnimationScript* script = FindAnimationScript(kDefaultScriptName);
  return script != nullptr && script->load(file);
}

bool StageAnimationPlayer::SaveAnimationScript(const char* file) {
  return currentScript != nullptr && currentScript->save(file);
}

bool StageAnimationPlayer::AddAnimationScript(const char* file, const char* name) {
  if (name == nullptr || scripts.count(name) != 0) return false;
  auto* script = new AnimationScript();
  if (!script->load(file)) {
    delete script;
    return false;
  }
  scripts.emplace(name, script);
  return true;
}

AnimationScript* StageAnimationPlayer::FindAnimationScript(const char* name) {
  if (name == nullptr) return nullptr;
  const auto found = scripts.find(name);
  return found != scripts.end() ? found->second : nullptr;
}

void StageAnimationPlayer::PlayAnimationScript(const char* name) {
  AnimationScript* script = FindAnimationScript(name);
  if (script == nullptr) return;
  currentScript = script;
  SetScriptPlaying(true);
  loop = false;
}

void StageAnimationPlayer::PushSpeedSegment() {
  speedSegments.push_back({segmentTime, speed});
  segmentTime = 0;
  SetSpeed(1.0f);
}

float StageAnimationPlayer::GetPlayedTime() {
  // Each segment's product in double, the running sum in float, as stored
  // script positions were always measured.
  float played = 0;
  for (const SpeedSegment& segment : speedSegments)
    played = static_cast<float>(played + static_cast<double>(segment.time) * segment.speed);
  return static_cast<float>(played + static_cast<double>(segmentTime) * speed);
}

void StageAnimationPlayer::StartScript(bool playStaticClip) {
  segmentTime = 0;
  ApplySceneLook();
  ActorManager* manager = ObjectManagerOf(stage);
  ZARO::IRenderer* renderer = RendererOf(stage);
  if (manager != nullptr) {
    manager->BeginActors();
    while (Actor* actor = manager->NextActor()) {
      auto* object = dynamic_cast<DynamicEffectObject*>(actor);
      if (object != nullptr && dynamic_cast<CameraEffectObject*>(object) == nullptr)
        object->GetMainControl()->BindBaseModifiers();
      RunPendingTasks(renderer);
    }
  }
  currentScript->sort();
  currentScript->reset();
  ScriptItem* followOn = nullptr;
  while (ScriptItem* item = currentScript->next(&followOn)) {
    if (item->type == StageAnimationClip::kCamera) continue;
    const std::string next = followOn != nullptr ? followOn->name : std::string();
    // An item naming no clip plays the clip of the script's own name.
    if (clipManager->GetClip(item->name.c_str()) == nullptr) item->name = currentScript->getName();
    StageAnimationClip* clip = clipManager->GetClip(item->name.c_str());
    if (clip == nullptr) continue;
    clip->BeginObjects();
    while (DynamicEffectObject* target = clip->NextObject())
      target->GetMainControl()->PrepareClipTransition(item->name.c_str(), next.c_str());
  }
  PlayStaticStageClip(playStaticClip);
  mode |= kScriptMode;
}

void StageAnimationPlayer::ResetScriptMode() {
  for (ScriptItem* item : activeScriptItems) {
    StageAnimationClip* clip = clipManager->GetClip(item->name.c_str());
    if (clip == nullptr) continue;
    if (clip == cameraClip) cameraClip = nullptr;
    clip->Play(false, 0.0f);
  }
  for (ScriptItem* item : activeScriptItems) item->active = false;
  activeScriptItems.clear();
  PlayStaticStageClip(false);
  std::unordered_set<DynamicEffectObject*> clipTargets;
  for (StageAnimationClip* clip : playingClips)
    clipTargets.insert(clip->GetObjects().begin(), clip->GetObjects().end());
  if (ActorManager* manager = ObjectManagerOf(stage)) {
    manager->BeginActors();
    while (Actor* actor = manager->NextActor()) {
      auto* object = dynamic_cast<DynamicEffectObject*>(actor);
      if (object == nullptr || playingObjects.count(object) != 0 || clipTargets.count(object) != 0) continue;
      object->GetMainControl()->ClearBindings();
      object->SetUpdated(false);
    }
  }
  segmentTime = 0;
  speedSegments.clear();
}

// Asked before each step, as a step may change what the next one finds.
inline bool StageAnimationPlayer::StillAt(std::size_t at, DynamicEffectObject* object) {
  if (stillObjectsRevision != StepRevision()) {
    std::fill(stillObjects.begin(), stillObjects.end(), nullptr);
    stillObjectsRevision = StepRevision();
  }
  if (at < stillObjects.size() && stillObjects[at] == object) return true;
  if (!object->StepsNothing()) return false;
  if (at >= stillObjects.size()) stillObjects.resize(at + 1, nullptr);
  stillObjects[at] = object;
  return true;
}

double StageAnimationPlayer::RunScriptSteps(float elapsedMs) {
  segmentTime += elapsedMs;
  const double step = static_cast<double>(elapsedMs) * speed;
  const float played = StageAnimationPlayer::GetPlayedTime();
  const double position = played / kMsPerBar;
  ZARO::IRenderer* renderer = RendererOf(stage);

  // Items whose span the position has left end; looping ones play on.
  for (auto it = activeScriptItems.begin(); it != activeScriptItems.end();) {
    ScriptItem* item = *it;
    if (item->is_loop || (position >= item->begin && position < item->end)) {
      ++it;
      continue;
    }
    if (StageAnimationClip* clip = clipManager->GetClip(item->name, &item->clip)) {
      clip->Play(false, 0.0f);
      clip->SetScriptItem(nullptr);
      clip->SetFollowOnItem(nullptr);
    }
    it = Deactivate(activeScriptItems, it);
  }

  for (auto it = activeScriptItems.begin(); it != activeScriptItems.end();) {
    ScriptItem* item = *it;
    StageAnimationClip* clip = clipManager->GetClip(item->name, &item->clip);
    if (clip == nullptr) {
      it = Deactivate(activeScriptItems, it);
      continue;
    }
    ++it;
    if (position < item->end) {
      const float bars = ClipLengthInBars(clip);
      if (clip->GetType() == StageAnimationClip::kCamera) {
        // Stretched or compressed to fill the item's span.
        clip->Update(static_cast<float>((bars * step) / (item->end - item->begin)));
      } else if (clip->GetType() == StageAnimationClip::kCommon) {
        const float loopEnd = clip->GetLoopStart() + bars;
        const auto loopEndMs = static_cast<float>(loopEnd * kMsPerBar);
        if (played < loopEndMs || loop) {
          clip->Update(static_cast<float>(step));
        } else {
          // Repeated within its item.
          clip->Play(true, 0.0f);
          clip->SetLoopStart(loopEnd);
          clip->Update(played - loopEndMs);
        }
      }
    }
    RunPendingTasks(renderer);
  }

  currentScript->reset();
  while (ScriptItem* item = currentScript->next(nullptr)) {
    if (position < item->begin || position >= item->end || item->active) {
      RunPendingTasks(renderer);
      continue;
    }
    StageAnimationClip* clip = clipManager->GetClip(item->name, &item->clip);
    if (clip == nullptr) continue;
    Activate(activeScriptItems, item);
    const double bars = ClipLengthInBars(clip);
    const double intoItem = played - item->begin * kMsPerBar;
    if (clip->GetType() == StageAnimationClip::kCamera) {
      cameraClip = clip;
      clip->Play(true, 0.0f);
      AimCameraTargets(GetCameraObject());
      clip->Update(static_cast<float>((intoItem * bars) / (item->end - item->begin)));
    } else if (clip->GetType() == StageAnimationClip::kCommon) {
      // Only a starting item needs its follow-on.
      clip->SetFollowOnItem(currentScript->lastSeamless());
      clip->SetScriptItem(item);
      clip->Play(true, 0.0f);
      clip->SetLoopStart(item->begin);
      clip->Update(static_cast<float>(intoItem));
    }
    RunPendingTasks(renderer);
  }

  // What no clip and no object mode moved this frame moves with the script.
  // By index over the active list, re-read each step as NextActor would:
  // the walk happens every frame over every object.
  if (ActorManager* manager = ObjectManagerOf(stage)) {
    IStage* hiding = HidingStage(stage);
    const std::vector<Actor*>& actors = manager->GetActiveActors();
    for (std::size_t i = 0; i < actors.size(); ++i) {
      DynamicEffectObject* object = DynamicEffectObject::FromActor(actors[i]);
      if (object == nullptr || !ShowsEffect(hiding, object)) continue;
      if (object->IsUpdated()) {
        object->SetUpdated(false);
      } else if (!StillAt(i, object)) {
        object->Step(static_cast<float>(step));
      }
      RunPendingTasks(renderer);
    }
  }
  if (CSceneEntity* scene = SceneOf(stage)) scene->UpdateRelight();
  return position;
}

bool StageAnimationPlayer::ScriptRestartDue(double position) {
  if (!activeScriptItems.empty() || !loop || clipManager->GetClipCount() == 0) return false;
  // Only once the last item is over: a script that starts late or leaves a
  // gap between items has no active item before its end as well.
  float lastEnd = 0;
  for (const auto& item : currentScript->items()) lastEnd = std::max(lastEnd, item->end);
  return position >= lastEnd;
}

void StageAnimationPlayer::RunScriptPass(float elapsedMs) {
  const double position = RunScriptSteps(elapsedMs);
  if (!ScriptRestartDue(position)) return;
  segmentTime = 0;
  SetScriptPlaying(false);
  SetScriptPlaying(true);
  // The first items start in the same frame: the steps once more at the
  // script's start, and no second restart in this frame.
  if ((mode & kScriptMode) != 0 && !currentScript->items().empty()) RunScriptSteps(0.0f);
}

}  // namespace KOV_CLIENT
