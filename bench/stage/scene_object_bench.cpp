// The queued scene-object reader. BM_Goal_SceneObjectRead: a 1000-object
// scene-object file of models, characters, effects and the four light kinds
// opened, parsed and read object by object into a player's static object
// (over the engine stand-in with its journal off), beside pugixml's parse of
// the same bytes. BM_SceneObjectReadObjects and BM_SceneObjectReadBytes
// show the read growing with the objects and with the bytes of each object.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "bench/ratio.h"
#include "engine/stand_in.h"
#include "scene/animation_control.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/tests/clip/test_stage.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string Property(const std::string& name, const std::string& value) {
  return "<" + name + ">" + value + "</" + name + ">";
}

// One object of each of seven kinds in turn; padding adds that many extra
// unread property elements to every object.
std::string SceneText(int objects, int padding) {
  const std::string location = Property("LocationMat", "|1, 0, 0, 0||0, 1, 0, 0||0, 0, 1, 0||3, 0, 4, 1|");
  const std::string light = Property(U8(u8"颜色"), "255 200 100 255") + Property(U8(u8"强度"), "2") +
                            Property(U8(u8"近范围"), "1") + Property(U8(u8"远范围"), "10") +
                            Property(U8(u8"方向"), "(0,-1,0)") + Property(U8(u8"起始位置"), "(1,2,3)");
  std::string pad;
  for (int i = 0; i < padding; ++i) pad += Property("Note" + std::to_string(i), "an unread value of the file");
  static const char* const kLights[] = {"point", "dir", "prm", "area"};
  std::ostringstream out;
  out << "<Actor>";
  for (int o = 0; o < objects; ++o) {
    const std::string name = Property("Name", "object_" + std::to_string(o));
    const int kind = o % 7;
    std::string type, properties;
    if (kind == 0) {
      type = "ModelActor";
      properties = location + Property(U8(u8"实时阴影"), "true") +
                   Property("ResName", "../resources/art/stage/common_object/zk2_zhui_a.dml");
    } else if (kind == 1) {
      type = "RoleActor";
      properties =
          location + Property("ResName", "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr");
    } else if (kind == 2) {
      type = "EffectActor";
      properties = location + Property(U8(u8"受角色光"), "true") +
                   Property("ResName", "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe");
    } else {
      type = "LightActor";
      properties = Property(U8(u8"类型"), kLights[kind - 3]) + light;
    }
    out << "<Actor Type=\"" << type << "\" Guid=\"{" << o << "}\"><Property>" << name << properties << pad
        << "</Property></Actor>";
  }
  out << "</Actor>";
  return out.str();
}

struct Scene {
  Scene(int objectCount, int padding) {
    // The stand-in engine's journal would count its own texts.
    engine.journal().SetEnabled(false);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    objects.Init(engine.renderer(), nullptr, 0, false);
    text = SceneText(objectCount, padding);
    path = (std::filesystem::temp_directory_path() /
            ("scene_object_bench_" + std::to_string(objectCount) + "_" + std::to_string(padding) + ".xml"))
               .string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    Renew();
  }
  ~Scene() {
    player.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  // A fresh player whose static object holds the stage clip.
  void Renew() {
    player = std::make_unique<Player>(&stage);
    auto* holder = new DynamicEffectObject(&objects, StageAnimationPlayer::kStaticObjectName, "");
    clip = holder->GetMainControl()->GetClip(kStagePropertyClip);
    player->Hold(holder);
  }
  bool Read() {
    if (!OpenXmlPreferBinary(path.c_str())) return false;
    const XmlDocumentHandle document(FindCachedXmlDocument(path.c_str(), true));
    RuXmlElement* root = document != nullptr ? document->RootElement() : nullptr;
    if (root == nullptr) return false;
    int counter = 0;
    for (RuXmlElement* child = root->FirstChildElement("Actor"); child != nullptr;
         child = child->NextSiblingElement("Actor")) {
      if (!player->ReadStaticObject(child, &counter, clip)) return false;
    }
    return true;
  }

  // The loader's part: the player holds the static object it made.
  struct Player final : StageAnimationPlayer {
    using StageAnimationPlayer::StageAnimationPlayer;
    void Hold(DynamicEffectObject* holder) { staticObject = holder; }
  };

  headless_engine::Engine engine;
  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  std::unique_ptr<Player> player;
  ActorAnimationClip* clip = nullptr;
  std::string text;
  std::string path;
};

void BM_Goal_SceneObjectRead(benchmark::State& state) {
  Scene scene(1000, 0);
  bench::CompareWithAnchor(
      state, 25.0, [&] { benchmark::DoNotOptimize(scene.Read()); },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(scene.text.data(), scene.text.size()));
      },
      [&] { scene.Renew(); });
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scene.text.size()));
}
BENCHMARK(BM_Goal_SceneObjectRead)->Unit(benchmark::kMillisecond);

void Reads(benchmark::State& state, Scene& scene, std::int64_t objects) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.Read());
    state.PauseTiming();
    scene.Renew();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * objects);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(scene.text.size()));
}

void BM_SceneObjectReadObjects(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), 0);
  Reads(state, scene, state.range(0));
}
BENCHMARK(BM_SceneObjectReadObjects)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_SceneObjectReadBytes(benchmark::State& state) {
  Scene scene(1000, static_cast<int>(state.range(0)));
  Reads(state, scene, 1000);
}
BENCHMARK(BM_SceneObjectReadBytes)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
