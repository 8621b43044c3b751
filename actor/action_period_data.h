#pragma once
// Period data: what a listener is made from and keeps its own copy of. The
// base holds the kind (the listener kind, -1 until its builder sets it), the
// action the data belongs to and the skip-effect switch; each kind's class
// adds its items. The class of the object decides: a listener copies only
// data of its own class. Times are signed milliseconds of action time, both
// ends of a period included.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actor/action_period_records.h"
#include "engine/kov_types.h"
#include "records/player_full_info.h"

class IWellknown;

namespace KOV_CLIENT {

class CHumanActorEx;
class CSkeletonActorEx;
class HostUI;
class TUIEffectRes;
class TUIScene;

// The listener kinds, which are also the record type codes.
namespace action_period_kind {
inline constexpr std::int32_t kVisible = 0;
inline constexpr std::int32_t kDissolve = 1;
inline constexpr std::int32_t kCut = 2;
inline constexpr std::int32_t kMusic = 3;
inline constexpr std::int32_t kDressAction = 4;
inline constexpr std::int32_t kUIEffect = 5;
inline constexpr std::int32_t kWaterLevel = 6;
inline constexpr std::int32_t kChangeEffect = 7;
inline constexpr std::int32_t kGradient = 8;
inline constexpr std::int32_t kUICameraAnimation = 10;
inline constexpr std::int32_t kGradientDissolve = 12;
inline constexpr std::int32_t kPeriodEffect = 13;
inline constexpr std::int32_t kChangeCloth = 14;
inline constexpr std::int32_t kChangeActorScale = 15;
inline constexpr std::int32_t kChangeAppearance = 16;
inline constexpr std::int32_t kSilhouette = 17;
// One past the last kind a listener can have.
inline constexpr std::int32_t kCount = 18;
}  // namespace action_period_kind

// The index of the first item, in stored order, whose begin <= t <= end;
// -1 when none holds t. Every listener's period search is this one.
template <class Items, class Item = typename Items::value_type>
int FindActionPeriod(const Items& items, std::int32_t t, std::int32_t Item::*begin = &Item::begin,
                     std::int32_t Item::*end = &Item::end) {
  int index = 0;
  for (const Item& item : items) {
    if (item.*begin <= t && t <= item.*end) return index;
    ++index;
  }
  return -1;
}

class ActionPeriodEventBaseData {
 public:
  virtual ~ActionPeriodEventBaseData() = default;

  std::int32_t kind = -1;
  std::string actionName;
  // A listener shows none of its own visual effects.
  bool skipEffect = false;
};

struct ActionControlPeriod {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

// A stored bag appearance: the look and the strategies that build it.
struct ActionPeriodAppearanceEntry {
  PlayerFullInfo info;
  std::int32_t strategyFlags = 0;
  std::int32_t entryId = -1;
};

// Kind 0. The n-th extra item belongs to the n-th period.
class ActionControlHumanVisibleExtraDataItem {
 public:
  virtual ~ActionControlHumanVisibleExtraDataItem() = default;
  bool keepAvatarState = true;
  bool effectsOn = true;
  std::string endEffect;
  std::string startEffect;
  bool spare = false;
};
class ActionControlHumanVisibleData : public ActionPeriodEventBaseData {
 public:
  std::list<ActionControlPeriod> periods;
  bool pendingFirstFrame = true;
  bool actorWasVisible = true;
  std::vector<ActionControlHumanVisibleExtraDataItem> m_extra_event_data_vector;
  std::vector<std::string> effectNames;
};

// Kind 1.
class ActionControlHumanDissolveData : public ActionPeriodEventBaseData {
 public:
  std::string dissolveActionName;
  std::vector<ActionPeriodDissolveItem> items;
  std::map<std::int32_t, std::string> fromParts;
  std::map<std::int32_t, std::string> toParts;
};

// Kind 2. The points are in the frame of the chair's bone (the chair's own
// placement for an empty bone name, the actor's without a chair).
class ActionControlHumanCutDataItem {
 public:
  ActionControlHumanCutDataItem() = default;
  explicit ActionControlHumanCutDataItem(const ZARO::ActionPeriodCutItem& record)
      : begin(record.begin),
        end(record.end),
        boneName(record.boneName),
        from(record.from),
        to(record.to),
        direction(record.direction) {}
  virtual ~ActionControlHumanCutDataItem() = default;
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::string boneName;
  KOVVec3 from;
  KOVVec3 to;
  KOVVec3 direction;
};
class ActionControlHumanCutData : public ActionPeriodEventBaseData {
 public:
  CSkeletonActorEx* chairActor = nullptr;  // not owned
  std::vector<ActionControlHumanCutDataItem> items;
};

// Kind 3.
class ActionControlHumanMusicData : public ActionPeriodEventBaseData {
 public:
  std::string musicActionName;
  CHumanActorEx* soundActor = nullptr;  // not owned
  std::vector<ActionPeriodMusicItem> items;
};

// Kind 4: per dress part, in ascending part order, the action it plays.
struct ActionControlHumanDressActionDataItem {
  std::uint8_t flag = 0;
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::map<std::uint32_t, std::string> dressMap;
};
class ActionControlHumanDressActionData : public ActionPeriodEventBaseData {
 public:
  std::string dressActionName;
  std::vector<ActionControlHumanDressActionDataItem> items;
};

// Kind 5: one period.
class ActionPeriodUIEffectData : public ActionPeriodEventBaseData {
 public:
  ActionPeriodUIEffectData() = default;
  ActionPeriodUIEffectData(std::string effect, ActionControlPeriod period, TUIEffectRes* window)
      : begin(period.begin), end(period.end), effectPath(std::move(effect)), effectWindow(window) {
    kind = action_period_kind::kUIEffect;
  }

  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::string effectPath;
  TUIEffectRes* effectWindow = nullptr;  // not owned
};

// Kind 6. Levels are fractions of the model's height.
class ActionControlHumanWaterLevelDataItem {
 public:
  virtual ~ActionControlHumanWaterLevelDataItem() = default;
  std::int32_t begin = 0;
  std::int32_t end = 0;
  float startLevel = 0;
  float endLevel = 0;
  std::string effectA;
  std::string effectB;
};
class ActionControlHumanWaterLevelData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanWaterLevelDataItem> items;
};

// Kind 7.
struct ActionControlHumanChangeEffectDataItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::list<std::string> addEffects0;
  std::list<std::string> addEffects1;
  std::list<std::string> hideEffects0;
  std::list<std::string> hideEffects1;
};
class ActionControlHumanChangeEffectPeriodEventBaseData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanChangeEffectDataItem> items;
};

// Kind 8. startFrame is the frame's decimal text.
struct ActionControlHumanGradientDataItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::string maleEffect;
  std::string femaleEffect;
  std::string propertyFile;
  std::string clipName;
  std::string startFrame;
};
class ActionControlHumanGradientData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanGradientDataItem> items;
};

// Kind 10: the camera steps and what the listener saves of the scene while
// a step is applied.
class ActionControlHumanUICameraAnimationDataItem {
 public:
  virtual ~ActionControlHumanUICameraAnimationDataItem() = default;
  std::int32_t beginTime = 0;
  std::int32_t endTime = 0;
  std::string cameraName;
  KOVVec3 cameraOffset;
  KOVVec3 actorOffset;
  bool lockSceneInput = true;
  float sideShift = 0;
  bool skipFraming = false;
  bool followActor = true;
  bool resetScale = true;
  bool keepFovRatio = false;
  float aspectRatio = 0;
};
class ActionControlHumanUICameraAnimationData : public ActionPeriodEventBaseData {
 public:
  ActionControlHumanUICameraAnimationData();

  KOVMat4 savedActorMatrix;
  TUIScene* scene = nullptr;  // not owned
  float savedDragAngles[3] = {0, 0, 0};
  std::string savedCameraName;
  std::int32_t savedWindowX = 0;
  std::int32_t savedWindowY = 0;
  bool savedRotateLock = false;
  bool savedCameraControl = true;
  bool savedMouseDrag = true;
  std::vector<ActionControlHumanUICameraAnimationDataItem> items;
};

// Kind 12. mode 0 dissolves the model away, 1 brings it back.
struct ActionControlHumanGradientDissolveDataItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::vector<float> colour;
  float valueA = 0;
  float valueB = 0;
  std::string name;
  std::int32_t mode = 0;
  std::list<std::int32_t> partSlots;
};
class ActionControlHumanGradientDissolveData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanGradientDissolveDataItem> items;
};

// Kind 13: per action name, the effect files it shows.
class ActionPeriodEffectData : public ActionPeriodEventBaseData {
 public:
  ActionPeriodEffectData() { kind = action_period_kind::kPeriodEffect; }
  std::map<std::string, std::vector<std::string>> effects;
};

// Kind 14. The avatar's sex picks the male or the female side.
struct ActionControlHumanChangeClothDataItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::map<std::int32_t, std::string> maleParts;
  std::map<std::int32_t, std::string> femaleParts;
  std::vector<std::string> maleRemove;
  std::vector<std::string> maleAdd;
  std::vector<std::string> femaleRemove;
  std::vector<std::string> femaleAdd;
  std::int32_t hideDressEffects = 0;
  float scale[3] = {1, 1, 1};
};
class ActionControlHumanChangeClothPeriodEventBaseData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanChangeClothDataItem> items;
};

// Kind 15. Sequences number the items 1, 2, 3 over the whole record; -1 is none.
struct ActionControlHumanChangeActorScaleDataItem {
  float scale = 1.0f;
  std::int32_t sequence = -1;
  std::int32_t begin = 0;
  std::int32_t end = 0;
};
class ActionControlHumanChangeActorScalePeriodEventBaseData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanChangeActorScaleDataItem> items;
};

// Kind 16.
struct ActionControlHumanChangeAppearanceDataItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  ActionPeriodAppearanceEntry entry;
};
class ActionControlHumanChangeAppearancePeriodEventBaseData : public ActionPeriodEventBaseData {
 public:
  std::vector<ActionControlHumanChangeAppearanceDataItem> items;
  ActionPeriodAppearanceEntry defaultEntry;
  IWellknown* iwellknown = nullptr;  // not owned
  HostUI* pWndMng = nullptr;         // not owned
};

// Kind 17: one period. The corners used are "ru", "lu", "lb" and "rb".
struct ActionControlSilhouetteDataItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::string effectFile;
  std::string nodeName;
  std::map<std::string, std::vector<float>> corners;
};
class ActionControlSilhouetteData : public ActionPeriodEventBaseData {
 public:
  ActionControlSilhouetteDataItem item;
};

}  // namespace KOV_CLIENT
