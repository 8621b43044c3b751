// Random and mutated stage files, in text and in .xm6 form, whose
// "SubEntitys" and "StageEffectList" go through LoadStage over a small
// stage of its own (objects of every class, a linked object, the
// level-of-detail variants). The clip files the seeds list lie beside the
// stage file; one more lies outside its folder, where no list may reach.
// Every listed id the strategy held back is then loaded on demand, the
// stage is saved to a folder of its own and every clip removed again. No
// crash, no leak, no document left in the cache, no clip from outside the
// folder, no camera path outside it, and no entry left on any object.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fuzz/stage_fuzz.h"
#include "scene/animation_control.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/stage_xml.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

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

struct World : fuzz::StageWorld {
  World() {
    std::filesystem::create_directories(root / "stage" / "saved");
    for (const auto& [name, clip] : kClipFiles) std::ofstream(root / "stage" / name, std::ios::binary) << clip;
    std::ofstream(root / "outside.xml", std::ios::binary) << kOutside;
    AddObjectsOfEveryClass(false);
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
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

  HoldingBack strategy;
  const std::filesystem::path root = fuzz::TempStem("fuzz_stage_clip_list");
  const std::string folder = (root / "stage").string();
  const fuzz::StageForms forms{folder + "/stage"};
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
  world.forms.Feed(data, size, [&](const std::string& path) { Run(world, path); });
  return 0;
}
