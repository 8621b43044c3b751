#pragma once
// CEffectEntity: the entity over one engine special effect. It caches the
// engine effects it has shown or is loading by normalised resource name
// (a null entry waits for its load), so that switching the resource back
// and forth loads nothing again; it mirrors playing, hidden and enabled
// into the effect's flag word (sent whole on every change), keeps
// transparence, cast shadow, the effect's scale (SetVec3Param; SetScale
// does nothing) and the render-layer flag for every new effect, reaches
// named sub-objects, and can face the camera from a dancer's root bone.
// The cache's effects are the entity's: released by Unload (when it shows
// one) and by the destructor.
#include <cstdint>
#include <map>
#include <string>

#include "scene/entity3d.h"

namespace ZARO {
class ISpecialEffect;
class ISilhouetteComponent;
class ISkeletonModel;
}  // namespace ZARO

namespace KOV_CLIENT {

class CModelEntity;
class CSkeletonModelEntity;

namespace effect_flag {
inline constexpr std::uint32_t kPlaying = 0x100;
inline constexpr std::uint32_t kHidden = 0x200;
inline constexpr std::uint32_t kEnabled = 0x400;
}  // namespace effect_flag

// The camera as the follow mode reads it: position, view direction, up.
struct CameraRecord {
  KOVVec3 position;
  KOVVec3 direction;
  KOVVec3 up;
};

class CEffectEntity : public C3DEntity {
 public:
  CEffectEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                bool checkForUpdates);
  // Leaves its parent model; releases the cached effects.
  ~CEffectEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // A new level reaches the effect outside states kNotLoaded and kUnloaded.
  void SetLodLevel(int level) override;
  void SetVisible(bool visible) override;
  void SetShown(bool shown) override;
  void Resume() override;
  // The effect's size is SetVec3Param's.
  void SetScale(const KOVVec3& scale) override;
  // The name normalised. With the update check: a name still to download
  // only marks the resource out of date; another name takes the cached or a
  // new effect at once. Without: the shown name (in any case) changes
  // nothing, a pending one waits for its load, a cached one is reused, and
  // a new one is loaded from kNotLoaded, the running loads only filing their
  // results in the cache. False when no effect could be had or attached.
  bool SetResource(const std::string& name) override;
  // Only an effect; the old one leaves the scene and stays in the cache.
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  // Not while paused.
  void UpdateEngineObject(float elapsedMs) override;
  // From any state but 0; the cache goes only with a shown effect.
  void Unload() override;
  void SetTransparence(float transparence) override;
  // At once when sync and nothing is to download, else an EffectOperation
  // in the load queue and a pending cache entry.
  void CreateEngineObject(bool sync, int flag, const char* const* preloadNames, int preloadCount) override;
  // Also the engine effect, cached under the resource name.
  void SetEngineObject(ZARO::IMoveObject* object) override;
  // Initialize and Restart, the base's values, then cast shadow,
  // transparence, flags, layer flag, scale and the media time.
  void RefreshEngineObject() override;

  // IMediaEntity
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Replay() override;

  // Only a change reaches the effect.
  virtual void SetCastShadow(bool on);
  virtual bool GetCastShadow() const { return m_castShadow; }
  // Also the translation of the location.
  virtual void SetOffsetPosition(float x, float y, float z);
  virtual void GetOffsetPosition(float* x, float* y, float* z) const;
  // The hidden flag from visible and shown, and the flags to the effect.
  virtual void RefreshHidden();
  // Each of these ends silently where a step finds nothing.
  virtual void SetSubObjectVector(int a, int b, int c, float x, float y, float z, float w);
  virtual void ForwardToSubObject(int a, int b, int c, int d);
  virtual void SilhouetteOff();
  virtual void SilhouetteOn();
  virtual void SetSubObjectName(const std::string& name) { m_subObjectName = name; }
  // Every effect load waiting or finished is cancelled: those not yet
  // finished go on in queue 0 and, like the finished ones, only file their
  // effect in the cache.
  virtual void CancelEffectLoads();
  // Shows nothing until name's pending load arrives (kLoading); every other
  // effect load is cancelled.
  virtual void SwitchToLoadingResource(const std::string& name);

  // Only a change reaches the effect.
  void SetEnable(bool on);
  // Files object under name when that entry waits and object is an effect;
  // false (nothing changes) otherwise.
  bool AddCachedEffect(const std::string& name, ZARO::IMoveObject* object);
  // The cached effect (null while pending); an absent name is created from
  // the resource and initialised, null when that fails.
  ZARO::ISpecialEffect* GetOrCreateCachedEffect(const std::string& name);
  // With the follow switch set: faces the camera, placed from the model's
  // root bone (the origin without a skeleton).
  void UpdateFollow(const CameraRecord& camera, CSkeletonModelEntity* model);
  ZARO::ISpecialEffect* GetEngineEffect() const { return m_effect; }
  // Seconds; 0 without an effect.
  float GetAnimationLength() const;
  // Render layer 6 (on) or 4; the effect is re-added to the scene.
  void SetLayerFlag(bool on);
  bool GetLayerFlag() const { return m_layerFlag; }
  // The effect's seven parameters; nothing without an effect.
  void SetParams7(float a, float b, float c, float d, float e, float f, float g);
  // The effect's scale.
  void SetVec3Param(float x, float y, float z);
  const KOVVec3& GetEffectScale() const { return m_effectScale; }
  float GetTransparence() const { return m_transparence; }
  bool IsEnabled() const { return m_enabled; }
  bool IsPaused() const { return m_paused; }
  std::uint32_t GetEffectFlags() const { return m_effectFlags; }
  // The silhouette of the named sub-object (SetSubObjectName): the quad it
  // is drawn in (four points of three floats: right-up, left-up,
  // left-bottom, right-bottom) and the model it draws. Nothing without the
  // effect, the sub-object or its silhouette.
  void SetSilhouetteCorners(const float* ru, const float* lu, const float* lb, const float* rb);
  void SetSilhouetteModel(ZARO::ISkeletonModel* model);

  // An entry waiting for its effect.
  void AddPendingCachedEffect(const std::string& name) { m_cache.emplace(name, nullptr); }
  // The cached effect, null while pending or absent.
  ZARO::ISpecialEffect* FindCachedEffect(const std::string& name) const;
  bool IsCachePending(const std::string& name) const;
  std::size_t GetCacheSize() const { return m_cache.size(); }

  // Set and cleared by CModelEntity::AttachChild and DetachChild; not owned.
  CModelEntity* GetParentModel() const { return m_parentModel; }
  void SetParentModel(CModelEntity* model) { m_parentModel = model; }

  // 1 while the dancer effects manager placed the entity in the scene
  // rather than on its dancer; 0 on creation.
  std::uint8_t GetInSceneMarker() const { return m_inSceneMarker; }
  void SetInSceneMarker(std::uint8_t marker) { m_inSceneMarker = marker; }

  // Written by the users directly: UpdateFollow places the effect.
  bool m_followCamera = false;

 private:
  void SendFlags();
  void RemoveFromEngineScene();
  // Detached from the parent model and out of the scene; no effect shown.
  void DropShownEffect();
  bool IsCached(const ZARO::ISpecialEffect* effect) const;
  // Through the entity factory.
  void ReleaseEffect(ZARO::ISpecialEffect* effect);
  void ReleaseCache();
  // The effect loads of the queues, cancelled where cancel says so.
  template <class Cancel>
  void WalkEffectLoads(Cancel cancel);
  ZARO::IMoveObject* FindSubObject() const;
  ZARO::ISilhouetteComponent* FindSilhouette() const;

  ZARO::ISpecialEffect* m_effect = nullptr;
  float m_transparence = 1.0f;
  bool m_castShadow = false;
  bool m_enabled = false;
  std::string m_subObjectName;
  std::map<std::string, ZARO::ISpecialEffect*> m_cache;
  KOVVec3 m_offset{0, 0, 0};
  KOVVec3 m_effectScale{1, 1, 1};
  std::uint32_t m_effectFlags = 0;
  bool m_layerFlag = false;
  CModelEntity* m_parentModel = nullptr;
  bool m_paused = false;
  std::uint8_t m_inSceneMarker = 0;
};

}  // namespace KOV_CLIENT
