#pragma once
// IStage: the face of a stage. The UI scene that owns a stage reaches it only
// through these operations, and so do the stage's collaborators (its clips
// and their manager, the clip writer, the defined-object factory, the
// downloader, the post-processor), which are handed the stage when they are
// made. Stage is the one implementation; the collaborators rely above all on
// the object manager, the level of detail, the show-all flag and the Dynamic
// list. The order of the operations is part of the interface.
#include "scene/post_process_params.h"

namespace ZARO {
class IRenderer;
class IScene;
}  // namespace ZARO

namespace KOV_CLIENT {

class CCameraEntity;
class DynEffectObjectManager;
class DynamicEffectObject;
class I_Stage_PostProcessor;
class IStageAnimationPlayer;
class ISceneLoadProgress;

class IStage {
 public:
  // The owning scene deletes the stage through this face.
  virtual ~IStage() = default;

  virtual IStageAnimationPlayer* getAnimationPlayer() = 0;
  // progress (may be null) is told of every object element and handed on to
  // the player. A stage loads once.
  virtual bool loadStage(const char* file, int ignored, ISceneLoadProgress* progress) = 0;
  // The objects, then the player's part with the same arguments.
  virtual bool saveStage(const char* file, unsigned playerValue, unsigned writerValue) = 0;
  // Into the player's script named "default".
  virtual bool loadLevelScript(const char* path, int ignored) = 0;
  virtual bool saveLevelScript(const char* path, int ignored) = 0;
  virtual DynEffectObjectManager* getDynEffectObjectManager() = 0;
  virtual bool addStageEffect(const char* id, const char* definedType, const char* clipFile, int ignored) = 0;
  // The file of the camera clip registered under id; null when none.
  virtual const char* getStageEffectFile(const char* id) = 0;
  // Level 0, 1 or 2; true.
  virtual bool setLodLevel(int level) = 0;
  virtual int getLodLevel() = 0;
  virtual I_Stage_PostProcessor* getPostProcessor() = 0;
  virtual void applyPostProcess(const PostProcessParams& table, bool skipUber) = 0;
  // Null removes every applied preset.
  virtual void applyCameraPostProcess(CCameraEntity* camera, bool skipUber) = 0;
  // -1 failed, 1 still loading, 0 done; adds the outstanding loads to *pending.
  virtual int pollLoading(int* pending) = 0;
  virtual void setRenderStrategy(bool showAll, const char* folder) = 0;
  virtual bool isShowingAllEffects() = 0;
  // Exact, case-sensitive membership of the render strategy's lists.
  virtual bool isInDynamicList(const char* name) = 0;
  virtual bool isInStaticList(const char* name) = 0;
  virtual const char* getStageName() = 0;
  virtual bool initialize2(ZARO::IRenderer* renderer, unsigned playerValue, int lodLevel, bool initialiseFlag,
                           ZARO::IScene* engineScene) = 0;
  virtual bool loadDefinedObjects() = 0;
  // Holds its place in the order; does nothing.
  virtual void reserved() = 0;
  virtual bool loadStageProgressive(const char* file, unsigned playerValue, ISceneLoadProgress* progress) = 0;
  virtual bool savePropertyFile(const char* file, int ignored, unsigned playerValue) = 0;
  virtual const char* getDefinedObjectFile() = 0;
  // Used by the next loadDefinedObjects.
  virtual void setDefinedObjectFile(const char* path) = 0;
  // Each non-null name replaces the object manager's default.
  virtual void setDefaultResources(const char* effect, const char* model, const char* dress, const char* character) = 0;
  virtual void setGizmoFile(const char* file) = 0;
  // Not added to the object manager; null when the type cannot be made.
  virtual DynamicEffectObject* createDefinedObject(const char* id, const char* definedType) = 0;
  // Out of the object manager, then deleted.
  virtual void destroyDynamicEffectObject(DynamicEffectObject* object) = 0;
};

}  // namespace KOV_CLIENT
