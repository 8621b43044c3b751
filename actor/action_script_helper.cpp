/*
 * Plays a scripted sequence of actions on a group of actors, step by step. startScript reads an
 * XML script into steps, whose action entries are keyed by participant number, and derives from
 * the participants' sexes which script applies. From then on update adds up frame time and moves
 * from step to step, while playCurrentStep starts the actions, cut listeners and effects.
 * Participants and action data source must be set before parsing, and the script id can only be
 * worked out after it. A missing script or step ends the run in findCurStep.
 */
#include "actor/action_script_helper.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "actor/action_period_data.h"
#include "actor/action_period_listener_factory.h"
#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "actor/skeleton_actor_ex.h"
#include "core/log/log.h"
#include "core/text/path_text.h"
#include "core/variant/variant_getters.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "os/random.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {
namespace {

// Entries hold only the cut data they are read with.
std::unique_ptr<ActionPeriodEventBaseData> CopyPeriodData(const ActionPeriodEventBaseData& data) {
  // The real class has to be found here: a copy through the base class would keep only the base
  // fields and lose the items and the chair actor.
  if (const auto* cut = dynamic_cast<const ActionControlHumanCutData*>(&data))
    return std::make_unique<ActionControlHumanCutData>(*cut);
  return std::make_unique<ActionPeriodEventBaseData>(data);
}

// A member that is missing or does not convert leaves the default.
void ReadInt(const variant* record, const char* name, std::int32_t& value) {
  int read = 0;
  if (ParseVariantText<int>(record->ChildByName(name), &read) == 0) value = read;
}

// The file's members are texts; a bool value of a typed tree converts too.
void ReadBool(const variant* record, const char* name, bool& value) {
  const variant* member = record->ChildByName(name);
  bool read = false;
  // The typed conversion is tried first and the text parse only when it fails; if both fail, value
  // keeps what the caller put there.
  if (converter_helper<bool>::FromVariant(member, &read) == 0 || ParseVariantText<bool>(member, &read) == 0)
    value = read;
}

// The items of a list member, whose tag names are not read.
template <class F>
void ForEachItem(const variant* record, const char* name, F&& f) {
  // A missing list, or one that is a plain value, counts as empty; items that are not compound are
  // passed over, so f always gets a record.
  const variant* list = record->ChildByName(name);
  if (list == nullptr || list->Kind() != VariantKind::Compound) return;
  for (unsigned i = 0; i < list->Count(); ++i) {
    const variant* item = list->ChildAt(static_cast<int>(i));
    if (item != nullptr && item->Kind() == VariantKind::Compound) f(item);
  }
}

// Elapsed time never wraps, whatever step times a file gives.
std::int32_t AddMs(std::int32_t a, std::int32_t b) {
  // The sum is taken in 64 bits and then clamped: 2147483640 + 16 gives 2147483647 instead of a
  // negative time, which would keep a step from ending.
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace

ActionScriptEntry::~ActionScriptEntry() = default;

ActionScriptEntry::ActionScriptEntry(const ActionScriptEntry& other)
    : index(other.index),
      actionName(other.actionName),
      effectNames0(other.effectNames0),
      effectNames1(other.effectNames1),
      loop(other.loop) {
  // The period data is held by unique_ptr, so each element is cloned and the copy shares nothing
  // with the source. The pointers must not be null, as they are dereferenced.
  periodData.reserve(other.periodData.size());
  for (const std::unique_ptr<ActionPeriodEventBaseData>& data : other.periodData)
    periodData.push_back(CopyPeriodData(*data));
}

ActionScriptEntry& ActionScriptEntry::operator=(const ActionScriptEntry& other) {
  // The copy is built in full before it is moved in, so an exception while copying leaves this
  // entry as it was.
  if (this != &other) *this = ActionScriptEntry(other);
  return *this;
}

ActionScriptEntry::ActionScriptEntry(ActionScriptEntry&& other) noexcept
    : index(other.index),
      actionName(std::move(other.actionName)),
      effectNames0(std::move(other.effectNames0)),
      effectNames1(std::move(other.effectNames1)),
      loop(other.loop),
      periodData(std::move(other.periodData)) {
  other.periodData.clear();
}

ActionScriptEntry& ActionScriptEntry::operator=(ActionScriptEntry&& other) noexcept {
  // Without this check a self-move would reach the clear below and lose the entry's own period
  // data.
  if (this != &other) {
    index = other.index;
    actionName = std::move(other.actionName);
    effectNames0 = std::move(other.effectNames0);
    effectNames1 = std::move(other.effectNames1);
    loop = other.loop;
    periodData = std::move(other.periodData);
    other.periodData.clear();
  }
  return *this;
}

ActionScriptHelper::ActionScriptHelper() = default;

ActionScriptHelper::~ActionScriptHelper() {
  m_scripts.clear();
  m_entries.clear();
  m_participants.clear();
  // The helper owns the step listener set through setStepListener; it lives across scripts, since
  // reset does not touch it.
  delete m_stepListener;
}

void ActionScriptHelper::setStepListener(IActionScriptStepListener* listener) {
  // Setting the same listener again must do nothing: otherwise it would be deleted and then kept
  // as a dangling pointer. Null removes the current one.
  if (listener == m_stepListener) return;
  delete m_stepListener;
  m_stepListener = listener;
}

// Returns true even when the file could not be read. In that case no script is stored, so the
// first tick that tries to play finds no step and the run stops there.
bool ActionScriptHelper::startScript(const char* fileName, ActionScriptPlayers& participants, void* /*unused*/) {
  reset();
  if (&participants != &m_participants) m_participants = participants;
  m_actionDataSource = GetFinderServices().player;
  // A name that would leave the script folder reads nothing: parseScript
  // then writes its failure line for it.
  const std::string path = std::string(kScriptFolder) + (IsPlainFileName(fileName) ? fileName : "");
  if (IsPlainFileName(fileName)) {
    parseScript(path.c_str());
  } else {
    g_Log<LogCat::SystemLog, LogLevel::info>("[ActionScriptHelper::parseScript] 读取配置失败:", kScriptFolder,
                                             fileName != nullptr ? fileName : "");
  }
  // Must follow parsing: the id depends on need_dis_sex from the file, and the lookup that logs an
  // unknown id needs the scripts loaded.
  m_curScriptId = getCurScriptId(m_participants);
  // The step machine starts here: nothing else would ever play the script.
  m_running = true;
  // Nothing is played here; the first update that is not held back by a long frame plays the
  // opening step.
  m_firstTickPending = true;
  return true;
}

void ActionScriptHelper::reset() {
  m_running = false;
  m_curStep = 0;
  m_elapsed = 0;
  // True unless the file says otherwise, so a script without need_dis_sex tells the sexes apart in
  // its id.
  m_needDisSex = true;
  m_randomFirstStep = false;
  m_skippedFrames = 0;
  m_scripts.clear();
  m_entries.clear();
  m_participants.clear();
  m_actionDataSource = nullptr;
}

void ActionScriptHelper::readEntryAction(ActionScriptEntry& entry, std::int32_t actionId) {
  const InterfacePtr<IActionLibrary> source(m_actionDataSource);
  const IActionTable* table = source ? source->GetActionTable() : nullptr;
  const IActionRecord* action = table != nullptr ? table->GetAction(actionId) : nullptr;
  // For an unknown action the entry keeps its empty name and has no effects or period data, but
  // parseScript still stores it in the step.
  if (action == nullptr) return;
  entry.actionName = action->GetName();
  entry.effectNames0 = action->GetEffectList(0);
  entry.effectNames1 = action->GetEffectList(1);
  const ZARO::ActionPeriodHumanCutEventInfo* cut = action->GetCutData();
  if (cut == nullptr) return;
  auto data = std::make_unique<ActionControlHumanCutData>();
  data->kind = action_period_kind::kCut;
  data->actionName = entry.actionName;
  // Participant 0 is the chair. Its actor is looked up while the script is parsed and kept as a
  // plain pointer in the cut data, which is why startScript stores the participants first.
  const auto chair = m_participants.find(0);
  data->chairActor = chair != m_participants.end() ? chair->second.actor : nullptr;
  data->items.reserve(cut->items.size());
  for (const ZARO::ActionPeriodCutItem& from : cut->items) {
    data->items.emplace_back(from);
  }
  entry.periodData.push_back(std::move(data));
}

void ActionScriptHelper::parseScript(const char* path) {
  variant* read = nullptr;
  if (convert_format_from_xml(read, path, nullptr) != 0) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[ActionScriptHelper::parseScript] 读取配置失败:", path);
    return;
  }
  // From here the tree is freed on every way out; the entries keep their own copies of what they
  // need from it.
  const std::unique_ptr<variant> tree(read);
  if (tree->Kind() != VariantKind::Compound) return;
  ReadBool(tree.get(), "need_dis_sex", m_needDisSex);
  ReadBool(tree.get(), "random_fist_step", m_randomFirstStep);
  ForEachItem(tree.get(), "script_list", [&](const variant* scriptNode) {
    ActionScriptRecord script;
    ReadInt(scriptNode, "script_id", script.scriptId);
    ForEachItem(scriptNode, "step_list", [&](const variant* stepNode) {
      ActionScriptStep step;
      ReadInt(stepNode, "index", step.index);
      ReadInt(stepNode, "time", step.time);
      ReadInt(stepNode, "next_step", step.nextStep);
      ReadInt(stepNode, "random_weight", step.randomWeight);
      ForEachItem(stepNode, "player_action_list", [&](const variant* actionNode) {
        ActionScriptEntry entry;
        std::int32_t actionId = 0;
        bool loop = false;
        ReadInt(actionNode, "index", entry.index);
        ReadInt(actionNode, "action_id", actionId);
        ReadBool(actionNode, "loop", loop);
        entry.loop = loop ? 1 : 0;
        readEntryAction(entry, actionId);
        // The copy has to be made before the next line moves the entry away.
        m_entries.push_back(entry);
        // emplace does not overwrite, so a second action with the same index does not replace the
        // first; the same holds for steps and scripts below.
        step.actions.emplace(entry.index, std::move(entry));
      });
      script.steps.emplace(step.index, std::move(step));
    });
    m_scripts.emplace(script.scriptId, std::move(script));
  });
}

// Builds a decimal number with one digit per participant, leaving out number 0. With need_dis_sex
// the digit is 1 + sex: sexes 0 and 1, visited in that order, give 1 and then 1 * 10 + 2 = 12.
// Without it any sex from 0 up counts as 1, so the same pair gives 11. An id with no script is
// only logged here and still returned.
std::int32_t ActionScriptHelper::getCurScriptId(const ActionScriptPlayers& participants) {
  // Unsigned: a long participant list wraps instead of overflowing.
  std::uint32_t id = 0;
  for (const auto& [number, player] : participants) {
    if (number == 0) continue;
    const std::uint32_t digit = m_needDisSex ? static_cast<std::uint32_t>(1 + player.sex) : (player.sex >= 0 ? 1u : 0u);
    id = id * 10u + digit;
  }
  const auto scriptId = static_cast<std::int32_t>(id);
  if (m_scripts.find(scriptId) == m_scripts.end())
    g_Log<LogCat::SystemLog, LogLevel::info>("[ActionScriptHelper::getCurScriptId] id: ", scriptId);
  return scriptId;
}

// Looks up the current step, and on failure also stops the run and rewinds to step 0, so callers
// need only return on null. The pointer leads into m_scripts and is valid until the scripts are
// cleared.
const ActionScriptStep* ActionScriptHelper::findCurStep() {
  const auto script = m_scripts.find(m_curScriptId);
  const ActionScriptStep* step = nullptr;
  if (script == m_scripts.end()) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[ActionScriptHelper::getCurStep] script_id no found, id :",
                                             m_curScriptId);
  } else {
    const auto found = script->second.steps.find(m_curStep);
    if (found != script->second.steps.end()) {
      step = &found->second;
    } else {
      g_Log<LogCat::SystemLog, LogLevel::info>("[ActionScriptHelper::getCurStep] script_step no found, id :",
                                               m_curStep);
    }
  }
  if (step == nullptr) {
    m_running = false;
    m_curStep = 0;
    m_elapsed = 0;
  }
  return step;
}

bool ActionScriptHelper::getCurStep(ActionScriptStep& out) {
  const ActionScriptStep* step = findCurStep();
  if (step == nullptr) return false;
  // A deep copy, cloned period data included, so the caller may keep it after a reset. On failure
  // out is left untouched.
  out = *step;
  return true;
}

// Draws a step with a chance in proportion to its weight. With weights 2, 3 and 5 the sum is 10; a
// random value of 14 gives r = 4, then 4 - 2 = 2 and 2 - 3 = -1, so the second step is taken. The
// current step takes part too and may be drawn again.
void ActionScriptHelper::pickRandomStep() {
  const auto script = m_scripts.find(m_curScriptId);
  if (script == m_scripts.end()) return;
  long long sum = 0;
  for (const auto& [index, step] : script->second.steps) sum += step.randomWeight;
  // With no weights there is nothing to draw from and the remainder below would divide by zero;
  // the current step stays.
  if (sum == 0) return;
  long long r = os::Rand15() % sum;
  for (const auto& [index, step] : script->second.steps) {
    r -= step.randomWeight;
    if (r < 0) {
      m_curStep = index;
      return;
    }
  }
}

void ActionScriptHelper::addScriptCutListeners(const ActionScriptEntry& entry, CHumanActorEx* actor) {
  if (actor == nullptr) return;
  CActionPeriodEventListenerFactory factory(actor);
  for (const std::unique_ptr<ActionPeriodEventBaseData>& data : entry.periodData) {
    if (data == nullptr || data->kind != action_period_kind::kCut) continue;
    // The factory may give null, for instance when no creator is installed for the kind. A
    // listener that is made goes to the actor, while the data stays with the entry.
    if (IActionPeriodListener* listener = factory.createListener(data.get())) actor->addActionPeriodListener(listener);
  }
}

void ActionScriptHelper::playCurrentStep() {
  const ActionScriptStep* step = findCurStep();
  if (step == nullptr) return;
  // Every participant takes the action of its own number; an action whose
  // participant is missing is passed over, and the others still play.
  for (const auto& [number, player] : m_participants) {
    const auto found = step->actions.find(number);
    if (found == step->actions.end() || player.actor == nullptr) continue;
    const ActionScriptEntry& entry = found->second;
    CSkeletonActorEx* actor = player.actor;
    actor->setBlendTimeA(0, 0.0f);
    actor->playAction(0, entry.actionName.c_str(), entry.loop != 0, true, true);
    // An actor that is not human still plays its action and effects but gets no cut listeners.
    if (auto* human = dynamic_cast<CHumanActorEx*>(actor)) addScriptCutListeners(entry, human);
    DancerEffectsMng* effects = actor->getDancerEffects();
    if (effects == nullptr) continue;
    // Clears the effects the previous step added under this group, which would otherwise pile up
    // from step to step.
    effects->removeEffectGroup(kEffectGroup);
    for (const std::string& effect : player.sex == 0 ? entry.effectNames0 : entry.effectNames1) {
      effects->addEffect(effect.c_str(), kEffectGroup, -1.0f, 0.0f, 0.0f, 0.0f, nullptr, false, true, true, true, 1.0f,
                         1.0f, 1.0f);
    }
  }
}

bool ActionScriptHelper::update(std::int32_t frameMs) {
  if (!m_running) return false;
  if (m_firstTickPending) {
    // Long frames right after the start are let pass without playing or counting time, but at most
    // kMaxSkippedFrames of them, so a constantly slow client still starts.
    if (frameMs >= kLongFrameMs && m_skippedFrames < kMaxSkippedFrames) {
      ++m_skippedFrames;
      return false;
    }
    if (m_randomFirstStep) pickRandomStep();
    playCurrentStep();
    m_elapsed = AddMs(m_elapsed, frameMs);
    m_firstTickPending = false;
    return true;
  }
  const ActionScriptStep* step = findCurStep();
  if (step == nullptr) return false;
  m_elapsed = AddMs(m_elapsed, frameMs);
  // With a time of 1000 and frames of 300, the first tick leaves 300 and the fourth reaches 1200
  // and changes step. The extra 200 is dropped and the new step starts at 300, the whole current
  // frame. One call changes step at most once, however long the frame.
  if (m_elapsed >= step->time) {
    if (step->nextStep == ActionScriptStep::kNextRandom) {
      pickRandomStep();
    } else if (step->nextStep == ActionScriptStep::kNextFirst) {
      m_curStep = 0;
    } else {
      m_curStep = step->nextStep;
    }
    m_elapsed = 0;
    // The listener hears of the new index before it is played or even looked up; if the script has
    // no such step, playCurrentStep then stops the run.
    if (m_stepListener != nullptr) m_stepListener->onStepChanged(m_curScriptId, m_curStep, 0);
    playCurrentStep();
    m_elapsed = AddMs(m_elapsed, frameMs);
  }
  return true;
}

}  // namespace KOV_CLIENT
