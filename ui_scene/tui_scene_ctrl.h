#pragma once
// TUISceneCtrl: the scene window of another module of the client that places
// its actors in pairs: two avatars that stand together, two pets that stand
// together and two single actors. A pair turns about its own centre and moves
// along the camera's line of sight as one piece; the transforms it started
// from are remembered for a reset, and each actor's pick box follows it.
//
// That module owns the rest of the class and fills the names, pick kinds,
// box tables, filter and switches through the setters below.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/kov_types.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

class CCameraEntity;

// One pair of the cache, found under either order of its names.
struct PairPlacement {
  std::string name1;
  std::string name2;
  std::uint8_t offsetsReady = 0;
  KOVMat4 rotation = Identity();
  KOVVec3 anchor{0.0f, 0.0f, 0.0f};
  // Translate (-cx, -cy, 0): the pair's centre to the origin.
  KOVMat4 centreOffset1 = Identity();
  KOVMat4 centreOffset2 = Identity();
  // The actors' transforms when the pair was first placed.
  KOVMat4 base1 = Identity();
  KOVMat4 base2 = Identity();
  // The last decomposition of each base: the same bits again need none.
  struct ScaleCheck {
    bool known = false;
    KOVMat4 base;
    KOVVec3 scale;
    KOVVec4 rotation;
    KOVVec3 translation;
  } scaleChecks[2];
  // The inverse of the last centre offset placed about.
  struct OffsetInverse {
    bool known = false;
    KOVMat4 offset;
    KOVMat4 inverse;
  } offsetInverse;

  static KOVMat4 Identity();
};

// The pick-box kind of an actor: 0, 1 or 3.
struct PickKindRecord {
  std::int32_t kind = 0;
};

// Whether the pairs may be placed again for the actor under the mouse.
class IPairFilter {
 public:
  virtual bool Accepts(const char* actorName) = 0;

 protected:
  ~IPairFilter() = default;
};

class TUISceneCtrl : public TUIScene {
 public:
  // The cached pair of a and b in either order; with both actors present,
  // a base transform whose scale is no longer its actor's takes the actor's.
  // A new pair is appended.
  PairPlacement* FindOrAddPair(const char* a, const char* b);
  // The centre offsets of the pair, computed once from the root bones of the
  // actors placed at their base transforms; false for a missing actor, root
  // bone or an actor of the wrong class.
  [[nodiscard]] bool ComputeAvatarPairOffsets(const char* a, const char* b, KOVMat4& out1, KOVMat4& out2);
  [[nodiscard]] bool ComputePetPairOffsets(const char* a, const char* b, KOVMat4& out1, KOVMat4& out2);
  // The pair turned by angle degrees about z, about its centre.
  void RotatePair(const char* a, const char* b, bool avatars, float angle);
  // The pair moved along the camera's line of sight so that its anchor's y
  // changes by delta, within the zoom limits.
  void MovePairInDepth(const char* a, const char* b, bool avatars, float delta);
  // The box of the actor's pick kind; outputs untouched for another kind or
  // an actor without one.
  void GetPickBox(const char* name, KOVVec3& size, KOVVec3& offset);
  void ClearPairs() { m_pairs.clear(); }
  // The named camera or the stage script's camera, as an engine camera;
  // null (logged when the actor is missing) without one.
  CCameraEntity* GetSceneCamera();
  // Every pair and single actor back at its remembered transform, the pairs
  // made again from there.
  void ResetPairPlacement();
  // The pairs placed again at m_depthValue; only while the mouse input, the
  // filter and both switches allow it.
  void ReplacePairs();

  void SetPickKind(const std::string& name, std::int32_t kind) { m_pickKinds[name].kind = kind; }
  // Entry 0, 1 and 2 are the boxes of kinds 0, 1 and 3.
  void SetPickBoxTable(int entry, const KOVVec3& size, const KOVVec3& offset);
  void SetPairFilter(IPairFilter* filter) { m_pairFilter = filter; }
  void SetPairsEnabled(bool on) { m_pairsEnabled = on; }
  void SetReplaceEnabled(bool on) { m_replaceEnabled = on; }
  void SetAvatarPair(std::string first, std::string second);
  void SetPetPair(std::string first, std::string second);
  void SetSingleActors(std::string first, std::string second);

  const std::vector<PairPlacement>& GetPairs() const { return m_pairs; }
  const std::map<std::string, KOVMat4, std::less<>>& GetRestoreTransforms() const { return m_restoreTransforms; }

  std::map<std::string, PickKindRecord, std::less<>> m_pickKinds;
  std::map<std::string, KOVMat4, std::less<>> m_restoreTransforms;
  std::vector<PairPlacement> m_pairs;
  KOVVec3 m_pickBoxSize[3] = {};
  KOVVec3 m_pickBoxOffset[3] = {};
  IPairFilter* m_pairFilter = nullptr;  // not owned
  std::uint8_t m_pairsEnabled = 0;
  std::string m_avatarPair[2];
  std::string m_petPair[2];
  std::string m_singleActors[2];
  std::uint8_t m_replaceEnabled = 0;
  float m_depthValue = 0.0f;

 private:
  // The common tail of RotatePair and MovePairInDepth: W about the pair's
  // centre applied to both base transforms; false when the offsets fail.
  // The offsets are asked for under offsetA and offsetB.
  bool PlacePair(PairPlacement& pair, Actor* first, Actor* second, bool avatars, const char* a, const char* b,
                 const char* offsetA, const char* offsetB, KOVMat4& placedSecond);
  Actor* FindInManager(bool avatars, const char* name);
};

}  // namespace KOV_CLIENT
