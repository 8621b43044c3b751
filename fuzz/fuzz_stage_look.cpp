// Random and mutated "Halo", "Fog" and "HeightFog" elements, in text and in
// .xm6 form: the root and each of its children go through ReadHalo, into
// settings that live across runs as a stage's do, and through
// ReadFogElement. No crash, no leak; the element count never passes its
// bound, valid settings hold elements, and every element's names are the
// defaults or point into the settings' own names.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/stage_fuzz.h"
#include "stage/player/fog_element.h"
#include "stage/player/lens_flare.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

struct World {
  LensFlareSettings flare;
  const fuzz::StageForms forms{fuzz::TempStem("fuzz_stage_look")};
};

bool PointsIntoNames(const std::vector<std::string>& names, const char* text, const char* fallback) {
  if (std::strcmp(text, fallback) == 0) return true;
  for (const std::string& name : names) {
    if (name.c_str() == text) return true;
  }
  return false;
}

void Look(World& world, RuXmlElement* element) {
  LensFlareSettings& flare = world.flare;
  const bool read = flare.ReadHalo(element);
  Check(read == flare.valid);
  if (read) {
    Check(flare.count >= 1 && flare.count <= kMaxLensFlareElements);
    Check(flare.elements != nullptr && flare.typeNames.size() == static_cast<std::size_t>(flare.count));
    for (int i = 0; i < flare.count; ++i) {
      Check(PointsIntoNames(flare.typeNames, flare.elements[i].type, "Halo_Default"));
      Check(PointsIntoNames(flare.materialNames, flare.elements[i].material,
                            "../resources/media/shaders/halo_default.xml"));
    }
  }
  KOVColor colour{1, 1, 1, 1};
  float density = 0, start = 0, height = 0, range = 0;
  bool enabled = true;
  ReadFogElement(element, &colour, &density, &start, &height, &range, &enabled);
  Check(colour.a == 1.0f);
}

void Run(World& world, const std::string& path) {
  if (!OpenXmlPreferBinary(path.c_str())) return;
  const XmlDocumentHandle document(FindCachedXmlDocument(path.c_str(), true));
  RuXmlElement* root = document != nullptr ? document->RootElement() : nullptr;
  if (root == nullptr) return;
  Look(world, root);
  for (RuXmlElement* child = root->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    Look(world, child);
  }
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  world.forms.Feed(data, size, [&](const std::string& path) { Run(world, path); });
  return 0;
}
