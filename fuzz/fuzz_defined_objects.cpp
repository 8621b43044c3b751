// Random and mutated defined-object files, in text and in .xm6 form, read
// into a collection; every type read is then built by a stage's factory
// over a small stage of its own (entities of every kind the object
// manager makes, nested objects, default clips). No crash, no leak, no
// document left in the cache, every item's key list as long as its
// properties, and every object made of its type and in no manager.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/stage_fuzz.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/defined/defined_object_factory.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

struct World : fuzz::StageWorld {
  DefinedObjectFactory factory{&stage};
  const fuzz::StageForms forms{fuzz::TempStem("fuzz_defined_objects")};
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
  world.forms.Feed(data, size, [&](const std::string& path) { Run(world, path); });
  return 0;
}
