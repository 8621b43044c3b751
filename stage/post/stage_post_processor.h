#pragma once
// StagePostProcessor: which post-process preset files the stage's engine
// scene carries. Wanted files are collected into a request set, variants
// chosen by the level of detail and the uber and anti-aliasing settings,
// and commit makes the applied set equal to it, adding and removing only
// the differences (nothing changed, no engine call). The engine receives
// kPresetFolder + name; the sets hold the lower-case names.
//
// Names come from post-effect tables of stage clips: one that is not a
// plain file name (empty, "." or "..", a slash, a backslash or a colon)
// is never requested, with a log line, so that no engine path leaves the
// preset folder. Other names the engine may have pass as they are.
//
// Every stage owns one; the engine scene is the one of the stage's object
// manager's scene entity, and without one no engine call is made while
// the sets change as they would. Frame thread only.
#include <set>
#include <string>

#include "scene/post_process_params.h"

namespace ZARO {
class IScene;
}

namespace KOV_CLIENT {

class IStage;
class StageAnimationPlayer;

// The operations keep their order: callers reach them through this face.
class I_Stage_PostProcessor {
 public:
  // A new value drops the applied uber presets at once; the next commit
  // adds the new variant.
  virtual void setUberQuality(int quality) = 0;
  // A new value drops the applied "fxaa.xml" and "fxaa_1.xml".
  virtual void setAntiAliasingMode(int mode) = 0;
  // While set, "DOF_Range" and "DOF_Inner" reach the engine as 2000.0.
  virtual bool setDepthOfFieldOverride(bool on) = 0;
  virtual ~I_Stage_PostProcessor() = default;
  // Stores the level, then commits an empty request set: every preset goes
  // until the next apply.
  virtual void setLodLevel(int level) = 0;
  virtual void commit() = 0;
  // The variant that file stands for at the current settings into the
  // request set ("hq_uber.xml": none when skipUber is set).
  virtual void requestPreset(bool skipUber, const char* file) = 0;
  virtual void clearRequests() = 0;
  // To the engine as given, unless the depth-of-field override replaces it.
  virtual void setParameter(const char* name, const void* bytes, int count) = 0;
  // False only for "hq_uber.xml", in any letter case.
  virtual bool isNotUber(const char* file) = 0;
};

class StagePostProcessor final : public I_Stage_PostProcessor {
 public:
  static constexpr const char* kPresetFolder = "../data/product/postprocess/";

  // stage (not owned) outlives the post-processor.
  explicit StagePostProcessor(IStage* stage) : m_stage(stage) {}

  void setUberQuality(int quality) override;
  void setAntiAliasingMode(int mode) override;
  bool setDepthOfFieldOverride(bool on) override { return m_depthOfFieldOverride = on; }
  void setLodLevel(int level) override;
  void commit() override;
  void requestPreset(bool skipUber, const char* file) override;
  void clearRequests() override { m_requested.clear(); }
  void setParameter(const char* name, const void* bytes, int count) override;
  bool isNotUber(const char* file) override;

  // The table's presets (an empty table: none but the defaults, requests
  // left from earlier calls staying otherwise) committed, then every
  // parameter, the player's look-up texture as "LUT_Texturer" and the
  // refresh value 100.0 to the engine. player may be null.
  void apply(const PostProcessParams& table, StageAnimationPlayer* player, bool skipUber);
  // "glow.xml" at level 0 or 1, "glow_lod2.xml" at 2, and always
  // "glowingoutline.xml".
  void addDefaultPresets();
  // Out of the engine scene and the applied set when applied.
  void dropPreset(const char* file);

  int getLodLevel() const { return m_lodLevel; }
  const std::set<std::string>& Applied() const { return m_applied; }
  const std::set<std::string>& Requested() const { return m_requested; }

 private:
  ZARO::IScene* EngineScene() const;
  void RemoveFromEngine(const std::string& name) const;

  IStage* m_stage;
  int m_lodLevel = 0;
  int m_uberQuality = 0;
  int m_antiAliasingMode = 0;
  bool m_depthOfFieldOverride = false;
  std::set<std::string> m_applied;
  std::set<std::string> m_requested;
};

}  // namespace KOV_CLIENT
