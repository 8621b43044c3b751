#pragma once
// CModelEntity: the entity over one engine model. Besides the base's
// values it keeps what every new model receives again (scalar,
// transparence, replace colour, the switches mirrored into the render-flag
// word and the light maps the level of detail shows); it reaches the
// model's shaders by name, keeps light maps per mesh index in sets of which
// the replace-resource name chooses one, links the effect entities shown on
// it, and hands other models to the model's child component.
#include <map>
#include <set>
#include <string>

#include "engine/shader.h"
#include "scene/entity3d.h"

namespace ZARO {
class IModel;
class IRenderer;
class ITexture;
}  // namespace ZARO

namespace KOV_CLIENT {

class CEffectEntity;

struct LightMapInfo {
  std::string path;  // the light-map texture file
  float position[2] = {0, 0};
  float scale[2] = {1, 1};
  float colourScale[4] = {1, 1, 1, 1};
};

// A light map whose texture is loaded: the engine gets the texture and the
// seven values after it (the fourth colour-scale component stays in the info).
struct LoadedLightMap {
  ZARO::ITexture* texture = nullptr;  // acquired by the entity
  float position[2] = {0, 0};
  float scale[2] = {1, 1};
  float colourScale[3] = {1, 1, 1};
};

class CModelEntity : public C3DEntity {
 public:
  CModelEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
               bool checkForUpdates);
  // Gives back the light-map textures and lets go of the child effects
  // (their engine effects leave the model, their links are cancelled).
  ~CModelEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // Submits the model under the serial id; never in the light pass. An
  // inactive entity of an actor draws while it or its actor is visible.
  bool Render(CRenderSystem* renderSystem, bool lightPass) override;
  // The engine model takes a new level outside states kNotLoaded and kUnloaded.
  void SetLodLevel(int level) override;
  // The name normalised. With the update check: a name still to download
  // loads nothing; another name swaps the model at once. Without: another
  // name (but the stage's cone, which never loads) is loaded from kNotLoaded.
  bool SetResource(const std::string& name) override;
  // False for an object that is not a model; the new model keeps the scalar
  // (with keepLocation) and takes the level of detail.
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  // With the child effects.
  void Unload() override;
  // Only without a model or in kNotLoaded; the child effects load and link
  // again, then the batch is committed.
  void Load(bool sync, int queueIndex, int a) override;
  void SetTransparence(float alpha) override;
  // At once when sync and nothing is to download, else a ModelOperation in
  // the load queue.
  void CreateEngineObject(bool sync, int flag, const char* const* preloadNames, int preloadCount) override;
  void SetEngineObject(ZARO::IMoveObject* object) override;
  // The base's values, the switches, scalar, transparence, replace colour
  // and the light maps of the level of detail.
  void RefreshEngineObject() override;

  // 50..83, in this order.
  virtual void SetModelScalar(float scalar);
  virtual float GetModelScalar() const { return m_modelScalar; }
  // The first shader whose name matches regardless of case; null without one.
  virtual ZARO::INewShader* FindShader(const std::string& name) const;
  // The shader operations take a shader of the model (unchecked); true when
  // the engine took the value. The getters write only on success.
  virtual bool SetShaderMatrix(ZARO::INewShader* shader, const std::string& variable, const KOVMat4& value);
  virtual bool SetShaderString(ZARO::INewShader* shader, const std::string& variable, const std::string& value);
  virtual bool SetShaderVector(ZARO::INewShader* shader, const std::string& variable, float x, float y, float z,
                               float w);
  virtual bool SetShaderFloat(ZARO::INewShader* shader, const std::string& variable, float value);
  virtual bool SetShaderInt(ZARO::INewShader* shader, const std::string& variable, int value);
  virtual bool GetShaderMatrix(ZARO::INewShader* shader, const std::string& variable, KOVMat4& out);
  virtual bool GetShaderString(ZARO::INewShader* shader, const std::string& variable, std::string& out);
  virtual bool GetShaderVector(ZARO::INewShader* shader, const std::string& variable, float& x, float& y, float& z,
                               float& w);
  virtual bool GetShaderFloat(ZARO::INewShader* shader, const std::string& variable, float& out);
  virtual bool GetShaderInt(ZARO::INewShader* shader, const std::string& variable, int& out);
  virtual void SetShaderWaveFormPair(ZARO::INewShader* shader, int parameter, float a, float b);
  virtual void SetShaderWaveForm(ZARO::INewShader* shader, ZARO::WaveFormParam parameter, float value);
  // Only while visible and for a change: an invisible entity ignores it.
  virtual void SetModelHighLight(bool on);
  virtual bool IsModelHighLight() const { return m_modelHighLight; }
  // Null setId counts as ""; the first info of a set and mesh index stays.
  virtual void AddLightMap(const char* setId, int meshIndex, const LightMapInfo& info);
  // The set of the replace-resource name becomes the active one; its
  // textures are loaded (and acquired) once.
  virtual void LoadLightMaps();
  virtual void ApplyLightMaps();
  // The loaded light maps leave the model; their textures stay loaded.
  virtual void RemoveLightMaps();
  virtual void ApplyFakeLightSpot(bool on);
  virtual bool IsFakeLightSpotApplied() const { return m_fakeLightSpotApplied; }
  // Applied at once outside level 0; stored as the wish either way.
  virtual void SetReceiveFakeLightSpot(bool on);
  virtual bool GetReceiveFakeLightSpot() const { return m_receiveFakeLightSpot; }
  // Passed to the engine model unchanged; 0 without one (B always 0).
  virtual int ModelQueryA(int a, int b, int c);
  virtual int ModelCommandB(int a, int b);
  virtual int ModelQueryC(int a, int b, int c);
  virtual int ModelQueryD(int a, int b);
  // With loaded light maps: level 0 takes them and the fake light spot off,
  // levels 1 and 2 show them with the fake light spot as wished.
  virtual void ApplyLodLevel();
  // Without a model nothing changes. set: mode A := which, mode B := !which;
  // else which clears A, !which clears B. The engine gets 0 (A), 1 (B) or 2.
  virtual void SetModelMode(bool set, bool which);
  virtual void ModelCommandE(int a, int b);
  virtual void ModelCommandF(int a);
  // The switches into the render flags again (the selection excepted), the
  // layer re-added, the hidden flag.
  virtual void ReapplySwitches();

  // The effect moves here from any model it was on; it is linked now
  // unless the entity is in kNotLoaded or kUnloaded. Null is ignored.
  void AttachChild(CEffectEntity* effect);
  void DetachChild(CEffectEntity* effect);
  void EnableShadow(bool on);
  bool IsShadowEnabled() const { return m_castShadow; }
  // The render layers of a model without and with the layer flag (lit by
  // the actors' light); 6 counts as the flag set too.
  static constexpr int kPlainLayer = 3;
  static constexpr int kFlaggedLayer = 5;
  // kFlaggedLayer (on) or kPlainLayer; the engine object is re-added to the scene.
  void SetLayerFlag(bool on);
  void SetLayer(int layer);
  void SetHighLight(bool on);
  // The model's mode (0, 1 and 2 are used), given to every new model once
  // set; SetModelMode's mode is not kept.
  void SetMode(int mode);
  // One way: never cleared, never sent to a new model.
  void SetSelected();
  // On every shader of the model ("ReplaceColor"), and on every new model.
  void SetReplaceColor(float r, float g, float b, float a);
  // The light-map sets of from (and whether any is named) in place of
  // these; what is loaded or applied stays until the caller loads again.
  void CopyLightMapSets(const CModelEntity& from);
  // A new name drops the loaded light maps (named sets) or takes them off;
  // the caller loads and applies again.
  void SetReplaceResource(const char* name);
  // At most 10 hits of 20 bytes (ZARO::RayHit) into hits; their count, 0
  // (nothing written) without a model.
  int RayHitTest(const KOVVec3* origin, const KOVVec3* direction, void* hits);
  // Through the model's component of type 1, when both have models.
  void AttachBoneChild(CModelEntity* other);
  void DetachBoneChild(CModelEntity* other);
  void ClearBoneChildren();
  // op goes into the current queue just before its first batch marker that
  // completes a load; false (nothing inserted, op left as it is) for null or
  // without one.
  bool InsertBeforeShowOperation(OwnedOperation& op);
  bool HasPendingShowOperation() const { return HasCompletingShowOperation(); }
  // The child-effect steps of Load and Unload.
  void ReloadChildEffects(bool sync, int queueIndex);
  void UnloadChildEffects();

  ZARO::IModel* GetModel() const { return m_model; }
  const std::set<CEffectEntity*>& GetChildEffects() const { return m_childEffects; }
  const std::string& GetReplaceResource() const { return m_replaceResource; }
  // The last SetReplaceColor's four values (zeros before one).
  const float* GetReplaceColor() const { return m_replaceColour; }
  const std::map<int, LightMapInfo>& GetActiveLightMaps() const { return m_activeLightMaps; }
  const std::map<int, LoadedLightMap>& GetLoadedLightMaps() const { return m_loadedLightMaps; }
  bool AreLightMapsLoaded() const { return m_lightMapsLoaded; }
  bool AreLightMapsApplied() const { return m_lightMapsApplied; }
  bool GetLayerFlag() const { return m_layerFlag; }
  bool IsSelected() const { return m_selected; }

 protected:
  // The engine model of the resource in place of the current one (false,
  // the model given back, when the engine makes none or it is refused).
  bool ReplaceWithNewModel(const std::string& resource);
  ZARO::IRenderer* Renderer() const;

  ZARO::IModel* m_model = nullptr;  // the base's engine object, never a second reference
  bool m_layerFlag = false;

 private:
  void QueueChild(CEffectEntity* effect);
  void ReAddToScene();
  void ReleaseLoadedLightMaps();

  std::set<CEffectEntity*> m_childEffects;
  bool m_modelHighLight = false;
  bool m_lightMapsLoaded = false;
  bool m_lightMapsApplied = false;
  bool m_fakeLightSpotApplied = false;
  bool m_receiveFakeLightSpot = false;
  std::map<int, LightMapInfo> m_activeLightMaps;
  std::map<std::string, std::map<int, LightMapInfo>> m_lightMapSets;
  std::string m_replaceResource;
  std::map<int, LoadedLightMap> m_loadedLightMaps;
  bool m_modeA = false;
  bool m_modeB = false;
  int m_mode = 0;
  bool m_modeSet = false;
  float m_modelScalar = 1.0f;
  bool m_castShadow = false;
  bool m_switch400 = true;
  bool m_switch800 = false;
  bool m_highLight = false;
  bool m_selected = false;
  bool m_transparenceSet = false;
  float m_transparence = 0;
  float m_replaceColour[4] = {0, 0, 0, 0};
  bool m_replaceColourSet = false;
  bool m_namedLightMapSets = false;
};

}  // namespace KOV_CLIENT
