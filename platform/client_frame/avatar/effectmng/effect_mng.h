#pragma once
// DancerEffectsMng: the effects (".spe" resources) one dancer carries, in
// three stores that most bulk operations treat alike:
//   - list effects under string keys, each with a record and an optional
//     group name (groups keep a remembered visibility);
//   - 64 fixed slots, numbered by the caller's body-part position;
//   - item effects under an item's (kind, id), hung on the item's own model.
// Effects come from the entity cache pool when there is one, else from the
// entity factory, and go back the same way. An effect hangs on the target
// model unless it was placed in the scene (its in-scene marker). A raised
// dancer has its attached effects lifted by kRaiseOffset on the third axis
// unless the resource name holds a fragment of the no-offset list.
//
// Operations by key, group or slot that find nothing do nothing (answering
// false, null or true as stated); slot indices outside 0..63 are ignored.
// Frame thread only.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kov_types.h"

namespace ZARO {
class IMaterial;
}

namespace KOV_CLIENT {

class CEffectEntity;
class CGraphicsResMng;
class CModelEntity;
class CRenderSystem;
class CSceneEntity;
class IEffectContext;
class I_Entity_Cache_Pool;
struct CameraRecord;

// The lift of a raised dancer's attached effects.
inline constexpr float kRaiseOffset = 0.13f;
inline constexpr int kFixedEffectSlots = 64;
// The group of the effects a dress item attaches to the body.
inline constexpr const char* kDressAttachGroup = "BODYPART_DRESS_ATTACH_EFFECT";

class I_DancerEffectsMng {
 public:
  virtual ~I_DancerEffectsMng() = default;
};

// What addItemEffects needs of an item (an adornment): its (kind, id), the
// resource names of its effects, and the model they hang on.
class IDancerEffectItem {
 public:
  virtual std::int32_t GetKind() const = 0;
  virtual std::int32_t GetId() const = 0;
  virtual const std::vector<std::string>& GetEffectNames() const = 0;
  virtual CModelEntity* GetModel() const = 0;

 protected:
  ~IDancerEffectItem() = default;
};

// One list effect.
struct DancerEffectRecord {
  CEffectEntity* entity = nullptr;  // the manager's until released or taken
  std::uint8_t paused = 0;          // stops the lifetime countdown
  float lifetime = -1.0f;           // ms left; negative: unlimited
  std::string resourceName;
  std::uint8_t excludeFromPass = 1;  // left out of renderEffects
  std::uint8_t fadeIn = 0;
  std::uint8_t fadeOut = 0;
  std::int32_t fadeDuration = 0;  // ms
  std::int32_t fadeElapsed = 0;   // ms
  // Bound by setEffectMaterial, by slot name; one reference each is ours.
  std::map<std::string, ZARO::IMaterial*> boundMaterials;
};

// The list effects by key, in key order, in one array: every frame walks
// them all, and a dancer carries tens of them.
class DancerEffectRecords {
 public:
  using Entry = std::pair<std::string, DancerEffectRecord>;
  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;

  iterator begin() { return m_entries.begin(); }
  iterator end() { return m_entries.end(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  std::size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  iterator find(std::string_view key);
  const_iterator find(std::string_view key) const;
  // Throws std::out_of_range for a key without a record.
  const DancerEffectRecord& at(std::string_view key) const;
  // The record under key, a new one in its place when there is none.
  DancerEffectRecord& operator[](const std::string& key);
  // The entry after the one erased.
  iterator erase(iterator it) { return m_entries.erase(it); }

 private:
  std::vector<Entry> m_entries;
};

class DancerEffectsMng : public I_DancerEffectsMng {
 public:
  // scene, effectContext and cachePool may be null; bindTarget(target).
  DancerEffectsMng(CSceneEntity* scene, CGraphicsResMng* graphics, CModelEntity* target, IEffectContext* effectContext,
                   std::uint8_t raised, I_Entity_Cache_Pool* cachePool);
  // Every list, item and fixed effect goes back to the pool or factory.
  ~DancerEffectsMng() override;
  DancerEffectsMng(const DancerEffectsMng&) = delete;
  DancerEffectsMng& operator=(const DancerEffectsMng&) = delete;

  // Null is a caller error: asserted, nothing changes. Else the attached
  // list and fixed effects move from the old target to the new one.
  virtual void bindTarget(CModelEntity* target);
  // Replaces the effect under key (null: the resource name). Nothing while
  // disabled. The group entry is written even when no entity could be made.
  virtual void addEffect(const char* resourceName, const char* group, float lifetimeMs, float x, float y, float z,
                         const char* key, bool inScene, bool allowRaise, bool excludeFromPass, bool creationFlag,
                         float sx, float sy, float sz);
  // addEffect without the lift and at scale (1, 1, 1).
  virtual void addEffectSimple(const char* resourceName, const char* group, float lifetimeMs, float x, float y, float z,
                               const char* key, bool inScene, bool ignored, bool excludeFromPass, bool creationFlag);
  virtual void setEffectScale(const char* key, float sx, float sy, float sz);
  virtual void setEffectOffset(const char* key, float x, float y, float z);
  virtual void pauseEffect(const char* key);
  virtual void resumeEffect(const char* key);
  virtual void removeEffect(const char* key);
  // 1.0 is opaque.
  virtual void setEffectAlpha(const char* key, float alpha);
  // Binds a material made from (materialFile, materialName) to the effect's
  // slot; the engine's answer, false without a record.
  virtual bool setEffectMaterial(const char* key, const char* slotName, const char* materialName,
                                 const char* materialFile);
  // True without a record, false for an animation of length 0.
  virtual bool isEffectFinished(const char* key);
  // Null: every list effect (the fixed and item effects stay).
  virtual void removeEffectGroup(const char* group);
  // Fades, the entities' Update, lifetimes; then the fixed and item effects.
  virtual void update(float frameMs);
  virtual void noOperation(void* p);
  // The visible, media-active list effects not excluded, in one effect batch.
  virtual void renderEffects(CRenderSystem* renderSystem);
  // Off only stops creation.
  virtual void setEnabled(bool on);
  // When the target is a skeleton model.
  virtual void updateFollowEffects(const CameraRecord& camera);
  virtual void setSceneMarker(const char* group, std::uint8_t marker);
  virtual void setFixedEffect(int index, const char* resourceName, bool creationFlag);
  virtual void clearFixedEffect(int index);
  virtual void clearFixedEffects();
  virtual void addItemEffects(const IDancerEffectItem* item, bool creationFlag);
  virtual void removeItemEffects(const IDancerEffectItem* item);
  // Hands the effect under altKey (null: key) to the caller, detached and
  // lowered again when the dancer is raised; outLifetime (may be null) gets
  // its remaining life. Its bound materials stay bound to it.
  virtual CEffectEntity* takeEffect(const char* key, bool ignored, float* outLifetime, const char* altKey);
  // Takes over an entity (takeEffect's), attached or in the scene as its
  // marker says. Released at once while disabled.
  virtual void adoptEffect(const char* resourceName, const char* group, CEffectEntity* entity, float lifetimeMs,
                           float x, float y, float z, const char* key, bool excludeFromPass);
  // The pairs of that kind stay, emptied.
  virtual void removeItemEffectsOfKind(std::int32_t kind);
  virtual void clearItemEffects();
  // Forgets every group visibility.
  virtual void setAllVisible(bool visible);
  virtual void setGroupVisible(const char* group, bool visible);
  // Kept (count 0: none) for every later effect, and given to the list and
  // fixed effects now.
  virtual void setEffectParams(const float* values, int count);
  virtual void unloadEffects();
  virtual void loadEffects(bool loadKind, int mode);
  virtual void setEffectMediaValue(const char* key, float value);
  virtual void advanceEffect(const char* key, int ms);
  virtual void replayEffect(const char* key);
  virtual void setEffectVisible(const char* key, bool visible);
  virtual void showFixedEffect(int index, bool visible);
  // The group's remembered visibility stays.
  virtual void showEffectGroup(const char* group, bool visible);
  virtual void fadeEffect(const char* key, bool fadeIn, int durationMs);
  virtual void fadeAllEffects(bool fadeIn, int durationMs);
  virtual void setEffectHighLight(const char* key, bool on);
  // False without a record.
  virtual bool setEngineEffectValue(const char* key, float value);
  virtual void setEngineEffectParams(const char* key, float a, float b, float c, float d, float e, float f, float g);
  virtual bool hasEffect(const char* key);
  // resource name -> its key's group ("" without one).
  virtual void collectEffectGroups(std::map<std::string, std::string>& out);
  virtual void replayEffectGroup(const char* group);
  virtual CEffectEntity* findEffect(const std::string& key);
  virtual void setTimeScale(float scale);
  // Effects of these resource names have their scale divided by divisor.
  virtual void setScaleCompensation(float divisor, const std::set<std::string>& names);
  // The list effect's location.
  virtual void setEffectMatrix(const char* key, const KOVMat4& matrix);

  // For the owners and tests.
  CModelEntity* getTarget() const { return m_target; }
  const DancerEffectRecords& getEffects() const { return m_effects; }
  const std::map<std::string, std::string>& getGroups() const { return m_groups; }
  const std::map<std::string, bool>& getGroupVisibilities() const { return m_groupVisible; }
  CEffectEntity* getFixedEffect(int index) const;
  using ItemKey = std::pair<std::int32_t, std::int32_t>;
  const std::map<ItemKey, std::vector<CEffectEntity*>>& getItemEffects() const { return m_itemEffects; }

 private:
  using Records = DancerEffectRecords;

  CEffectEntity* createEffectEntity(const std::string& resourceName, CModelEntity* attachTo, bool inScene,
                                    bool creationFlag);
  void releaseEffectEntity(CEffectEntity* entity);
  void releaseRecordMaterials(DancerEffectRecord& record);
  // Materials, entity, record; the next record.
  Records::iterator releaseRecord(Records::iterator it);
  bool groupVisibility(const std::string& key) const;
  DancerEffectRecord* findRecord(const char* key);
  // Attaches (or places) an effect made or adopted, as its marker says.
  void place(CEffectEntity* entity, CModelEntity* attachTo);
  void addRecord(const std::string& key, CEffectEntity* entity, float lifetimeMs, const std::string& resourceName,
                 bool excludeFromPass);
  // The effect made, placed at (x, y, z), scaled and recorded under key
  // (already free); the key's group entry either way.
  void addListEffect(const std::string& key, const std::string& resourceName, const char* group, float lifetimeMs,
                     float x, float y, float z, bool inScene, bool excludeFromPass, bool creationFlag, float sx,
                     float sy, float sz);
  void compensateScale(CEffectEntity* entity, const std::string& resourceName, float sx, float sy, float sz) const;
  template <class Each>
  void forGroup(const char* group, Each each);

  CModelEntity* m_target = nullptr;
  CSceneEntity* m_scene;
  CGraphicsResMng* m_graphics;
  std::uint8_t m_defaultVisible = 1;
  std::map<std::string, bool> m_groupVisible;
  std::uint8_t m_enabled = 1;
  std::uint8_t m_raised;
  Records m_effects;
  std::map<std::string, std::string> m_groups;
  std::array<CEffectEntity*, kFixedEffectSlots> m_fixed{};
  std::map<ItemKey, std::vector<CEffectEntity*>> m_itemEffects;
  std::vector<float> m_params;
  I_Entity_Cache_Pool* m_cachePool;
  IEffectContext* m_effectContext;
  float m_timeScale = 1.0f;
  float m_compensation = 1.0f;
  std::set<std::string> m_compensated;
};

}  // namespace KOV_CLIENT
