// Random and mutated scene-object files, in text and in .xm6 form, read by
// the loaders of a fresh stage animation player each run: the direct one
// over a stage that loads at once (and refusing a second file), the queued
// one over a stage that loads progressively, whose resource passes then run
// for a few frames with every requested download finished at once. No
// crash, no leak, no document left in the cache, every entity of the static
// object in the scene once a load succeeds, and the work bounded by the
// file's objects.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/stage_fuzz.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_download_requests.h"
#include "stage/tests/clip/test_stage.h"
#include "stage/tests/player/recording_downloads.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

struct World : fuzz::StageEngine {
  World() { engine.journal().SetEnabled(false); }
  fuzz::StageForms forms{fuzz::TempStem("fuzz_scene_loaders")};
};

void CheckInScene(StageAnimationPlayer& player, DynEffectObjectManager& objects) {
  DynamicEffectObject* object = player.GetStaticObject();
  Check(object != nullptr);
  for (unsigned i = 0; i < object->GetEntityCount(); ++i) {
    CMediaEndEntity* entity = object->GetEntityAt(i);
    if (!entity->IsKindOf(6)) continue;
    bool found = false;
    for (const C3DEntity* e : objects.GetScene()->GetEntities()) found = found || e == entity;
    Check(found);
  }
}

void Run(World& world, const std::string& path, bool immediate) {
  DynEffectObjectManager objects;
  Check(objects.Init(world.engine.renderer(), nullptr, 1, immediate));
  clip_test::TestStage stage(&objects);
  stage.lodLevel = 1;
  // Every requested download finishes at once.
  scene_object_test::RecordingDownloads downloads;
  downloads.finishAtOnce = true;
  {
    StageAnimationPlayer player(&stage);
    player.immediateLoad = immediate;
    player.lodLevel = 1;
    player.SetDownloadRequests(&downloads);
    if (immediate) {
      const bool loaded = player.LoadSceneObjectsNow(path.c_str(), 0, nullptr);
      if (loaded) CheckInScene(player, objects);
      Check(!player.LoadSceneObjectsNow(path.c_str(), 0, nullptr));
    } else {
      const bool loaded = player.LoadSceneObjects(path.c_str(), 0, 1, nullptr);
      if (loaded) CheckInScene(player, objects);
      for (int frame = 0; frame < 4; ++frame) {
        player.Update(16.0f);
        world.engine.Pass();
      }
      int count = 0;
      Check(player.GetLoadingProgress(&count) >= 0);
      Check(count >= 0);
    }
    Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
  }
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  world.forms.Feed(data, size, [&](const std::string& path) {
    Run(world, path, true);
    Run(world, path, false);
  });
  return 0;
}
