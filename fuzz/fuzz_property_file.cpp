// Random and mutated property files, in text and in .xm6 form, loaded by an
// actor's property control with a reader that builds a clip from every
// object part marked ok: no crash or leak, a refused file leaves no clip
// behind, and no document is left in the cache.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "scene/animation_control.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"

namespace {

using KOV_CLIENT::ActorPropertyControl;

void Check(bool ok) {
  if (!ok) std::abort();
}

class Reader final : public KOV_CLIENT::IActorPropertyReader {
 public:
  bool LoadPropertyInfo(ActorPropertyControl* control, const char* clipId, RuXmlElement* element) override {
    if (element->Attribute("ok") == nullptr) return false;
    return control->AddClip(clipId, new KOV_CLIENT::ActorAnimationClip());
  }
};

struct Setup {
  Setup() {
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("fuzz_property_" + std::to_string(::getpid()))).string();
    text = stem + "_t.xml";
    binary_twin = stem + "_b.xm6";
    binary = stem + "_b.xml";
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    KOV_CLIENT::SetActorPropertyReader(&reader);
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove(text, ignored);
    std::filesystem::remove(binary_twin, ignored);
  }
  std::string text, binary_twin, binary;
  Reader reader;
};

void Load(const std::string& path) {
  ActorPropertyControl control;
  const bool loaded = control.LoadPropertyFile(path.c_str());
  control.BeginClips();
  if (!loaded) Check(control.NextClip() == nullptr);
  Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  for (const std::string* file : {&setup.text, &setup.binary_twin})
    std::ofstream(*file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Load(setup.text);
  Load(setup.binary);
  return 0;
}
