// The queued scene-object reader. BM_Goal_SceneObjectRead: a 1000-object
// scene-object file of models, characters, effects and the four light kinds
// opened, parsed and read object by object into a player's static object
// (over the engine stand-in with its journal off), beside the same work by
// hand (the file read through the VFS and parsed by pugixml, each object's
// numbers read, its name converted, its resource checked with the VFS and
// its light made and set or its character's or effect's task started
// through the engine, the reader's engine calls each made once in its
// order) and beside the limit, pugixml's parse of the
// same bytes. BM_SceneObjectReadObjects and BM_SceneObjectReadBytes
// show the read growing with the objects and with the bytes of each object.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>
#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <vector>

#include "bench/file_by_hand.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "os/codepage.h"
#include "scene/animation_control.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/tests/clip/test_stage.h"
#include "vfs/download.h"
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
    // Named per process: two runs at once would remove each other's file.
    path =
        (std::filesystem::temp_directory_path() / ("scene_object_bench_" + std::to_string(objectCount) + "_" +
                                                   std::to_string(padding) + "_" + std::to_string(::getpid()) + ".xml"))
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

// The floats of a text, whatever separates them; at most max.
int Floats(const char* text, float* out, int max) {
  int n = 0;
  const char* end = text + std::strlen(text);
  for (const char* p = text; p < end && n < max;) {
    const auto [next, error] = std::from_chars(p, end, out[n]);
    if (error == std::errc()) {
      ++n;
      p = next;
    } else {
      ++p;
    }
  }
  return n;
}

// The reader's calls of the VFS, the engine and the code pages made
// directly for each object of the file, its values read with pugixml and
// from_chars; what it made is released untimed.
struct ByHand {
  explicit ByHand(ZARO::IRenderer* in) : renderer(in) {}
  ~ByHand() { Release(); }
  ByHand(const ByHand&) = delete;
  ByHand& operator=(const ByHand&) = delete;

  void Name(const char* utf8) {
    wchar_t wide[256];
    const int n = os::MultiByteToWideChar(65001, utf8, -1, wide, 256);
    char ansi[512];
    os::WideCharToMultiByte(936, wide, n, ansi, sizeof ansi);
    os::WideCharToMultiByte(936, wide, n, ansi, sizeof ansi);
  }
  // A model's load waits for the player's resource pass; a character's
  // starts at once, an effect's after its empty stand-in effect's.
  enum class Kind { kModel, kCharacter, kEffect };
  void Resource(const char* name, Kind kind) {
    VFS::IsStoreName(name);
    VFS::FileNeedToUpdate(name);
    VFS::FileNeedToUpdate(name);
    if (kind == Kind::kModel) return;
    if (kind == Kind::kCharacter) {
      tasks.push_back(renderer->CreateModelTask(name, {0, 0}, 0, true, 0, 0));
      return;
    }
    tasks.push_back(renderer->CreateEffectTask("../data/universal/asset/null.spe", {0, 0}, 0));
    ZARO::ITask* task = renderer->CreateEffectTask(name, {0, 0}, 0);
    renderer->QueryTask(task);
    tasks.push_back(task);
  }
  void Light(const pugi::xml_node& property, const char* type) {
    static const char* const kKinds[] = {"dir", "point", "prm", "area"};
    int kind = 1;
    for (int k = 0; k < 4; ++k)
      if (std::strcmp(type, kKinds[k]) == 0) kind = k;
    ZARO::IPrePassLight* light = renderer->CreatePrePassLight(kind);
    lights.push_back(light);
    if (kind != 3) light->SetFakeLightSpot(false);  // the entity's first state; an area light has none
    float v[16];
    const auto text = [&](const char8_t* name) {
      return property.child(reinterpret_cast<const char*>(name)).text().get();
    };
    const int c = Floats(text(u8"颜色"), v, 4);
    const KOVColor colour{c > 0 ? v[0] / 255 : 1, c > 1 ? v[1] / 255 : 1, c > 2 ? v[2] / 255 : 1,
                          c > 3 ? v[3] / 255 : 1};
    light->SetColor(&colour);
    Floats(text(u8"强度"), v, 1);
    light->SetIntensity(v[0], v[0]);
    float range[2];
    Floats(text(u8"近范围"), range, 1);
    Floats(text(u8"远范围"), range + 1, 1);
    // Each end on its own, the far one first at its default; a direction
    // light has no range.
    if (kind != 0) {
      light->SetRange(range[0], 20);
      light->SetRange(range[0], range[1]);
    }
    Floats(text(u8"方向"), v, 3);
    Floats(text(u8"起始位置"), v + 3, 3);
    light->SetPosition({v[3], v[4], v[5]});
    light->SetAuxName(property.child("Name").text().get());
    light->SetRenderFlags(light->GetRenderFlags());
    if (kind == 2) {
      light->CreateBeam();
      light->SetBeamVisible(false);
      light->SetBeamMatrix(v);
      light->SetBeamBrightness(1);
      light->SetBeamRange(range[0], 0);
      light->SetBeamRange(range[0], range[1]);
      light->SetAngles(30, 45);
      light->SetAngles(30, 50);
    }
    float a, b;
    light->GetRange(&a, &b);
    light->GetAngles(&a, &b);
    benchmark::DoNotOptimize(light->GetIntensity(0));
    const KOVMat4* at = light->GetLocation();
    for (int i = 0; i < 4; ++i) light->SetLocation(at);
  }
  bool Read(const std::string& path) {
    if (!bench::ReadFileByHand(path, bytes)) return false;
    pugi::xml_document document;
    if (!document.load_buffer_inplace(bytes.data(), bytes.size())) return false;
    for (const pugi::xml_node actor : document.child("Actor").children("Actor")) {
      const pugi::xml_node property = actor.child("Property");
      const char* type = actor.attribute("Type").value();
      Name(property.child("Name").text().get());
      float location[16];
      benchmark::DoNotOptimize(Floats(property.child("LocationMat").text().get(), location, 16));
      if (std::strcmp(type, "LightActor") == 0) {
        Light(property, property.child(reinterpret_cast<const char*>(u8"类型")).text().get());
      } else if (std::strcmp(type, "ModelActor") == 0) {
        Resource(property.child("ResName").text().get(), Kind::kModel);
      } else if (std::strcmp(type, "RoleActor") == 0) {
        Resource(property.child("ResName").text().get(), Kind::kCharacter);
      } else if (std::strcmp(type, "EffectActor") == 0) {
        Resource(property.child("ResName").text().get(), Kind::kEffect);
      }
    }
    return true;
  }
  void Release() {
    for (ZARO::ITask* task : tasks) renderer->ReleaseTask(task);
    for (ZARO::IPrePassLight* light : lights) light->Release();
    tasks.clear();
    lights.clear();
  }
  ZARO::IRenderer* renderer;
  std::vector<char> bytes;
  std::vector<ZARO::ITask*> tasks;
  std::vector<ZARO::IPrePassLight*> lights;
};

void BM_Goal_SceneObjectRead(benchmark::State& state) {
  Scene scene(1000, 0);
  ByHand by_hand(scene.engine.renderer());
  bool read = true;
  bench::CompareWithAnchors(
      state, 2.0, [&] { benchmark::DoNotOptimize(scene.Read()); }, [&] { read = by_hand.Read(scene.path) && read; },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(scene.text.data(), scene.text.size()));
      },
      [&] {
        scene.Renew();
        by_hand.Release();
      });
  if (!read) state.SkipWithError("the file did not read by hand");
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
