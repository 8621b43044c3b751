/*
 * Turns an action's event record into a listener in two steps. A make function checks the record
 * and copies what suits the action name and the actor into period data; createListener then hands
 * that data to the creator installed for its kind. The creators sit in one table shared by all
 * factories, so a kind gives no listener until its creator is installed. A null result at either
 * step means that no listener is made. The helpers near the end read the sex and role tokens out
 * of action names.
 */
#include "actor/action_period_listener_factory.h"

#include <cstring>
#include <initializer_list>

#include "actor/change_reset_control.h"
#include "actor/human_actor_ex.h"
#include "core/log/log.h"
#include "scene/actor_manager.h"

namespace KOV_CLIENT {
namespace {

// Constant-initialised, so that creators installed by static initialisers
// of any library find it ready.
ActionPeriodListenerCreator g_creators[action_period_kind::kCount] = {};

// Kinds 9 and 11 lie inside the table's range but name no listener, so their entries stay null.
// Testing here keeps both accessors from indexing outside the table with a kind such as the -1 of
// unset data.
bool HasCreatorSlot(std::int32_t kind) {
  return kind >= 0 && kind < action_period_kind::kCount && kind != 9 && kind != 11;
}

// Null both for a null record and for a record of another class, so a caller's single null test
// covers the two, whatever type code the record reports.
template <class Record>
const Record* As(const ZARO::ActionPeriodBaseEventInfo* record) {
  return dynamic_cast<const Record*>(record);
}

// False, with one warning line, when a list of the record is too long.
bool WithinBound(const ZARO::ActionPeriodBaseEventInfo* record, std::initializer_list<std::size_t> sizes) {
  // A list of exactly the limit passes. The record must not be null, as the warning asks it for
  // its type; the callers rule that out first.
  for (const std::size_t size : sizes) {
    if (size <= kMaxActionPeriodRecordEntries) continue;
    g_Log<LogCat::SystemLog, LogLevel::warning>("createPeriodControlListener: a record of type ", record->getType(),
                                                " holds more than 4096 entries in one list");
    return false;
  }
  return true;
}

template <class Data>
std::unique_ptr<Data> NewData(std::int32_t kind, const std::string& actionName, bool skipEffect) {
  auto data = std::make_unique<Data>();
  data->kind = kind;
  data->actionName = actionName;
  data->skipEffect = skipEffect;
  return data;
}

// For dance_z_loop, position 5 and length 2 give index 7, an underscore, so the token ends there;
// in dance_zoo index 7 is a letter. The size test comes first for a token that closes the name.
bool EndsToken(const std::string& name, std::size_t pos, std::size_t length) {
  const std::size_t after = pos + length;
  return after == name.size() || name[after] == '_';
}

// The first occurrence only.
bool FirstEndsToken(const std::string& name, const char* token) {
  // A later match is not looked for: in sit_zen_z the first _z is followed by e, so the answer is
  // false although the name ends in _z.
  const std::size_t pos = name.find(token);
  return pos != std::string::npos && EndsToken(name, pos, std::strlen(token));
}

// The owner's actor "chair" when it is a skeleton actor.
CSkeletonActorEx* FindChair(ActorManager* owner) {
  return owner != nullptr ? dynamic_cast<CSkeletonActorEx*>(owner->FindActor("chair")) : nullptr;
}

}  // namespace

void g_SetActionPeriodListenerCreator(std::int32_t kind, ActionPeriodListenerCreator creator) {
  // A later call for the same kind replaces the creator and null removes it; a kind without a slot
  // is ignored without a message.
  if (HasCreatorSlot(kind)) g_creators[kind] = creator;
}

ActionPeriodListenerCreator g_GetActionPeriodListenerCreator(std::int32_t kind) {
  return HasCreatorSlot(kind) ? g_creators[kind] : nullptr;
}

CActionPeriodEventListenerFactory::~CActionPeriodEventListenerFactory() = default;

IActionPeriodListener* CActionPeriodEventListenerFactory::createListener(ActionPeriodEventBaseData* data) {
  if (data == nullptr) return nullptr;
  // Chosen by the data's kind alone, so kind and class must agree; data whose kind was left at -1
  // gives null. The data stays the caller's, as the readers below free it after this call.
  const ActionPeriodListenerCreator creator = g_GetActionPeriodListenerCreator(data->kind);
  return creator != nullptr ? creator(data) : nullptr;
}

IActionPeriodListener* CActionPeriodEventListenerFactory::createPeriodControlListener(
    const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record) {
  if (record == nullptr) return nullptr;
  namespace kind = action_period_kind;
  // Ten of the kinds are built from a record here. Dissolve, music, UI effect, gradient, UI camera
  // and period effect records fall to the default and give null; with a creator installed, their
  // listeners can still be made by passing data to createListener. The skip-effect switch is false
  // on this path, so setting it takes a direct call of the reader.
  switch (record->getType()) {
    case kind::kVisible: return createPeriodControlListener_Visible(actionName, record, false);
    case kind::kCut: return createPeriodControlListener_Cut(actionName, record, false);
    case kind::kDressAction: return createPeriodControlListener_DressAction(actionName, record, false);
    case kind::kWaterLevel: return createPeriodControlListener_WaterLevel(actionName, record, false);
    case kind::kChangeEffect: return createPeriodControlListener_ChangeEffect(actionName, record, false);
    case kind::kGradientDissolve: return createPeriodControlListener_GradientDissolve(actionName, record, false);
    case kind::kChangeCloth: return createPeriodControlListener_ChangeCloth(actionName, record, false);
    case kind::kChangeActorScale: return createPeriodControlListener_ChangeActorScale(actionName, record, false);
    case kind::kChangeAppearance: return createPeriodControlListener_ChangeAppearance(actionName, record, false);
    case kind::kSilhouette: return createPeriodControlListener_Silhouette(actionName, record, false);
    default: return nullptr;
  }
}

// Each reader: its data step, then the kind's listener from the data, which
// goes when the listener has its copy.
#define KOV_ACTION_PERIOD_READER(Reader, Step)                                                   \
  IActionPeriodListener* CActionPeriodEventListenerFactory::Reader(                              \
      const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) { \
    const auto data = Step(actionName, record, skipEffect);                                      \
    return data != nullptr ? createListener(data.get()) : nullptr;                               \
  }
KOV_ACTION_PERIOD_READER(createPeriodControlListener_DressAction, makeDressActionData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_WaterLevel, makeWaterLevelData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_Visible, makeVisibleData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_Cut, makeCutData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_ChangeEffect, makeChangeEffectData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_GradientDissolve, makeGradientDissolveData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_ChangeCloth, makeChangeClothData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_ChangeActorScale, makeChangeActorScaleData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_ChangeAppearance, makeChangeAppearanceData)
KOV_ACTION_PERIOD_READER(createPeriodControlListener_Silhouette, makeSilhouetteData)
#undef KOV_ACTION_PERIOD_READER

IActionPeriodListener* CActionPeriodEventListenerFactory::readReserved(const std::string&,
                                                                       ZARO::ActionPeriodBaseEventInfo*, bool) {
  return nullptr;
}

bool CActionPeriodEventListenerFactory::queryReserved() { return false; }

std::unique_ptr<ActionControlHumanVisibleData> CActionPeriodEventListenerFactory::makeVisibleData(
    const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const {
  const auto* visible = As<ZARO::ActionPeriodHumanVisibleEventInfo>(record);
  if (visible == nullptr || !visible->isEnabled()) return nullptr;
  // One key picks the periods, the extras and the effect names. A side that lacks either periods
  // or extras gives no data, since the two are paired by position; for the names, any key other
  // than 0 takes the second list.
  const int key = sideKeyOfActionName(actionName);
  const auto periods = visible->periodsBySide.find(key);
  const auto extras = visible->extrasBySide.find(key);
  if (periods == visible->periodsBySide.end() || extras == visible->extrasBySide.end()) return nullptr;
  const std::vector<std::string>& names = key == 0 ? visible->effectNames0 : visible->effectNames1;
  if (!WithinBound(record, {periods->second.size(), extras->second.size(), names.size()})) return nullptr;
  auto data = NewData<ActionControlHumanVisibleData>(action_period_kind::kVisible, actionName, skipEffect);
  for (const ZARO::ActionPeriodSpan& span : periods->second) data->periods.push_back({span.begin, span.end});
  data->m_extra_event_data_vector.reserve(extras->second.size());
  for (const ZARO::ActionPeriodVisibleExtra& extra : extras->second) {
    ActionControlHumanVisibleExtraDataItem& item = data->m_extra_event_data_vector.emplace_back();
    item.keepAvatarState = extra.keepAvatarState != 0;
    item.effectsOn = extra.effectsOn != 0;
    item.endEffect = extra.endEffect;
    item.startEffect = extra.startEffect;
    item.spare = extra.spare != 0;
  }
  data->effectNames = names;
  // The visibility at the time the data is built, not when a period begins; without an actor it
  // counts as visible.
  data->actorWasVisible = m_actor != nullptr ? m_actor->IsVisible() : true;
  return data;
}

std::unique_ptr<ActionControlHumanCutData> CActionPeriodEventListenerFactory::makeCutData(
    const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const {
  const auto* cut = As<ZARO::ActionPeriodHumanCutEventInfo>(record);
  if (cut == nullptr || !WithinBound(record, {cut->items.size()})) return nullptr;
  auto data = NewData<ActionControlHumanCutData>(action_period_kind::kCut, actionName, skipEffect);
  // Looked up once, through the actor's manager, and kept as a plain pointer that the data does
  // not own. It stays null without an actor or without a skeleton actor named chair.
  data->chairActor = FindChair(m_actor != nullptr ? m_actor->GetActorManager() : nullptr);
  const int key = sideKeyOfActionName(actionName);
  for (const ZARO::ActionPeriodCutItem& from : cut->items) {
    // Items of another side are dropped, so the data may end up with no items; it is still
    // returned, and a listener is still asked for.
    if (from.side != key) continue;
    data->items.emplace_back(from);
  }
  return data;
}

std::unique_ptr<ActionControlHumanDressActionData> CActionPeriodEventListenerFactory::makeDressActionData(
    const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const {
  // The record itself supplies the list here, in place of a cast to its class; the pointer stays
  // null unless the record sets it, and null ends the step.
  const ZARO::ActionPeriodDressItemList* list = nullptr;
  if (record != nullptr) record->getItemList(&list);
  if (list == nullptr || !WithinBound(record, {list->size()})) return nullptr;
  auto data = NewData<ActionControlHumanDressActionData>(action_period_kind::kDressAction, actionName, skipEffect);
  data->dressActionName = actionName;
  const int role = roleOfActionName(actionName);
  // Only an _m token counts as male, so a name with neither sex token takes the female map:
  // dance_z has role 0 and reads role0Female. A name with no role reads the neutral map whatever
  // its sex.
  const bool male = sexOfActionName(actionName) == 0;
  data->items.reserve(list->size());
  for (const ZARO::ActionPeriodDressItem& from : *list) {
    const std::map<std::int32_t, std::string>& map = role == 0   ? (male ? from.role0Male : from.role0Female)
                                                     : role == 1 ? (male ? from.role1Male : from.role1Female)
                                                                 : from.neutral;
    ActionControlHumanDressActionDataItem& item = data->items.emplace_back();
    item.flag = from.flag;
    item.begin = from.begin;
    item.end = from.end;
    // The unsigned key changes the order for negative parts: -1 becomes 4294967295 and comes last
    // instead of first.
    for (const auto& [part, action] : map) item.dressMap.emplace(static_cast<std::uint32_t>(part), action);
  }
  return data;
}

std::unique_ptr<ActionControlHumanWaterLevelData> CActionPeriodEventListenerFactory::makeWaterLevelData(
    const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const {
  const auto* water = As<ZARO::ActionPeriodWaterLevelEventInfo>(record);
  if (water == nullptr || !WithinBound(record, {water->items.size()})) return nullptr;
  auto data = NewData<ActionControlHumanWaterLevelData>(action_period_kind::kWaterLevel, actionName, skipEffect);
  // Items keep the record's order, which counts because the period search takes the first match:
  // with periods 0 to 100 and 50 to 200, time 70 belongs to the first.
  data->items.reserve(water->items.size());
  for (const ZARO::ActionPeriodWaterLevelItem& from : water->items) {
    ActionControlHumanWaterLevelDataItem& item = data->items.emplace_back();
    item.begin = from.begin;
    item.end = from.end;
    item.startLevel = from.startLevel;
    item.endLevel = from.endLevel;
    item.effectA = from.effectA;
    item.effectB = from.effectB;
  }
  return data;
}

std::unique_ptr<ActionControlHumanChangeEffectPeriodEventBaseData>
CActionPeriodEventListenerFactory::makeChangeEffectData(const std::string& actionName,
                                                        const ZARO::ActionPeriodBaseEventInfo* record,
                                                        bool skipEffect) const {
  const auto* change = As<ZARO::ActionPeriodActionChangeEffectEventInfo>(record);
  if (change == nullptr || !WithinBound(record, {change->items.size()})) return nullptr;
  auto data = NewData<ActionControlHumanChangeEffectPeriodEventBaseData>(action_period_kind::kChangeEffect, actionName,
                                                                         skipEffect);
  data->items.reserve(change->items.size());
  for (const ZARO::ActionPeriodChangeEffectItem& from : change->items) {
    // The braces fill the item by position, so this order must follow the struct's fields; two
    // swapped lists of the same type would still compile.
    data->items.push_back(
        {from.begin, from.end, from.addEffects0, from.addEffects1, from.hideEffects0, from.hideEffects1});
  }
  return data;
}

std::unique_ptr<ActionControlHumanGradientDissolveData> CActionPeriodEventListenerFactory::makeGradientDissolveData(
    const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const {
  const auto* dissolve = As<ZARO::ActionPeriodHumanGradientDissolveEventInfo>(record);
  if (dissolve == nullptr) return nullptr;
  const bool male = m_actor != nullptr && m_actor->isMale();
  // A record for the other sex gives no listener. The marker may stand anywhere in the name, with
  // no check of what follows it, and without an actor _pf is required.
  if (actionName.find(male ? "_pm" : "_pf") == std::string::npos) return nullptr;
  if (!WithinBound(record, {dissolve->items.size()})) return nullptr;
  auto data =
      NewData<ActionControlHumanGradientDissolveData>(action_period_kind::kGradientDissolve, actionName, skipEffect);
  data->items.reserve(dissolve->items.size());
  for (const ZARO::ActionPeriodGradientDissolveItem& from : dissolve->items) {
    data->items.push_back(
        {from.begin, from.end, from.colour, from.valueA, from.valueB, from.name, from.mode, from.partSlots});
  }
  return data;
}

std::unique_ptr<ActionControlHumanChangeClothPeriodEventBaseData>
CActionPeriodEventListenerFactory::makeChangeClothData(const std::string& actionName,
                                                       const ZARO::ActionPeriodBaseEventInfo* record,
                                                       bool skipEffect) const {
  const auto* cloth = As<ZARO::ActionPeriodHumanChangeClothEventInfo>(record);
  if (cloth == nullptr || !WithinBound(record, {cloth->items.size()})) return nullptr;
  auto data = NewData<ActionControlHumanChangeClothPeriodEventBaseData>(action_period_kind::kChangeCloth, actionName,
                                                                        skipEffect);
  const int key = sideKeyOfActionName(actionName);
  for (const ZARO::ActionPeriodChangeClothItem& from : cloth->items) {
    // An item of side -1 serves both sides. With key 1, items of sides -1, 0 and 1 leave the first
    // and the third.
    if (from.side != -1 && from.side != key) continue;
    ActionControlHumanChangeClothDataItem& item = data->items.emplace_back();
    item.begin = from.begin;
    item.end = from.end;
    item.maleParts = from.maleParts;
    item.femaleParts = from.femaleParts;
    item.maleRemove = from.maleRemove;
    item.maleAdd = from.maleAdd;
    item.femaleRemove = from.femaleRemove;
    item.femaleAdd = from.femaleAdd;
    item.hideDressEffects = from.hideDressEffects;
    std::memcpy(item.scale, from.scale, sizeof item.scale);
  }
  return data;
}

std::unique_ptr<ActionControlHumanChangeActorScalePeriodEventBaseData>
CActionPeriodEventListenerFactory::makeChangeActorScaleData(const std::string& actionName,
                                                            const ZARO::ActionPeriodBaseEventInfo* record,
                                                            bool skipEffect) const {
  const auto* scale = As<ZARO::ActionPeriodHumanChangeActorScaleEventInfo>(record);
  if (scale == nullptr || !WithinBound(record, {scale->items.size()})) return nullptr;
  auto data = NewData<ActionControlHumanChangeActorScalePeriodEventBaseData>(action_period_kind::kChangeActorScale,
                                                                             actionName, skipEffect);
  // Runs on across the matching items and skips the others: two matching items with 2 and 1 table
  // entries give sequences 1, 2 and 3.
  std::int32_t sequence = 0;
  for (const ZARO::ActionPeriodChangeActorScaleItem& from : scale->items) {
    bool named = false;
    for (const std::string& name : from.actionNames) named = named || name == actionName;
    if (!named) continue;
    // The first test counted items, but each one expands to a whole table, so the running total is
    // tested as well: 3000 gathered plus 2000 to come is checked as 5000. Failing here discards
    // what was gathered.
    if (!WithinBound(record, {data->items.size() + from.scaleTable.size()})) return nullptr;
    for (const auto& [factor, span] : from.scaleTable)
      data->items.push_back({factor, ++sequence, span.first, span.second});
  }
  return data;
}

std::unique_ptr<ActionControlHumanChangeAppearancePeriodEventBaseData>
CActionPeriodEventListenerFactory::makeChangeAppearanceData(const std::string& actionName,
                                                            const ZARO::ActionPeriodBaseEventInfo* record,
                                                            bool skipEffect) const {
  const auto* appearance = As<ZARO::ActionPeriodHumanChangeAppearanceEventInfo>(record);
  if (appearance == nullptr || !WithinBound(record, {appearance->items.size()})) return nullptr;
  auto data = NewData<ActionControlHumanChangeAppearancePeriodEventBaseData>(action_period_kind::kChangeAppearance,
                                                                             actionName, skipEffect);
  // Without an actor there are no stored appearances, so each item below is skipped and the data
  // comes back without items. The default entry keeps its initial values when bag 0 is not found.
  if (m_actor != nullptr) {
    data->iwellknown = m_actor->getWellknown();
    data->pWndMng = m_actor->getWndMng();
    if (const ActionPeriodAppearanceEntry* bag0 = m_actor->findBagAppearance(0)) data->defaultEntry = *bag0;
  }
  for (const ZARO::ActionPeriodChangeAppearanceItem& from : appearance->items) {
    const ActionPeriodAppearanceEntry* stored = m_actor != nullptr ? m_actor->findBagAppearance(from.bagId) : nullptr;
    if (stored == nullptr) {
      g_Log<LogCat::SystemLog, LogLevel::info>(
          "createPeriodControlListener_ChangeAppearance can not find bag_appearence bag_id = ", from.bagId);
      continue;
    }
    ActionControlHumanChangeAppearanceDataItem& item = data->items.emplace_back();
    item.begin = from.begin;
    item.end = from.end;
    // A full copy, so emptying slots below changes this item and not the actor's stored bag, which
    // other items may name as well.
    item.entry = *stored;
    avatar_info& avatar = item.entry.info.m_avatar.avatar;
    // Slots below 0 would index before the tables; 64 and more past them.
    for (const std::int32_t slot : from.emptiedSlots) {
      if (slot < 0 || slot >= avatar_info::kSlots) continue;
      avatar.body_parts[slot] = 0;
      avatar.body_parts_extra[slot] = 0;
    }
  }
  return data;
}

std::unique_ptr<ActionControlSilhouetteData> CActionPeriodEventListenerFactory::makeSilhouetteData(
    const std::string& actionName, const ZARO::ActionPeriodBaseEventInfo* record, bool skipEffect) const {
  const auto* silhouette = As<ZARO::ActionPeriodSilhouetteEventInfo>(record);
  if (silhouette == nullptr) return nullptr;
  auto data = NewData<ActionControlSilhouetteData>(action_period_kind::kSilhouette, actionName, skipEffect);
  const ZARO::ActionPeriodSilhouetteItem& from = silhouette->item;
  data->item = {from.begin, from.end, from.effectFile, from.nodeName, from.corners};
  return data;
}

// The token must end the name or be followed by the separator, and later matches are tried: in
// a_mid_m the _m at 1 is followed by i, but the one at 5 ends the name, so the answer is true. The
// size test on pos ends the loop for an empty token, which find reports even at the end of the
// name.
bool actionNameHasToken(const std::string& name, const std::string& token, const std::string& separator) {
  for (std::size_t pos = name.find(token); pos != std::string::npos && pos < name.size();
       pos = name.find(token, pos + 1)) {
    const std::size_t after = pos + token.size();
    if (after == name.size() || name.compare(after, separator.size(), separator) == 0) return true;
  }
  return false;
}

// An empty token never matches. The pointer itself must not be null, as it is read at once.
bool CActionPeriodEventListenerFactory::hasToken(const std::string& actionName, const char* token) {
  return *token != '\0' && actionNameHasToken(actionName, token, "_");
}

// 0 is male, 1 female, -1 neither. Male is tested first, so hug_f_m gives 0.
int CActionPeriodEventListenerFactory::sexOfActionName(const std::string& actionName) {
  if (hasToken(actionName, "_m")) return 0;
  if (hasToken(actionName, "_f")) return 1;
  return -1;
}

// Unlike the sex, the role is judged by the first occurrence of each token; hug_b_z gives 0,
// because _z is tested before _b.
int CActionPeriodEventListenerFactory::roleOfActionName(const std::string& actionName) {
  if (FirstEndsToken(actionName, "_z")) return 0;
  if (FirstEndsToken(actionName, "_b")) return 1;
  return -1;
}

// The new object passes to the caller as a plain pointer; a kind other than the listener's own
// gives null.
IActorChangeResetListener* CActorChangeResetListenerFactory::createListener(std::int32_t kind) {
  return kind == CActorChangeScaleResetListener::kKind ? new CActorChangeScaleResetListener : nullptr;
}

}  // namespace KOV_CLIENT
