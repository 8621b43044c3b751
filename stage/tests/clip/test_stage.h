/*
 * Stands in for a stage in tests: public fields shape its answers, and a test reads them back to
 * see what the code under test did. Setters store straight into those fields and the matching
 * getters return them, with no loading or rendering behind them. Calls without a field behind them
 * do nothing or return false, zero, null or an empty name.
 */
#pragma once
// A stage of the clip tests' own: the object manager, the level of detail,
// the show-all flag and the Dynamic and Static lists, which is all a clip
// or a player asks of a stage; every other operation answers as an empty stage would.
#include <functional>
#include <set>
#include <string>

#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/stage_interface.h"

namespace KOV_CLIENT::clip_test {

class TestStage final : public IStage {
 public:
  // The manager is borrowed: the stage never deletes it, so it must outlive the stage's use of it.
  // It may be null only if destroyDynamicEffectObject is not called.
  explicit TestStage(DynEffectObjectManager* manager) : m_manager(manager) {}

  IStageAnimationPlayer* getAnimationPlayer() override { return animationPlayer; }
  bool loadStage(const char*, int, ISceneLoadProgress*) override { return false; }
  bool saveStage(const char*, unsigned, unsigned) override { return false; }
  bool loadLevelScript(const char*, int) override { return false; }
  bool saveLevelScript(const char*, int) override { return false; }
  DynEffectObjectManager* getDynEffectObjectManager() override {
    ++managerAsked;
    return m_manager;
  }
  bool addStageEffect(const char*, const char*, const char*, int) override { return false; }
  const char* getStageEffectFile(const char*) override { return nullptr; }
  bool setLodLevel(int level) override {
    // Runs while getLodLevel still gives the old level: going from 0 to 2, the callback receives 2
    // and can still read 0. It also runs when the level does not change. An empty std::function
    // would throw if called, hence the test.
    if (onSetLodLevel) onSetLodLevel(level);
    lodLevel = level;
    return true;
  }
  int getLodLevel() override { return lodLevel; }
  I_Stage_PostProcessor* getPostProcessor() override { return nullptr; }
  void applyPostProcess(const PostProcessParams&, bool) override {}
  void applyCameraPostProcess(CCameraEntity*, bool) override {}
  int pollLoading(int*) override { return 0; }
  void setRenderStrategy(bool all, const char*) override { showAll = all; }
  bool isShowingAllEffects() override { return showAll; }
  // Null is ruled out first because building the set's std::string key from a null pointer is
  // undefined.
  bool isInDynamicList(const char* name) override { return name != nullptr && dynamicList.count(name) != 0; }
  bool isInStaticList(const char* name) override { return name != nullptr && staticList.count(name) != 0; }
  const char* getStageName() override { return ""; }
  bool initialize2(ZARO::IRenderer*, unsigned, int, bool, ZARO::IScene*) override { return false; }
  bool loadDefinedObjects() override { return false; }
  void reserved() override {}
  bool loadStageProgressive(const char*, unsigned, ISceneLoadProgress*) override { return false; }
  bool savePropertyFile(const char*, int, unsigned) override { return false; }
  // The pointer is into definedObjectFile, so a later setDefinedObjectFile may invalidate it.
  const char* getDefinedObjectFile() override { return definedObjectFile.c_str(); }
  void setDefinedObjectFile(const char* path) override { definedObjectFile = path != nullptr ? path : ""; }
  void setDefaultResources(const char*, const char*, const char*, const char*) override {}
  void setGizmoFile(const char*) override {}
  DynamicEffectObject* createDefinedObject(const char*, const char*) override { return nullptr; }
  void destroyDynamicEffectObject(DynamicEffectObject* object) override {
    // The manager is told while the object still exists; deleting first would hand it a dangling
    // pointer. The object must come from new, and the caller must not use it afterwards.
    m_manager->RemoveActor(object);
    delete object;
  }

  IStageAnimationPlayer* animationPlayer = nullptr;  // not owned
  int lodLevel = 0;
  // Counts calls to getDynEffectObjectManager only; destroyDynamicEffectObject uses the member
  // directly and leaves it unchanged.
  int managerAsked = 0;
  // Told of every level switch before it is stored.
  std::function<void(int)> onSetLodLevel;
  bool showAll = true;
  std::set<std::string> dynamicList;
  std::set<std::string> staticList;
  std::string definedObjectFile;

 private:
  DynEffectObjectManager* m_manager;
};

}  // namespace KOV_CLIENT::clip_test
