#pragma once
// PetSummonEffectManager: a pet's summon effect (an element at a level) and
// its ring of ten footprint effects, all hung on the pet's model and
// replayed one after another at the pet's pace. The summon index is
// element x 3 + level (fire 0, Lightning 1, ice 2; levels 1 to 3); 0 shows
// none, and an index outside 1..9 has no files. Effects come from the
// entity factory and go back to it. A factory that makes no effect leaves
// the manager without it: no summon effect, or a shorter ring whose
// missing steps log "[CommonPet] Error , effect index not legal".
// Frame thread only.
#include <vector>

namespace KOV_CLIENT {

class CEffectEntity;
class CGraphicsResMng;
class CModelEntity;
class CSceneEntity;

inline constexpr int kFootprintRing = 10;
// A step lasts kFootprintStepMs x interval.
inline constexpr float kFootprintStepMs = 500.0f;

class PetSummonEffectManager {
 public:
  // The scene is only held; target may be null.
  PetSummonEffectManager(CSceneEntity* scene, CGraphicsResMng* graphics, CModelEntity* target);
  virtual ~PetSummonEffectManager();
  PetSummonEffectManager(const PetSummonEffectManager&) = delete;
  PetSummonEffectManager& operator=(const PetSummonEffectManager&) = delete;

  // The effects move to model; null only detaches them (target null).
  virtual void bindTarget(CModelEntity* model);
  // A new index (ignored without a target, and not recorded): its effects
  // replace the old ones (0: none), the ring starts again at footprint 0.
  // level and loadKind go to the factory unread.
  virtual void setSummon(int index, unsigned level, bool loadKind);
  // Every effect detached and released; the index stays.
  virtual void clear();
  virtual void setFootprintsVisible(bool visible);
  // The summon effect, at most one footprint step, then the footprints.
  virtual void update(int dtMs);
  // The wait still to run keeps its share of the step.
  virtual void setInterval(float interval);
  virtual void setVisible(bool visible);
  virtual void unloadAll();
  virtual void loadAll(bool loadKind, int mode);
  virtual void replaySummon();
  virtual void createEffects(int index, unsigned level, bool loadKind);
  // Uses nothing of the manager.
  virtual void attachEffect(CModelEntity* model, CEffectEntity* effect);
  virtual void detachEffect(CEffectEntity* effect);
  virtual void attachAll(CModelEntity* model);
  virtual void detachAll();
  virtual void attachFootprints(CModelEntity* model);
  virtual void detachFootprints();
  // The index's files; null outside 1..9.
  virtual const char* getSummonEffectPath(int index);
  virtual const char* getFootprintEffectPath(int index);
  virtual bool areFootprintsShown();

  CModelEntity* getTarget() const { return m_target; }
  int getCurrentIndex() const { return m_currentIndex; }
  CEffectEntity* getSummonEffect() const { return m_summonEffect; }
  const std::vector<CEffectEntity*>& getFootprints() const { return m_footprints; }
  float getStepTimer() const { return m_stepTimer; }
  int getFootprintCursor() const { return m_footprintCursor; }
  float getInterval() const { return m_interval; }

 private:
  CEffectEntity* makeEffect(const char* file, unsigned level, bool loadKind);
  void releaseEffect(CEffectEntity* effect);

  CSceneEntity* m_scene;
  CGraphicsResMng* m_graphics;
  CModelEntity* m_target;
  int m_currentIndex = 0;
  CEffectEntity* m_summonEffect = nullptr;
  std::vector<CEffectEntity*> m_footprints;
  // One whole step at the starting interval: the first setInterval scales
  // it to one step at the pet's pace.
  float m_stepTimer = -5000000.0f;
  int m_footprintCursor = 0;
  float m_interval = 10000.0f;
  bool m_visible = true;
  bool m_footprintsVisible = true;
};

}  // namespace KOV_CLIENT
