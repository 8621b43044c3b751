// Action scripts: reading a script file (defaults, first entries winning,
// the action records of the data source), the variant of the participants'
// sexes, the step machine over frame times, the random step by weight, the
// pairing of participants and actions, the cut listeners of human actors,
// and the names that are no plain file name.
#include "actor/action_script_helper.h"

#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_listener_factory.h"
#include "actor/finder_services.h"
#include "actor_test_support.h"
#include "corekit/stand_in.h"
#include "items/stand_in.h"
#include "os/random.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// The helper's log shows the same folder behind "../resources/"; the test store is keyed by the
// part from "config/" on. A file stored elsewhere would not be found by startScript.
constexpr const char* kFolder = "config/shared/interact/action_script/";

// The action records the scripts name: 1 and 2 with effects for both sexes,
// 2 with cut data, 3 without anything.
constexpr const char* kCatalogue = R"(<catalogue>
  <action id="1" name="wave"><effect sex="0" name="glow_m"/><effect sex="1" name="glow_f"/></action>
  <action id="2" name="bow"><effect sex="1" name="bow_f"/>
    <cut begin="0" end="400" side="1" bone="seat" from="1,2,3" to="4,5,6" dir="0,1,0"/>
    <cut begin="400" end="900" side="0" bone="" from="0,0,0" to="0,0,1" dir="1,0,0"/></action>
  <action id="3" name="idle"/>
</catalogue>)";

// Records the effects asked of it, with the values a script passes.
class RecordingEffects : public DancerEffectsMng {
 public:
  RecordingEffects(CGraphicsResMng* graphics, CModelEntity* target, Lines* journal)
      : DancerEffectsMng(nullptr, graphics, target, nullptr, 0, nullptr), m_journal(journal) {}
  void addEffect(const char* name, const char* group, float lifetimeMs, float x, float y, float z, const char* key,
                 bool inScene, bool allowRaise, bool excludeFromPass, bool creationFlag, float sx, float sy,
                 float sz) override {
    // Folds the arguments a script never varies into one flag. If any of them differs, the line
    // ends in ",?)" and the journal comparison fails, without every expectation having to spell
    // the values out.
    const bool standard = lifetimeMs == -1.0f && x == 0 && y == 0 && z == 0 && key == nullptr && !inScene &&
                          allowRaise && excludeFromPass && creationFlag && sx == 1 && sy == 1 && sz == 1;
    m_journal->push_back(std::string("add(") + name + "," + group + (standard ? ")" : ",?)"));
  }
  void removeEffectGroup(const char* group) override { m_journal->push_back(std::string("drop(") + group + ")"); }

 private:
  Lines* m_journal;
};

// Records what the script asks of it.
class ScriptActor : public CSkeletonActorEx {
 public:
  ScriptActor(ActorManager* owner, const char* name, Lines* journal)
      : CSkeletonActorEx(owner, name), m_journal(journal) {}
  // Null unless a test sets it, which is why most journals below hold no "drop" or "add" lines
  // although action 1 has effects.
  DancerEffectsMng* getDancerEffects() override { return effects; }
  DancerEffectsMng* effects = nullptr;  // the test's
  void setBlendTimeA(int channel, float seconds) override {
    m_journal->push_back(GetName() + ".blendA(" + std::to_string(channel) + "," + std::to_string(int(seconds)) + ")");
  }
  void playAction(int channel, const char* name, bool loop, bool allowSync, bool apply) override {
    // Both allowSync and apply must be true for the line to close normally; otherwise it ends in
    // ",?)" and matches no expectation.
    m_journal->push_back(GetName() + ".play(" + std::to_string(channel) + "," + name + "," + (loop ? "loop" : "once") +
                         (allowSync && apply ? ")" : ",?)"));
  }

 private:
  Lines* m_journal;
};

// A human actor for the listener test. Blend times are dropped, so its journal holds just the
// actions played and the listeners received.
class ScriptHuman : public CHumanActorEx {
 public:
  ScriptHuman(ActorManager* owner, const char* name, Lines* journal) : CHumanActorEx(owner, name), m_journal(journal) {}
  void setBlendTimeA(int, float) override {}
  void playAction(int, const char* name, bool, bool, bool) override {
    m_journal->push_back(GetName() + ".play(" + name + ")");
  }
  void addActionPeriodListener(IActionPeriodListener* listener) override {
    m_journal->push_back(GetName() + ".listener(" + std::to_string(listener->getKind()) + ")");
    // The override takes over the listener it is handed and does not keep it, so it is freed as
    // soon as its kind is recorded.
    delete listener;
  }

 private:
  Lines* m_journal;
};

class CountingStepListener : public IActionScriptStepListener {
 public:
  explicit CountingStepListener(Lines* journal) : m_journal(journal) {}
  void onStepChanged(std::int32_t scriptId, std::int32_t step, std::int32_t value) override {
    m_journal->push_back("step(" + std::to_string(scriptId) + "," + std::to_string(step) + "," + std::to_string(value) +
                         ")");
  }

 private:
  Lines* m_journal;
};

// A script file: <script><need_dis_sex/>...<script_list>...</script_list></script>.
std::string Step(int index, int time, int next, const std::string& actions, int weight = 1) {
  // Every field is written out here, so the defaults for missing fields cannot be tested through
  // this helper; the test for them writes its own bare step.
  return "<s><index>" + std::to_string(index) + "</index><time>" + std::to_string(time) + "</time><next_step>" +
         std::to_string(next) + "</next_step><random_weight>" + std::to_string(weight) +
         "</random_weight><player_action_list>" + actions + "</player_action_list></s>";
}
std::string Action(int participant, int actionId, bool loop = false) {
  // The two cases of lettering are deliberate: "TRUE" has to be read as true just as "true" is
  // elsewhere.
  return "<a><index>" + std::to_string(participant) + "</index><action_id>" + std::to_string(actionId) +
         "</action_id><loop>" + (loop ? "TRUE" : "false") + "</loop></a>";
}
std::string Script(int id, const std::string& steps) {
  return "<v><script_id>" + std::to_string(id) + "</script_id><step_list>" + steps + "</step_list></v>";
}
// The head goes before the script list and carries the file-wide flags, such as need_dis_sex; left
// empty, it tests their defaults.
std::string File(const std::string& scripts, const std::string& head = "") {
  return "<action_script>" + head + "<script_list>" + scripts + "</script_list></action_script>";
}

// The line exactly, in the system log at level info.
bool Logged(const corekit::LogCapture& capture, const std::string& text) {
  // The captured text keeps its line end, so it is added here and callers pass the message without
  // it.
  for (const corekit::LoggedLine& line : capture.Lines())
    if (line.category == 10 && line.level == 700 && line.text == text + "\n") return true;
  return false;
}

class ActionScriptTest : public ActorTest {
 protected:
  // The base comes first because it sets up what the actors need, such as their manager. The
  // catalogue has to be loaded before a script is started, since the action names, effects and
  // cuts are read from it.
  void SetUp() override {
    ActorTest::SetUp();
    ASSERT_TRUE(services.LoadText(kCatalogue));
    SetFinderServices({nullptr, services.Player(), nullptr});
  }
  void TearDown() override {
    // The order counts: the helper lets go of its script first, then the actors go, and only then
    // are the open references counted, while the services are still registered. The base's own
    // teardown is last.
    helper.reset();
    actors.clear();  // before their manager
    EXPECT_EQ(services.OpenReferences(), 0);
    SetFinderServices({});
    ActorTest::TearDown();
  }
  ScriptActor* Actor(const char* name) {
    // The fixture owns the actor and hands out a plain pointer, which stays valid until TearDown
    // or the end of the list.
    actors.push_back(std::make_unique<ScriptActor>(owner.get(), name, &journal));
    return actors.back().get();
  }
  // Starts the file under that name for participants numbered from 0 with
  // those sexes, each with an actor "p<n>".
  void Start(const std::string& text, const std::vector<int>& sexes) {
    // Each call stores its text under the same name, so a test that starts twice relies on the
    // file being read again and not kept from the first start.
    InStore(std::string(kFolder) + "test.xml", text);
    ActionScriptPlayers players;
    for (int n = 0; n < static_cast<int>(sexes.size()); ++n) {
      const std::string name = "p" + std::to_string(n);
      // The map key is the participant number. Number 0 is the chair: it gets no digit in the
      // script id and becomes the chair actor of the cut data.
      players[n] = {sexes[n], Actor(name.c_str())};
    }
    // True does not mean that a script was loaded; an absent file gives true as well. Tests that
    // care look at getScripts.
    EXPECT_TRUE(helper.startScript("test.xml", players));
  }

  items::StandIn services;
  ActionScriptHelper helper;
  Lines journal;
  std::vector<std::unique_ptr<ScriptActor>> actors;
};

TEST_F(ActionScriptTest, ReadsTheFileWithItsDefaultsAndTheFirstOfEachIndex) {
  const std::string steps = Step(0, 500, 1, Action(1, 1, true) + Action(1, 3) + Action(2, 2) + Action(3, 99)) +
                            Step(0, 700, 5, Action(1, 3)) +
                            "<s><player_action_list><a><action_id>3</action_id></a></player_action_list></s>";
  // These sexes ask for variant 121, which the file does not hold. That does not matter here,
  // because every script in the file is read whichever variant is asked for. The second script 12
  // is dropped in favour of the first.
  Start(File(Script(12, steps) + Script(12, Step(4, 1, 1, "")), "<random_fist_step>True</random_fist_step>"),
        {-1, 0, 1, 0});
  EXPECT_TRUE(helper.needsDistinguishingSex());
  EXPECT_TRUE(helper.hasRandomFirstStep());
  ASSERT_EQ(helper.getScripts().size(), 1u);
  const ActionScriptRecord& script = helper.getScripts().at(12);
  ASSERT_EQ(script.steps.size(), 2u);  // 0 and the step without an index (-1); the second 0 lost
  const ActionScriptStep& first = script.steps.at(0);
  EXPECT_EQ(first.time, 500);
  EXPECT_EQ(first.nextStep, 1);
  EXPECT_EQ(first.randomWeight, 1);
  // Four entries were written for this step, but two of them belong to participant 1 and the first
  // one wins.
  ASSERT_EQ(first.actions.size(), 3u);
  EXPECT_EQ(first.actions.at(1).actionName, "wave");  // the first entry of participant 1
  EXPECT_EQ(first.actions.at(1).loop, 1);
  EXPECT_EQ(first.actions.at(1).effectNames0, std::vector<std::string>{"glow_m"});
  EXPECT_EQ(first.actions.at(1).effectNames1, std::vector<std::string>{"glow_f"});
  // The entry stays in the map with an empty name instead of being dropped, so participant 3 still
  // has an entry.
  EXPECT_EQ(first.actions.at(3).actionName, "");  // an unknown action id
  const ActionScriptStep& unnumbered = script.steps.at(-1);
  EXPECT_EQ(unnumbered.time, 0);
  EXPECT_EQ(unnumbered.nextStep, -1);
  // The action has no index either and is filed under -1, like its step.
  EXPECT_EQ(unnumbered.actions.at(-1).actionName, "idle");

  // Every entry in file order, also those the maps left out.
  std::vector<std::string> names;
  // The first step 0 gives wave, idle, bow and the unknown action's empty name. The fifth name
  // comes from the second step 0, which the map refused, and the sixth from the step without an
  // index.
  for (const ActionScriptEntry& entry : helper.getEntries()) names.push_back(entry.actionName);
  EXPECT_EQ(names, (std::vector<std::string>{"wave", "idle", "bow", "", "idle", "idle"}));

  // The cut data of action 2, every item copied, the chair participant 0.
  const ActionScriptEntry& bow = first.actions.at(2);
  // The two cuts of the action share one data object; they are its items and not two separate
  // entries.
  ASSERT_EQ(bow.periodData.size(), 1u);
  const auto* cut = dynamic_cast<const ActionControlHumanCutData*>(bow.periodData[0].get());
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->kind, action_period_kind::kCut);
  EXPECT_EQ(cut->actionName, "bow");
  EXPECT_EQ(cut->chairActor, actors[0].get());
  ASSERT_EQ(cut->items.size(), 2u);
  EXPECT_EQ(cut->items[0].begin, 0);
  EXPECT_EQ(cut->items[0].end, 400);
  EXPECT_EQ(cut->items[0].boneName, "seat");
  EXPECT_EQ(cut->items[0].from.y, 2.0f);
  EXPECT_EQ(cut->items[0].to.z, 6.0f);
  EXPECT_EQ(cut->items[1].direction.x, 1.0f);
}

TEST_F(ActionScriptTest, AnEntryCopyOwnsItsOwnPeriodData) {
  Start(File(Script(1, Step(0, 1, -1, Action(1, 2)))), {0, 0});
  ASSERT_EQ(helper.getEntries().size(), 1u);
  ActionScriptEntry copy = helper.getEntries()[0];
  ASSERT_EQ(copy.periodData.size(), 1u);
  // The copy must have its own object behind the pointer. Were it shared, a change through one
  // entry would show in the other.
  EXPECT_NE(copy.periodData[0], helper.getEntries()[0].periodData[0]);
  const auto* cut = dynamic_cast<const ActionControlHumanCutData*>(copy.periodData[0].get());
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->items.size(), 2u);
  ActionScriptEntry assigned;
  // Assignment is tested apart from the copy constructor. The source is then overwritten before
  // the assigned entry is read, so data that still belonged to the source would be gone by then.
  assigned = copy;
  copy = ActionScriptEntry();  // the original's data is freed, the assigned copy's stays
  ASSERT_EQ(assigned.periodData.size(), 1u);
  EXPECT_EQ(dynamic_cast<const ActionControlHumanCutData*>(assigned.periodData[0].get())->actionName, "bow");
}

// The digits are decimal and follow the participant numbers, with 0 left out. With the flag on, a
// digit is 1 + sex: sexes 1 and 0 give 2 and 1, so 21. With it off, a digit only says whether a
// sex is known: 1, -1 and 0 give 1, 0 and 1, so 101.
TEST_F(ActionScriptTest, TheScriptIdHasOneDigitPerAvatar) {
  const struct {
    const char* head;
    std::vector<int> sexes;
    int id;
  } cases[] = {
      {"", {-1, 1, 0}, 21},                                        // flag absent: 1 + sex
      {"<need_dis_sex>false</need_dis_sex>", {-1, 1, 0}, 11},      // any sex counts 1
      {"<need_dis_sex>FALSE</need_dis_sex>", {5, 0, 1}, 11},       // the chair's is not read
      {"<need_dis_sex>false</need_dis_sex>", {0, 1, -1, 0}, 101},  // no sex counts 0
      {"<need_dis_sex>maybe</need_dis_sex>", {0, 0, 1}, 12},       // no bool: the default
      {"", {0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    Start(File(Script(c.id, Step(0, 10, -1, "")), c.head), c.sexes);
    EXPECT_EQ(helper.getScriptId(), c.id);
    EXPECT_TRUE(helper.update(0));  // the variant exists
  }
}

TEST_F(ActionScriptTest, AStartedScriptPlaysItsFirstStepOnTheNextUpdate) {
  Start(File(Script(1, Step(0, 1000, -1, Action(1, 1, true)))), {0, 0});
  EXPECT_TRUE(helper.isRunning());
  // startScript only prepares: the journal is still empty here, and the first step is played by
  // the first update that is not skipped.
  EXPECT_TRUE(helper.isFirstTickPending());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(helper.update(16));
  // The blend time is set before the action is played, in this order for each participant.
  EXPECT_EQ(journal, (Lines{"p1.blendA(0,0)", "p1.play(0,wave,loop)"}));
  EXPECT_FALSE(helper.isFirstTickPending());
  // The frame that plays the step already counts towards its time.
  EXPECT_EQ(helper.getElapsed(), 16);
}

TEST_F(ActionScriptTest, LongFirstFramesAreSkippedFiveTimesAtMost) {
  Start(File(Script(1, Step(0, 1000, -1, Action(1, 3)))), {0, 0});
  // A skipped frame returns false, plays nothing and adds no time. Five of them would come to
  // 1500, more than the step's 1000, if they were counted.
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(helper.update(300)) << frame;
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(helper.getSkippedFrames(), 5);
  // The sixth long frame is no longer skipped, so a client that stays slow still gets its script.
  // Only this frame's 300 is counted.
  EXPECT_TRUE(helper.update(300));
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(helper.getElapsed(), 300);

  // A new start also clears the number of skipped frames, which stood at 5.
  Start(File(Script(1, Step(0, 1000, -1, Action(1, 3)))), {0, 0});
  EXPECT_TRUE(helper.update(249));  // just under the bound: played at once
  EXPECT_EQ(helper.getSkippedFrames(), 0);
  EXPECT_EQ(helper.getElapsed(), 249);
}

TEST_F(ActionScriptTest, AStepEndsOnItsTimeAndTheNextCountsThatFrame) {
  // Steps 1 and 7 are there to be avoided: a next step of -1 repeats the current step and does not
  // go on to the following index.
  Start(File(Script(1, Step(0, 1000, -1, Action(1, 1)) + Step(1, 300, 7, Action(1, 3)) + Step(7, 5, 1, ""))), {0, 0});
  helper.setStepListener(new CountingStepListener(&journal));
  ASSERT_TRUE(helper.update(200));  // step 0 played, elapsed 200
  ASSERT_TRUE(helper.update(400));  // 600
  journal.clear();
  // 200 + 400 + 400 reaches 1000 exactly, which is enough to end the step. The new count starts
  // with the whole frame, 400, and not with 0 or with the amount left over.
  ASSERT_TRUE(helper.update(400));  // 1000: step 0 again
  EXPECT_EQ(journal, (Lines{"step(1,0,0)", "p1.blendA(0,0)", "p1.play(0,wave,once)"}));
  EXPECT_EQ(helper.getStepIndex(), 0);
  EXPECT_EQ(helper.getElapsed(), 400);
  // 400 + 599 is one short of the step's time, so nothing is played and the journal keeps its
  // three lines.
  ASSERT_TRUE(helper.update(599));  // 999: still step 0
  EXPECT_EQ(helper.getElapsed(), 999);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ActionScriptTest, NamedNextStepsAndAMissingStepStopTheMachine) {
  Start(File(Script(1, Step(0, 10, 3, Action(1, 1)) + Step(3, 10, 8, Action(1, 3)))), {0, 0});
  corekit::LogCapture capture;
  // This frame is as long as the step, yet it only plays it. The first frame does not end a step;
  // the second one brings the count to 20 and does.
  ASSERT_TRUE(helper.update(10));  // step 0
  ASSERT_TRUE(helper.update(10));  // to step 3
  EXPECT_EQ(helper.getStepIndex(), 3);
  EXPECT_EQ(journal.back(), "p1.play(0,idle,once)");
  ASSERT_TRUE(helper.update(10));  // to step 8, which is missing: nothing played
  EXPECT_EQ(journal.back(), "p1.play(0,idle,once)");
  EXPECT_FALSE(helper.isRunning());
  // After the stop the index is back at 0, so it does not tell which step was missing; the log
  // line does.
  EXPECT_EQ(helper.getStepIndex(), 0);
  EXPECT_EQ(helper.getElapsed(), 10);  // the frame still counts after the stop
  EXPECT_TRUE(Logged(capture, "[ActionScriptHelper::getCurStep] script_step no found, id :8"));
  EXPECT_FALSE(helper.update(10));
}

TEST_F(ActionScriptTest, AMissingVariantIsLoggedAndStopsAtTheFirstStep) {
  // Opened before Start, because the id is logged while starting and the failed lookup only at the
  // first update.
  corekit::LogCapture capture;
  Start(File(Script(2, Step(0, 10, -1, Action(1, 1)))), {0, 0});  // sex 0 asks for 1
  EXPECT_TRUE(Logged(capture, "[ActionScriptHelper::getCurScriptId] id: 1"));
  EXPECT_TRUE(helper.update(10));  // the first step's frame, although nothing plays
  EXPECT_TRUE(Logged(capture, "[ActionScriptHelper::getCurStep] script_id no found, id :1"));
  EXPECT_FALSE(helper.isRunning());
  EXPECT_TRUE(journal.empty());
}

TEST_F(ActionScriptTest, AFileThatCannotBeReadLoadsNothing) {
  corekit::LogCapture capture;
  // The participants need no actors here; the id is worked out from the sexes alone.
  ActionScriptPlayers players{{0, {0, nullptr}}, {1, {1, nullptr}}};
  EXPECT_TRUE(helper.startScript("absent.xml", players));
  EXPECT_TRUE(Logged(
      capture,
      "[ActionScriptHelper::parseScript] 读取配置失败:../resources/config/shared/interact/action_script/absent.xml"));
  EXPECT_TRUE(helper.getScripts().empty());
  // 1 + sex 1 for the only participant after the chair. The id is computed even though there are
  // no scripts to look it up in.
  EXPECT_TRUE(Logged(capture, "[ActionScriptHelper::getCurScriptId] id: 2"));
}

TEST_F(ActionScriptTest, ANameThatIsNoPlainFileNameReadsNothing) {
  const std::string file = File(Script(1, Step(0, 10, -1, Action(1, 1))));
  // Files are put where such names would lead: "../x.xml" resolves to the folder above and
  // "sub/x.xml" to a subfolder. An empty result therefore comes from refusing the name and not
  // from a missing file.
  InStore(std::string(kFolder) + "sub/x.xml", file);
  InStore("config/shared/interact/x.xml", file);
  InStore(std::string(kFolder) + "c:x.xml", file);
  // Either kind of slash, a colon or ".." is enough to refuse a name, even the harmless-looking
  // "x..xml", where the dots lead nowhere. The empty name is refused too.
  for (const char* name : {"../x.xml", "sub/x.xml", "sub\\x.xml", "c:x.xml", "..", "", "x..xml"}) {
    SCOPED_TRACE(name);
    // A new capture for each name, so that a line logged for an earlier one cannot satisfy the
    // check.
    corekit::LogCapture capture;
    ActionScriptPlayers players{{1, {0, nullptr}}};
    EXPECT_TRUE(helper.startScript(name, players));
    EXPECT_TRUE(helper.getScripts().empty());
    EXPECT_TRUE(Logged(capture, std::string("[ActionScriptHelper::parseScript] 读取配置失败:") +
                                    ActionScriptHelper::kScriptFolder + name));
  }
  ActionScriptPlayers players;
  // A null name must be survived like a bad one, here with no participants at all.
  EXPECT_TRUE(helper.startScript(nullptr, players));
}

TEST_F(ActionScriptTest, ParticipantsTakeTheActionsOfTheirOwnNumbers) {
  // Actions for 1 and 3 among participants 0 to 3: 0 and 2 get nothing.
  Start(File(Script(111, Step(0, 10, -1, Action(1, 1) + Action(3, 3)))), {0, 0, 0, 0});
  // A frame of length 0 is enough to play the first step.
  ASSERT_TRUE(helper.update(0));
  EXPECT_EQ(journal, (Lines{"p1.blendA(0,0)", "p1.play(0,wave,once)", "p3.blendA(0,0)", "p3.play(0,idle,once)"}));

  // Participant 1 without actor uses up its action; 2 still plays its own,
  // and the action of the missing participant 4 is passed over.
  journal.clear();
  InStore(std::string(kFolder) + "test.xml",
          File(Script(111, Step(0, 10, -1, Action(1, 1) + Action(2, 3) + Action(4, 1) + Action(5, 2)))));
  // There is no participant 0 this time, so all three count for the id: three times sex 0 gives
  // 111, the same variant as before.
  ActionScriptPlayers players{{1, {0, nullptr}}, {2, {0, Actor("q2")}}, {5, {0, Actor("q5")}}};
  helper.startScript("test.xml", players);
  ASSERT_TRUE(helper.update(0));
  EXPECT_EQ(journal, (Lines{"q2.blendA(0,0)", "q2.play(0,idle,once)", "q5.blendA(0,0)", "q5.play(0,bow,once)"}));
}

TEST_F(ActionScriptTest, HumanActorsGetTheCutListenersOfTheirAction) {
  const SavedCreators saved;
  // A lambda without captures can serve as the plain function pointer the registry takes; the cast
  // gives it the interface as its return type.
  g_SetActionPeriodListenerCreator(action_period_kind::kCut, [](ActionPeriodEventBaseData* data) {
    return static_cast<IActionPeriodListener*>(new JournalListener(data->kind, data->actionName, {}, nullptr));
  });
  InStore(std::string(kFolder) + "test.xml", File(Script(11, Step(0, 10, -1, Action(1, 2) + Action(2, 1)))));
  ScriptHuman first(owner.get(), "h1", &journal);
  ScriptHuman second(owner.get(), "h2", &journal);
  ActionScriptPlayers players{{1, {0, &first}}, {2, {0, &second}}};
  helper.startScript("test.xml", players);
  ASSERT_TRUE(helper.update(0));
  // The listener is added after its action is played. Action 2 has two cuts but one data object,
  // hence one listener; action 1 has no cut data and brings none.
  EXPECT_EQ(journal, (Lines{"h1.play(bow)", "h1.listener(2)", "h2.play(wave)"}));
}

TEST_F(ActionScriptTest, TheEffectsOfTheParticipantsSexReplaceTheScriptGroup) {
  Start(File(Script(12, Step(0, 10, -1, Action(1, 1) + Action(2, 1)))), {0, 0, 1});
  CSkeletonModelEntity* target = GiveEntity(*actors[1]);  // the actor's
  RecordingEffects male(resMng, target, &journal);
  RecordingEffects female(resMng, target, &journal);
  actors[1]->effects = &male;
  actors[2]->effects = &female;
  // Sexes 0 and 1 select variant 12. Each participant plays the same action but gets the effect of
  // its own sex. The group is dropped before the new effect is added, so effects of an earlier
  // step do not pile up.
  ASSERT_TRUE(helper.update(0));
  EXPECT_EQ(journal, (Lines{"p1.blendA(0,0)", "p1.play(0,wave,once)", "drop(ACTION_SCRIPT_GROUP)",
                            "add(glow_m,ACTION_SCRIPT_GROUP)", "p2.blendA(0,0)", "p2.play(0,wave,once)",
                            "drop(ACTION_SCRIPT_GROUP)", "add(glow_f,ACTION_SCRIPT_GROUP)"}));
  // The two recorders are locals and end with this test, while the actors live on until TearDown.
  // The pointers are cleared so that resetting the helper there cannot reach a destroyed object.
  actors[1]->effects = nullptr;
  actors[2]->effects = nullptr;
}

// The chance of a step is its weight divided by the sum of the weights: 1 of 1 + 3 gives 0.25. A
// step of weight 0 must never be drawn while another has weight.
TEST_F(ActionScriptTest, RandomStepsFollowTheirWeights) {
  const struct {
    int weightA;
    int weightB;
    double shareA;
  } cases[] = {{1, 3, 0.25}, {1, 1, 0.5}, {0, 4, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weightA);
    Start(File(Script(1, Step(4, 1, -2, "", c.weightA) + Step(9, 1, -2, "", c.weightB)), ""), {0, 0});
    // The fixed seed makes each run draw the same steps, so the tolerance below cannot fail by
    // chance now and then.
    os::SeedRand15(1234);
    int a = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
      helper.pickRandomStep();
      a += helper.getStepIndex() == 4 ? 1 : 0;
      EXPECT_TRUE(helper.getStepIndex() == 4 || helper.getStepIndex() == 9);
    }
    // Over 4000 draws an even choice strays by about 0.008 as standard deviation, so 0.03 leaves
    // ample room and still tells 0.25 from 0.5.
    EXPECT_NEAR(static_cast<double>(a) / kDraws, c.shareA, 0.03);
  }
  // All weights 0, or no variant: the step stays.
  Start(File(Script(1, Step(4, 1, -2, "", 0))), {0, 0});
  // Step 4 is the only step, but its weight gives a sum of 0 and nothing is drawn. The index stays
  // at the 0 that Start left, although no step 0 exists.
  helper.pickRandomStep();
  EXPECT_EQ(helper.getStepIndex(), 0);
}

TEST_F(ActionScriptTest, ARandomFirstStepIsDrawnBeforeItPlays) {
  // The weights 0 and 5 leave only step 6 to draw, so no seed is needed. There is no step 0, so a
  // start without the draw would find nothing to play.
  Start(File(Script(1, Step(3, 50, -2, Action(1, 3), 0) + Step(6, 50, -2, Action(1, 1), 5)),
             "<random_fist_step>true</random_fist_step>"),
        {0, 0});
  ASSERT_TRUE(helper.update(0));
  EXPECT_EQ(helper.getStepIndex(), 6);
  EXPECT_EQ(journal.back(), "p1.play(0,wave,once)");
}

TEST_F(ActionScriptTest, ResetStopsAndForgetsTheScript) {
  // The flag is switched off in the file so that its return to true after the reset can be seen;
  // the frame of 5 does the same for the elapsed time.
  Start(File(Script(1, Step(0, 10, -1, Action(1, 1))), "<need_dis_sex>false</need_dis_sex>"), {0, 0});
  ASSERT_TRUE(helper.update(5));
  helper.reset();
  EXPECT_FALSE(helper.isRunning());
  EXPECT_TRUE(helper.getScripts().empty());
  EXPECT_TRUE(helper.getEntries().empty());
  EXPECT_TRUE(helper.needsDistinguishingSex());
  EXPECT_EQ(helper.getElapsed(), 0);
  // The id is worked out anew at each start, so the old value has no effect while nothing is
  // running.
  EXPECT_EQ(helper.getScriptId(), 1);  // kept
  EXPECT_FALSE(helper.update(10));
}

}  // namespace
}  // namespace actor_test
