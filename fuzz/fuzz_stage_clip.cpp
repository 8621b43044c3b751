// Random and mutated stage effect clip files, in text and in .xm6 form,
// loaded over a small stage of its own holding objects of every class (a
// light with a child and a linked object, a camera, a follow light, an
// effect, the level-of-detail variants and the system object); each clip is
// played, advanced, stopped, written in both forms and its full form loaded
// again. No crash, no leak, no document left in the cache, and every entry
// the clips made taken out again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "scene/animation_control.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/follow_light_object.h"
#include "stage/tests/clip/test_stage.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct World {
  World() {
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("fuzz_stage_clip_" + std::to_string(::getpid()))).string();
    text = stem + "_t.xml";
    binaryTwin = stem + "_b.xm6";
    binary = stem + "_b.xml";
    written = stem + "_w.xml";
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    Check(objects.Init(engine.renderer(), nullptr, 1, true));
    auto* light = Add<DynamicEffectObject>("light", "zk2_light", {"point_prepass_light", "model"});
    auto* child = new DynamicEffectObject(&objects, "child", "zk2_light");
    child->AttachEntity(objects.CreateEntityByType("wimble_prepass_light", "spot", 0));
    light->AddChildActor(child);
    auto* linked = new DynamicEffectObject(&objects, "linked", "zk2_light");
    linked->AttachEntity(objects.CreateEntityByType("direction_prepass_light", "sun", 0));
    light->LinkObject(linked);
    Add<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
    Add<FollowLightDynamicEffectObject>("follow", "zk2_Follow", {"wimble_prepass_light"});
    Add<DynamicEffectObject>("sparks", "zk2_effect", {"effect"});
    Add<DynamicEffectObject>("lamp_lod1", "zk2_light", {"point_prepass_light"});
    Add<DynamicEffectObject>("lamp_LOD2", "zk2_light", {"point_prepass_light"});
    Add<DynamicEffectObject>("zk2_system_config", "zk2_system", {"system"});
    objects.DeactivateLodGroup(2);
    stage.lodLevel = 1;
    stage.showAll = false;
    stage.dynamicList = {"sparks"};
  }
  ~World() {
    std::error_code ignored;
    for (const std::string* file : {&text, &binaryTwin, &written}) std::filesystem::remove(*file, ignored);
  }
  template <class T>
  T* Add(const char* name, const char* type, std::initializer_list<const char*> entities) {
    auto* object = new T(&objects, name, type);
    for (const char* entity : entities) object->AttachEntity(objects.CreateEntityByType(entity, entity, 0));
    everyObject.push_back(object);
    Check(objects.AddActor(object));
    return object;
  }
  // Every entry a clip made, on every object and its children: the
  // manager's work when it removes a clip.
  void DropEntries(DynamicEffectObject* object) {
    DynEffObjControl* control = object->GetMainControl();
    std::vector<std::string> names;
    control->BeginClips();
    while (const char* name = control->NextClipName())
      if (std::string(name) != kDefaultPropertyClip && std::string(name) != kStagePropertyClip) names.push_back(name);
    for (const std::string& name : names) control->DeleteClip(name.c_str());
    object->BeginChildActors();
    while (Actor* child = object->NextChildActor())
      if (auto* dynamic = dynamic_cast<DynamicEffectObject*>(child)) DropEntries(dynamic);
  }

  headless_engine::Engine engine;
  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  StageAnimationClipMng clips{&stage};
  std::vector<DynamicEffectObject*> everyObject;
  std::string text, binaryTwin, binary, written;
};

void Run(World& world, const std::string& path, float start) {
  StageAnimationClip clip(&world.clips);
  const bool loaded = clip.Load(path.c_str());
  Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
  if (loaded) Check(!clip.Load(path.c_str()) || clip.GetObjects().empty());
  clip.Play(true, start);
  clip.Update(16.0f);
  clip.PrepareRender();
  clip.SubmitRender(true);
  clip.Update(33.0f);
  clip.Play(false, 0.0f);
  for (const bool compact : {false, true}) {
    XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
    Check(clip.SaveToNode(document.get(), compact));
    if (compact || !loaded) continue;
    Check(document->SaveFile(world.written.c_str()));
    // The entries go first, so that the written clip's are made anew.
    for (DynamicEffectObject* object : world.everyObject) world.DropEntries(object);
    StageAnimationClip again(&world.clips);
    again.Load(world.written.c_str());
    again.Play(true, 0.0f);
    again.Play(false, 0.0f);
  }
  for (DynamicEffectObject* object : world.everyObject) world.DropEntries(object);
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  const float start = size > 0 ? static_cast<float>(data[size - 1]) : 0.0f;
  // Text starts with '<'; anything else is also tried as the binary form.
  const bool text = size > 0 && data[0] == '<';
  for (const std::string* file : {&world.text, &world.binaryTwin}) {
    if (text && file == &world.binaryTwin) continue;
    std::ofstream(*file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Run(world, world.text, start);
  if (!text) Run(world, world.binary, start);
  return 0;
}
