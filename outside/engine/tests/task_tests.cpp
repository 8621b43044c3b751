// Load tasks: passes, scripts, results handed over once, and what is left
// alive afterwards.
#include "engine_test_support.h"

namespace engine_test {
namespace {

using headless_engine::TaskOutcome;

// Each row walks one task from creation to release. A row of three passes has running_passes 2:
// the task answers 1 before each of those two passes and once more after them, and the third pass
// ends it.
TEST_F(EngineTest, AModelTaskEndsAfterItsPassesAsScripted) {
  const struct {
    const char* what;
    const char* file;
    TaskOutcome outcome;
    int passes;  // the script's, 0: none
    int running_passes;
    // 0 is loaded, 1 still running, 2 failed.
    int end;  // QueryTask at the end
  } cases[] = {
      {"one pass", kModel, TaskOutcome::kLoad, 0, 0, 0},
      {"three passes", kModel, TaskOutcome::kLoad, 3, 2, 0},
      {"failed as scripted", kModel, TaskOutcome::kFail, 2, 1, 2},
      {"a missing file", "../resources/art/none.dml", TaskOutcome::kLoad, 0, 0, 2},
      {"a refused name", "../../outside.dml", TaskOutcome::kLoad, 0, 0, 2},
      {"a file of another kind", kEffect, TaskOutcome::kLoad, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each row: a script is set by file name and several rows use kModel, and
    // the counts of journal lines, tasks and objects below must start from zero.
    headless_engine::Engine e;
    // Without a script the task ends at its first pass and the outcome column is not used, so the
    // last three rows say kLoad and still end at 2: the file itself makes them fail.
    if (c.passes != 0) e.ScriptTasks(c.file, c.outcome, c.passes);
    ZARO::ITask* task = e.renderer()->CreateModelTask(c.file, {1, 1}, 0, true, 0, 0);
    for (int i = 0; i < c.running_passes; ++i) {
      EXPECT_EQ(e.renderer()->QueryTask(task), 1);
      e.Pass();
    }
    EXPECT_EQ(e.renderer()->QueryTask(task), 1);
    EXPECT_EQ(e.renderer()->GetPendingTaskCount(), 1);
    e.Pass();
    EXPECT_EQ(e.renderer()->QueryTask(task), c.end);
    EXPECT_EQ(e.renderer()->GetPendingTaskCount(), 0);
    ZARO::IMoveObject* result = e.renderer()->GetTaskResult(task);
    EXPECT_EQ(result != nullptr, c.end == 0);
    EXPECT_EQ(e.renderer()->GetTaskResult(task), nullptr);  // handed over once
    if (c.end == 2) {
      EXPECT_EQ(e.journal().With("engine.Failed(").size(), 1u);
    }
    // The task goes first to show that a result already taken does not go with it: no task is
    // left, but one object is, until the caller releases it.
    e.renderer()->ReleaseTask(task);
    EXPECT_EQ(e.LiveTasks(), 0);
    if (result != nullptr) {
      EXPECT_NE(dynamic_cast<ZARO::IModel*>(result), nullptr);
      EXPECT_EQ(e.LiveObjects(), 1);
      result->Release();
    }
    EXPECT_EQ(e.LiveObjects(), 0);
  }
}

TEST_F(EngineTest, AHeldTaskRunsUntilItsScriptLetsItGo) {
  engine.ScriptTasks(kModel, TaskOutcome::kHold);
  ZARO::ITask* task = renderer()->CreateModelTask(kModel, {}, 0, false, 0, 0);
  engine.Pass(5);
  EXPECT_EQ(renderer()->QueryTask(task), 1);
  // The task already exists here, so a new script for its file also reaches a task under way.
  engine.ScriptTasks(kModel, TaskOutcome::kLoad);
  EXPECT_EQ(renderer()->RunPendingTasks(), 1);
  EXPECT_EQ(renderer()->QueryTask(task), 0);
  renderer()->ReleaseTask(task);  // the result never taken goes with it
  EXPECT_EQ(engine.LiveObjects(), 0);
  EXPECT_EQ(engine.LiveTasks(), 0);
}

TEST_F(EngineTest, ANullTaskIsFinishedAndUnknownTasksAreRefused) {
  // Null answers 0, as a finished task does, while a pointer the renderer does not know answers 2.
  EXPECT_EQ(renderer()->QueryTask(nullptr), 0);
  EXPECT_EQ(renderer()->GetTaskResult(nullptr), nullptr);
  renderer()->ReleaseTask(nullptr);
  ZARO::ITask* task = renderer()->CreateEffectTask(kEffect, {}, 1);
  renderer()->ReleaseTask(task);  // cancelled while running
  EXPECT_EQ(Journal("renderer.ReleaseTask"), Lines{"renderer.ReleaseTask(task1,cancelled)"});
  // A pass after the cancelling shows that the dropped task no longer loads its file and leaves no
  // object behind.
  engine.Pass();
  EXPECT_EQ(engine.LiveObjects(), 0);
}

// A task released among others: the others keep their names, their order
// and their answers, and the released one is unknown; with the journal off
// the names still count on.
TEST_F(EngineTest, ATaskReleasedAmongOthersIsUnknownAndTheOthersStayAsTheyWere) {
  engine.ScriptTasks(kEffect, TaskOutcome::kFail, 2);
  ZARO::ITask* first = renderer()->CreateModelTask(kModel, {}, 0, true, 0, 0);
  ZARO::ITask* second = renderer()->CreateModelTask(kModel, {}, 0, true, 0, 0);
  // Only the record of the third task is left out. It still takes the number 3, so the next one
  // made is task4.
  engine.journal().SetEnabled(false);
  ZARO::ITask* third = renderer()->CreateEffectTask(kEffect, {}, 0);
  engine.journal().SetEnabled(true);
  renderer()->ReleaseTask(second);
  // The answer 2 is the same as for a failed task; only the journal's "unknown" tells the two
  // apart.
  EXPECT_EQ(renderer()->QueryTask(second), 2);
  EXPECT_EQ(Journal("renderer.QueryTask"), Lines{"renderer.QueryTask(unknown)"});
  // A later task may take the released one's place: second is not asked after again.
  ZARO::ITask* fourth = renderer()->CreateModelTask(kModel, {}, 0, true, 0, 0);
  // The empty pair is written as the first two zeros and true as 1.
  const std::string model = "renderer.CreateModelTask(" + std::string(kModel) + ",0,0,0,1,0,0)=task";
  EXPECT_EQ(Journal("renderer.Create"), (Lines{model + "1", model + "2", model + "4"}));
  EXPECT_EQ(engine.LiveTasks(), 3);
  EXPECT_EQ(renderer()->GetPendingTaskCount(), 3);
  // The answer counts the tasks that ended in this pass: first and fourth, though fourth was made
  // after the third.
  EXPECT_EQ(renderer()->RunPendingTasks(), 2);  // the third waits for its second pass
  EXPECT_EQ(renderer()->QueryTask(first), 0);
  EXPECT_EQ(renderer()->QueryTask(third), 1);
  EXPECT_EQ(renderer()->QueryTask(fourth), 0);
  // A task that ends by failing counts too.
  EXPECT_EQ(renderer()->RunPendingTasks(), 1);
  EXPECT_EQ(renderer()->QueryTask(third), 2);
  // first is released twice on purpose: the second time it is unknown and nothing else changes.
  // The results of first and fourth were never taken, so they go with their tasks and no object is
  // left.
  for (ZARO::ITask* t : {fourth, first, third, first}) renderer()->ReleaseTask(t);
  EXPECT_EQ(Journal("renderer.ReleaseTask"),
            (Lines{"renderer.ReleaseTask(task2,cancelled)", "renderer.ReleaseTask(task4)",
                   "renderer.ReleaseTask(task1)", "renderer.ReleaseTask(task3)", "renderer.ReleaseTask(unknown)"}));
  EXPECT_EQ(engine.LiveTasks(), 0);
  EXPECT_EQ(engine.LiveObjects(), 0);

  // Tasks made after all that start afresh.
  engine.ScriptTasks(kEffect, TaskOutcome::kLoad, 1);
  ZARO::ITask* again = renderer()->CreateEffectTask(kEffect, {3, 3}, 0);
  EXPECT_EQ(renderer()->QueryTask(again), 1);
  engine.Pass();
  ZARO::IMoveObject* made = renderer()->GetTaskResult(again);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(State(made).lod.first, 3);
  renderer()->ReleaseTask(again);
  made->Release();
}

TEST_F(EngineTest, TasksOfEveryKindReadTheirFilesWhenTheyEnd) {
  ZARO::ITask* effect = renderer()->CreateEffectTask(kEffect, {2, 2}, 0);
  ZARO::ITask* action = renderer()->CreateActionTask("pet_blink", 1, true, 0);
  // Differs from the task above only in its second argument: with 1 the action loads, with 0 the
  // same name fails.
  ZARO::ITask* human_only = renderer()->CreateActionTask("pet_blink", 0, true, 0);
  ZARO::ITask* part = renderer()->CreateBodyPartTask(kModel, 0, {}, 0);  // a model, not a piece
  engine.Pass();
  EXPECT_EQ(renderer()->QueryTask(effect), 0);
  EXPECT_EQ(renderer()->QueryTask(action), 0);
  EXPECT_EQ(renderer()->QueryTask(human_only), 2);
  EXPECT_EQ(renderer()->QueryTask(part), 2);
  // A null result therefore does not mean failure; QueryTask has to be asked for that.
  EXPECT_EQ(renderer()->GetTaskResult(action), nullptr);  // an action is no object
  ZARO::IMoveObject* made = renderer()->GetTaskResult(effect);
  // The cast gives another view of the same object, not a second reference, so the single Release
  // through made is enough.
  auto* spe = dynamic_cast<ZARO::ISpecialEffect*>(made);
  ASSERT_NE(spe, nullptr);
  EXPECT_FLOAT_EQ(spe->GetAnimationLength(), 2.5f);
  EXPECT_EQ(dynamic_cast<ZARO::IModel*>(made), nullptr);  // a form it lacks
  EXPECT_EQ(State(made).lod.first, 2);
  for (ZARO::ITask* t : {effect, action, human_only, part}) renderer()->ReleaseTask(t);
  made->Release();
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(OwnStoreTest, AFileThatArrivesWhileTheTaskRunsIsFoundAndAMalformedOneFails) {
  // Neither file is in the store yet. Creating the tasks does not fail for that, because the files
  // are read when the pass ends them.
  ZARO::ITask* task = renderer()->CreateModelTask("late.dml", {}, 0, true, 0, 0);
  ZARO::ITask* malformed = renderer()->CreateModelTask("bad.dml", {}, 0, true, 0, 0);
  InStore("late.dml", "model 1\nbox 0 0 0 1 1 1\n");
  // Five numbers after box where six are needed, on the text's second line, which is the line the
  // journal names.
  InStore("bad.dml", "model 1\nbox 0 0 0 1 1\n");
  engine.Pass();
  EXPECT_EQ(renderer()->QueryTask(task), 0);
  EXPECT_EQ(renderer()->QueryTask(malformed), 2);
  // The whole list is compared, so this also shows that late.dml caused no failure.
  EXPECT_EQ(Journal("engine.Failed"), Lines{"engine.Failed(bad.dml,line 2: \"box\" takes 6 values)"});
  renderer()->ReleaseTask(malformed);
  // The result must be taken before its task is released, or it would go with the task.
  ZARO::IMoveObject* made = renderer()->GetTaskResult(task);
  renderer()->ReleaseTask(task);
  ASSERT_NE(made, nullptr);
  made->Release();
}

}  // namespace
}  // namespace engine_test
