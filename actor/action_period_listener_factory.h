#pragma once
// The listener factories. CActionPeriodEventListenerFactory makes the
// action-period listeners of one human actor: from period data whose kind
// names the listener, or from an event record of an action, which a reader
// first turns into the period data of its kind. The factory is made on the
// spot for each use and owns nothing; the listeners belong to the caller.
//
// createListener finds the kind's maker in one process-wide table: the
// library that holds a listener installs its kind's creator at load time
// (g_SetActionPeriodListenerCreator from a static initialiser). A kind with
// no creator installed, or none at all (-1, 9, 11, 18 and above), makes
// nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "actor/action_period_data.h"
#include "engine/action_period_events.h"

namespace KOV_CLIENT {

class CHumanActorEx;
class IActionPeriodListener;
class IActorChangeResetListener;

// A listener constructor: copies the data when it is of its own class.
using ActionPeriodListenerCreator = IActionPeriodListener* (*)(ActionPeriodEventBaseData* data);
// Kinds outside 0 to 17, and 9 and 11, are ignored; null uninstalls.
void g_SetActionPeriodListenerCreator(std::int32_t kind, ActionPeriodListenerCreator creator);
ActionPeriodListenerCreator g_GetActionPeriodListenerCreator(std::int32_t kind);

// A record with more entries than this in one list (items, periods, extra
// entries) makes no listener: its data would cost every frame.
inline constexpr std::size_t kMaxActionPeriodRecordEntries = 4096;

// Whether the name holds the token as a whole word: at some occurrence of
// it, the token ends the name or the separator follows it.
bool actionNameHasToken(const std::string& name, const std::string& token, const std::string& separator);

class CActionPeriodEventListenerFactory {
 public:
  explicit CActionPeriodEventListenerFactory(CHumanActorEx* actor) : m_actor(actor) {}

  // A new listener of the data's kind, or null.
  virtual IActionPeriodListener* createListener(ActionPeriodEventBaseData* data);
  // A new listener for an event record of the action, or null: the type
  // code picks the reader, which is called with skipEffect false. Type 10
  // never comes here: the UI avatar reads it itself.
  virtual IActionPeriodListener* createPeriodControlListener(const std::string& actionName,
                                                             ZARO::ActionPeriodBaseEventInfo* record);
  virtual ~CActionPeriodEventListenerFactory();
  // The readers. Each but the dress action's checks the record's class and
  // gives null for another; the data step of each is the make*Data below.
  virtual IActionPeriodListener* createPeriodControlListener_DressAction(const std::string& actionName,
                                                                         ZARO::ActionPeriodBaseEventInfo* record,
                                                                         bool skipEffect);
  // Null; nothing calls it.
  virtual IActionPeriodListener* readReserved(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record,
                                              bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_WaterLevel(const std::string& actionName,
                                                                        ZARO::ActionPeriodBaseEventInfo* record,
                                                                        bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_Visible(const std::string& actionName,
                                                                     ZARO::ActionPeriodBaseEventInfo* record,
                                                                     bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_Cut(const std::string& actionName,
                                                                 ZARO::ActionPeriodBaseEventInfo* record,
                                                                 bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_ChangeEffect(const std::string& actionName,
                                                                          ZARO::ActionPeriodBaseEventInfo* record,
                                                                          bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_GradientDissolve(const std::string& actionName,
                                                                              ZARO::ActionPeriodBaseEventInfo* record,
                                                                              bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_ChangeCloth(const std::string& actionName,
                                                                         ZARO::ActionPeriodBaseEventInfo* record,
                                                                         bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_ChangeActorScale(const std::string& actionName,
                                                                              ZARO::ActionPeriodBaseEventInfo* record,
                                                                              bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_ChangeAppearance(const std::string& actionName,
                                                                              ZARO::ActionPeriodBaseEventInfo* record,
                                                                              bool skipEffect);
  virtual IActionPeriodListener* createPeriodControlListener_Silhouette(const std::string& actionName,
                                                                        ZARO::ActionPeriodBaseEventInfo* record,
                                                                        bool skipEffect);
  // False; nothing calls it.
  virtual bool queryReserved();

  // The data steps: the period data a reader makes its listener from, or
  // null where the reader gives no listener.
  // Disabled records, and a side key missing from either keyed table, give
  // null; the actor's visibility is taken now.
  std::unique_ptr<ActionControlHumanVisibleData> makeVisibleData(const std::string& actionName,
                                                                 const ZARO::ActionPeriodBaseEventInfo* record,
                                                                 bool skipEffect) const;
  // The items of the side key; the owner's "chair" when it is a skeleton actor.
  std::unique_ptr<ActionControlHumanCutData> makeCutData(const std::string& actionName,
                                                         const ZARO::ActionPeriodBaseEventInfo* record,
                                                         bool skipEffect) const;
  // The dress map of each item by the name's role and sex; both action names filled.
  std::unique_ptr<ActionControlHumanDressActionData> makeDressActionData(const std::string& actionName,
                                                                         const ZARO::ActionPeriodBaseEventInfo* record,
                                                                         bool skipEffect) const;
  std::unique_ptr<ActionControlHumanWaterLevelData> makeWaterLevelData(const std::string& actionName,
                                                                       const ZARO::ActionPeriodBaseEventInfo* record,
                                                                       bool skipEffect) const;
  std::unique_ptr<ActionControlHumanChangeEffectPeriodEventBaseData> makeChangeEffectData(
      const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const;
  // Only for a name with "_pm" on a male actor, "_pf" on any other.
  std::unique_ptr<ActionControlHumanGradientDissolveData> makeGradientDissolveData(
      const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const;
  // The items of side -1 or the side key.
  std::unique_ptr<ActionControlHumanChangeClothPeriodEventBaseData> makeChangeClothData(
      const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const;
  // Of the items naming the action, one scale item per table entry in
  // ascending key order, numbered from 1 across them.
  std::unique_ptr<ActionControlHumanChangeActorScalePeriodEventBaseData> makeChangeActorScaleData(
      const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const;
  // Each item's bag appearance less its emptied slots (an item without a
  // stored bag is skipped with an info line); bag 0 as the default entry.
  std::unique_ptr<ActionControlHumanChangeAppearancePeriodEventBaseData> makeChangeAppearanceData(
      const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const;
  std::unique_ptr<ActionControlSilhouetteData> makeSilhouetteData(const std::string& actionName,
                                                                  const ZARO::ActionPeriodBaseEventInfo* record,
                                                                  bool skipEffect) const;

  // The name tokens. A two-letter token such as "_b" is present as
  // actionNameHasToken finds it with the separator "_"; an empty one never is.
  static bool hasToken(const std::string& actionName, const char* token);
  // "_m" 0, else "_f" 1, else -1.
  static int sexOfActionName(const std::string& actionName);
  // The first "_z" decides role 0, else the first "_b" role 1, each only
  // when it ends the name or is followed by "_"; else -1.
  static int roleOfActionName(const std::string& actionName);
  // The receiving side: 1 when "_b" is present, else 0.
  static int sideKeyOfActionName(const std::string& actionName) { return hasToken(actionName, "_b") ? 1 : 0; }

 private:
  CHumanActorEx* m_actor;  // not owned
};

// The change-reset listeners of the change-reset control.
class IActorChangeResetListenerFactory {
 public:
  virtual IActorChangeResetListener* createListener(std::int32_t kind) = 0;
  virtual ~IActorChangeResetListenerFactory() = default;
};

// Kind 1 (CActorChangeScaleResetListener) is the one kind: every other
// answers null. The caller owns what it makes.
class CActorChangeResetListenerFactory : public IActorChangeResetListenerFactory {
 public:
  IActorChangeResetListener* createListener(std::int32_t kind) override;
};

}  // namespace KOV_CLIENT
