#pragma once
// Stage: the animated things of one 3D scene shown in a UI window, and the
// one implementation of IStage (stage_interface.h). It owns, in this
// order, its object manager (the dynamic effect objects, with the
// level-of-detail groups 0, 1 and 2), its player (which owns the clip
// manager and reads the scene-object part of stage files), its
// defined-object factory, its post-processor, its download manager (which
// the player reaches through IStageDownloadRequests) and the lists of
// entities whose resources load. While the host's engine-release interface
// is set, the stage is registered with it from initialize2 to its end.
//
// The owning scene calls initialize2 once, then loads one stage file: of
// loadStage and loadStageProgressive only the first call starts a load for
// the stage's lifetime (a later one only changes the stage name). Loads
// read the objects ("Stage"/"SubEntitys"/"DynamicEffectObject" with "id",
// "defined_type" and linked objects under "LinkDynamicEffectObjectList"),
// then the clip manager reads their stage values and the "StageEffectList",
// then the stage's "OutDoor" and "MinBrightNess" come from the file of the
// same name under "../resources/stage/".
//
// Deleting an object (addStageEffect over a taken id,
// destroyDynamicEffectObject) first takes it off every clip's list and its
// entities out of the stage's loading lists and the download manager's
// records, so that nothing keeps a pointer to what goes. Saving writes each object once: the group members,
// then the active objects not written yet.
//
// The render strategy's two lists answer per object per frame (the render
// filter asks): hashed sets beside them hold the same names.
//
// Frame thread only.
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/container/text_hash.h"
#include "stage/stage_interface.h"

class RuXmlDocument;
class RuXmlElement;
class RuXmlNode;

namespace ZARO {
class ICamera;
}  // namespace ZARO

namespace KOV_CLIENT {

class C3DEntity;
class DefinedObjectFactory;
class StageAnimationPlayer;
class StageDownloadManager;
class StagePostProcessor;

// Told of every dynamic effect object a stage load creates.
class I_DynamicEffectObjectLoadCallback {
 public:
  virtual void OnObjectLoaded(const char* definedType, const char* id) = 0;

 protected:
  ~I_DynamicEffectObjectLoadCallback() = default;
};

class Stage final : public IStage {
 public:
  static constexpr const char* kDefaultDefinedObjectFile = "../resources/stage/defined_object.xml";
  static constexpr const char* kStageFolder = "../resources/stage/";
  static constexpr const char* kRenderStrategyFolder = "../resources/config/shared/interact/";
  static constexpr const char* kInitFailedLog = "[Stage::initialize2] load obj file failed:";

  Stage();
  // Out of the engine-release interface; the factory; every download
  // cancelled; the player, then the object manager (its objects and
  // entities with it), then the post-processor.
  ~Stage() override;
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // IStage, in its order.
  IStageAnimationPlayer* getAnimationPlayer() override;
  bool loadStage(const char* file, int ignored, ISceneLoadProgress* progress) override;
  bool saveStage(const char* file, unsigned playerValue, unsigned writerValue) override;
  bool loadLevelScript(const char* path, int ignored) override;
  bool saveLevelScript(const char* path, int ignored) override;
  DynEffectObjectManager* getDynEffectObjectManager() override { return m_objects; }
  bool addStageEffect(const char* id, const char* definedType, const char* clipFile, int ignored) override;
  const char* getStageEffectFile(const char* id) override;
  bool setLodLevel(int level) override;
  int getLodLevel() override { return m_lodLevel; }
  I_Stage_PostProcessor* getPostProcessor() override;
  void applyPostProcess(const PostProcessParams& table, bool skipUber) override;
  void applyCameraPostProcess(CCameraEntity* camera, bool skipUber) override;
  int pollLoading(int* pending) override;
  // A folder that is no plain file name is not read (a log line), as a
  // file that does not load: the lists keep what they hold.
  void setRenderStrategy(bool showAll, const char* folder) override;
  bool isShowingAllEffects() override { return m_showAll; }
  bool isInDynamicList(const char* name) override;
  bool isInStaticList(const char* name) override;
  const char* getStageName() override { return m_stageName.c_str(); }
  bool initialize2(ZARO::IRenderer* renderer, unsigned playerValue, int lodLevel, bool initialiseFlag,
                   ZARO::IScene* engineScene) override;
  bool loadDefinedObjects() override;
  void reserved() override {}
  bool loadStageProgressive(const char* file, unsigned playerValue, ISceneLoadProgress* progress) override;
  bool savePropertyFile(const char* file, int ignored, unsigned playerValue) override;
  const char* getDefinedObjectFile() override { return m_definedObjectFile.c_str(); }
  void setDefinedObjectFile(const char* path) override;
  void setDefaultResources(const char* effect, const char* model, const char* dress, const char* character) override;
  void setGizmoFile(const char* file) override;
  DynamicEffectObject* createDefinedObject(const char* id, const char* definedType) override;
  void destroyDynamicEffectObject(DynamicEffectObject* object) override;

  // The owning window's camera entity (not owned) and whether it draws in
  // its own viewport, handed over before each of its draws.
  void SetDrawCamera(CCameraEntity* camera, bool useWindowViewport) {
    m_drawCamera = camera;
    m_drawInWindowViewport = useWindowViewport;
  }
  CCameraEntity* GetDrawCamera() const { return m_drawCamera; }
  bool DrawsInWindowViewport() const { return m_drawInWindowViewport; }
  // The engine camera of the stage's scene; null before initialize2.
  ZARO::ICamera* GetEngineCamera();

  // Set by the owning scene for the length of one load (not owned).
  void setLoadCallback(I_DynamicEffectObjectLoadCallback* callback) { m_loadCallback = callback; }
  I_DynamicEffectObjectLoadCallback* loadCallback() const { return m_loadCallback; }

  // The loading state of one object (active or parked in a level group),
  // in pollLoading's terms: -1 no such object or one of its entities
  // failed, 1 one still loading, 0 every entity loaded.
  int QueryObjectState(const char* name);

  // The steps of the loads and saves (stage_loading.cpp, stage_writing.cpp).
  bool readStageObjects(const char* file, ISceneLoadProgress* progress);
  // The same over the file's document (null: false).
  bool readStageObjects(RuXmlDocument* document, ISceneLoadProgress* progress);
  // The object of the element with its linked objects (to any depth),
  // added to no manager; null when the object cannot be made.
  DynamicEffectObject* createObjectFromElement(RuXmlElement* element);
  // OutDoor and MinBrightNess; false when the lighting file is missing.
  bool readStageLighting(const char* file);
  void collectPendingEntities();
  bool writeStageObjects(const char* file);
  bool writeObjectElement(RuXmlNode* parent, DynamicEffectObject* object);

  StageAnimationPlayer* player() const { return m_player; }
  DefinedObjectFactory* factory() const { return m_factory; }
  StagePostProcessor* postProcessor() const { return m_postProcessor; }
  StageDownloadManager* downloads() const { return m_downloads; }
  bool isOutdoor() const { return m_outdoor; }
  float minBrightness() const { return m_minBrightness; }
  int loadState() const { return m_loadState; }
  const std::list<C3DEntity*>& pendingEntities() const { return m_pending; }
  const std::list<C3DEntity*>& finishedEntities() const { return m_finished; }
  const std::list<C3DEntity*>& failedEntities() const { return m_failed; }
  const std::vector<std::string>& dynamicList() const { return m_dynamicList; }
  const std::vector<std::string>& staticList() const { return m_staticList; }

 private:
  using NameSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

  // The object out of every clip's list and its entities (its children's
  // too) out of the loading lists, before it is deleted.
  void forgetObject(DynamicEffectObject* object);
  // Deactivates the three groups, gives the scene the level and activates
  // the level's group.
  void regroup(int level);

  DynEffectObjectManager* m_objects;
  StageAnimationPlayer* m_player;
  DefinedObjectFactory* m_factory;
  std::string m_definedObjectFile = kDefaultDefinedObjectFile;
  bool m_outdoor = false;
  float m_minBrightness = -1.0f;
  int m_lodLevel = 0;
  bool m_initialiseFlag = true;
  int m_loadState = -1;
  StagePostProcessor* m_postProcessor;
  StageDownloadManager* m_downloads;
  I_DynamicEffectObjectLoadCallback* m_loadCallback = nullptr;
  CCameraEntity* m_drawCamera = nullptr;
  bool m_drawInWindowViewport = false;
  std::list<C3DEntity*> m_pending;
  std::list<C3DEntity*> m_finished;
  std::list<C3DEntity*> m_failed;
  bool m_showAll = true;
  std::vector<std::string> m_dynamicList;
  std::vector<std::string> m_staticList;
  NameSet m_dynamicNames;
  NameSet m_staticNames;
  std::string m_stageName;
  // Whether the object manager's scene made its engine scene (none given).
  bool m_ownsEngineScene = false;
};

}  // namespace KOV_CLIENT
