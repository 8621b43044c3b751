/*
 * Keeps the wanted state of a model separately from the engine model that shows it. Setters store
 * a value and pass it on if a model exists; when a load delivers one, SetEngineObject stores it
 * and RefreshEngineObject sends the stored values again. Child effects are linked by queued
 * operations, so that they attach after the model they belong to. Light maps go through three
 * stages: described sets, loaded textures, and maps applied to the model, with the LOD level
 * deciding whether they show. m_model is the typed view of the base class's engine object and must
 * change together with it.
 */
#include "scene/model_entity.h"

#include <strings.h>

#include <algorithm>

#include "core/text/path_text.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "scene/actor.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"

namespace KOV_CLIENT {
namespace {

// The stage's placeholder cone: never loaded into a model entity.
constexpr const char* kConeModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";

bool EqualNoCase(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Gives null both for an entity without an engine object and for an object that is no effect.
ZARO::ISpecialEffect* EffectOf(const C3DEntity* entity) {
  return dynamic_cast<ZARO::ISpecialEffect*>(entity->GetEngineObject());
}

// The texture is a separate argument so that the same placement can be sent with the texture to
// apply a map or with null to take it off.
ZARO::LightMapDesc DescriptorOf(const LoadedLightMap& map, ZARO::ITexture* texture) {
  ZARO::LightMapDesc desc;
  desc.texture = texture;
  std::copy(map.position, map.position + 2, desc.position);
  std::copy(map.scale, map.scale + 2, desc.scale);
  std::copy(map.colourScale, map.colourScale + 3, desc.colour_scale);
  return desc;
}

bool Accepted(int answer) { return answer != 0; }

}  // namespace

CModelEntity::CModelEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName,
                           int lodLevel, bool checkForUpdates)
    : C3DEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {}

// The children are not owned, so they are unlinked and not deleted. The set is swapped out first,
// so the member is already empty while the children are being changed.
CModelEntity::~CModelEntity() {
  ReleaseLoadedLightMaps();
  std::set<CEffectEntity*> children;
  children.swap(m_childEffects);
  for (CEffectEntity* child : children) {
    child->SetParentModel(nullptr);
    if (ZARO::ISpecialEffect* effect = EffectOf(child)) effect->DetachFromParent();
    CancelPendingOperation(child);
  }
}

int CModelEntity::GetKind() const { return entity_kind::kModel; }
bool CModelEntity::IsKindOf(int kind) const { return kind == entity_kind::kModel || C3DEntity::IsKindOf(kind); }

// Null when there is no manager or no render system; callers have to check.
ZARO::IRenderer* CModelEntity::Renderer() const {
  CRenderSystem* system = m_resMng != nullptr ? m_resMng->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

// Returns true only when the model was really submitted; in the light pass it never is.
bool CModelEntity::Render(CRenderSystem* renderSystem, bool lightPass) {
  if (m_model == nullptr || lightPass) return false;
  bool drawn = IsVisible();
  // An inactive entity held by an actor is drawn when either of the two is visible. For example,
  // hidden itself but with a visible actor it is still submitted; once active, only its own
  // visibility counts.
  if (m_actor != nullptr && !IsActive()) {
    if (!drawn && !m_actor->IsVisible()) return false;
    drawn = true;
  }
  ZARO::IRenderer* renderer = renderSystem != nullptr ? renderSystem->GetRenderer() : nullptr;
  if (!drawn || renderer == nullptr) return false;
  renderer->SubmitModel(m_model, GetSerialId());
  return true;
}

// The level is stored even when nothing is loaded, because later loads create the model with
// m_lodLevel.
void CModelEntity::SetLodLevel(int level) {
  if (level == m_lodLevel) return;
  m_lodLevel = level;
  if (m_state != EntityState::kNotLoaded && m_state != EntityState::kUnloaded && m_model != nullptr)
    m_model->SetLodLevel(level);
}

// Creates the new model at once, without the queue. On failure it returns false, and a refused
// object is released here.
bool CModelEntity::ReplaceWithNewModel(const std::string& resource) {
  ZARO::IRenderer* renderer = Renderer();
  ZARO::IModel* object = renderer != nullptr ? renderer->CreateModel(resource.c_str(), 1) : nullptr;
  if (object == nullptr) return false;
  if (ReplaceEngineObject(object, true)) return true;
  ReleaseEngineObject(object);  // refused: it would be nobody's
  return false;
}

// Works in two ways. With update checks on, a current file is swapped in immediately; with them
// off, a load is begun and the result is true without waiting for it.
bool CModelEntity::SetResource(const std::string& name) {
  std::string n = name;
  normalise_path(n);
  if (m_checkForUpdates) {
    // An outdated file only lowers the flag and answers true; the current model and name stay.
    if (FileNeedToUpdate(n)) {
      m_resourceUpToDate = false;
      return true;
    }
    m_resourceUpToDate = true;
    if (EqualNoCase(n, GetResourceName())) return true;
    // The name is changed only after the swap succeeded, so after a failure it still matches the
    // model shown.
    if (!ReplaceWithNewModel(n)) return false;
    SetResourceName(n);
    // The new engine model knows none of the entity's switches yet.
    ReapplySwitches();
    return true;
  }
  // Setting the same name again, in whatever case, or the cone's name starts no load.
  if (!EqualNoCase(n, GetResourceName()) && !EqualNoCase(n, kConeModel)) {
    SetResourceName(n);
    BeginLoad(false, 0, 1, nullptr, 0);
  }
  return true;
}

// An object that is no model is refused before anything has been changed. The scalar is passed on
// only when the location is kept, the LOD level in both cases.
bool CModelEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  auto* model = dynamic_cast<ZARO::IModel*>(object);
  if (model == nullptr) return false;
  if (keepLocation) model->SetScalar(m_modelScalar);
  m_model = model;
  model->SetLodLevel(m_lodLevel);
  return C3DEntity::ReplaceEngineObject(object, keepLocation);
}

// Child effects are unloaded before the model they hang on.
void CModelEntity::Unload() {
  if (m_state == EntityState::kNotLoaded) return;
  UnloadChildEffects();
  C3DEntity::Unload();
}

// The order matters: the model's load is queued first, then the children's loads and attachments,
// and all of it is committed at the end.
void CModelEntity::Load(bool sync, int queueIndex, int /*a*/) {
  if (m_model != nullptr && m_state != EntityState::kNotLoaded) return;
  C3DEntity::Load(sync, queueIndex, 1);
  ReloadChildEffects(sync, queueIndex);
  CommitOperations(true);
}

// Each child is queued for attachment again, as its earlier link belonged to the previous engine
// model.
void CModelEntity::ReloadChildEffects(bool sync, int queueIndex) {
  for (CEffectEntity* child : m_childEffects) {
    child->Load(sync, queueIndex, 1);
    child->SetSyncFlag(sync);
    QueueChild(child);
  }
}

void CModelEntity::UnloadChildEffects() {
  for (CEffectEntity* child : m_childEffects) child->Unload();
}

void CModelEntity::SetTransparence(float alpha) {
  m_transparence = alpha;
  // Tells RefreshEngineObject that a value was chosen; without it, a new model keeps its own
  // transparence.
  m_transparenceSet = true;
  if (m_model != nullptr) m_model->SetTransparence(alpha);
}

// A synchronous request is served here only if the file is current. If it must be downloaded
// first, it becomes a ModelOperation even though sync was asked for.
void CModelEntity::CreateEngineObject(bool sync, int flag, const char* const* /*preloadNames*/, int /*preloadCount*/) {
  const bool needsUpdate = FileNeedToUpdate(GetResourceName());
  if (sync && !needsUpdate) {
    ZARO::IRenderer* renderer = Renderer();
    ZARO::IModel* model = renderer != nullptr ? renderer->CreateModelWithLod({m_lodLevel, m_lodLevel},
                                                                             GetResourceName().c_str(), flag != 0)
                                              : nullptr;
    SetEngineObject(model);
    RefreshEngineObject();
    return;
  }
  AppendOperation(m_loadQueueIndex, MakeReleased<ModelOperation>(needsUpdate, m_loadQueueIndex, this, GetResourceName(),
                                                                 m_lodLevel, flag != 0));
}

// With null or an object that is no model, m_model becomes null, and the methods that test it do
// nothing.
void CModelEntity::SetEngineObject(ZARO::IMoveObject* object) {
  C3DEntity::SetEngineObject(object);
  m_model = dynamic_cast<ZARO::IModel*>(object);
}

// Brings a newly loaded model up to the entity's stored state. Mode, transparence and replace
// colour are sent only if they were ever set, so the model's own values survive otherwise.
void CModelEntity::RefreshEngineObject() {
  if (m_model == nullptr) return;
  C3DEntity::RefreshEngineObject();
  ReapplySwitches();
  if (m_modeSet) m_model->SetMode(m_mode);
  m_model->SetScalar(m_modelScalar);
  if (m_transparenceSet) m_model->SetTransparence(m_transparence);
  if (m_replaceColourSet)
    for (int i = 0; i < m_model->GetShaderCount(); ++i)
      if (ZARO::INewShader* shader = m_model->GetShader(i))
        shader->SetVector("ReplaceColor", m_replaceColour[0], m_replaceColour[1], m_replaceColour[2],
                          m_replaceColour[3]);
  // Puts light maps that are already loaded onto the new model, or takes them off, depending on
  // the level.
  ApplyLodLevel();
}

void CModelEntity::SetMode(int mode) {
  m_mode = mode;
  m_modeSet = true;
  if (m_model != nullptr) m_model->SetMode(mode);
}

void CModelEntity::SetModelScalar(float scalar) {
  m_modelScalar = scalar;
  if (m_model != nullptr) m_model->SetScalar(scalar);
}

// Returns the first shader whose name matches without regard to case; empty shader places are
// skipped.
ZARO::INewShader* CModelEntity::FindShader(const std::string& name) const {
  if (m_model == nullptr) return nullptr;
  for (int i = 0; i < m_model->GetShaderCount(); ++i) {
    ZARO::INewShader* shader = m_model->GetShader(i);
    if (shader != nullptr && strcasecmp(shader->GetName(), name.c_str()) == 0) return shader;
  }
  return nullptr;
}

// The shader must not be null in this and the following shader helpers, which do not check it;
// FindShader can return null.
bool CModelEntity::SetShaderMatrix(ZARO::INewShader* shader, const std::string& variable, const KOVMat4& value) {
  return Accepted(shader->SetMatrix(variable.c_str(), &value));
}

bool CModelEntity::SetShaderString(ZARO::INewShader* shader, const std::string& variable, const std::string& value) {
  return Accepted(shader->SetString(variable.c_str(), value.c_str()));
}

bool CModelEntity::SetShaderVector(ZARO::INewShader* shader, const std::string& variable, float x, float y, float z,
                                   float w) {
  return Accepted(shader->SetVector(variable.c_str(), x, y, z, w));
}

bool CModelEntity::SetShaderFloat(ZARO::INewShader* shader, const std::string& variable, float value) {
  return Accepted(shader->SetFloat(variable.c_str(), value));
}

bool CModelEntity::SetShaderInt(ZARO::INewShader* shader, const std::string& variable, int value) {
  return Accepted(shader->SetInt(variable.c_str(), value));
}

bool CModelEntity::GetShaderMatrix(ZARO::INewShader* shader, const std::string& variable, KOVMat4& out) {
  // Read into a local first, so that out keeps its old value when the engine refuses.
  KOVMat4 read;  // zeros
  if (!Accepted(shader->GetMatrix(variable.c_str(), &read))) return false;
  out = read;
  return true;
}

bool CModelEntity::GetShaderString(ZARO::INewShader* shader, const std::string& variable, std::string& out) {
  // The text is copied into out, so the caller does not depend on the engine's pointer.
  const char* text = shader->GetString(variable.c_str());
  if (text == nullptr) return false;
  out = text;
  return true;
}

// The engine writes straight into the caller's variables here, without the local copy that
// GetShaderMatrix uses.
bool CModelEntity::GetShaderVector(ZARO::INewShader* shader, const std::string& variable, float& x, float& y, float& z,
                                   float& w) {
  return Accepted(shader->GetVector(variable.c_str(), &x, &y, &z, &w));
}

bool CModelEntity::GetShaderFloat(ZARO::INewShader* shader, const std::string& variable, float& out) {
  return Accepted(shader->GetFloat(variable.c_str(), &out));
}

bool CModelEntity::GetShaderInt(ZARO::INewShader* shader, const std::string& variable, int& out) {
  return Accepted(shader->GetInt(variable.c_str(), &out));
}

void CModelEntity::SetShaderWaveFormPair(ZARO::INewShader* shader, int parameter, float a, float b) {
  shader->SetWaveFormPair(parameter, a, b);
}

void CModelEntity::SetShaderWaveForm(ZARO::INewShader* shader, ZARO::WaveFormParam parameter, float value) {
  shader->SetWaveForm(parameter, value);
}

void CModelEntity::SetModelHighLight(bool on) {
  // A hidden model ignores the request completely, switching off included, and the stored flag
  // does not change.
  if (!IsVisible() || on == m_modelHighLight) return;
  m_modelHighLight = on;
  SetRenderFlag(render_flag::kModelHighLight, on);
}

// A null id means the unnamed set "". If mesh 3 is added twice to one set, the first info is kept.
// Once a named set exists, SetReplaceResource drops loaded textures instead of keeping them.
void CModelEntity::AddLightMap(const char* setId, int meshIndex, const LightMapInfo& info) {
  const std::string id = setId != nullptr ? setId : "";
  if (!id.empty()) m_namedLightMapSets = true;
  m_lightMapSets[id].emplace(meshIndex, info);  // the first info of an index stays
}

// Only the descriptions are copied; the textures still have to be loaded by this entity's own
// LoadLightMaps.
void CModelEntity::CopyLightMapSets(const CModelEntity& from) {
  m_lightMapSets = from.m_lightMapSets;
  m_namedLightMapSets = from.m_namedLightMapSets;
}

// Picks the set named by m_replaceResource and loads its textures. If no set has that name, the
// previously active one remains in use.
void CModelEntity::LoadLightMaps() {
  if (const auto set = m_lightMapSets.find(m_replaceResource); set != m_lightMapSets.end())
    m_activeLightMaps = set->second;
  if (m_activeLightMaps.empty() || m_lightMapsLoaded) return;
  ZARO::IRenderer* renderer = Renderer();
  for (const auto& [mesh, info] : m_activeLightMaps) {
    // A mesh that already has a texture keeps it, so no reference is taken twice.
    if (m_loadedLightMaps.count(mesh) != 0) continue;
    ZARO::ITexture* texture = renderer != nullptr ? renderer->LoadTexture(info.path.c_str(), 0) : nullptr;
    if (texture == nullptr) continue;
    // Matched by the Release in ReleaseLoadedLightMaps, which must run before the entry is
    // dropped.
    texture->Acquire();
    LoadedLightMap& loaded = m_loadedLightMaps[mesh];
    loaded.texture = texture;
    std::copy(info.position, info.position + 2, loaded.position);
    std::copy(info.scale, info.scale + 2, loaded.scale);
    std::copy(info.colourScale, info.colourScale + 3, loaded.colourScale);
  }
  // Set even if some textures failed to load; they are not tried again until SetReplaceResource
  // lowers the flag.
  m_lightMapsLoaded = true;
}

void CModelEntity::ApplyLightMaps() {
  // Runs before the test for loaded maps, so a model with named sets is prepared even when there
  // is nothing to apply yet.
  if (m_namedLightMapSets && m_model != nullptr) m_model->PrepareLightMaps(1);
  if (m_loadedLightMaps.empty() || !m_lightMapsLoaded) return;
  for (const auto& [mesh, map] : m_loadedLightMaps)
    if (m_model != nullptr) {
      const ZARO::LightMapDesc desc = DescriptorOf(map, map.texture);
      m_model->SetLightMap(mesh, &desc);
    }
  m_lightMapsApplied = true;
}

// Sends each mesh its placement with a null texture. The textures stay loaded, so ApplyLightMaps
// can put them back without reading files.
void CModelEntity::RemoveLightMaps() {
  if (m_loadedLightMaps.empty()) return;
  for (const auto& [mesh, map] : m_loadedLightMaps)
    if (m_model != nullptr) {
      const ZARO::LightMapDesc desc = DescriptorOf(map, nullptr);
      m_model->SetLightMap(mesh, &desc);
    }
  m_lightMapsApplied = false;
}

// Gives back the references taken in LoadLightMaps. It does not touch the loaded and applied
// flags; SetReplaceResource resets them itself.
void CModelEntity::ReleaseLoadedLightMaps() {
  for (auto& [mesh, map] : m_loadedLightMaps)
    if (map.texture != nullptr) map.texture->Release();
  m_loadedLightMaps.clear();
}

void CModelEntity::ApplyFakeLightSpot(bool on) {
  m_fakeLightSpotApplied = on;
  SetRenderFlag(render_flag::kFakeLightSpot, on);
}

// At level 0 only the wish is stored; ApplyLodLevel reads it when the level is 1 or 2 and light
// maps are loaded.
void CModelEntity::SetReceiveFakeLightSpot(bool on) {
  if (m_lodLevel != 0) ApplyFakeLightSpot(on);
  m_receiveFakeLightSpot = on;
}

int CModelEntity::ModelQueryA(int a, int b, int c) { return m_model != nullptr ? m_model->QueryA(a, b, c) : 0; }

// The answer is 0 whether or not a model took the command.
int CModelEntity::ModelCommandB(int a, int b) {
  if (m_model != nullptr) m_model->CommandB(a, b);
  return 0;
}

int CModelEntity::ModelQueryC(int a, int b, int c) { return m_model != nullptr ? m_model->QueryC(a, b, c) : 0; }

int CModelEntity::ModelQueryD(int a, int b) { return m_model != nullptr ? m_model->QueryD(a, b) : 0; }

// Level 0 removes light maps and the fake light spot, levels 1 and 2 apply them, and other levels
// change nothing. Without loaded light maps neither is touched.
void CModelEntity::ApplyLodLevel() {
  if (m_loadedLightMaps.empty()) return;
  if (m_lodLevel == 0) {
    RemoveLightMaps();
    ApplyFakeLightSpot(false);
  } else if (m_lodLevel == 1 || m_lodLevel == 2) {
    ApplyLightMaps();
    ApplyFakeLightSpot(GetReceiveFakeLightSpot());
  }
}

// Setting one mode clears the other; unsetting affects only the one named. (true, false) makes B
// true and sends 1; (false, true) then leaves B set and sends 1 again, while (false, false) clears
// it and sends 2.
void CModelEntity::SetModelMode(bool set, bool which) {
  if (m_model == nullptr) return;
  if (set) {
    m_modeA = which;
    m_modeB = !which;
  } else if (which) {
    m_modeA = false;
  } else {
    m_modeB = false;
  }
  m_model->SetMode(m_modeA ? 0 : m_modeB ? 1 : 2);
}

void CModelEntity::ModelCommandE(int a, int b) {
  if (m_model != nullptr) m_model->CommandE(a, b);
}

void CModelEntity::ModelCommandF(int a) {
  if (m_model != nullptr) m_model->CommandF(a);
}

// Sends the stored switches again by calling the setters with their own values. The model
// highlight goes directly through SetRenderFlag, because SetModelHighLight would return at once on
// an unchanged value.
void CModelEntity::ReapplySwitches() {
  EnableShadow(m_castShadow);
  SetRenderFlag(render_flag::kModelHighLight, m_modelHighLight);
  ApplyFakeLightSpot(m_fakeLightSpotApplied);
  SetRenderFlag(render_flag::kDisplaySwitchA, m_switch400);
  SetRenderFlag(render_flag::kDisplaySwitchB, m_switch800);
  SetLayerFlag(m_layerFlag);
  SetHighLight(m_highLight);
  ApplyHiddenFlag();
}

void CModelEntity::AttachChild(CEffectEntity* effect) {
  if (effect == nullptr) return;
  // Leaving the former parent first keeps the effect in one model's set and drops an attachment
  // still pending there.
  if (CModelEntity* previous = effect->GetParentModel()) previous->DetachChild(effect);
  effect->SetParentModel(this);
  m_childEffects.insert(effect);
  // On a model not loaded yet the effect is only remembered; Load queues it through
  // ReloadChildEffects.
  if (m_state != EntityState::kNotLoaded && m_state != EntityState::kUnloaded) QueueChild(effect);
}

// The queued operation is recorded under the child, so that DetachChild and the destructor can
// cancel it.
void CModelEntity::QueueChild(CEffectEntity* effect) {
  SetPendingChildOperation(effect, AppendSyncOperation(MakeReleased<SetEffectOperation>(this, effect)));
}

// The effect must not be null. Besides breaking the engine link, the pending operation is
// cancelled, or it could attach the effect again afterwards.
void CModelEntity::DetachChild(CEffectEntity* effect) {
  m_childEffects.erase(effect);
  effect->SetParentModel(nullptr);
  if (ZARO::ISpecialEffect* engineEffect = EffectOf(effect)) engineEffect->DetachFromParent();
  CancelPendingOperation(effect);
}

void CModelEntity::EnableShadow(bool on) {
  m_castShadow = on;
  SetRenderFlag(render_flag::kCastShadow, on);
}

// Sets the layer along with the flag and adds the object to the scene again, since the engine
// scene takes the layer in AddObject.
void CModelEntity::SetLayerFlag(bool on) {
  m_layerFlag = on;
  SetRenderFlag(render_flag::kLayer, on);
  m_renderLayer = on ? kFlaggedLayer : kPlainLayer;
  ReAddToScene();
}

void CModelEntity::SetLayer(int layer) {
  m_renderLayer = layer;
  // The flag follows from the layer here: kFlaggedLayer and 6 raise it, other layers lower it.
  m_layerFlag = layer == kFlaggedLayer || layer == 6;
  SetRenderFlag(render_flag::kLayer, m_layerFlag);
  ReAddToScene();
}

// Does nothing without a scene or engine object; otherwise the object is removed first, so that it
// is not in the scene twice.
void CModelEntity::ReAddToScene() {
  if (m_scene == nullptr || m_engineObject == nullptr) return;
  if (ZARO::IScene* engineScene = m_scene->GetEngineScene()) {
    engineScene->RemoveObject(m_engineObject);
    engineScene->AddObject(m_engineObject, m_renderLayer);
  }
}

void CModelEntity::SetHighLight(bool on) {
  m_highLight = on;
  SetRenderFlag(render_flag::kHighLight, on);
}

void CModelEntity::SetSelected() {
  m_selected = true;
  SetRenderFlag(render_flag::kSelected, true);
}

// Stored before the model test, so a colour chosen before the load reaches the shaders through
// RefreshEngineObject.
void CModelEntity::SetReplaceColor(float r, float g, float b, float a) {
  const float colour[4] = {r, g, b, a};
  std::copy(colour, colour + 4, m_replaceColour);
  m_replaceColourSet = true;
  if (m_model == nullptr) return;
  for (int i = 0; i < m_model->GetShaderCount(); ++i)
    if (ZARO::INewShader* shader = m_model->GetShader(i)) shader->SetVector("ReplaceColor", r, g, b, a);
}

void CModelEntity::SetReplaceResource(const char* name) {
  const std::string text = name != nullptr ? name : "";
  if (text == m_replaceResource) return;
  // With named sets the new name may select other maps, so textures and flags are dropped and the
  // next LoadLightMaps starts afresh. Otherwise the maps are only taken off the model and their
  // textures kept.
  if (m_namedLightMapSets) {
    ReleaseLoadedLightMaps();
    m_lightMapsLoaded = false;
    m_lightMapsApplied = false;
  } else {
    RemoveLightMaps();
  }
  m_replaceResource = text;
}

// hits must point to ZARO::RayHit records, as the cast from void* cannot be checked.
int CModelEntity::RayHitTest(const KOVVec3* origin, const KOVVec3* direction, void* hits) {
  if (m_model == nullptr) return 0;
  return m_model->RayHitTest(origin, direction, static_cast<ZARO::RayHit*>(hits), 10);
}

// Both entities need a loaded model. The link exists only between the engine models and is not
// recorded on either entity.
void CModelEntity::AttachBoneChild(CModelEntity* other) {
  if (m_model == nullptr || other == nullptr || other->m_model == nullptr) return;
  if (ZARO::IComponent* children = m_model->GetComponent(1)) children->AddChild(other->m_model);
}

void CModelEntity::DetachBoneChild(CModelEntity* other) {
  if (m_model == nullptr || other == nullptr || other->m_model == nullptr) return;
  if (ZARO::IComponent* children = m_model->GetComponent(1)) children->RemoveChild(other->m_model);
}

void CModelEntity::ClearBoneChildren() {
  if (m_model == nullptr) return;
  if (ZARO::IComponent* children = m_model->GetComponent(1)) children->RemoveAllChildren();
}

// Places op just ahead of the first show operation that completes a load, in the current queue. op
// is moved from only when true is returned; on false the caller still owns it and must file it
// elsewhere.
bool CModelEntity::InsertBeforeShowOperation(OwnedOperation& op) {
  if (op == nullptr) return false;
  std::vector<OwnedOperation>& queue = m_pending[m_currentQueueIndex];
  const auto marker = std::find_if(queue.begin(), queue.end(), [](const OwnedOperation& o) {
    return o->GetType() == operation_type::kShow && static_cast<const ShowOperation*>(o.get())->CompletesLoad();
  });
  if (marker == queue.end()) return false;
  queue.insert(marker, std::move(op));
  return true;
}

}  // namespace KOV_CLIENT
