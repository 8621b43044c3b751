// Fuzzed post-effect tables, built as a camera clip's properties build
// them (the camera entity's parameter set, with effects switched off and on
// between), applied and committed by a stage's post-processor under fuzzed
// uber quality, anti-aliasing mode, level of detail and depth-of-field
// override, its state living across runs as a stage's does. No crash, no
// leak; after every commit the engine scene carries exactly the applied
// presets, each a file of the preset folder.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "core/text/path_text.h"
#include "fuzz/stage_fuzz.h"
#include "scene/camera_entity.h"
#include "scene/scene_entity.h"
#include "stage/post/stage_post_processor.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

struct World : fuzz::StageWorld {
  // The journal would only grow: the scene's state is what is checked.
  World() { engine.journal().SetEnabled(false); }
  StagePostProcessor post{&stage};
};

const headless_engine::SceneState& SceneOf(World& world) {
  return *headless_engine::StateOf(world.objects.GetScene()->GetEngineScene());
}

void CheckCommitted(World& world) {
  const std::string folder = StagePostProcessor::kPresetFolder;
  Check(world.post.Requested().empty());
  std::set<std::string> carried;
  for (const std::string& file : SceneOf(world).post_process_files) {
    Check(file.compare(0, folder.size(), folder) == 0);
    const std::string name = file.substr(folder.size());
    Check(IsPlainFileName(name.c_str()) && name.find('\0') == std::string::npos);
    carried.insert(name);
  }
  Check(carried == world.post.Applied());
}

KOVVec4 Vector(fuzz::Input& in) {
  KOVVec4 value;
  float parts[4];
  for (float& part : parts) {
    const std::int32_t bits = in.Int();
    std::memcpy(&part, &bits, sizeof part);
  }
  value.x = parts[0];
  value.y = parts[1];
  value.z = parts[2];
  value.w = parts[3];
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  fuzz::Input in(data, size);
  auto* camera = static_cast<CCameraEntity*>(
      static_cast<C3DEntity*>(world.objects.CreateEntityByType("camera", "fuzz_camera", 0)));
  Check(camera != nullptr);
  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    const std::uint8_t op = in.Byte();
    switch (op % 10) {
      case 0: camera->DisablePostProcess(in.Text().c_str()); break;
      case 1: camera->EnablePostProcess(in.Text().c_str(), (op & 0x10) != 0); break;
      case 2: world.post.setUberQuality(static_cast<int>(in.Byte() % 4)); break;
      case 3: world.post.setAntiAliasingMode(static_cast<int>(in.Byte() % 4)); break;
      case 4:
        world.post.setLodLevel(static_cast<int>(in.Byte() % 4));
        CheckCommitted(world);
        break;
      case 5: world.post.setDepthOfFieldOverride((op & 0x10) != 0); break;
      case 6:
        world.post.apply(camera->GetPostProcessParams(), nullptr, (op & 0x10) != 0);
        CheckCommitted(world);
        break;
      case 7:
        world.post.requestPreset((op & 0x10) != 0, in.Text().c_str());
        world.post.commit();
        CheckCommitted(world);
        break;
      default: {
        const std::string effect = in.Text();
        const std::string parameter = in.Text();
        camera->SetPostProcessParam(effect.c_str(), parameter.c_str(), Vector(in));
      }
    }
  }
  world.post.apply(camera->GetPostProcessParams(), nullptr, false);
  CheckCommitted(world);
  world.objects.DestroyEntity(camera);
  return 0;
}
