// The pair placement of the scene controller. Matrices apply their right
// factor first (core/math/mat4.h); W acts about a pair's centre because each
// actor's transform is taken there by its centre offset and back by its
// inverse.
#include "ui_scene/tui_scene_ctrl.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "actor/chr_actor.h"
#include "actor/common_pet_actor.h"
#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "core/math/angles.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "core/same_bits.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "stage/object/camera_effect_object.h"
#include "ui_scene/loop_scene.h"

namespace KOV_CLIENT {
namespace {

// The pets are updated by a small step so that their bones are posed.
constexpr float kPetPoseStepMs = 0.0001f;

// The quaternion {0, 0, 0, 1} is no turn, so the matrix only shifts.
KOVMat4 Translate(float x, float y, float z) { return KOVMat4::FromRotationTranslation({0, 0, 0, 1}, {x, y, z}); }

// The translation divided by the last row's w; the origin when w is 0.
KOVVec3 PointOf(const KOVMat4& m) {
  const float w = m.m[15];
  if (w == 0.0f) return {0.0f, 0.0f, 0.0f};
  return {m.m[3] / w, m.m[7] / w, m.m[11] / w};
}

// Exact comparison with no tolerance: a rounding difference in one component is enough to make
// RescaleBase rebuild the base.
bool ScaleDiffers(const KOVVec3& a, const KOVVec3& b) { return !(a.x == b.x && a.y == b.y && a.z == b.z); }

// base takes the actor's scale when its own differs (a NaN always does).
void RescaleBase(KOVMat4& base, Actor* actor, PairPlacement::ScaleCheck& check) {
  KOVVec3 actorScale;
  actor->GetScale(&actorScale);
  // The decomposition is reused only while base has the same bits. When the base is rewritten
  // below, check.base still holds the earlier bits, so the next call decomposes the new base once
  // more.
  if (!check.known || !SameBits(check.base, base)) {
    base.Decompose(check.scale, check.rotation, check.translation);
    check.base = base;
    check.known = true;
  }
  if (ScaleDiffers(actorScale, check.scale)) base = KOVMat4::Compose(actorScale, check.rotation, check.translation);
}

// A turn about z: the transpose of the quaternion's matrix, as the scene's
// stored transforms turn.
KOVMat4 TurnAboutZ(float degrees) {
  // A quaternion holds half the angle: 90 degrees gives sin and cos of 45 degrees, so z and w are
  // both about 0.7071. k scales the axis (0, 0, 1) by its inverse length as FastInvSqrt returns
  // it.
  const float half = degrees * kRadiansPerDegree * 0.5f;
  const float k = FastInvSqrt(1.0f);
  const KOVVec4 q{0.0f, 0.0f, k * static_cast<float>(std::sin(static_cast<double>(half))),
                  static_cast<float>(std::cos(static_cast<double>(half)))};
  return Mat4FromTransposed3(QuatToMat3(q));
}

// The matrix comes in by value, so the in-place Inverse changes only this copy and the caller's
// offset stays as it was.
KOVMat4 Inverted(KOVMat4 m) {
  (void)m.Inverse();
  return m;
}

// A pair is placed about the same offset again and again.
const KOVMat4& InvertedOffset(PairPlacement::OffsetInverse& kept, const KOVMat4& offset) {
  // Only one offset is kept. The returned reference points into kept and changes its value at the
  // next call with a different offset.
  if (!kept.known || !SameBits(kept.offset, offset)) {
    kept.offset = offset;
    kept.inverse = Inverted(offset);
    kept.known = true;
  }
  return kept.inverse;
}

// A character's reference point: its root bone's origin carried through the
// root bone's matrix, with the projective divide.
bool ChrReferencePoint(CChrActor& chr, KOVVec3 p, float& x, float& y) {
  // Without a root bone x and y stay unwritten, so the caller must test the result. With p at the
  // origin this gives the matrix's translation divided by m[15], the same x and y as PointOf.
  const KOVMat4* root = chr.getRootBoneMatrix();
  if (root == nullptr) return false;
  const float* m = root->m;
  float px = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
  float py = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
  const float w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
  if (w == 0.0f) {
    px = 0.0f;
    py = 0.0f;
  } else if (w != 1.0f) {
    px /= w;
    py /= w;
  }
  x = px;
  y = py;
  return true;
}

bool RootPoint(CSkeletonActorEx& actor, KOVVec3& out) {
  const KOVMat4* root = actor.getRootBoneMatrix();
  if (root == nullptr) return false;
  out = PointOf(*root);
  return true;
}

void StoreOffsets(PairPlacement& pair, float x1, float y1, float x2, float y2, KOVMat4& out1, KOVMat4& out2) {
  // The negated midpoint of the two root points: x of 2 and 6 gives cx = -4. Subtracting from 0.0f
  // turns a zero midpoint into +0 and not -0, which keeps the bits equal for SameBits. Depth is
  // not centred; z stays 0.
  const float cx = 0.0f - (x1 + x2) * 0.5f;
  const float cy = 0.0f - (y1 + y2) * 0.5f;
  out1 = Translate(cx, cy, 0.0f);
  out2 = out1;
  pair.centreOffset1 = out1;
  pair.centreOffset2 = out2;
  // From here on the offsets come from the cache, and PlacePair keeps the bases it has instead of
  // reading the world matrices again.
  pair.offsetsReady = 1;
}

// The outputs: the pair's offsets when they are known (true), else the identity.
bool TakeCachedOffsets(const PairPlacement& pair, KOVMat4& out1, KOVMat4& out2) {
  out1 = pair.offsetsReady ? pair.centreOffset1 : identity_mat4();
  out2 = pair.offsetsReady ? pair.centreOffset2 : identity_mat4();
  return pair.offsetsReady != 0;
}

bool SameNames(const PairPlacement& pair, const char* a, const char* b) {
  return (pair.name1 == a && pair.name2 == b) || (pair.name2 == a && pair.name1 == b);
}

}  // namespace

KOVMat4 PairPlacement::Identity() { return identity_mat4(); }

Actor* TUISceneCtrl::FindInManager(bool avatars, const char* name) {
  ActorManager* manager = avatars ? m_pAvatarMgr : m_pPetMgr;
  return manager != nullptr && name != nullptr ? manager->FindActor(name) : nullptr;
}

// The result points into m_pairs, so appending another pair or calling ClearPairs invalidates it.
// PlacePair may hold its reference across the offset computation because that looks up the same
// two names and finds the existing entry.
PairPlacement* TUISceneCtrl::FindOrAddPair(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return nullptr;
  for (PairPlacement& pair : m_pairs) {
    if (!SameNames(pair, a, b)) continue;
    Actor* first = FindAvatarActor(a);
    Actor* second = FindAvatarActor(b);
    // Both actors must come from the same manager: one missing avatar sends both names to the pet
    // manager.
    if (first == nullptr || second == nullptr) {
      first = FindPetActor(a);
      second = FindPetActor(b);
    }
    if (first != nullptr && second != nullptr) {
      RescaleBase(pair.base1, first, pair.scaleChecks[0]);
      RescaleBase(pair.base2, second, pair.scaleChecks[1]);
    }
    return &pair;
  }
  // A new pair starts with identity bases; PlacePair fills them from the actors' world matrices.
  // Asking for offsets directly on a new pair therefore measures the actors at the identity.
  PairPlacement& added = m_pairs.emplace_back();
  added.name1 = a;
  added.name2 = b;
  return &added;
}

bool TUISceneCtrl::ComputeAvatarPairOffsets(const char* a, const char* b, KOVMat4& out1, KOVMat4& out2) {
  PairPlacement* pair = FindOrAddPair(a, b);
  if (pair == nullptr) return false;
  if (TakeCachedOffsets(*pair, out1, out2)) return true;
  auto* first = dynamic_cast<CHumanActorEx*>(FindAvatarActor(a));
  Actor* secondActor = FindAvatarActor(b);
  auto* secondHuman = dynamic_cast<CHumanActorEx*>(secondActor);
  auto* secondChr = dynamic_cast<CChrActor*>(secondActor);
  // All classes and root bones are checked before either actor is moved, so a failure here leaves
  // both where they stand.
  if (first == nullptr || first->getRootBoneMatrix() == nullptr) return false;
  if (secondHuman != nullptr) {
    if (secondHuman->getRootBoneMatrix() == nullptr) return false;
    if (secondChr != nullptr && secondChr->getRootBoneMatrix() == nullptr) return false;
  } else if (secondChr == nullptr || secondChr->getRootBoneMatrix() == nullptr) {
    return false;
  }

  // The root bone is read only after the actor is set to its base and updated. Both actors are
  // left at their bases, and PlacePair then moves them to their final transforms.
  first->UpdateTransform(&pair->base1);
  first->Update(0.0f);
  KOVVec3 p1;
  if (!RootPoint(*first, p1)) return false;

  secondActor->UpdateTransform(&pair->base2);
  secondActor->Update(0.0f);
  KOVVec3 p2{0.0f, 0.0f, 0.0f};
  if (secondHuman != nullptr && !RootPoint(*secondHuman, p2)) return false;
  // For a character that is not a human, p2 is still the origin and the call below yields the
  // root's translation. For one that is both, a root that only shifts by (3, 1, 0) gives p2 = (3,
  // 1, 0) and then x2 = 6, y2 = 2.
  float x2 = p2.x, y2 = p2.y;
  // Both a human and a character: the root point goes once more through the
  // same matrix, as the stored pairs were placed.
  if (secondChr != nullptr && !ChrReferencePoint(*secondChr, p2, x2, y2)) return false;
  StoreOffsets(*pair, p1.x, p1.y, x2, y2, out1, out2);
  return true;
}

bool TUISceneCtrl::ComputePetPairOffsets(const char* a, const char* b, KOVMat4& out1, KOVMat4& out2) {
  PairPlacement* pair = FindOrAddPair(a, b);
  if (pair == nullptr) return false;
  if (TakeCachedOffsets(*pair, out1, out2)) return true;
  auto* first = dynamic_cast<CCommonPetActorEx*>(FindPetActor(a));
  auto* second = dynamic_cast<CCommonPetActorEx*>(FindPetActor(b));
  if (first == nullptr || first->getRootBoneMatrix() == nullptr) return false;
  if (second == nullptr || second->getRootBoneMatrix() == nullptr) return false;
  // Same order as for avatars: set the base, update, then read the root bone.
  first->UpdateTransform(&pair->base1);
  first->Update(kPetPoseStepMs);
  KOVVec3 p1, p2;
  if (!RootPoint(*first, p1)) return false;
  second->UpdateTransform(&pair->base2);
  second->Update(kPetPoseStepMs);
  if (!RootPoint(*second, p2)) return false;
  StoreOffsets(*pair, p1.x, p1.y, p2.x, p2.y, out1, out2);
  return true;
}

bool TUISceneCtrl::PlacePair(PairPlacement& pair, Actor* first, Actor* second, bool avatars, const char* a,
                             const char* b, const char* offsetA, const char* offsetB, KOVMat4& placedSecond) {
  // The rotation is the right factor, so the pair turns first and is then shifted by its anchor.
  const KOVMat4 w = Mat4Multiply(Translate(pair.anchor.x, pair.anchor.y, pair.anchor.z), pair.rotation);
  // Until the offsets are ready each call takes the bases afresh from the world matrices. After
  // that the bases are fixed, and each placement records them for ResetPairPlacement; a pair
  // placed only once has not recorded them yet.
  if (!pair.offsetsReady) {
    pair.base1 = *first->GetWorldMatrix();
    pair.base2 = *second->GetWorldMatrix();
  } else {
    m_restoreTransforms[pair.name1] = pair.base1;
    m_restoreTransforms[pair.name2] = pair.base2;
  }
  KOVMat4 off1, off2;
  const bool ready = avatars ? ComputeAvatarPairOffsets(offsetA, offsetB, off1, off2)
                             : ComputePetPairOffsets(offsetA, offsetB, off1, off2);
  if (!ready) return false;
  // W about the centre; both offsets are one translation once computed, so
  // the second is made only when they differ.
  const KOVMat4 about1 = Mat4Multiply(Mat4Multiply(InvertedOffset(pair.offsetInverse, off1), w), off1);
  // Inverted is called directly because the pair's cache holds one offset; sharing it would evict
  // the inverse of off1 each time.
  const KOVMat4 about2 = SameBits(off1, off2) ? about1 : Mat4Multiply(Mat4Multiply(Inverted(off2), w), off2);
  const KOVMat4 placed1 = Mat4Multiply(about1, pair.base1);
  const KOVMat4 placed2 = Mat4Multiply(about2, pair.base2);

  // GetPickBox leaves its outputs alone when the name has no usable pick kind, so the zeros here
  // become that actor's box.
  KOVVec3 size{0.0f, 0.0f, 0.0f}, offset{0.0f, 0.0f, 0.0f};
  first->UpdateTransform(&placed1);
  GetPickBox(a, size, offset);
  const KOVVec3 at1 = PointOf(placed1);
  first->SetupPickBox(&at1, &size, &offset);

  // Without this reset a second actor with no pick kind would inherit the first actor's box.
  size = offset = {0.0f, 0.0f, 0.0f};
  second->UpdateTransform(&placed2);
  GetPickBox(b, size, offset);
  const KOVVec3 at2 = PointOf(placed2);
  second->SetupPickBox(&at2, &size, &offset);
  placedSecond = placed2;
  return true;
}

void TUISceneCtrl::RotatePair(const char* a, const char* b, bool avatars, float angle) {
  PairPlacement* pair = FindOrAddPair(a, b);
  if (pair == nullptr) return;
  // Looked up under the pair's stored names, so that first goes with base1 and second with base2
  // whichever order the caller used.
  Actor* first = FindInManager(avatars, pair->name1.c_str());
  Actor* second = FindInManager(avatars, pair->name2.c_str());
  if (first == nullptr || second == nullptr) return;
  // Turns add up over calls: 30 and then 15 degrees give 45. The new rotation is kept even when
  // the placement below fails.
  pair->rotation = Mat4Multiply(pair->rotation, TurnAboutZ(angle));
  KOVMat4 placed;
  if (!PlacePair(*pair, first, second, avatars, a, b, pair->name1.c_str(), pair->name2.c_str(), placed)) return;
  if (auto* chr = dynamic_cast<CChrActor*>(second)) chr->setPoseTarget(placed.m[3], placed.m[7], 0.0f, placed.m[11]);
}

void TUISceneCtrl::MovePairInDepth(const char* a, const char* b, bool avatars, float delta) {
  PairPlacement* pair = FindOrAddPair(a, b);
  if (pair == nullptr) return;
  Actor* first = FindInManager(avatars, pair->name1.c_str());
  Actor* second = FindInManager(avatars, pair->name2.c_str());
  if (first == nullptr || second == nullptr) return;
  // The zoom minimum bounds y from above and the maximum from below, in this
  // order: with the default limits every move lands on the maximum.
  float y = pair->anchor.y + delta;
  if (y > m_zoomMin) y = m_zoomMin;
  if (m_zoomMax > y) y = m_zoomMax;
  // The step left after the limits: with m_zoomMin 10, m_zoomMax 2, an anchor y of 8 and a delta
  // of 5, y is cut from 13 to 10 and d is 2.
  const float d = y - pair->anchor.y;
  // Without a camera the anchor stays, but the pair is still placed.
  if (CCameraEntity* camera = GetSceneCamera()) {
    KOVVec3 eye;
    camera->GetPosition(eye);
    const KOVVec3 v{pair->anchor.x - eye.x, pair->anchor.y - eye.y, pair->anchor.z - eye.z};
    // n turns v into a unit vector, so d is the distance moved along the line from the eye: v =
    // (3, 4, 0) and d = 5 give n = 0.2 and a shift of (3, 4, 0).
    const float n = FastInvSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    pair->anchor.x += d * n * v.x;
    pair->anchor.y += d * n * v.y;
    pair->anchor.z += d * n * v.z;
  }
  // The pets' offsets are asked for under the caller's order of the names.
  KOVMat4 placed;
  (void)PlacePair(*pair, first, second, avatars, a, b, avatars ? pair->name1.c_str() : a,
                  avatars ? pair->name2.c_str() : b, placed);
}

void TUISceneCtrl::GetPickBox(const char* name, KOVVec3& size, KOVVec3& offset) {
  if (name == nullptr) return;
  // The map's std::less<> lets find compare the C string directly, without building a std::string.
  const auto found = m_pickKinds.find(name);
  if (found == m_pickKinds.end()) return;
  int entry = -1;
  switch (found->second.kind) {
    case 0: entry = 0; break;
    case 1: entry = 1; break;
    case 3: entry = 2; break;
    default: return;
  }
  size = m_pickBoxSize[entry];
  offset = m_pickBoxOffset[entry];
}

CCameraEntity* TUISceneCtrl::GetSceneCamera() {
  ActorManager* manager = m_stage != nullptr ? m_stage->GetActorManager() : nullptr;
  if (manager == nullptr) return nullptr;
  Actor* actor = m_useNamedCamera ? manager->FindActor(m_cameraName.c_str()) : m_stage->GetScriptCameraActor();
  if (actor == nullptr) {
    if (m_useNamedCamera)
      g_Log<LogCat::SystemLog, LogLevel::critical>("找不到名为：", m_cameraName, " 的相机!!");
    else
      g_Log<LogCat::SystemLog, LogLevel::critical>("找不到场景脚本的默认相机！");
    return nullptr;
  }
  // An actor without a "camera" entity, or with one of another class, gives null and no log entry.
  return dynamic_cast<CCameraEntity*>(actor->FindEntity("camera"));
}

void TUISceneCtrl::ResetPairPlacement() {
  m_depthValue = 0.0f;
  // A move by 0 still runs PlacePair, which writes the bases of an already placed pair into
  // m_restoreTransforms before the loop below reads them.
  MovePairInDepth(m_avatarPair[0].c_str(), m_avatarPair[1].c_str(), true, 0.0f);
  MovePairInDepth(m_petPair[0].c_str(), m_petPair[1].c_str(), false, 0.0f);
  UpdateActorPlacement(m_singleActors[0].c_str(), 0.0f);
  UpdateActorPlacement(m_singleActors[1].c_str(), 0.0f);
  for (const std::string* name :
       {&m_avatarPair[0], &m_avatarPair[1], &m_petPair[0], &m_petPair[1], &m_singleActors[0], &m_singleActors[1]}) {
    // The stored transforms outlive ClearPairs and are not erased here, so a later reset can use
    // them again.
    const auto stored = m_restoreTransforms.find(*name);
    if (stored == m_restoreTransforms.end()) continue;
    Actor* actor = FindAvatarActor(name->c_str());
    if (actor == nullptr) actor = FindPetActor(name->c_str());
    if (actor != nullptr) actor->UpdateTransform(&stored->second);
  }
  m_avatarOriginMatrix = identity_mat4();
  m_avatarMatrix = identity_mat4();
  // Must follow the restore loop: the new pairs take their bases from the current world matrices,
  // and clearing earlier would make the displaced transforms the new bases.
  ClearPairs();
  MovePairInDepth(m_avatarPair[0].c_str(), m_avatarPair[1].c_str(), true, 0.0f);
  MovePairInDepth(m_petPair[0].c_str(), m_petPair[1].c_str(), false, 0.0f);
  // A turn by 0 places the pair a second time, which records its bases for the next reset, and
  // also sets the pose target of a second actor that is a character.
  if (!LockActorZRotate) RotatePair(m_avatarPair[0].c_str(), m_avatarPair[1].c_str(), true, 0.0f);
  if (!LockActorZRotate) RotatePair(m_petPair[0].c_str(), m_petPair[1].c_str(), false, 0.0f);
  UpdateActorPlacement(m_singleActors[0].c_str(), 0.0f);
  UpdateActorPlacement(m_singleActors[1].c_str(), 0.0f);
}

void TUISceneCtrl::ReplacePairs() {
  if (!m_mouseDragEnabled || !m_wheelEnabled) return;
  if (m_pairFilter != nullptr && !m_pairFilter->Accepts(m_hover.name.c_str())) return;
  if (!m_pairsEnabled || !m_replaceEnabled) return;
  // No transforms are restored first, so the new pairs take the actors' present positions as bases
  // and start with no rotation and a zero anchor.
  ClearPairs();
  MovePairInDepth(m_avatarPair[0].c_str(), m_avatarPair[1].c_str(), true, m_depthValue);
  MovePairInDepth(m_petPair[0].c_str(), m_petPair[1].c_str(), false, m_depthValue);
  StepScene(0, 1);
  PlaceOnChair(m_avatarPair[0].c_str());
}

void TUISceneCtrl::SetPickBoxTable(int entry, const KOVVec3& size, const KOVVec3& offset) {
  if (entry < 0 || entry > 2) return;
  m_pickBoxSize[entry] = size;
  m_pickBoxOffset[entry] = offset;
}

// Only the names change. Pairs cached under earlier names stay in m_pairs until ClearPairs.
void TUISceneCtrl::SetAvatarPair(std::string first, std::string second) {
  m_avatarPair[0] = std::move(first);
  m_avatarPair[1] = std::move(second);
}

void TUISceneCtrl::SetPetPair(std::string first, std::string second) {
  m_petPair[0] = std::move(first);
  m_petPair[1] = std::move(second);
}

void TUISceneCtrl::SetSingleActors(std::string first, std::string second) {
  m_singleActors[0] = std::move(first);
  m_singleActors[1] = std::move(second);
}

}  // namespace KOV_CLIENT
