/*
 * Turns the effect table of a stage clip into presets and parameters of the engine scene. apply
 * collects wanted names through requestPreset and addDefaultPresets, lets commit compare them with
 * the applied set, and sends parameters only after that. The quality and anti-aliasing setters
 * only take presets out; the new variant is chosen when a name is next requested, so it appears
 * with a later request and commit.
 */
#include "stage/post/stage_post_processor.h"

#include <strings.h>

#include "core/log/log.h"
#include "core/text/path_text.h"
#include "engine/scene.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_interface.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kUber = "hq_uber.xml";
constexpr const char* kUber1 = "hq_uber_1.xml";
constexpr const char* kUber2 = "hq_uber_2.xml";
constexpr const char* kFxaa = "fxaa.xml";
constexpr const char* kFxaa1 = "fxaa_1.xml";
constexpr const char* kSmaa = "smaa.xml";
constexpr float kForcedDepthOfField = 2000.0f;
constexpr float kRefreshValue = 100.0f;

// The one check of a name that stands after a folder, with one line when
// it fails: a stage clip's table must not steer the engine's path.
bool PresetNameAllowed(const char* name) {
  if (IsPlainFileName(name)) return true;
  g_Log<LogCat::SystemLog, LogLevel::warning>("[StagePostProcessor] preset name that is no plain file name refused: ",
                                              name != nullptr ? name : "(null)");
  return false;
}

}  // namespace

// Walks from the stage to the scene on every call and keeps no pointer; a null at any link gives
// null, which callers must check.
ZARO::IScene* StagePostProcessor::EngineScene() const {
  DynEffectObjectManager* objects = m_stage != nullptr ? m_stage->getDynEffectObjectManager() : nullptr;
  CSceneEntity* scene = objects != nullptr ? objects->GetScene() : nullptr;
  return scene != nullptr ? scene->GetEngineScene() : nullptr;
}

void StagePostProcessor::RemoveFromEngine(const std::string& name) const {
  if (ZARO::IScene* scene = EngineScene()) scene->RemovePostProcess((kPresetFolder + name).c_str());
}

void StagePostProcessor::setUberQuality(int quality) {
  if (quality == m_uberQuality) return;
  // All three variants go, because the old quality alone does not tell which is applied: level 1
  // picks kUber2 whatever the quality.
  for (const char* preset : {kUber, kUber1, kUber2}) dropPreset(preset);
  m_uberQuality = quality;
}

void StagePostProcessor::setAntiAliasingMode(int mode) {
  if (mode == m_antiAliasingMode) return;
  // kSmaa is not dropped here; it leaves at the next commit that does not request it.
  for (const char* preset : {kFxaa, kFxaa1}) dropPreset(preset);
  m_antiAliasingMode = mode;
}

void StagePostProcessor::setLodLevel(int level) {
  m_lodLevel = level;
  // Must precede commit, which would otherwise apply requests still pending from the old level.
  clearRequests();
  commit();
}

void StagePostProcessor::commit() {
  ZARO::IScene* scene = EngineScene();
  if (m_requested.empty()) {
    if (!m_applied.empty()) {
      // One call with a null name replaces a removal per preset.
      if (scene != nullptr) scene->RemovePostProcess(nullptr);
      m_applied.clear();
    }
    return;
  }
  // Both loops need m_applied as it was before this commit. With a and b applied, b and c
  // requested, c is added, a is removed and b is not touched.
  for (const std::string& name : m_requested)
    if (m_applied.count(name) == 0 && scene != nullptr) scene->AddPostProcess((kPresetFolder + name).c_str());
  for (const std::string& name : m_applied)
    if (m_requested.count(name) == 0) RemoveFromEngine(name);
  // The swap leaves the old applied names in m_requested; without the clear they would count as
  // requests for the next commit.
  m_applied.swap(m_requested);
  m_requested.clear();
}

void StagePostProcessor::requestPreset(bool skipUber, const char* file) {
  if (!PresetNameAllowed(file)) return;
  std::string name(file);
  normalise_path(name);  // no slash is left to turn: only the letters change
  if (name == kUber) {
    if (skipUber || m_lodLevel == 2) return;
    if (m_lodLevel == 1) {
      name = kUber2;
    } else {
      // At level 0, quality 1 gives "hq_uber_1.xml", 2 gives "hq_uber_2.xml" and any other value
      // the plain file.
      name = m_uberQuality == 1 ? kUber1 : m_uberQuality == 2 ? kUber2 : kUber;
    }
  } else if (name == kFxaa) {
    if (m_antiAliasingMode == 2) return;
    name = m_antiAliasingMode == 0 ? kSmaa : kFxaa;
  }
  m_requested.insert(std::move(name));
}

void StagePostProcessor::addDefaultPresets() {
  if (m_lodLevel == 0 || m_lodLevel == 1) {
    // Inserted directly, without requestPreset's lower-casing, so these literals must be lower
    // case to match the sets.
    m_requested.insert("glow.xml");
  } else if (m_lodLevel == 2) {
    m_requested.insert("glow_lod2.xml");
  }
  m_requested.insert("glowingoutline.xml");
}

void StagePostProcessor::dropPreset(const char* file) {
  if (file == nullptr) return;
  std::string name(file);
  normalise_path(name);
  // A pending request for the name stays, so the next commit adds the preset again.
  if (m_applied.erase(name) != 0) RemoveFromEngine(name);
}

void StagePostProcessor::setParameter(const char* name, const void* bytes, int count) {
  ZARO::IScene* scene = EngineScene();
  if (scene == nullptr) return;
  if (m_depthOfFieldOverride && name != nullptr &&
      (strcasecmp(name, "DOF_Range") == 0 || strcasecmp(name, "DOF_Inner") == 0)) {
    scene->SetPostProcessParam(name, &kForcedDepthOfField, static_cast<int>(sizeof kForcedDepthOfField));
    return;
  }
  scene->SetPostProcessParam(name, bytes, count);
}

bool StagePostProcessor::isNotUber(const char* file) { return file == nullptr || strcasecmp(file, kUber) != 0; }

void StagePostProcessor::apply(const PostProcessParams& table, StageAnimationPlayer* player, bool skipUber) {
  if (table.empty()) clearRequests();
  // The bare effect name is checked before the extension joins it: an empty name would otherwise
  // become ".xml" and no longer be empty.
  for (const auto& [effect, parameters] : table)
    if (PresetNameAllowed(effect.c_str())) requestPreset(skipUber, (effect + ".xml").c_str());
  // Puts at least one name into the set, so the commit below never takes its remove-everything
  // branch.
  addDefaultPresets();
  commit();

  for (const auto& [effect, parameters] : table) {
    if (skipUber && !isNotUber((effect + ".xml").c_str())) continue;
    for (const auto& [parameter, value] : parameters)
      setParameter(parameter.c_str(), &value, static_cast<int>(sizeof value));
  }
  if (player != nullptr && !player->GetLutTexture().empty()) {
    const std::string& lut = player->GetLutTexture();
    setParameter("LUT_Texturer", lut.c_str(), static_cast<int>(lut.size()));
  }
  if (ZARO::IScene* scene = EngineScene()) scene->RefreshPostProcess(kRefreshValue);
}

}  // namespace KOV_CLIENT
