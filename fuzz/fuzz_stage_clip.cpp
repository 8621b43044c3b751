// Random and mutated stage effect clip files, in text and in .xm6 form,
// loaded over a small stage of its own holding objects of every class (a
// light with a child and a linked object, a camera, a follow light, an
// effect, the level-of-detail variants and the system object); each clip is
// played, advanced, stopped, written in both forms and its full form loaded
// again. No crash, no leak, no document left in the cache, and every entry
// the clips made taken out again.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/stage_fuzz.h"
#include "scene/animation_control.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

struct World : fuzz::StageWorld {
  World() {
    AddObjectsOfEveryClass(true);
    stage.showAll = false;
    stage.dynamicList = {"sparks"};
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove(written, ignored);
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

  StageAnimationClipMng clips{&stage};
  const std::string stem = fuzz::TempStem("fuzz_stage_clip");
  const fuzz::StageForms forms{stem};
  const std::string written = stem + "_w.xml";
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
  world.forms.Feed(data, size, [&](const std::string& path) { Run(world, path, start); });
  return 0;
}
