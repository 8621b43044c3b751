/*
 * Shows one engine special effect for an entity and switches it between resources. m_cache files
 * effects by resource name, a null entry standing for a load still under way; m_effect is the one
 * shown, and m_engineObject points to the same object. Many setters store their value here and
 * also pass it to m_effect when there is one, so that RefreshEngineObject can give a new effect
 * the state set before it came. SetResource swaps in a cached effect, waits for a pending one or
 * begins a load.
 */
#include "scene/effect_entity.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/text/path_text.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/load_operations.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

constexpr int kSilhouetteComponent = 3;
// m_renderLayer holds one of these two; SetLayerFlag chooses between them.
constexpr int kLayer = 4;
constexpr int kLayerFlagged = 6;

// Ignores case. The sizes are compared first so that strncasecmp stays within both views, which
// need not end in a zero.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A zero vector comes back as it is instead of being divided by its length; {3, 0, 4} becomes
// {0.6, 0, 0.8}.
KOVVec3 Normalised(const KOVVec3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? KOVVec3{v.x / length, v.y / length, v.z / length} : v;
}

// The order of the arguments matters: x cross y gives z, and swapping them flips the sign.
// UpdateFollow builds its axes on this.
KOVVec3 Cross(const KOVVec3& a, const KOVVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Null for other operation types, and for a load that is not an effect's.
EffectOperation* AsEffectLoad(Operation* op) {
  return op->GetType() == operation_type::kLoad ? dynamic_cast<EffectOperation*>(op) : nullptr;
}

}  // namespace

CEffectEntity::CEffectEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName,
                             int lodLevel, bool checkForUpdates)
    : C3DEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {
  m_renderLayer = kLayer;
}

CEffectEntity::~CEffectEntity() {
  if (m_parentModel != nullptr) m_parentModel->DetachChild(this);
  // The shown effect goes with the cache; one never cached goes with the base.
  if (IsCached(m_effect)) m_engineObject = nullptr;
  m_effect = nullptr;
  // Last, because IsCached above searches the map that this empties.
  ReleaseCache();
}

int CEffectEntity::GetKind() const { return entity_kind::kEffect; }
bool CEffectEntity::IsKindOf(int kind) const { return kind == entity_kind::kEffect || C3DEntity::IsKindOf(kind); }

// The level is stored even with no effect there: CreateEngineObject and ReplaceEngineObject hand
// it on later.
void CEffectEntity::SetLodLevel(int level) {
  if (level == m_lodLevel) return;
  m_lodLevel = level;
  if (m_state != EntityState::kNotLoaded && m_state != EntityState::kUnloaded && m_effect != nullptr)
    m_effect->SetLodLevel(level);
}

void CEffectEntity::SetVisible(bool visible) {
  if (IsVisible() == (visible && IsActive())) return;
  m_visible = visible;
  RefreshHidden();
}

// A switch of its own beside visibility; RefreshHidden combines the two, so showing an invisible
// entity leaves it hidden.
void CEffectEntity::SetShown(bool shown) {
  m_shown = shown;
  RefreshHidden();
}

// Unlike Play, this neither restarts the effect nor touches the kPlaying flag. After Pause the
// state is kPaused, so the media time starts from 0 again.
void CEffectEntity::Resume() {
  m_paused = false;
  SetVisible(true);
  if (m_playState == PlayState::kPlaying) return;
  m_mediaTime = 0;
  m_playState = PlayState::kPlaying;
}

// Without effect here: the scale sent to the engine is m_effectScale, which SetVec3Param sets.
void CEffectEntity::SetScale(const KOVVec3& /*scale*/) {}

// With update checks on, an effect is swapped in within the call or the call fails. With them off,
// a name not in the cache begins a load: going from a to b drops a's effect but leaves it cached,
// so going back to a swaps it in at once, while asking for b again before it has loaded just waits
// for it.
bool CEffectEntity::SetResource(const std::string& name) {
  std::string normalised = name;
  normalise_path(normalised);
  if (GetCheckForUpdates()) {
    if (FileNeedToUpdate(normalised)) {
      // The answer is true although the shown effect and the resource name stay as they were.
      SetResourceUpToDate(false);
      return true;
    }
    SetResourceUpToDate(true);
    if (SameName(normalised, GetResourceName())) return true;
    // Null also when the name's load is still pending; the call then fails and changes nothing
    // shown.
    ZARO::ISpecialEffect* effect = GetOrCreateCachedEffect(normalised);
    if (effect == nullptr || !ReplaceEngineObject(effect, true)) return false;
    // The name changes only after the swap has worked, so that it keeps matching the shown effect
    // on failure.
    SetResourceName(normalised);
    return true;
  }
  if (normalised.empty() || SameName(normalised, GetResourceName())) return true;
  const auto cached = m_cache.find(normalised);
  if (cached != m_cache.end()) {
    if (cached->second == nullptr) {
      SwitchToLoadingResource(normalised);
      return true;
    }
    if (!ReplaceEngineObject(cached->second, true)) return false;
    SetResourceName(normalised);
    return true;
  }
  // The loads of earlier names are cancelled and the old effect dropped while the old name still
  // stands; BeginLoad then works with the new one.
  CancelEffectLoads();
  m_state = EntityState::kNotLoaded;
  DropShownEffect();
  SetResourceName(normalised);
  BeginLoad(false, 0, 1, nullptr, 0);
  return true;
}

// Fails without changing anything when the object is no special effect. The effect replaced is not
// released here: a cached one stays with m_cache. The new one is not filed in the cache either.
bool CEffectEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  auto* effect = dynamic_cast<ZARO::ISpecialEffect*>(object);
  if (effect == nullptr) return false;
  if (keepLocation) {
    effect->Restart();
    effect->SetFlags(m_effectFlags);
    effect->SetTransparence(m_transparence);
    effect->SetLocation(GetWorldMatrix());
  }
  // Takes out m_effect, so it has to run before m_effect points to the new effect.
  RemoveFromEngineScene();
  m_effect = effect;
  m_engineObject = effect;
  // SetLodLevel reaches the shown effect alone, so one taken from the cache may still have an
  // older level.
  effect->SetLodLevel(m_lodLevel);
  if (m_scene != nullptr)
    if (ZARO::IScene* engineScene = m_scene->GetEngineScene()) {
      engineScene->AddObject(effect, m_renderLayer);
      engineScene->RefreshObject(effect);
    }
  return true;
}

// The engine counts in seconds: 250 ms arrive as 0.25. A paused entity passes no time on, which
// holds the effect where it is.
void CEffectEntity::UpdateEngineObject(float elapsedMs) {
  if (!m_paused && m_effect != nullptr) m_effect->Update(elapsedMs / 1000.0f, true);
}

void CEffectEntity::Unload() {
  if (m_state == EntityState::kNotLoaded) return;
  ClearOperations();
  m_state = EntityState::kNotLoaded;
  if (m_effect == nullptr) return;
  m_effect->DetachFromParent();
  // The members are cleared before anything is released, so that they do not point to a freed
  // effect. IsCached has to look before ReleaseCache empties the map, or a cached effect would be
  // released twice.
  ZARO::ISpecialEffect* shown = m_effect;
  m_effect = nullptr;
  m_engineObject = nullptr;
  if (!IsCached(shown)) ReleaseEffect(shown);  // one given by ReplaceEngineObject alone
  ReleaseCache();
}

void CEffectEntity::SetTransparence(float transparence) {
  m_transparence = transparence;
  if (m_effect != nullptr) m_effect->SetTransparence(transparence);
}

// A synchronous call creates the effect at once only if the file needs no update; otherwise it is
// queued like an asynchronous one. When synchronous creation fails, no cache entry is left, so the
// name does not read as pending.
void CEffectEntity::CreateEngineObject(bool sync, int /*flag*/, const char* const* /*preloadNames*/,
                                       int /*preloadCount*/) {
  const bool needsDownload = FileNeedToUpdate(m_resourceName);
  if (sync && !needsDownload) {
    ZARO::IRenderer* renderer = RendererOf(*this);
    ZARO::ISpecialEffect* effect =
        renderer != nullptr ? renderer->CreateEffectWithLod(m_resourceName.c_str(), {m_lodLevel, m_lodLevel}) : nullptr;
    if (effect == nullptr) return;
    // RefreshEngineObject works on m_effect, which this sets.
    SetEngineObject(effect);
    RefreshEngineObject();
    return;
  }
  AppendOperation(m_loadQueueIndex,
                  MakeReleased<EffectOperation>(needsDownload, m_loadQueueIndex, this, m_resourceName, m_lodLevel));
  // The null marks the load as under way for SetResource and AddCachedEffect. An entry already
  // there is left alone, as emplace does not overwrite.
  m_cache.emplace(m_resourceName, nullptr);
}

// Files the effect under the current m_resourceName, so the name must be set first. An object of
// another type becomes m_engineObject but leaves m_effect null and the cache untouched.
void CEffectEntity::SetEngineObject(ZARO::IMoveObject* object) {
  m_engineObject = object;
  m_effect = dynamic_cast<ZARO::ISpecialEffect*>(object);
  if (m_effect == nullptr) return;
  ZARO::ISpecialEffect*& entry = m_cache[m_resourceName];
  // Another effect filed under the name would be lost with its entry.
  if (entry != nullptr && entry != m_effect) ReleaseEffect(entry);
  entry = m_effect;
}

// Initialize and Restart come first, then the stored state is sent over them.
void CEffectEntity::RefreshEngineObject() {
  if (m_effect == nullptr) return;
  m_effect->Initialize();
  m_effect->Restart();
  C3DEntity::RefreshEngineObject();
  m_effect->SetCastShadow(m_castShadow);
  m_effect->SetTransparence(m_transparence);
  m_effect->SetFlags(m_effectFlags);
  m_effect->SetLayerFlag(m_layerFlag);
  m_effect->SetScale(m_effectScale.x, m_effectScale.y, m_effectScale.z);
  // Moves the restarted effect on to the entity's media time, so that one loaded late joins in
  // there: 1500 becomes 1.5 seconds.
  m_effect->Update(m_mediaTime / 1000.0f, true);
}

// The kPlaying flag, not m_playState, decides on the restart: a second call while the flag is set
// leaves the effect running on.
void CEffectEntity::Play() {
  if ((m_effectFlags & effect_flag::kPlaying) == 0) {
    m_effectFlags |= effect_flag::kPlaying;
    if (m_effect != nullptr) m_effect->Restart();
    SendFlags();
  }
  SetVisible(true);
  if (m_playState == PlayState::kPlaying) return;
  m_mediaTime = 0;
  m_playState = PlayState::kPlaying;
}

// The kPlaying flag and the visibility stay, so the effect stands still in view. A stopped entity
// stays kStopped, though m_paused is set.
void CEffectEntity::Pause() {
  m_paused = true;
  if (m_playState == PlayState::kPlaying) m_playState = PlayState::kPaused;
}

// Clearing kPlaying is what makes the next Play restart the effect.
void CEffectEntity::Stop() {
  m_effectFlags &= ~effect_flag::kPlaying;
  SendFlags();
  SetVisible(false);
  if (m_playState == PlayState::kPlaying || m_playState == PlayState::kPaused) {
    m_playState = PlayState::kStopped;
    m_mediaTime = 0;
  }
}

void CEffectEntity::Replay() {
  if (m_effect != nullptr) m_effect->Restart();
  // Stop has to come before Play, which skips its restart while kPlaying is set.
  Stop();
  Play();
}

void CEffectEntity::SetCastShadow(bool on) {
  if (on == m_castShadow) return;
  m_castShadow = on;
  if (m_effect != nullptr) m_effect->SetCastShadow(on);
}

// The location's translation lies in elements 3, 7 and 11; the rest of the matrix is kept.
// UpdateFollow reads m_offset as well, in its own way.
void CEffectEntity::SetOffsetPosition(float x, float y, float z) {
  m_offset = {x, y, z};
  KOVMat4 location = *GetLocation();
  location.m[3] = x;
  location.m[7] = y;
  location.m[11] = z;
  SetLocation(location);
}

void CEffectEntity::GetOffsetPosition(float* x, float* y, float* z) const {
  if (x != nullptr) *x = m_offset.x;
  if (y != nullptr) *y = m_offset.y;
  if (z != nullptr) *z = m_offset.z;
}

// kHidden is derived from visibility and the shown switch together, so this has to run after a
// change of either.
void CEffectEntity::RefreshHidden() {
  if (IsVisible() && IsShown()) {
    m_effectFlags &= ~effect_flag::kHidden;
  } else {
    m_effectFlags |= effect_flag::kHidden;
  }
  SendFlags();
}

void CEffectEntity::SetSubObjectVector(int a, int b, int c, float x, float y, float z, float w) {
  if (m_effect == nullptr) return;
  if (ZARO::IEffectParameter* target = m_effect->GetParameterTarget(a, b)) target->SetVector(c, x, y, z, w);
}

void CEffectEntity::ForwardToSubObject(int a, int b, int c, int d) {
  if (ZARO::IMoveObject* sub = FindSubObject()) sub->SubObjectCall(a, b, c, d);
}

// The silhouette calls look the component up anew each time, so they keep working after the effect
// is swapped, and do nothing while the effect, the sub-object or the component is absent.
void CEffectEntity::SilhouetteOff() {
  if (ZARO::ISilhouetteComponent* silhouette = FindSilhouette()) silhouette->Deactivate();
}

void CEffectEntity::SilhouetteOn() {
  if (ZARO::ISilhouetteComponent* silhouette = FindSilhouette()) silhouette->Activate();
}

void CEffectEntity::SetSilhouetteCorners(const float* ru, const float* lu, const float* lb, const float* rb) {
  if (ZARO::ISilhouetteComponent* silhouette = FindSilhouette()) silhouette->SetCorners(ru, lu, lb, rb);
}

void CEffectEntity::SetSilhouetteModel(ZARO::ISkeletonModel* model) {
  if (ZARO::ISilhouetteComponent* silhouette = FindSilhouette()) silhouette->SetSkeletonModel(model);
}

ZARO::IMoveObject* CEffectEntity::FindSubObject() const {
  return m_effect != nullptr ? m_effect->FindSubObject(m_subObjectName.c_str()) : nullptr;
}

ZARO::ISilhouetteComponent* CEffectEntity::FindSilhouette() const {
  ZARO::IMoveObject* sub = FindSubObject();
  return sub != nullptr ? dynamic_cast<ZARO::ISilhouetteComponent*>(sub->GetComponent(kSilhouetteComponent)) : nullptr;
}

// Empties the operation lists but saves the pending effect loads, marking those that cancel picks.
// With loads L1 and L0 pending in lists 1 and 0, and another operation beside L1, list 0 ends as
// L1, L0 and the other one is gone. Cancelled loads go back too, with their mark.
template <class Cancel>
void CEffectEntity::WalkEffectLoads(Cancel cancel) {
  std::vector<OwnedOperation> setAside;
  for (int index : {1, 0}) {
    std::vector<OwnedOperation>& pending = m_pending[index];
    for (auto it = pending.begin(); it != pending.end();) {
      if (EffectOperation* load = AsEffectLoad(it->get())) {
        if (cancel(*load)) load->SetCancelled(true);
        setAside.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
    // These loads are applied at once, marked or not, before the list is cleared. The loop counts
    // on Apply leaving that list alone.
    for (const OwnedOperation& op : m_following[index])
      if (EffectOperation* load = AsEffectLoad(op.get())) {
        if (cancel(*load)) load->SetCancelled(true);
        load->Apply(this);
      }
  }
  for (const OwnedOperation& op : m_applyList)
    if (EffectOperation* load = AsEffectLoad(op.get())) {
      if (cancel(*load)) load->SetCancelled(true);
      // A load not yet ready is not applied and goes with the clearing below.
      if (load->GetState() == operation_state::kReady) load->Apply(this);
    }
  // Has to run before the saved loads go back, or it would drop them as well.
  ClearOperations();
  for (OwnedOperation& op : setAside) m_pending[0].push_back(std::move(op));
}

void CEffectEntity::CancelEffectLoads() {
  WalkEffectLoads([](const EffectOperation&) { return true; });
}

// The load of this name is already on its way, so it is kept and the loads of other names are
// cancelled. State and name are set before the walk because the walk can apply a load to this
// entity at once.
void CEffectEntity::SwitchToLoadingResource(const std::string& name) {
  DropShownEffect();
  m_state = EntityState::kLoading;
  SetResourceName(name);
  WalkEffectLoads([&](const EffectOperation& load) { return !SameName(load.GetResourceName(), name); });
}

void CEffectEntity::SetEnable(bool on) {
  if (on == m_enabled) return;
  m_enabled = on;
  if (on) {
    m_effectFlags |= effect_flag::kEnabled;
  } else {
    m_effectFlags &= ~effect_flag::kEnabled;
  }
  SendFlags();
}

// Fills a pending entry and nothing else: an unknown name, an entry already filled or an object of
// another type is refused, and the object is then not taken. One that is accepted is released with
// the cache.
bool CEffectEntity::AddCachedEffect(const std::string& name, ZARO::IMoveObject* object) {
  const auto it = m_cache.find(name);
  auto* effect = dynamic_cast<ZARO::ISpecialEffect*>(object);
  if (it == m_cache.end() || it->second != nullptr || effect == nullptr) return false;
  it->second = effect;
  return true;
}

// A pending entry answers null rather than starting a second creation beside its load. A failed
// creation is not filed, so a later call tries again.
ZARO::ISpecialEffect* CEffectEntity::GetOrCreateCachedEffect(const std::string& name) {
  const auto it = m_cache.find(name);
  if (it != m_cache.end()) return it->second;
  ZARO::IRenderer* renderer = RendererOf(*this);
  ZARO::ISpecialEffect* effect = renderer != nullptr ? renderer->CreateEffect(name.c_str()) : nullptr;
  if (effect == nullptr) return nullptr;
  effect->Initialize();
  m_cache.emplace(name, effect);
  return effect;
}

// Null both for an unknown name and for a pending one; IsCachePending tells them apart.
ZARO::ISpecialEffect* CEffectEntity::FindCachedEffect(const std::string& name) const {
  const auto it = m_cache.find(name);
  return it != m_cache.end() ? it->second : nullptr;
}

bool CEffectEntity::IsCachePending(const std::string& name) const {
  const auto it = m_cache.find(name);
  return it != m_cache.end() && it->second == nullptr;
}

void CEffectEntity::UpdateFollow(const CameraRecord& camera, CSkeletonModelEntity* model) {
  if (!m_followCamera) return;
  // The axes of a plane facing the camera: f points back against the view, r to the side and v up.
  // A view along {0, 1, 0} with up {0, 0, 1} gives f {0, -1, 0}, r {1, 0, 0} and v {0, 0, 1}.
  const KOVVec3 f = Normalised({-camera.direction.x, -camera.direction.y, -camera.direction.z});
  const KOVVec3 r = Normalised(Cross(Normalised(camera.up), f));
  const KOVVec3 v = Normalised(Cross(f, r));
  KOVVec3 anchor{0, 0, 0};
  ZARO::ISkeletonModel* skeletonModel = model != nullptr ? model->GetSkeletonModel() : nullptr;
  ZARO::ISkeleton* skeleton = skeletonModel != nullptr ? skeletonModel->GetSkeleton() : nullptr;
  ZARO::IBone* root = skeleton != nullptr ? skeleton->GetRootBone() : nullptr;
  // If any link from the model to its root bone is null, the anchor stays at the origin and the
  // effect still turns to the camera.
  const KOVMat4* bone = root != nullptr ? skeletonModel->GetBoneMatrix(root->GetIndex()) : nullptr;
  if (bone != nullptr) {
    float box[6];
    model->GetBoundingBox(box);
    const float extent = std::max(box[3] - box[0], box[4] - box[1]);
    // The height comes from m_offset.z, not from the bone, and m_offset.x slides the anchor along
    // r. Going back along n by half the box's larger side in x or y brings it nearer the camera:
    // for the axes above, a camera at {0, -10, 0}, a bone at the origin, an extent of 2 and an
    // offset of {0.5, 0, 0}, the anchor is {0.5, -1, 0}.
    const KOVVec3 b{bone->m[3], bone->m[7], m_offset.z};
    const KOVVec3 n = Normalised({b.x - camera.position.x, b.y - camera.position.y, b.z - camera.position.z});
    const float back = extent * 0.5f;
    anchor = {b.x + r.x * m_offset.x - n.x * back, b.y + r.y * m_offset.x - n.y * back,
              b.z + r.z * m_offset.x - n.z * back};
  }
  KOVMat4 location;
  // The axes are the columns, and the anchor lands in elements 3, 7 and 11.
  const float rows[16] = {r.x, v.x, f.x, anchor.x, r.y, v.y, f.y, anchor.y, r.z, v.z, f.z, anchor.z, 0, 0, 0, 1};
  std::copy(rows, rows + 16, location.m);
  SetLocation(location);
  // A step of zero passes no time, and it is sent even while paused.
  if (m_effect != nullptr) m_effect->Update(0.0f, true);
}

float CEffectEntity::GetAnimationLength() const { return m_effect != nullptr ? m_effect->GetAnimationLength() : 0.0f; }

void CEffectEntity::SetLayerFlag(bool on) {
  m_layerFlag = on;
  if (m_effect != nullptr) m_effect->SetLayerFlag(on);
  // Stored before the early return, so that an effect added later by ReplaceEngineObject gets this
  // layer.
  m_renderLayer = on ? kLayerFlagged : kLayer;
  if (m_scene == nullptr || m_engineObject == nullptr) return;
  if (ZARO::IScene* engineScene = m_scene->GetEngineScene()) {
    // The layer is given when an object is added, so a change takes it out and adds it again.
    engineScene->RemoveObject(m_engineObject);
    engineScene->AddObject(m_engineObject, m_renderLayer);
  }
}

// These values are not stored: without an effect they are lost, and a later effect does not
// receive them.
void CEffectEntity::SetParams7(float a, float b, float c, float d, float e, float f, float g) {
  if (m_effect != nullptr) m_effect->SetParams7(a, b, c, d, e, f, g);
}

void CEffectEntity::SetVec3Param(float x, float y, float z) {
  m_effectScale = {x, y, z};
  if (m_effect != nullptr) m_effect->SetScale(x, y, z);
}

void CEffectEntity::SendFlags() {
  if (m_effect != nullptr) m_effect->SetFlags(m_effectFlags);
}

void CEffectEntity::RemoveFromEngineScene() {
  if (m_effect == nullptr || m_scene == nullptr) return;
  if (ZARO::IScene* engineScene = m_scene->GetEngineScene()) engineScene->RemoveObject(m_effect);
}

// Nothing is released, so a cached effect stays ready for a switch back. Both calls need m_effect,
// hence the clearing at the end.
void CEffectEntity::DropShownEffect() {
  if (m_parentModel != nullptr && m_effect != nullptr) m_effect->DetachFromParent();
  RemoveFromEngineScene();
  m_effect = nullptr;
  m_engineObject = nullptr;
}

// Null is ruled out first, as it would match the entries of pending loads.
bool CEffectEntity::IsCached(const ZARO::ISpecialEffect* effect) const {
  return effect != nullptr &&
         std::any_of(m_cache.begin(), m_cache.end(), [&](const auto& entry) { return entry.second == effect; });
}

void CEffectEntity::ReleaseEffect(ZARO::ISpecialEffect* effect) {
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  if (factory != nullptr) {
    factory->ReleaseEngineObject(effect);
  } else {
    effect->Release();
  }
}

void CEffectEntity::ReleaseCache() {
  std::map<std::string, ZARO::ISpecialEffect*> cache;
  // The map is emptied before the first release, so that m_cache holds no freed effect meanwhile
  // and a second call finds nothing to release.
  cache.swap(m_cache);
  for (auto& [name, effect] : cache)
    if (effect != nullptr) ReleaseEffect(effect);
}

}  // namespace KOV_CLIENT
