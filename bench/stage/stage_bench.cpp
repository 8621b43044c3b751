// The stage. BM_Goal_StageLoad: loadStage of a stage of 100 objects with
// property parts, links and four clips over them, beside the same work by
// hand (the five files read as the module reads them and parsed by
// pugixml, a light of the engine made for each object and its link, added
// to the scene and given its first state, its defined type's value and its
// own, the clips' values set on it, the lighting values asked of the stage
// file's copy in the stages' folder, the scene finished and each light made
// real, the engine calls of the load in its order) and beside the limit,
// pugixml's parse of the same files' bytes, with the heap allocations of a
// load (release build). The scaling benchmarks show
// the load growing with the objects, their properties and the clips'
// properties. The loads count the minor page faults of both sides too.
// BM_StageLoadingFrame: one frame of pollLoading over entities
// still loading and the scene's BeginFrame and EndFrame around it, with its
// heap allocations once warm (release build). BM_Goal_StageLoadGrowth and
// BM_Goal_StageTeardown: a load and a deletion of stages of 250 to 1000
// objects, a unit an object, beside the same of a stage of 100.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>
#include <pugixml.hpp>

#include "bench/alloc_count.h"
#include "bench/file_by_hand.h"
#include "bench/ratio.h"
#include "bench/stage/lamp_stage.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/stand_in.h"
#include "scene/camera_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/stage.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kKeys[] = {"Light_intensity",
                                 "Near_Range",
                                 "Far_Range",
                                 "Light_Shaft_Intensity",
                                 "Light_Shaft_Threshold",
                                 "Light_Shaft_Depth",
                                 "Light_Specular_Intensity"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
constexpr int kClips = 4;

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

constexpr const char* kDefinedTypes =
    "<DefinedDynamicEffectObjectList>"
    "<DynamicEffectObject defined_type=\"zk2_light_point\"><EntityList>"
    "<SubEntity name=\"point\" type=\"point_prepass_light\"><PropertyInfo>"
    "<Property key=\"Light_intensity\" value=\"1\"/></PropertyInfo></SubEntity></EntityList>"
    "</DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_model\"><EntityList><SubEntity name=\"model\" type=\"model\"/>"
    "</EntityList></DynamicEffectObject>"
    "</DefinedDynamicEffectObjectList>";

// properties values of the light "point", the nth key with fixed
// parameter n / kKeyCount.
void Properties(std::ostringstream& out, int properties, int seed) {
  out << "<EntityList><SubEntity name=\"point\"><PropertyInfo>";
  for (int p = 0; p < properties; ++p)
    out << "<Property key=\"" << kKeys[p % kKeyCount] << "\" fixed_param=\"" << (p / kKeyCount) << "\" value=\""
        << (seed + p) << ".500000\"/>";
  out << "</PropertyInfo></SubEntity></EntityList>";
}

// A stage file in folder whose every fourth object links one more, and its
// clips, each over every object. The folder is the process's, so that two
// runs at once do not remove each other's files.
struct StageFiles {
  StageFiles(const std::string& name, int objects, int properties, int clipProperties)
      : folder(std::filesystem::temp_directory_path() / ("stage_bench_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    Write("defined_object.xml", kDefinedTypes);
    std::ostringstream stage;
    stage << "<Stage OutDoor=\"1\" MinBrightNess=\"0.5\"><SubEntitys>";
    for (int o = 0; o < objects; ++o) {
      stage << "<DynamicEffectObject id=\"obj" << o << "\" defined_type=\"zk2_light_point\">";
      Properties(stage, properties, o);
      if (o % 4 == 0)
        stage << "<LinkDynamicEffectObjectList><DynamicEffectObject id=\"link" << o
              << "\" defined_type=\"zk2_light_point\"/></LinkDynamicEffectObjectList>";
      stage << "</DynamicEffectObject>";
    }
    stage << "</SubEntitys><StageEffectList>";
    for (int c = 0; c < kClips; ++c) stage << "<StageEffect id=\"clip" << c << "\" FilePath=\"clip" << c << ".xml\"/>";
    stage << "</StageEffectList></Stage>";
    Write("stage.xml", stage.str());
    for (int c = 0; c < kClips; ++c) {
      std::ostringstream clip;
      clip << "<StageEffect id=\"clip" << c << "\" len=\"160\" type=\"common\">";
      for (int o = 0; o < objects; ++o) {
        clip << "<DynamicEffectObject id=\"obj" << o << "\">";
        Properties(clip, clipProperties, c + o);
        clip << "</DynamicEffectObject>";
      }
      clip << "</StageEffect>";
      Write("clip" + std::to_string(c) + ".xml", clip.str());
    }
  }
  ~StageFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream((folder / name).string(), std::ios::binary | std::ios::trunc) << text;
    texts.push_back(text);
  }
  std::string Path(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
  std::vector<std::string> texts;  // what the anchor parses (the defined types aside)
};

// The headless engine the process's render system draws with, its journal off.
struct Engine {
  Engine() {
    engine.journal().SetEnabled(false);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
  }
  headless_engine::Engine engine;
};

std::unique_ptr<Stage> ReadyStage(Engine& engine, const StageFiles& files) {
  auto stage = std::make_unique<Stage>();
  stage->setDefinedObjectFile(files.Path("defined_object.xml").c_str());
  stage->initialize2(engine.engine.renderer(), 0, 0, false, nullptr);
  return stage;
}

// The load's work made directly over an engine scene of its own.
struct ByHand {
  explicit ByHand(Engine& engine) : renderer(engine.engine.renderer()) { scene = renderer->CreateScene("by_hand"); }
  ~ByHand() {
    Release();
    scene->Release();
  }
  ByHand(const ByHand&) = delete;
  ByHand& operator=(const ByHand&) = delete;
  void Object(const pugi::xml_node& object) {
    ZARO::IPrePassLight* light = renderer->CreatePrePassLight(1);
    lights.push_back(light);
    byId[object.attribute("id").value()] = light;
    scene->AddObject(light, 3);
    light->SetFakeLightSpot(false);  // the entity's first state
    light->SetIntensity(1, -1);      // the defined type's value
    for (const pugi::xml_node property :
         object.child("EntityList").child("SubEntity").child("PropertyInfo").children("Property"))
      bench_stage::SetLightByKey(light, property.attribute("key").value(),
                                 bench_stage::Number(property.attribute("value").value()));
    for (const pugi::xml_node link : object.child("LinkDynamicEffectObjectList").children("DynamicEffectObject"))
      Object(link);
  }
  bool Load(const StageFiles& files) {
    if (!bench::ReadFileByHand(files.Path("stage.xml"), bytes)) return false;
    pugi::xml_document stage;
    if (!stage.load_buffer_inplace(bytes.data(), bytes.size())) return false;
    for (const pugi::xml_node object : stage.child("Stage").child("SubEntitys").children("DynamicEffectObject"))
      Object(object);
    for (const pugi::xml_node effect : stage.child("Stage").child("StageEffectList").children("StageEffect")) {
      std::vector<char> clipBytes;
      if (!bench::ReadFileByHand(files.Path(effect.attribute("FilePath").value()), clipBytes)) return false;
      pugi::xml_document clip;
      if (!clip.load_buffer_inplace(clipBytes.data(), clipBytes.size())) return false;
      for (const pugi::xml_node object : clip.child("StageEffect").children("DynamicEffectObject")) {
        const auto found = byId.find(object.attribute("id").value());
        for (const pugi::xml_node property :
             object.child("EntityList").child("SubEntity").child("PropertyInfo").children("Property")) {
          const float value = bench_stage::Number(property.attribute("value").value());
          values.push_back(value);
          // A clip's value is set as it is read, as the clip's modifiers are.
          if (found != byId.end()) bench_stage::SetLightByKey(found->second, property.attribute("key").value(), value);
        }
      }
    }
    ReadLighting();
    scene->FinishLoading();
    for (ZARO::IPrePassLight* light : lights) {
      light->SetRealLight(true);
      light->SetFakeLightSpot(false);
    }
    scene->FinishLoading();
    return true;
  }
  // The stage's lighting values from the copy of its file in the stages'
  // folder, as the module reads them; the benchmark's stage has none there,
  // for both sides alike.
  void ReadLighting() {
    if (!bench::ReadFileByHand(std::string(Stage::kStageFolder) + "stage.xml", lightingBytes)) return;
    pugi::xml_document stage;
    if (!stage.load_buffer_inplace(lightingBytes.data(), lightingBytes.size())) return;
    outdoor = stage.child("Stage").attribute("OutDoor").as_int() == 1;
    minBrightness = stage.child("Stage").attribute("MinBrightNess").as_float(-1.0f);
  }
  void Release() {
    for (ZARO::IPrePassLight* light : lights) {
      scene->RemoveObject(light);
      light->Release();
    }
    lights.clear();
    byId.clear();
    values.clear();
  }
  ZARO::IRenderer* renderer;
  ZARO::IScene* scene = nullptr;
  std::vector<ZARO::IPrePassLight*> lights;
  std::unordered_map<std::string, ZARO::IPrePassLight*> byId;  // the objects' by their ids
  std::vector<char> bytes;
  std::vector<char> lightingBytes;
  std::vector<float> values;
  bool outdoor = false;
  float minBrightness = -1.0f;
};

void RunLoads(benchmark::State& state, int objects, int properties, int clipProperties, double goal) {
  Engine engine;
  SharedDefinedItemCollection()->clear();
  const StageFiles files(
      std::to_string(objects) + "_" + std::to_string(properties) + "_" + std::to_string(clipProperties), objects,
      properties, clipProperties);
  const std::string path = files.Path("stage.xml");
  std::unique_ptr<Stage> stage = ReadyStage(engine, files);
  bool loaded = true, byHandLoaded = true;
  std::int64_t allocations = 0, loads = 0;
  long faults = 0, anchorFaults = 0;
  ByHand byHand(engine);
  bench::CompareWithAnchors(
      state, goal,
      [&] {
        const std::int64_t before = AllocationCount();
        const long faultsBefore = MinorFaults();
        loaded = stage->loadStage(path.c_str(), 0, nullptr) && loaded;
        faults += MinorFaults() - faultsBefore;
        allocations += AllocationCount() - before;
        ++loads;
      },
      [&] { byHandLoaded = byHand.Load(files) && byHandLoaded; },
      [&] {
        const long faultsBefore = MinorFaults();
        for (const std::string& text : files.texts) {
          pugi::xml_document document;
          benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
        }
        anchorFaults += MinorFaults() - faultsBefore;
      },
      [&] {
        stage.reset();
        ReleaseCachedXmlDocuments();
        stage = ReadyStage(engine, files);
        byHand.Release();
      });
  if (!loaded || !byHandLoaded) state.SkipWithError("the stage did not load");
  if (loads > 0) {
    const auto perLoad = [&](auto count) { return static_cast<double>(count) / static_cast<double>(loads); };
    state.counters["allocs_per_load"] = perLoad(allocations);
    state.counters["faults_per_load"] = perLoad(faults);
    state.counters["anchor_faults_per_load"] = perLoad(anchorFaults);
  }
  std::int64_t bytes = 0;
  for (const std::string& text : files.texts) bytes += static_cast<std::int64_t>(text.size());
  state.SetBytesProcessed(state.iterations() * bytes);
  stage.reset();
  SharedDefinedItemCollection()->clear();
}

void BM_Goal_StageLoad(benchmark::State& state) { RunLoads(state, 100, 4, 2, 2.0); }
BENCHMARK(BM_Goal_StageLoad)->Unit(benchmark::kMillisecond);

void BM_StageLoadObjects(benchmark::State& state) { RunLoads(state, static_cast<int>(state.range(0)), 4, 2, 0); }
BENCHMARK(BM_StageLoadObjects)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_StageLoadProperties(benchmark::State& state) { RunLoads(state, 100, static_cast<int>(state.range(0)), 2, 0); }
BENCHMARK(BM_StageLoadProperties)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_StageLoadClipProperties(benchmark::State& state) {
  RunLoads(state, 100, 4, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_StageLoadClipProperties)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// A stage of objects (four properties each, two in each of the four
// clips) ready to load or, loaded, to tear down.
struct SizedStage {
  SizedStage(Engine& in, int count)
      : engine(in),
        objects(count),
        files("growth_" + std::to_string(count), count, 4, 2),
        path(files.Path("stage.xml")) {}
  void Ready() {
    stage.reset();
    ReleaseCachedXmlDocuments();
    stage = ReadyStage(engine, files);
  }
  void Load() { loaded = stage->loadStage(path.c_str(), 0, nullptr) && loaded; }
  Engine& engine;
  int objects;
  StageFiles files;
  std::string path;
  std::unique_ptr<Stage> stage;
  bool loaded = true;
};

constexpr int kSmallStage = 100;

// The load at the size beside the load at 100 objects, a unit an object.
void BM_Goal_StageLoadGrowth(benchmark::State& state) {
  Engine engine;
  SharedDefinedItemCollection()->clear();
  SizedStage large(engine, static_cast<int>(state.range(0))), small(engine, kSmallStage);
  bench::CompareGrowth(
      state, 1.25, large.objects, small.objects, [&] { large.Ready(); }, [&] { large.Load(); }, [&] { small.Ready(); },
      [&] { small.Load(); }, true);
  if (!large.loaded || !small.loaded) state.SkipWithError("the stage did not load");
  large.stage.reset();
  small.stage.reset();
  SharedDefinedItemCollection()->clear();
}
BENCHMARK(BM_Goal_StageLoadGrowth)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Deleting a loaded stage beside deleting one of 100 objects.
void BM_Goal_StageTeardown(benchmark::State& state) {
  Engine engine;
  SharedDefinedItemCollection()->clear();
  SizedStage large(engine, static_cast<int>(state.range(0))), small(engine, kSmallStage);
  const auto loaded = [](SizedStage& sized) {
    sized.Ready();
    sized.Load();
  };
  bench::CompareGrowth(
      state, 1.25, large.objects, small.objects, [&] { loaded(large); }, [&] { large.stage.reset(); },
      [&] { loaded(small); }, [&] { small.stage.reset(); }, true);
  if (!large.loaded || !small.loaded) state.SkipWithError("the stage did not load");
  SharedDefinedItemCollection()->clear();
}
BENCHMARK(BM_Goal_StageTeardown)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// entities models still loading (their load queued, no frame run), then
// the frame: the poll and the scene's frame around the draw with a camera.
void BM_StageLoadingFrame(benchmark::State& state) {
  Engine engine;
  SharedDefinedItemCollection()->clear();
  const int entities = static_cast<int>(state.range(0));
  StageFiles files("frame", 0, 0, 0);
  std::ostringstream text;
  text << "<Stage><SubEntitys>";
  for (int o = 0; o < entities; ++o) text << "<DynamicEffectObject id=\"m" << o << "\" defined_type=\"zk2_model\"/>";
  text << "</SubEntitys></Stage>";
  files.Write("frame.xml", text.str());
  std::unique_ptr<Stage> stage = ReadyStage(engine, files);
  const bool loaded = stage->loadStage(files.Path("frame.xml").c_str(), 0, nullptr);
  stage->collectPendingEntities();
  for (C3DEntity* entity : stage->pendingEntities()) {
    entity->SetResource("../resources/art/stage/common_object/zk2_zhui_a.dml");
    entity->Load(false, 0, 0);
  }
  CSceneEntity* scene = stage->getDynEffectObjectManager()->GetScene();
  auto* camera =
      static_cast<CCameraEntity*>(stage->getDynEffectObjectManager()->CreateEntityByType("camera", "cam", 0));
  scene->SetCamera(camera);
  int answer = 0;
  const auto frame = [&] {
    int pending = 0;
    scene->BeginFrame();
    answer = stage->pollLoading(&pending);
    scene->EndFrame();
    benchmark::DoNotOptimize(pending);
  };
  for (auto _ : state) frame();
  state.counters["allocations_per_frame"] = AllocationsPerRun(10, 100, frame);
  state.counters["pending"] = static_cast<double>(stage->pendingEntities().size());
  if (!loaded || answer != 1) state.SkipWithError("the entities are not loading");
  state.SetItemsProcessed(state.iterations() * entities);
  scene->SetCamera(nullptr);
  stage->getDynEffectObjectManager()->DestroyEntity(camera);
  stage.reset();
  SharedDefinedItemCollection()->clear();
}
BENCHMARK(BM_StageLoadingFrame)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
