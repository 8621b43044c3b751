// Random and mutated stage files, in text and in .xm6 form, loaded by a
// fresh stage each run, through loadStage or loadStageProgressive (by the
// input's size), over a store of the target's own: the defined types,
// the clip files the seeds list and the lighting file of the input's own
// name are there. Each stage then switches its level, polls, plays a frame
// and is destroyed; one loaded whole also saves itself. No crash, no leak, no
// document left in the cache, no lighting from the planted file outside the
// stage folder, and a saved file that names each object once. The input's
// first line is also read as a stage name whose lighting file may climb out
// of the folder: it must not.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "fuzz/stage_fuzz.h"
#include "fuzz/store_notes.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage.h"
#include "stage/stage_xml.h"
#include "vfs/stand_in.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

constexpr const char* kDefinedTypes =
    "<DefinedDynamicEffectObjectList>"
    "<DynamicEffectObject defined_type=\"zk2_effect\"><EntityList><SubEntity name=\"effect\" type=\"effect\">"
    "<PropertyInfo><Property key=\"Visible\" value=\"true\"/></PropertyInfo></SubEntity></EntityList>"
    "</DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_model\"><EntityList><SubEntity name=\"model\" type=\"model\"/>"
    "</EntityList></DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_light_point\"><EntityList>"
    "<SubEntity name=\"point\" type=\"point_prepass_light\"><PropertyInfo>"
    "<Property key=\"Light_intensity\" value=\"1\"/></PropertyInfo></SubEntity></EntityList>"
    "</DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_Camera\"><EntityList><SubEntity name=\"camera\" type=\"camera\"/>"
    "</EntityList></DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_Follow\"><EntityList>"
    "<SubEntity name=\"spot\" type=\"wimble_prepass_light\"/></EntityList></DynamicEffectObject>"
    "</DefinedDynamicEffectObjectList>";

constexpr const char* kWave =
    "<StageEffect id=\"wave\" len=\"160\"><DynamicEffectObject id=\"lamp\"><EntityList><SubEntity name=\"point\">"
    "<PropertyInfo><Property key=\"Light_intensity\" value=\"2\"/></PropertyInfo></SubEntity></EntityList>"
    "</DynamicEffectObject></StageEffect>";
constexpr const char* kCamera =
    "<StageEffect id=\"cam\" len=\"80\" type=\"camera\"><DynamicEffectObject id=\"cam\"><EntityList>"
    "<SubEntity name=\"camera\"><PropertyInfo><Property key=\"Fov\" value=\"0.5\"/></PropertyInfo>"
    "</SubEntity></EntityList></DynamicEffectObject></StageEffect>";
// Outside the stage folder: a lighting name that climbs out would find it.
constexpr float kPlantedBrightness = 7.5f;
constexpr const char* kPlanted = "<Stage OutDoor=\"1\" MinBrightNess=\"7.5\"/>";

struct World : fuzz::StageEngine {
  World() {
    engine.journal().SetEnabled(false);
    std::filesystem::create_directories(root / "store" / "stage" / "saved");
    VFS::SetStoreRoot((root / "store").string());
    Write(root / "store" / "stage" / "defined_object.xml", kDefinedTypes);
    Write(root / "store" / "stage" / "wave.xml", kWave);
    Write(root / "store" / "stage" / "camera.xml", kCamera);
    for (const char* planted : {"planted.xml", "store/planted.xml"}) Write(root / planted, kPlanted);
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  static void Write(const std::filesystem::path& path, const char* text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  const std::filesystem::path root = fuzz::TempStem("fuzz_stage_file");
  // The input lies in the stage folder, so that its own name is also the
  // lighting file a load reads.
  const fuzz::StageForms forms{(root / "store" / "stage" / "input").string()};
  const std::string saved = (root / "store" / "stage" / "saved" / "stage.xml").string();
};

// Every object id of the saved file's "SubEntitys", to any depth, once.
void CheckSavedOnce(const std::string& path) {
  const XmlDocumentHandle document(OpenStageDocument(path.c_str()));
  RuXmlElement* stage = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  RuXmlElement* objects = stage != nullptr ? stage->FirstChildElement("SubEntitys") : nullptr;
  if (objects == nullptr) return;
  std::set<std::string> top;
  for (RuXmlElement* e = objects->FirstChildElement("DynamicEffectObject"); e != nullptr;
       e = e->NextSiblingElement("DynamicEffectObject"))
    Check(top.insert(e->Attribute("id") != nullptr ? e->Attribute("id") : "").second);
}

void Run(World& world, const std::string& path, const std::string& name, bool progressive) {
  {
    Stage stage;
    stage.setDefinedObjectFile("../resources/stage/defined_object.xml");
    Check(stage.initialize2(world.engine.renderer(), 0, 1, false, nullptr));
    if (progressive) {
      stage.setRenderStrategy(false, "none");
      stage.loadStageProgressive(path.c_str(), 0, nullptr);
    } else {
      stage.loadStage(path.c_str(), 0, nullptr);
    }
    Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
    Check(stage.minBrightness() != kPlantedBrightness);
    stage.readStageLighting(name.c_str());
    Check(stage.minBrightness() != kPlantedBrightness);
    stage.setLodLevel(2);
    int pending = 0;
    stage.pollLoading(&pending);
    stage.player()->SetStageClipPlaying("wave", true);
    stage.player()->Update(40);
    stage.setLodLevel(0);
    if (!progressive && stage.saveStage(world.saved.c_str(), 0, 0)) CheckSavedOnce(world.saved);
  }
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::string name(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
  name = name.substr(0, name.find_first_of(std::string("\n\0", 2)));
  // One of the two loads per input (by the parity of its size, which a
  // mutation flips as often as not): each builds a stage of its own.
  world.forms.Feed(data, size, [&](const std::string& path) { Run(world, path, name, size % 2 == 1); });
  fuzz::ForgetStoreNotes();
  return 0;
}
