// The stage settings ("Stage"/"SetConfig"), the scene look they give every
// clip and script start, and the process's defined object types.
#include <cstring>

#include "core/log/log.h"
#include "core/text/scan_text.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "scene/actor_manager.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/player/fog_element.h"
#include "stage/player/player_engine.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_interface.h"
#include "stage/stage_xml.h"
#include "vfs/vfs.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// The element's text, null when the element or its text is missing: both
// leave the value as it was.
const char* TextOf(RuXmlElement* parent, const char* name) {
  RuXmlElement* element = parent->FirstChildElement(name);
  return element != nullptr ? element->GetText() : nullptr;
}

}  // namespace

bool StageAnimationPlayer::LoadStageSettings(const char* path, int /*ignored*/) {
  const XmlDocumentHandle document(OpenStageDocument(path));
  RuXmlElement* root = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  RuXmlElement* config = root != nullptr ? root->FirstChildElement("SetConfig") : nullptr;
  if (config == nullptr) return false;

  ScanFloats(TextOf(config, "AmbientActor_config"), "%f %f %f %f", ambientConfig, 4);
  ScanFloats(TextOf(config, "ShadowScope"), "%f", &shadowScope, 1);
  // Without it the file is no stage's settings: what follows stays as it was.
  RuXmlElement* trans = config->FirstChildElement("Trans_config");
  if (trans == nullptr) return false;
  ScanFloats(trans->GetText(), "%f %f %f %f", transConfig, 4);

  lutTexture = kDefaultLutTexture;
  if (const char* lut = TextOf(config, "LUT_Texturer_config")) {
    // The name reaches the engine's texture load through the post-process
    // presets: only a name of the store may.
    if (VFS::IsStoreName(lut)) {
      lutTexture = lut;
    } else {
      g_Log<LogCat::SystemLog, LogLevel::warning>(
          "[StageAnimationPlayer::LoadStageSettings] look-up texture outside the store refused: ", lut);
    }
  }

  if (RuXmlElement* halo = config->FirstChildElement("Halo")) lensFlare.ReadHalo(halo);

  int smallFeature = 0;
  ScanInts(TextOf(config, "smallFeature"), "%d", &smallFeature, 1);
  if (ZARO::IScene* scene = EngineSceneOf(stage)) scene->SetSmallFeature(smallFeature);

  if (config->FirstChildElement("FramesPerBar") != nullptr) {
    int frames = StageAnimationClip::kDefaultFramesPerBar;
    ScanInts(TextOf(config, "FramesPerBar"), "%d", &frames, 1);
    framesPerBar = frames;
  }

  // One set of values serves both fogs: a height fog the file leaves out
  // takes what the distance fog read.
  KOVColor colour{1, 1, 1, 1};
  float density = 0, start = 0, height = 0, range = 0;
  bool enabled = false;
  ZARO::IRenderer* renderer = RendererOf(stage);
  if (RuXmlElement* fog = config->FirstChildElement("Fog"))
    ReadFogElement(fog, &colour, &density, &start, &height, &range, &enabled);
  if (renderer != nullptr) {
    renderer->RunConsoleCommand(enabled ? "SetEngineConfig useFog true" : "SetEngineConfig useFog false");
    renderer->SetFog(colour.r, colour.g, colour.b, density, start);
  }
  enabled = false;
  if (RuXmlElement* fog = config->FirstChildElement("HeightFog"))
    ReadFogElement(fog, &colour, &density, &start, &height, &range, &enabled);
  if (renderer != nullptr) {
    renderer->RunConsoleCommand(enabled ? "SetEngineConfig useHeightFog true" : "SetEngineConfig useHeightFog false");
    renderer->SetHeightFog(colour.r, colour.g, colour.b, density, start, height, range);
  }

  settingsLoaded = true;
  // The shadow scope waits for the clips, whose loaders apply it otherwise.
  if (clipsLoaded) ApplyShadowScope();
  return true;
}

void StageAnimationPlayer::ApplySceneLook() {
  if (!settingsLoaded) return;
  if (ZARO::IScene* scene = EngineSceneOf(stage)) scene->SetTransConfig(transConfig);
  if (!lensFlare.valid) return;
  if (ZARO::IRenderer* renderer = RendererOf(stage))
    renderer->SetLensFlare(&lensFlare, lensFlare.elements, lensFlare.count);
}

bool StageAnimationPlayer::LoadDefinedItems(const char* /*ignoredPath*/, int /*option*/) {
  if (SharedDefinedItemCollection()->isLoaded()) return true;
  // The stage's own file: the path handed in is not the one read.
  const char* file = stage != nullptr ? stage->getDefinedObjectFile() : nullptr;
  if (file == nullptr || !OpenXmlPreferBinary(file)) return false;
  return LoadSharedDefinedItems(file, true);
}

}  // namespace KOV_CLIENT
