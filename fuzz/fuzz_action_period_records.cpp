// Fuzzed action-period event records of every class (random type codes,
// wrong classes, lists up to and past the bound, names with and without
// tokens, emptied slots below 0 and past 63) read by every data step and by
// createPeriodControlListener; what comes out is registered on a control
// over the engine stand-in, stepped with fuzzed actions and times. No crash,
// no leak, and no period data past the bound. Kinds whose listener is not
// built answer a listener over the standard forms here.
// The visibility listener (kind 0) and the first-set listeners (kinds 1 to
// 8) run for real on an avatar entity with the controls and effects they
// use; the data of kinds 1, 3, 5 and 8,
// which no record leads to, is built from the bytes too, and every value
// the engine stand-in was told is checked to be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "actor/avatar_controls.h"
#include "actor/change_reset_control.h"
#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "actor/listeners/action_effect_listener.h"
#include "actor/listeners/change_cloth_listener.h"
#include "actor/listeners/change_effect_listener.h"
#include "actor/listeners/change_scale_listener.h"
#include "actor/listeners/cut_listener.h"
#include "actor/listeners/dissolve_listener.h"
#include "actor/listeners/dress_action_listener.h"
#include "actor/listeners/gradient_dissolve_listener.h"
#include "actor/listeners/gradient_listener.h"
#include "actor/listeners/music_listener.h"
#include "actor/listeners/silhouette_listener.h"
#include "actor/listeners/ui_effect_listener.h"
#include "actor/listeners/visible_listener.h"
#include "actor/listeners/water_level_listener.h"
#include "actor/water_level_display_control.h"
#include "appearance/change_appearance_listener.h"
#include "core/registry/rumo_registry_access.h"
#include "engine/stand_in.h"
#include "fuzz/store_notes.h"
#include "host/headless_host.h"
#include "items/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"
#include "vfs/download.h"

namespace {

using namespace KOV_CLIENT;
using namespace ZARO;

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kActions[] = {"idle", "blink"};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  bool Done() const { return m_pos >= m_size; }
  std::int32_t Time() { return static_cast<std::int16_t>(Byte() << 8 | Byte()); }
  std::int32_t Slot() { return static_cast<std::int8_t>(Byte()); }
  // Mostly short; now and then at or just past the bound.
  std::size_t Count() {
    const std::uint8_t b = Byte();
    if (b == 0xFF) return kMaxActionPeriodRecordEntries + 1;
    if (b == 0xFE) return kMaxActionPeriodRecordEntries;
    return b % 6;
  }
  std::string Name() {
    static const char* const pieces[] = {"idle", "blink", "_m",  "_f", "_z", "_b",
                                         "_pm",  "_pf",   "_bb", "_",  "x",  "chair"};
    std::string name;
    for (int i = Byte() % 5; i > 0; --i) name += pieces[Byte() % std::size(pieces)];
    return name;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names(Byte() % 3);
    for (std::string& name : names) name = Name();
    return names;
  }
  KOVVec3 Vec() { return {static_cast<float>(Slot()), static_cast<float>(Slot()), static_cast<float>(Slot())}; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

// A listener over the standard forms, on the periods of any data class that has items.
class StandardListener final : public ActionPeriodBaseListener {
 public:
  explicit StandardListener(ActionPeriodEventBaseData* data) : m_dataActionName(data->actionName) {
    m_kind = data->kind;
    Collect<ActionControlHumanCutData>(data);
    Collect<ActionControlHumanDressActionData>(data);
    Collect<ActionControlHumanWaterLevelData>(data);
    Collect<ActionControlHumanChangeEffectPeriodEventBaseData>(data);
    Collect<ActionControlHumanGradientDissolveData>(data);
    Collect<ActionControlHumanChangeClothPeriodEventBaseData>(data);
    Collect<ActionControlHumanChangeActorScalePeriodEventBaseData>(data);
    Collect<ActionControlHumanChangeAppearancePeriodEventBaseData>(data);
    if (auto* visible = dynamic_cast<ActionControlHumanVisibleData*>(data))
      m_periods.assign(visible->periods.begin(), visible->periods.end());
    if (auto* silhouette = dynamic_cast<ActionControlSilhouetteData*>(data))
      m_periods.push_back({silhouette->item.begin, silhouette->item.end});
    Check(m_periods.size() <= kMaxActionPeriodRecordEntries);
  }
  void onActionChange(const std::string& o, const std::string& n) override {
    standardOnActionChange(o, n, m_dataActionName);
  }
  bool needHandle(const std::string& name, std::int32_t t) override {
    return standardNeedHandle(name, t, m_dataActionName);
  }
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_dataActionName);
  }
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_dataActionName); }
  bool isInPeriod(std::int32_t t) override { return FindActionPeriod(m_periods, t) >= 0; }

 private:
  template <class Data>
  void Collect(ActionPeriodEventBaseData* data) {
    if (auto* typed = dynamic_cast<Data*>(data))
      for (const auto& item : typed->items) m_periods.push_back({item.begin, item.end});
  }
  std::string m_dataActionName;
  std::vector<ActionControlPeriod> m_periods;
};

IActionPeriodListener* MakeStandard(ActionPeriodEventBaseData* data) { return new StandardListener(data); }

// first-set listeners: an avatar over the engine's avatar model, with the
// dancer effects, the water line, the follow-effect variant and the
// property clips the listeners use.
class FuzzHuman final : public CHumanActorEx {
 public:
  FuzzHuman(ActorManager* owner, CGraphicsResMng* resMng) : CHumanActorEx(owner, "dancer") {
    auto* avatar = new AvatarEntity(resMng, "body", true, 0);
    Check(setEntity(avatar));
    m_dancerEffects = new DancerEffectsMng(nullptr, resMng, avatar, nullptr, 0, nullptr);
    Check(AddControl(new CAvatarWaterLevelDisplayControl(this, 0.2f)));
    Check(AddControl(new CAvatarChangeFollowEffectControl(0)));
    Check(AddControl(new ActorPropertyControl()));
  }
  // The actor's controls of these names as they are now: an appearance
  // change replaces or removes them.
  CAvatarWaterLevelDisplayControl* water() {
    return dynamic_cast<CAvatarWaterLevelDisplayControl*>(FindControl(CAvatarWaterLevelDisplayControl::kName));
  }
  CAvatarChangeFollowEffectControl* follow() {
    return dynamic_cast<CAvatarChangeFollowEffectControl*>(FindControl(kFollowEffectControlName));
  }
};

// Stored files and missing ones, for the music and the property files.
constexpr const char* kFiles[] = {"../data/universal/action/human/idle.ani", "../data/none.ogg", ""};

void Finite(float value) { Check(std::isfinite(value)); }
void Finite(const KOVVec3& v) {
  Finite(v.x);
  Finite(v.y);
  Finite(v.z);
}
// What the engine keeps as text was told no NaN or infinity.
void FiniteText(const std::string& text) {
  Check(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos);
}

// What the avatar model, its sounds and the water line were told.
void CheckEngine(FuzzHuman& actor) {
  const headless_engine::ObjectState* model = headless_engine::StateOf(actor.getEntity()->GetEngineObject());
  if (model != nullptr) {
    Finite(model->root_position);
    Finite(model->root_direction);
    for (const auto& [part, text] : model->dress_actions) FiniteText(text);
    for (const auto& [operation, text] : model->kept) FiniteText(text);
    for (ZARO::ISoundEvent* sound : model->sounds) Check(std::isfinite(headless_engine::SoundOf(sound)->position_ms));
  }
  if (CAvatarWaterLevelDisplayControl* water = actor.water()) {
    Finite(water->getLevel());
    Finite(water->getWaterLevel());
  }
}

// Period data of the kinds no record leads to.
std::unique_ptr<ActionPeriodEventBaseData> BuiltData(Input& in, CHumanActorEx* actor) {
  const std::string name = kActions[in.Byte() % 2];
  const std::size_t n = in.Byte() % 4;
  // Now and then a period of one millisecond.
  const auto period = [&in](std::int32_t& begin, std::int32_t& end) {
    begin = in.Time();
    end = in.Byte() % 3 == 0 ? begin : in.Time();
  };
  switch (in.Byte() % 4) {
    case 0: {
      auto data = std::make_unique<ActionControlHumanDissolveData>();
      data->kind = action_period_kind::kDissolve;
      data->dissolveActionName = name;
      data->items.resize(n);
      for (ActionPeriodDissolveItem& item : data->items) {
        period(item.begin, item.end);
        item.p1 = static_cast<float>(in.Slot());
        item.p6 = static_cast<float>(in.Slot());
        item.flag = in.Byte();
        item.partSlots = {in.Slot(), 57, in.Slot()};
      }
      data->fromParts[in.Slot()] = in.Name();
      data->toParts[in.Slot()] = in.Name();
      return data;
    }
    case 1: {
      auto data = std::make_unique<ActionControlHumanMusicData>();
      data->kind = action_period_kind::kMusic;
      data->musicActionName = name;
      data->soundActor = in.Byte() % 4 != 0 ? actor : nullptr;
      data->items.resize(n);
      for (ActionPeriodMusicItem& item : data->items) {
        period(item.begin, item.end);
        item.music = kFiles[in.Byte() % std::size(kFiles)];
      }
      return data;
    }
    case 2: {
      ActionControlPeriod span;
      period(span.begin, span.end);
      auto data = std::make_unique<ActionPeriodUIEffectData>(in.Name(), span, nullptr);
      data->actionName = name;
      return data;
    }
    default: {
      auto data = std::make_unique<ActionControlHumanGradientData>();
      data->kind = action_period_kind::kGradient;
      data->actionName = name;
      data->items.resize(n);
      for (ActionControlHumanGradientDataItem& item : data->items) {
        period(item.begin, item.end);
        item.maleEffect = in.Name();
        item.propertyFile = kFiles[in.Byte() % std::size(kFiles)];
        item.clipName = in.Name();
        item.startFrame = std::to_string(in.Slot()) + in.Name();
      }
      return data;
    }
  }
}

// Each first-set listener's own invariants; naming the classes also links
// their creators into this program.
void CheckListener(IActionPeriodListener* listener) {
  if (auto* cut = dynamic_cast<CActionHumanCutControlListener*>(listener)) {
    Check(cut->periodIndex() < static_cast<std::int32_t>(cut->data().items.size()));
    Finite(cut->rootLocal());
  } else if (auto* water = dynamic_cast<CActionHumanWaterLevelControlListener*>(listener)) {
    Check(water->currentIndex() < static_cast<std::int32_t>(water->data().items.size()));
    Check(!water->isHandled() || water->currentIndex() >= 0);
  } else if (auto* music = dynamic_cast<CActionHumanMusicControlListener*>(listener)) {
    Check(music->isHandled() || music->sound() == nullptr);
  } else if (auto* gradient = dynamic_cast<CActionHumanGradientControlListener*>(listener)) {
    Check(!gradient->isHandled() || gradient->currentIndex() >= 0);
  } else if (auto* visible = dynamic_cast<CActionHumanVisibleControlListener*>(listener)) {
    // Its period is one it found (0 before any); each effect waits at most once.
    const std::size_t period = static_cast<std::size_t>(visible->currentPeriod());
    Check(visible->currentPeriod() >= 0 && (period == 0 || period < visible->data().periods.size()));
    Check(visible->pendingEffects().size() <= visible->data().effectNames.size());
    Check(visible->isHandled() || visible->pendingEffects().empty());
  } else {
    Check(dynamic_cast<CActionHumanDissolveControlListener*>(listener) != nullptr ||
          dynamic_cast<CActionHumanDressActionControlListener*>(listener) != nullptr ||
          dynamic_cast<CActionPeriodUIEffectLis*>(listener) != nullptr ||
          dynamic_cast<CActionHumanChangeEffectActionControlListener*>(listener) != nullptr ||
          listener->getKind() == 0 || listener->getKind() > action_period_kind::kGradient || listener->getKind() < 0);
  }
}
// end of first-set listeners

struct World {
  World() {
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    // The engine's record of every call would grow with every input.
    engine.journal().SetEnabled(false);
    resMng = CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng();
    resMng->GetRenderSystem()->SetRenderer(engine.renderer());
    owner = std::make_unique<ActorManager>(resMng, nullptr);
    NewActor();
    for (std::int32_t kind = 0; kind < action_period_kind::kCount; ++kind)
      if (g_GetActionPeriodListenerCreator(kind) == nullptr) g_SetActionPeriodListenerCreator(kind, &MakeStandard);
  }
  // The actor of an input: every input changes it (its appearance, its
  // controls, what its listeners left), so each starts with a new one.
  void NewActor() {
    actor.reset();
    actor = std::make_unique<FuzzHuman>(owner.get(), resMng);
    entity = actor->getEntity();
    ActionPeriodAppearanceEntry bag;
    bag.info.m_avatar.avatar.body_parts[0] = 7;
    actor->setBagAppearance(0, bag);
    actor->setBagAppearance(2, bag);
  }
  void Play(const char* action, std::int32_t ms) {
    entity->PlayAction(0, action, true, true);
    entity->CommitOperations(true);
    VFS::Update(0, 0);
    engine.Pass();
    entity->Update(0);
    entity->SetActionTime(static_cast<float>(ms) / 1000.0f);
  }
  headless_engine::Engine engine;
  CGraphicsResMng* resMng = nullptr;
  std::unique_ptr<ActorManager> owner;
  std::unique_ptr<FuzzHuman> actor;
  CSkeletonModelEntity* entity = nullptr;  // the actor's
};

std::unique_ptr<ActionPeriodBaseEventInfo> Record(Input& in) {
  const bool enabled = in.Byte() % 4 != 0;
  const std::size_t n = in.Count();
  switch (in.Byte() % 13) {
    case 0: {
      std::map<std::int32_t, std::list<ActionPeriodSpan>> periods;
      std::map<std::int32_t, std::list<ActionPeriodVisibleExtra>> extras;
      for (std::int32_t side = 0; side < 2; ++side) {
        if (in.Byte() % 3 != 0) periods[side] = std::list<ActionPeriodSpan>(n, {in.Time(), in.Time()});
        if (in.Byte() % 3 != 0) extras[side].resize(in.Count());
      }
      return std::make_unique<ActionPeriodHumanVisibleEventInfo>(periods, extras, in.Names(), in.Names(), enabled);
    }
    case 1: {
      std::vector<ActionPeriodCutItem> items(n);
      for (ActionPeriodCutItem& item : items)
        item = {in.Time(), in.Time(), in.Slot() % 3, in.Name(), in.Vec(), in.Vec(), in.Vec(), 0};
      return std::make_unique<ActionPeriodHumanCutEventInfo>(items, enabled);
    }
    case 2: {
      ActionPeriodDressItemList items(n);
      for (ActionPeriodDressItem& item : items) {
        item.begin = in.Time();
        item.end = in.Time();
        item.role1Female[in.Slot()] = in.Name();
        item.neutral[in.Slot()] = in.Name();
      }
      return std::make_unique<ActionPeriodDressActionEventInfo>(items, enabled);
    }
    case 3:
      return std::make_unique<ActionPeriodWaterLevelEventInfo>(
          std::vector<ActionPeriodWaterLevelItem>(n, {in.Time(), in.Time(), 0.5f, 1.0f, in.Name(), ""}), enabled);
    case 4:
      return std::make_unique<ActionPeriodActionChangeEffectEventInfo>(
          std::vector<ActionPeriodChangeEffectItem>(n, {in.Time(), in.Time(), {in.Name()}, {}, {}, {}}), enabled);
    case 5:
      return std::make_unique<ActionPeriodUICameraAnimationEventInfo>(
          in.Slot(), std::vector<ActionPeriodUICameraAnimationItem>(n), enabled);
    case 6: {
      std::vector<ActionPeriodGradientDissolveItem> items(n);
      for (ActionPeriodGradientDissolveItem& item : items) {
        item.begin = in.Time();
        item.end = in.Byte() % 4 == 0 ? item.begin : in.Time();
        item.colour.resize(in.Byte() % 5, 0.5f);
        item.mode = in.Slot() % 3;
        for (int i = in.Byte() % 4; i > 0; --i) item.partSlots.push_back(in.Slot());
      }
      return std::make_unique<ActionPeriodHumanGradientDissolveEventInfo>(items, enabled);
    }
    case 7: {
      std::vector<ActionPeriodChangeClothItem> items(n);
      for (ActionPeriodChangeClothItem& item : items) {
        item.begin = in.Time();
        item.end = in.Time();
        item.side = in.Slot() % 3;
        for (int i = in.Byte() % 4; i > 0; --i) item.maleParts[in.Slot()] = in.Name();
        item.femaleParts[in.Slot()] = in.Name();
        item.maleRemove = in.Names();
        item.maleAdd = in.Names();
        item.femaleAdd = in.Names();
        item.hideDressEffects = in.Slot() % 2;
        item.scale[0] = static_cast<float>(in.Slot()) / 16;
      }
      return std::make_unique<ActionPeriodHumanChangeClothEventInfo>(items, enabled);
    }
    case 8: {
      std::vector<ActionPeriodChangeActorScaleItem> items(n);
      for (ActionPeriodChangeActorScaleItem& item : items) {
        item.actionNames = {kActions[in.Byte() % 2], in.Name()};
        const std::size_t entries = in.Count();
        // Factors below, at and above 0.
        for (std::size_t i = 0; i < entries; ++i)
          item.scaleTable[static_cast<float>(in.Slot()) / 32 + static_cast<float>(i)] = {in.Time(), in.Time()};
      }
      return std::make_unique<ActionPeriodHumanChangeActorScaleEventInfo>(items, enabled);
    }
    case 9: {
      std::vector<ActionPeriodChangeAppearanceItem> items(n);
      for (ActionPeriodChangeAppearanceItem& item : items)
        item = {in.Time(), in.Time(), in.Slot() % 4, {in.Slot(), in.Slot(), 63, 64}};
      return std::make_unique<ActionPeriodHumanChangeAppearanceEventInfo>(items, enabled);
    }
    case 10: {
      ActionPeriodSilhouetteItem item{in.Time(), in.Time(), in.Name(), in.Name(), {}};
      // Corners missing, short or long.
      for (const char* corner : {"ru", "lu", "lb", "rb"})
        if (in.Byte() % 4 != 0) item.corners[corner] = std::vector<float>(in.Byte() % 5, 1.0f);
      return std::make_unique<ActionPeriodSilhouetteEventInfo>(item, enabled);
    }
    case 11: return std::make_unique<ActionPeriodBaseEventInfo>(in.Slot(), enabled);  // any code, the base class
    default: return std::make_unique<ActionPeriodHumanDissolveEventInfo>();
  }
}

template <class Data>
void Bounded(const std::unique_ptr<Data>& data) {
  if (data != nullptr) Check(data->items.size() <= kMaxActionPeriodRecordEntries);
}

// ---- Second set of listeners (kinds 12 to 17) ----
// An avatar with an avatar entity, dancer effects and both controls, of
// either sex.
class FuzzAvatar final : public CHumanActorEx {
 public:
  FuzzAvatar(ActorManager* owner, CGraphicsResMng* resMng) : CHumanActorEx(owner, "avatar") {
    auto* body = new AvatarEntity(resMng, "avatar_body", true, 0);
    Check(setEntity(body));
    m_dancerEffects = new DancerEffectsMng(nullptr, resMng, body, nullptr, 0, nullptr);
    AddControl(new CActionPeriodControl(this, kActionPeriodControlName));
    AddControl(new CActorChangeResetControl(this));
  }
  bool isMale() override { return male; }
  bool male = true;
};

// Whether the listener is one of the second set's own classes.
bool OfTheSecondSet(IActionPeriodListener* listener) {
  return dynamic_cast<CActionHumanGradientDissolveControlListener*>(listener) != nullptr ||
         dynamic_cast<CActionPeriodEffect*>(listener) != nullptr ||
         dynamic_cast<CActionHumanChangeClothActionControlListener*>(listener) != nullptr ||
         dynamic_cast<CActionHumanChangeActorScaleActionControlListener*>(listener) != nullptr ||
         dynamic_cast<CActionSilhouetteControlListener*>(listener) != nullptr ||
         dynamic_cast<CActionHumanChangeAppearanceActionControlListener*>(listener) != nullptr;
}

// Fuzzed frames of the control's protocol, with action changes now and then;
// leaving the listener's action at the end leaves it unhandled (kind 13
// aside: its periods are whole actions) and the avatar without a scale reset.
void StepSecondSet(IActionPeriodListener& listener, FuzzAvatar& avatar, const std::string& name, Input& in) {
  std::string current = name;
  listener.onActionChange(kActions[0], name);
  for (int frame = 0; frame < 8 && !in.Done(); ++frame) {
    if (in.Byte() % 5 == 0) {
      const std::string next = in.Byte() % 2 == 0 ? name : std::string(kActions[in.Byte() % 2]);
      listener.onActionChange(current, next);
      current = next;
    }
    const std::int32_t t = in.Time();
    if (listener.needHandle(current, t)) {
      listener.doHandle();
    } else if (listener.needUndoHandle(current, t)) {
      listener.undoHandle();
    }
    listener.setCurAction(current, t);
  }
  listener.onActionChange(current, "left");
  if (current == name && listener.getKind() != action_period_kind::kPeriodEffect) Check(!listener.isHandled());
  Check(avatar.getScaleResetListener() == nullptr || listener.getKind() != action_period_kind::kChangeActorScale ||
        current != name);
}

void FuzzSecondSet(FuzzAvatar& avatar, ActionPeriodBaseEventInfo* record, const std::string& name, Input& in) {
  avatar.male = in.Byte() % 2 == 0;
  CActionPeriodEventListenerFactory factory(&avatar);
  std::unique_ptr<IActionPeriodListener> listener(factory.createPeriodControlListener(name, record));
  if (listener != nullptr) {
    Check(OfTheSecondSet(listener.get()) || listener->getKind() < action_period_kind::kGradientDissolve);
    listener->setActor(&avatar);
    StepSecondSet(*listener, avatar, name, in);
  }
  // Kind 13 comes from the actor's own operations, merged into one listener.
  avatar.setEffectPeriodListener(name, in.Names());
  avatar.setEffectPeriodListener(in.Name(), in.Names());
  CActionPeriodControl* control = dynamic_cast<CActionPeriodControl*>(avatar.FindControl(kActionPeriodControlName));
  if (IActionPeriodListener* effect = control->findListener(action_period_kind::kPeriodEffect)) {
    Check(OfTheSecondSet(effect));
    StepSecondSet(*effect, avatar, name, in);
  }
}

// The appearance builder's context: an item catalogue and a window manager.
// Both avatars get it, so that every appearance change can be built.
struct SecondSetWorld {
  SecondSetWorld() {
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    Check(services.LoadText(R"(<catalogue><item id="7" type="1000"><res pos="3" name="hair.bpt"/></item>
                                <item id="8" type="1000"><res pos="4" name="coat.bpt"/></item></catalogue>)"));
    SetFinderServices({nullptr, services.Player(), nullptr});
  }
  ~SecondSetWorld() {
    avatar.reset();
    SetFinderServices({});
  }
  // A new avatar for the input, and both avatars given the context.
  void NewAvatars(World& world) {
    world.NewActor();
    avatar.reset();
    avatar = std::make_unique<FuzzAvatar>(world.owner.get(), world.resMng);
    for (CHumanActorEx* human :
         {static_cast<CHumanActorEx*>(avatar.get()), static_cast<CHumanActorEx*>(world.actor.get())}) {
      human->setContexts(services.Player(), wm);
      for (std::int32_t bag = 0; bag < 4; ++bag) {
        ActionPeriodAppearanceEntry entry;
        entry.entryId = bag + 1;
        entry.strategyFlags = bag * 0x800;
        entry.info.m_avatar.avatar.body_parts[3] = 7;
        entry.info.m_avatar.avatar.body_parts[4] = bag % 2 == 0 ? 8 : 7;
        human->setBagAppearance(bag, entry);
      }
    }
  }
  headless_host::Host host;
  HostUI* wm = nullptr;
  items::StandIn services;
  std::unique_ptr<FuzzAvatar> avatar;
};
// End of the second set.

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  static SecondSetWorld secondSet;  // second set of listeners
  secondSet.NewAvatars(world);
  Input in(data, size);
  CActionPeriodControl control(world.actor.get(), kActionPeriodControlName);
  CActionPeriodEventListenerFactory factory(world.actor.get());
  world.Play(kActions[in.Byte() % 2], in.Time());
  for (int step = 0; step < 4 && !in.Done(); ++step) {
    const std::unique_ptr<ActionPeriodBaseEventInfo> record = Record(in);
    const std::string name = in.Name();
    if (auto visible = factory.makeVisibleData(name, record.get(), false)) {
      Check(visible->periods.size() <= kMaxActionPeriodRecordEntries);
      Check(visible->m_extra_event_data_vector.size() <= kMaxActionPeriodRecordEntries);
    }
    Bounded(factory.makeCutData(name, record.get(), false));
    Bounded(factory.makeDressActionData(name, record.get(), true));
    Bounded(factory.makeWaterLevelData(name, record.get(), false));
    Bounded(factory.makeChangeEffectData(name, record.get(), false));
    Bounded(factory.makeGradientDissolveData(name, record.get(), false));
    Bounded(factory.makeChangeClothData(name, record.get(), false));
    Bounded(factory.makeChangeActorScaleData(name, record.get(), false));
    Bounded(factory.makeChangeAppearanceData(name, record.get(), false));
    factory.makeSilhouetteData(name, record.get(), false);
    control.addListener(factory.createPeriodControlListener(name, record.get()));
    FuzzSecondSet(*secondSet.avatar, record.get(), name, in);  // second set of listeners
    // first-set listeners
    if (in.Byte() % 2 == 0) {
      const std::unique_ptr<ActionPeriodEventBaseData> built = BuiltData(in, world.actor.get());
      IActionPeriodListener* listener = factory.createListener(built.get());
      if (listener != nullptr) listener->setAllowed(in.Byte() % 5 != 0);
      control.addListener(listener);
    }
    const std::uint8_t variants[2] = {in.Byte(), in.Byte()};
    if (CAvatarChangeFollowEffectControl* follow = world.actor->follow()) follow->setVariant(variants[0] % 3);
    if (CAvatarWaterLevelDisplayControl* water = world.actor->water()) water->setVariant(variants[1] % 2);
    world.actor->SetVisible(in.Byte() % 5 != 0);
    // Frames with fuzzed times, backwards too.
    for (int frame = in.Byte() % 4; frame >= 0; --frame) {
      world.Play(kActions[in.Byte() % 2], in.Time());
      control.update(16);
      world.entity->Update(16);
      CheckEngine(*world.actor);
      for (const auto& [kind, listener] : control.listeners()) CheckListener(listener.get());
    }
    // end of first-set listeners
  }
  for (const auto& [kind, listener] : control.listeners()) Check(listener != nullptr && kind == listener->getKind());
  KOV_CLIENT::fuzz::ForgetStoreNotes();
  return 0;
}
