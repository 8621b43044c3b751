#pragma once
// Action-period event records: what an action file says must happen to the
// actor during spans of the action's time. The engine's action data hands
// them out with an action; the module reads them and tells them apart by
// class (dynamic_cast), never by type code alone. Each constructor is the
// factory that the action data source makes a record with from its
// catalogue. Times are signed milliseconds of action time, both ends of a
// span included.
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/api.h"
#include "engine/kov_types.h"

namespace ZARO {

// The items of a dress-action record (type 4): each names, per body-part
// slot, the action that part plays, once for each role and sex.
struct ActionPeriodDressItem {
  std::uint8_t flag = 0;
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::map<std::int32_t, std::string> neutral;
  std::map<std::int32_t, std::string> role0Male;
  std::map<std::int32_t, std::string> role0Female;
  std::map<std::int32_t, std::string> role1Male;
  std::map<std::int32_t, std::string> role1Female;
};
using ActionPeriodDressItemList = std::vector<ActionPeriodDressItem>;

class ZARO_API ActionPeriodBaseEventInfo {
 public:
  explicit ActionPeriodBaseEventInfo(std::int32_t typeCode, bool enabled = true)
      : m_typeCode(typeCode), m_enabled(enabled ? 1 : 0) {}
  virtual ~ActionPeriodBaseEventInfo() = default;
  // The record's item list where it exposes one; the base leaves *out as it
  // was, so a caller that starts with null sees null.
  virtual void getItemList(const ActionPeriodDressItemList** out) const { (void)out; }
  virtual std::int32_t getType() const { return m_typeCode; }
  virtual bool isEnabled() const { return m_enabled != 0; }
  virtual void setEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

 protected:
  ActionPeriodBaseEventInfo(const ActionPeriodBaseEventInfo&) = default;
  ActionPeriodBaseEventInfo& operator=(const ActionPeriodBaseEventInfo&) = default;

 private:
  std::int32_t m_typeCode;
  std::uint8_t m_enabled;
};

struct ActionPeriodSpan {
  std::int32_t begin = 0;
  std::int32_t end = 0;
};

// Type 0. Sides are keyed 0 and 1; the n-th extra entry of a side belongs to
// its n-th period.
struct ActionPeriodVisibleExtra {
  std::uint8_t keepAvatarState = 1;
  std::uint8_t effectsOn = 1;
  std::string endEffect;
  std::string startEffect;
  std::uint8_t spare = 0;
};
class ZARO_API ActionPeriodHumanVisibleEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 0;
  ActionPeriodHumanVisibleEventInfo(std::map<std::int32_t, std::list<ActionPeriodSpan>> periods,
                                    std::map<std::int32_t, std::list<ActionPeriodVisibleExtra>> extras,
                                    std::vector<std::string> names0, std::vector<std::string> names1,
                                    bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled),
        periodsBySide(std::move(periods)),
        extrasBySide(std::move(extras)),
        effectNames0(std::move(names0)),
        effectNames1(std::move(names1)) {}

  std::map<std::int32_t, std::list<ActionPeriodSpan>> periodsBySide;
  std::map<std::int32_t, std::list<ActionPeriodVisibleExtra>> extrasBySide;
  std::vector<std::string> effectNames0;
  std::vector<std::string> effectNames1;
};

// Type 2. The points are in the frame of the chair's bone (the chair itself
// when boneName is empty).
struct ActionPeriodCutItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::int32_t side = 0;
  std::string boneName;
  KOVVec3 from;
  KOVVec3 to;
  KOVVec3 direction;
  std::int32_t extra = 0;  // the controller's, not the listener's
};
class ZARO_API ActionPeriodHumanCutEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 2;
  explicit ActionPeriodHumanCutEventInfo(std::vector<ActionPeriodCutItem> cutItems, bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(cutItems)) {}

  std::vector<ActionPeriodCutItem> items;
};

// Type 4: the one record that hands its items out through getItemList.
class ZARO_API ActionPeriodDressActionEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 4;
  explicit ActionPeriodDressActionEventInfo(ActionPeriodDressItemList dressItems, bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(dressItems)) {}
  void getItemList(const ActionPeriodDressItemList** out) const override { *out = &items; }

  ActionPeriodDressItemList items;
};

// Type 6. Levels are fractions of the model's height.
struct ActionPeriodWaterLevelItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  float startLevel = 0;
  float endLevel = 0;
  std::string effectA;
  std::string effectB;
};
class ZARO_API ActionPeriodWaterLevelEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 6;
  explicit ActionPeriodWaterLevelEventInfo(std::vector<ActionPeriodWaterLevelItem> levelItems, bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(levelItems)) {}

  std::vector<ActionPeriodWaterLevelItem> items;
};

// Type 7.
struct ActionPeriodChangeEffectItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::list<std::string> addEffects0;
  std::list<std::string> addEffects1;
  std::list<std::string> hideEffects0;
  std::list<std::string> hideEffects1;
};
class ZARO_API ActionPeriodActionChangeEffectEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 7;
  explicit ActionPeriodActionChangeEffectEventInfo(std::vector<ActionPeriodChangeEffectItem> effectItems,
                                                   bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(effectItems)) {}

  std::vector<ActionPeriodChangeEffectItem> items;
};

// Type 10, read by the UI avatar itself. Filters of -1 take any sex or side;
// the two female words are a pair action's (mode 2).
struct ActionPeriodUICameraAnimationItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::int32_t sexFilter = -1;
  std::int32_t sideFilter = -1;
  std::string cameraName;
  KOVVec3 cameraOffset;
  KOVVec3 actorOffset;
  bool lockSceneInput = true;
  float sideShift = 0;  // multiplied by the dancer's side when read
  bool skipFraming = false;
  bool followActor = true;
  bool resetScale = true;
  std::int32_t selfFemale = 0;
  std::int32_t partnerFemale = 0;
  bool keepFovRatio = false;
  float aspectRatio = 0;
};
class ZARO_API ActionPeriodUICameraAnimationEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 10;
  static constexpr std::int32_t kPairMode = 2;
  ActionPeriodUICameraAnimationEventInfo(std::int32_t animationMode,
                                         std::vector<ActionPeriodUICameraAnimationItem> cameraItems,
                                         bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), mode(animationMode), items(std::move(cameraItems)) {}

  std::int32_t mode;
  std::vector<ActionPeriodUICameraAnimationItem> items;
};

// Type 12. mode 0 dissolves the model away, 1 brings it back.
struct ActionPeriodGradientDissolveItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::vector<float> colour;
  float valueA = 0;
  float valueB = 0;
  std::string name;
  std::int32_t mode = 0;
  std::int32_t extra = 0;  // not read
  std::list<std::int32_t> partSlots;
};
class ZARO_API ActionPeriodHumanGradientDissolveEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 12;
  explicit ActionPeriodHumanGradientDissolveEventInfo(std::vector<ActionPeriodGradientDissolveItem> dissolveItems,
                                                      bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(dissolveItems)) {}

  std::vector<ActionPeriodGradientDissolveItem> items;
};

// Type 14. side -1 serves both sides.
struct ActionPeriodChangeClothItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::int32_t side = -1;
  std::map<std::int32_t, std::string> maleParts;
  std::map<std::int32_t, std::string> femaleParts;
  std::vector<std::string> maleRemove;
  std::vector<std::string> maleAdd;
  std::vector<std::string> femaleRemove;
  std::vector<std::string> femaleAdd;
  std::int32_t hideDressEffects = 0;
  float scale[3] = {1, 1, 1};
};
class ZARO_API ActionPeriodHumanChangeClothEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 14;
  explicit ActionPeriodHumanChangeClothEventInfo(std::vector<ActionPeriodChangeClothItem> clothItems,
                                                 bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(clothItems)) {}

  std::vector<ActionPeriodChangeClothItem> items;
};

// Type 15: scale factor to the span it holds, for the named actions.
struct ActionPeriodChangeActorScaleItem {
  std::map<float, std::pair<std::int32_t, std::int32_t>> scaleTable;
  std::vector<std::string> actionNames;
};
class ZARO_API ActionPeriodHumanChangeActorScaleEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 15;
  explicit ActionPeriodHumanChangeActorScaleEventInfo(std::vector<ActionPeriodChangeActorScaleItem> scaleItems,
                                                      bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(scaleItems)) {}

  std::vector<ActionPeriodChangeActorScaleItem> items;
};

// Type 16: a stored bag appearance, less the emptied body-part slots.
struct ActionPeriodChangeAppearanceItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::int32_t bagId = 0;
  std::set<std::int32_t> emptiedSlots;
};
class ZARO_API ActionPeriodHumanChangeAppearanceEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 16;
  explicit ActionPeriodHumanChangeAppearanceEventInfo(std::vector<ActionPeriodChangeAppearanceItem> appearanceItems,
                                                      bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), items(std::move(appearanceItems)) {}

  std::vector<ActionPeriodChangeAppearanceItem> items;
};

// Type 17: one item. The corners used are "ru", "lu", "lb" and "rb".
struct ActionPeriodSilhouetteItem {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  std::string effectFile;
  std::string nodeName;
  std::map<std::string, std::vector<float>> corners;
};
class ZARO_API ActionPeriodSilhouetteEventInfo : public ActionPeriodBaseEventInfo {
 public:
  static constexpr std::int32_t kType = 17;
  explicit ActionPeriodSilhouetteEventInfo(ActionPeriodSilhouetteItem silhouette, bool enabled = true)
      : ActionPeriodBaseEventInfo(kType, enabled), item(std::move(silhouette)) {}

  ActionPeriodSilhouetteItem item;
};

}  // namespace ZARO
