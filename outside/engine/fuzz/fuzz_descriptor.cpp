// The engine's resource descriptors of every kind, random and mutated: a
// file is read whole or refused with its line and reason, what is read keeps
// the limits, and the objects built from it work.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "descriptor.h"
#include "engine_state.h"
#include "forms.h"
#include "skeleton_parts.h"
#include "tasks.h"

using namespace headless_engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Descriptor d;
  std::string error;
  // A refusal is a normal outcome as long as its message starts with "line "; rfind from position
  // 0 matches only at the very start.
  if (!ParseDescriptor(text, &d, &error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  if (d.bones.size() > kMaxBones || d.meshes.size() > kMaxMeshes || d.actions.size() > kMaxActions ||
      d.sub_objects.size() > kMaxSubObjects || d.silhouettes.size() > kMaxSubObjects ||
      d.textures.size() > kMaxTextures || d.entries.size() > kMaxCatalogueEntries)
    std::abort();
  // A parent has to come before its child, which rules out cycles: bone 0 can only have a negative
  // parent, bone 2 only 0, 1 or a negative one.
  for (std::size_t i = 0; i < d.bones.size(); ++i)
    if (d.bones[i].parent >= static_cast<int>(i)) std::abort();

  // Declared before the engine built on them, so they are destroyed after it.
  Journal journal;
  Answers answers;
  EngineState engine(journal, answers);
  TaskRunner tasks(engine);
  float box[7];
  if (d.kind == DescriptorKind::kSkeleton) {
    auto* model = new SkeletonModel(engine, "model", "fuzz", Descriptor{}, d);
    // The bound is inclusive on purpose: with 3 bones it asks for 0 to 3, the last being one past
    // the end.
    for (int i = 0; i <= static_cast<int>(d.bones.size()); ++i) model->GetBoneMatrix(i);
    for (const NamedFile& a : d.actions)
      if (model->GetActionPath(a.name.c_str()) == nullptr) std::abort();
    model->GetBoundingBox(box);
    model->Update(0.5f);
    model->Release();
  } else if (d.kind == DescriptorKind::kModel) {
    auto* model = new Model(engine, "model", "fuzz", d);
    model->GetBoundingBox(box);
    model->Release();
  } else if (d.kind == DescriptorKind::kEffect) {
    auto* effect = new Effect(engine, "fuzz", d);
    effect->GetBoundingBox(box);
    effect->Release();
  }
  // Release must have taken the object off the engine's list; kinds that build nothing pass
  // trivially.
  if (!engine.objects.empty()) std::abort();
  return 0;
}
