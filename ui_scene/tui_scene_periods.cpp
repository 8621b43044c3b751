// An avatar's action periods from a file of the module that shows it, for
// what no action record carries: per action, the dissolve, music and
// UI-effect periods of the avatar's controller (the tables it makes
// listeners of as it starts the action), the gradient periods (a listener
// the scene adds as the action starts) and the effects the action shows
// while it plays (one listener over every action of the file); and the
// outfits actions dress the avatar in, its own look with other items,
// stored under their bag ids.
//
// The file, read as a value tree:
//   <outfit bag entry strategies><wear slot item/>...</outfit>
//   <action name>
//     <dissolve begin end flag p1..p6 parts="slots"><from slot name/><to slot name/></dissolve>
//     <music begin end name value/>...
//     <ui_effect begin end effect/>
//     <gradient begin end male female property clip frame/>...
//     <effect file/>...
//   </action>
#include <memory>
#include <sstream>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "core/log/log.h"
#include "core/variant/variant_getters.h"
#include "scene/actor_manager.h"
#include "ui_scene/tui_scene.h"
#include "ui_scene/tui_scene_periods.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

template <class T>
T NumberOf(const variant& node, const char* name, T fallback = T{}) {
  T value = fallback;
  if (ParseVariantText<T>(node.ChildByName(name), &value) != 0) value = fallback;
  return value;
}

std::string TextOf(const variant& node, const char* name) {
  std::string text;
  (void)variant_cast<std::string>(node.ChildByName(name), &text);
  return text;
}

// Each child of node named name, in document order.
template <class Visit>
void ForEach(const variant& node, const char* name, Visit visit) {
  std::string member;
  for (unsigned i = 0; i < node.Count(); ++i) {
    const variant* child = node.ChildAt(static_cast<int>(i));
    if (child != nullptr && node.NameAt(member, static_cast<int>(i)) == 0 && member == name) visit(*child);
  }
}

std::list<std::int32_t> SlotsOf(const variant& node) {
  std::list<std::int32_t> slots;
  std::istringstream text(TextOf(node, "parts"));
  for (std::int32_t slot = 0; text >> slot;) slots.push_back(slot);
  return slots;
}

ActionControlPeriod PeriodOf(const variant& node) { return {NumberOf<int>(node, "begin"), NumberOf<int>(node, "end")}; }

void ReadDissolve(const variant& node, UIDissolvePeriods& entry) {
  ActionPeriodDissolveItem item;
  const ActionControlPeriod period = PeriodOf(node);
  item.begin = period.begin;
  item.end = period.end;
  float* values[] = {&item.p1, &item.p2, &item.p3, &item.p4, &item.p5, &item.p6};
  const char* names[] = {"p1", "p2", "p3", "p4", "p5", "p6"};
  for (int i = 0; i < 6; ++i) *values[i] = NumberOf<float>(node, names[i]);
  item.flag = NumberOf<int>(node, "flag") != 0 ? 1 : 0;
  item.partSlots = SlotsOf(node);
  entry.record.items.push_back(std::move(item));
  ForEach(node, "from", [&](const variant& part) {
    entry.fromParts.emplace_back(NumberOf<int>(part, "slot"), TextOf(part, "name"));
  });
  ForEach(node, "to",
          [&](const variant& part) { entry.toParts.emplace_back(NumberOf<int>(part, "slot"), TextOf(part, "name")); });
}

}  // namespace

bool TUIScene::LoadAvatarActionPeriods(const char* name, const char* file, TUIEffectRes* effectWindow) {
  auto* avatar = dynamic_cast<TUIAvatarActorEx*>(FindAvatarActor(name));
  TUIActorControllerEx* controller = avatar != nullptr ? avatar->getActorController(name) : nullptr;
  variant* read = nullptr;
  if (controller == nullptr || file == nullptr || convert_format_from_xml(read, file, nullptr) != 0) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[TUIScene] no action periods for ", name != nullptr ? name : "",
                                                " from ", file != nullptr ? file : "");
    return false;
  }
  const std::unique_ptr<variant> tree(read);
  const ActionPeriodAppearanceEntry* own = avatar->findBagAppearance(0);
  ForEach(*tree, "outfit", [&](const variant& node) {
    ActionPeriodAppearanceEntry outfit = own != nullptr ? *own : ActionPeriodAppearanceEntry{};
    outfit.entryId = NumberOf<int>(node, "entry", -1);
    outfit.strategyFlags = NumberOf<int>(node, "strategies");
    ForEach(node, "wear", [&](const variant& wear) {
      const int slot = NumberOf<int>(wear, "slot", -1);
      if (slot >= 0 && slot < avatar_info::kSlots)
        outfit.info.m_avatar.avatar.body_parts[slot] = NumberOf<long long>(wear, "item");
    });
    avatar->setBagAppearance(NumberOf<int>(node, "bag", -1), outfit);
  });
  std::map<std::string, std::vector<std::string>> effects;
  SceneActionPeriods::ByAction& gradients = m_actionPeriods->gradients[name];
  ForEach(*tree, "action", [&](const variant& node) {
    const std::string action = TextOf(node, "name");
    ForEach(node, "dissolve",
            [&](const variant& period) { ReadDissolve(period, controller->dissolvePeriods[action]); });
    ForEach(node, "music", [&](const variant& period) {
      ActionPeriodMusicItem item;
      const ActionControlPeriod span = PeriodOf(period);
      item.begin = span.begin;
      item.end = span.end;
      item.music = TextOf(period, "name");
      item.value = static_cast<std::uint32_t>(NumberOf<long long>(period, "value"));
      controller->musicPeriods[action].items.push_back(std::move(item));
    });
    ForEach(node, "ui_effect", [&](const variant& period) {
      UIEffectPeriods& entry = controller->uiEffectPeriods[action];
      entry.entries[0] = UIEffectEntry{TextOf(period, "effect"), PeriodOf(period)};
      entry.effectWindow = effectWindow;
    });
    ForEach(node, "gradient", [&](const variant& period) {
      ActionControlHumanGradientData& data = gradients[action];
      data.kind = action_period_kind::kGradient;
      data.actionName = action;
      const ActionControlPeriod span = PeriodOf(period);
      data.items.push_back({span.begin, span.end, TextOf(period, "male"), TextOf(period, "female"),
                            TextOf(period, "property"), TextOf(period, "clip"), TextOf(period, "frame")});
    });
    ForEach(node, "effect", [&](const variant& effect) { effects[action].push_back(TextOf(effect, "file")); });
  });
  if (!effects.empty()) avatar->addEffectPeriodListeners(effects);
  return true;
}

void TUIScene::AddActionGradients(const char* name, const char* action) {
  const auto avatar = m_actionPeriods->gradients.find(std::string_view(name));
  if (avatar == m_actionPeriods->gradients.end()) return;
  const auto found = avatar->second.find(std::string_view(action));
  auto* human = dynamic_cast<CHumanActorEx*>(FindAvatarActor(name));
  if (found == avatar->second.end() || human == nullptr) return;
  CActionPeriodEventListenerFactory factory(human);
  human->addActionPeriodListener(factory.createListener(&found->second));
}

void TUIScene::CountActionPeriods(std::map<std::int32_t, int>& applied) {
  if (m_pAvatarMgr == nullptr) return;
  for (Actor* actor : m_pAvatarMgr->GetActiveActors()) {
    const auto* control = dynamic_cast<const CActionPeriodControl*>(actor->FindControl(kActionPeriodControlName));
    if (control == nullptr) continue;
    for (std::int32_t kind = -1; kind < CActionPeriodControl::kTalliedKinds - 1; ++kind)
      if (const int count = control->appliedCount(kind); count > 0) applied[kind] += count;
  }
}

}  // namespace KOV_CLIENT
