// Random and mutated defined-object files, in text and in .xm6 form, read
// into a collection; every type read is then built by a stage's factory
// over a small stage of its own (entities of every kind the object
// manager makes, nested objects, default clips). No crash, no leak, no
// document left in the cache, every item's key list as long as its
// properties, and every object made of its type and in no manager.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/defined/defined_object_factory.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/tests/clip/test_stage.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct World {
  World() {
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("fuzz_defined_objects_" + std::to_string(::getpid()))).string();
    text = stem + "_t.xml";
    binaryTwin = stem + "_b.xm6";
    binary = stem + "_b.xml";
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    Check(objects.Init(engine.renderer(), nullptr, 1, true));
    stage.lodLevel = 1;
  }
  ~World() {
    std::error_code ignored;
    for (const std::string* file : {&text, &binaryTwin}) std::filesystem::remove(*file, ignored);
  }

  headless_engine::Engine engine;
  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  DefinedObjectFactory factory{&stage};
  std::string text, binaryTwin, binary;
};

bool KeysMatch(const DefinedItem& item) {
  if (item.keys.size() != item.properties.size()) return false;
  for (const auto& child : item.children)
    if (!KeysMatch(*child)) return false;
  return true;
}

void Run(World& world, const std::string& path) {
  if (!OpenXmlPreferBinary(path.c_str())) return;
  CDefinedItemCollection collection;
  const bool loaded = collection.load(path.c_str(), true);
  Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
  Check(loaded == collection.isLoaded());
  world.factory.setCollection(&collection);
  for (const auto& [type, item] : collection.items()) {
    Check(item->type == type);
    Check(KeysMatch(*item));
    const std::unique_ptr<DynamicEffectObject> object(world.factory.create("made", type.c_str()));
    if (object == nullptr) continue;
    Check(type == object->GetDefinedType());
    Check(world.objects.FindActor("made") == nullptr);
    object->Update(16.0f);
  }
  world.factory.setCollection(nullptr);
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
