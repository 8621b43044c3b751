// Random and mutated scene-object documents, in text and in .xm6 form, read
// as the queued loader reads them: every object element of the root through
// ReadStaticObject and every layer through ReadStaticLayer, into the static
// object of a fresh player over a fresh object manager. No crash, no leak,
// no document left in the cache; the static object holds no more entities
// than the document has object elements, and each queued entity is one of
// them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/stage_fuzz.h"
#include "scene/animation_control.h"
#include "scene/entity3d.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/player/stage_animation_player.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace {

using namespace KOV_CLIENT;
using fuzz::Check;

struct Player final : StageAnimationPlayer {
  using StageAnimationPlayer::StageAnimationPlayer;
  void Hold(DynamicEffectObject* holder) { staticObject = holder; }
};

struct World : fuzz::StageEngine {
  const fuzz::StageForms forms{fuzz::TempStem("fuzz_scene_objects")};
};

// Object elements at any depth below node.
int ObjectElements(RuXmlNode* node) {
  int count = 0;
  for (RuXmlElement* child = node->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    count += (std::string(child->Value()) == "Actor" ? 1 : 0) + ObjectElements(child);
  }
  return count;
}

bool Attached(DynamicEffectObject* holder, const StageAnimationPlayer::EntityQueue& queue) {
  for (C3DEntity* entity : queue) {
    if (holder->FindEntity(entity->GetName()) == nullptr) return false;
  }
  return true;
}

void Run(World& world, const std::string& path) {
  if (!OpenXmlPreferBinary(path.c_str())) return;
  const XmlDocumentHandle document(FindCachedXmlDocument(path.c_str(), true));
  Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
  RuXmlElement* root = document != nullptr ? document->RootElement() : nullptr;
  if (root == nullptr) return;

  DynEffectObjectManager objects;
  Check(objects.Init(world.engine.renderer(), nullptr, 0, false));
  clip_test::TestStage stage(&objects);
  stage.showAll = root->Attribute("ShowAll") == nullptr;
  auto player = std::make_unique<Player>(&stage);
  auto* holder = new DynamicEffectObject(&objects, StageAnimationPlayer::kStaticObjectName, "");
  ActorAnimationClip* clip = holder->GetMainControl()->GetClip(kStagePropertyClip);
  player->Hold(holder);

  int counter = 0;
  bool read = true;
  for (RuXmlElement* child = root->FirstChildElement("Actor"); read && child != nullptr;
       child = child->NextSiblingElement("Actor")) {
    read = player->ReadStaticObject(child, &counter, clip);
  }
  for (RuXmlElement* child = root->FirstChildElement("Layer"); read && child != nullptr;
       child = child->NextSiblingElement("Layer")) {
    read = player->ReadStaticLayer(child, &counter, clip);
  }
  const auto made = static_cast<int>(holder->GetEntityCount());
  Check(made <= ObjectElements(root));
  Check(counter >= 0 && counter <= 2 * ObjectElements(root));
  for (const auto* queue :
       {&player->ResourcePending(), &player->LoadPending(), &player->Lod1Pending(), &player->Lod2Pending()}) {
    Check(Attached(holder, *queue));
  }
  player.reset();
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  world.forms.Feed(data, size, [&](const std::string& path) { Run(world, path); });
  return 0;
}
