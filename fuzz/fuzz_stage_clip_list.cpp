// Random and mutated stage files, in text and in .xm6 form, whose
// "SubEntitys" and "StageEffectList" go through LoadStage over a small
// stage of its own (objects of every class, a linked object, the
// level-of-detail variants). The clip files the seeds list lie beside the
// stage file; one more lies outside its folder, where no list may reach.
// Every listed id the strategy held back is then loaded on demand, the
// stage is saved to a folder of its own and every clip removed again. No
// crash, no leak, no document left in the cache, no clip from outside the
// folder, no camera path outside it, and no entry left on any object.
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
#include "stage/stage_xml.h"
#include "stage/tests/clip/test_stage.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kLight =
    "<EntityList><SubEntity name=\"point_prepass_light\"><PropertyInfo><Property key=\"Light_intensity\" "
    "value=\"2\"/></PropertyInfo></SubEntity></EntityList>";

// The clip files beside the stage file, by name, and the one outside it.
const std::pair<const char*, std::string> kClipFiles[] = {
    {"common.xml", std::string("<StageEffect id=\"wave\" len=\"160\"><DynamicEffectObject id=\"light\">") + kLight +
                       "<LinkDynamicEffectObjectList><DynamicEffectObject id=\"linked\"><EntityList><SubEntity "
                       "name=\"sun\"><PropertyInfo><Property key=\"Light_intensity\" value=\"1\"/></PropertyInfo>"
                       "</SubEntity></EntityList></DynamicEffectObject></LinkDynamicEffectObjectList>"
                       "</DynamicEffectObject></StageEffect>"},
    {"again.xml", std::string("<StageEffect id=\"wave\" len=\"1\"><DynamicEffectObject id=\"light\">") + kLight +
                      "</DynamicEffectObject><DynamicEffectObject id=\"sparks\"><EntityList><SubEntity "
                      "name=\"effect\"><PropertyInfo><Property key=\"Visible\" value=\"false\"/></PropertyInfo>"
                      "</SubEntity></EntityList></DynamicEffectObject></StageEffect>"},
    {"camera.xml",
     "<StageEffect id=\"cam\" len=\"80\" type=\"camera\"><DynamicEffectObject id=\"cam\"><EntityList>"
     "<SubEntity name=\"camera\"><PropertyInfo><Property key=\"Fov\" value=\"0.5\"/></PropertyInfo>"
     "</SubEntity></EntityList></DynamicEffectObject></StageEffect>"},
    {"camera_PostEffectSwitch.xml",
     "<PostEffectSwitch><Switch EffectName=\"Bloom\" Valid=\"false\"/></PostEffectSwitch>"},
    {"lod.xml", std::string("<StageEffect id=\"lod\" len=\"8\"><DynamicEffectObject id=\"lamp_lod1\">") + kLight +
                    "</DynamicEffectObject><DynamicEffectObject id=\"lamp_LOD2\">" + kLight +
                    "</DynamicEffectObject><DynamicEffectObject id=\"zk2_system_config\"/></StageEffect>"},
    {"failing.xml", std::string("<StageEffect id=\"failing\" len=\"8\"><DynamicEffectObject id=\"light\">") + kLight +
                        "</DynamicEffectObject><DynamicEffectObject id=\"follow\"><PropertyInfo><Property "
                        "key=\"Visible\" value=\"true\"/><Property key=\"Visible\" value=\"false\"/></PropertyInfo>"
                        "</DynamicEffectObject></StageEffect>"},
};
constexpr const char* kOutside = "<StageEffect id=\"outside\" len=\"1\"/>";

// Holds back the ids that begin with 'd'.
class HoldingBack final : public I_StageEffectLoadStrategy {
 public:
  bool LoadNow(const char* listId) override { return listId[0] != 'd'; }
};

struct World {
  World() {
    root = std::filesystem::temp_directory_path() / ("fuzz_stage_clip_list_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "stage" / "saved");
    for (const auto& [name, clip] : kClipFiles) std::ofstream(root / "stage" / name, std::ios::binary) << clip;
    std::ofstream(root / "outside.xml", std::ios::binary) << kOutside;
    folder = (root / "stage").string();
    text = folder + "/stage_t.xml";
    binaryTwin = folder + "/stage_b.xm6";
    binary = folder + "/stage_b.xml";
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    Check(objects.Init(engine.renderer(), nullptr, 1, true));
    auto* light = Add<DynamicEffectObject>("light", "zk2_light", {"point_prepass_light", "model"});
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
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  template <class T>
  T* Add(const char* name, const char* type, std::initializer_list<const char*> entities) {
    auto* object = new T(&objects, name, type);
    for (const char* entity : entities) object->AttachEntity(objects.CreateEntityByType(entity, entity, 0));
    everyObject.push_back(object);
    Check(objects.AddActor(object));
    return object;
  }
  // Only the resting clips may be left; the stage values go, so that the
  // next input binds them anew.
  void CheckAndReset(DynamicEffectObject* object) {
    DynEffObjControl* control = object->GetMainControl();
    control->BeginClips();
    int clips = 0;
    while (control->NextClip() != nullptr) ++clips;
    Check(clips == 2);
    ActorAnimationClip* values = control->GetClip(kStagePropertyClip);
    std::vector<IPropertyModifier*> modifiers;
    for (const auto& [record, modifier] : values->GetModifiers()) modifiers.push_back(modifier);
    control->ForgetModifiers(modifiers);
    values->Clear(objects.GetPropertyModifierFactory());
    for (DynamicEffectObject* linked : object->GetLinkedObjects()) CheckAndReset(linked);
  }

  headless_engine::Engine engine;
  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  HoldingBack strategy;
  std::vector<DynamicEffectObject*> everyObject;
  std::filesystem::path root;
  std::string folder, text, binaryTwin, binary;
};

// The list ids of the stage file, as the manager reads them.
std::vector<std::string> ListIds(const std::string& path) {
  std::vector<std::string> ids;
  const XmlDocumentHandle document(OpenStageDocument(path.c_str()));
  RuXmlElement* stage = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  RuXmlElement* list = stage != nullptr ? stage->FirstChildElement("StageEffectList") : nullptr;
  if (list == nullptr) return ids;
  for (RuXmlElement* entry = list->FirstChildElement("StageEffect"); entry != nullptr;
       entry = entry->NextSiblingElement("StageEffect"))
    if (const char* id = entry->Attribute("id")) ids.emplace_back(id);
  return ids;
}

void Run(World& world, const std::string& path) {
  {
    StageAnimationClipMng clips(&world.stage);
    clips.SetLoadStrategy(&world.strategy);
    clips.LoadStage(path.c_str(), nullptr);
    Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
    for (const std::string& id : ListIds(path)) {
      clips.LoadDeferredClip(id.c_str());
      if (const char* camera = clips.GetCameraClipPath(id.c_str())) {
        const std::string file(camera);
        Check(file.rfind(world.folder + "/", 0) == 0 && file.find("..") == std::string::npos);
      }
    }
    Check(clips.GetClip("outside") == nullptr);
    clips.SaveStage((world.folder + "/saved/stage.xml").c_str(), true);
    std::vector<StageAnimationClip*> loaded;
    clips.BeginClips();
    while (StageAnimationClip* clip = clips.NextClip()) loaded.push_back(clip);
    for (StageAnimationClip* clip : loaded) {
      clip->Play(true, 0.0f);
      clip->Update(16.0f);
      clip->Play(false, 0.0f);
      clips.RemoveClip(clip);
      clips.DestroyClip(clip);
    }
  }
  for (DynamicEffectObject* object : world.everyObject) world.CheckAndReset(object);
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  // Text starts with '<'; anything else is also tried as the binary form.
  const bool text = size > 0 && data[0] == '<';
  for (const std::string* file : {&world.text, &world.binaryTwin}) {
    if (text && file == &world.binaryTwin) continue;
    std::ofstream(*file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Run(world, world.text);
  if (!text) Run(world, world.binary);
  return 0;
}
