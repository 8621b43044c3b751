/*
 * Drives the process-wide manager through its own scheduler task on a manual clock: a test hides a
 * dialog or hands over a window, steps time second by second and checks what was destroyed. The
 * test items delete their dialogs and write to the journal, which shows both the fact and the
 * order of a destruction. The manager and its counters outlive each test, so the tests use
 * resource names of their own and compare running totals with values read beforehand.
 */
#include "clientcommonutil/dialog_destruct/dialog_destruct_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/common/client_uistate.h"
#include "clientcommonutil/dialog_destruct/task_ui_manager.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/task.h"
#include "core/time/server_time.h"
#include "corekit/stand_in.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "qos/tests/qos_test_support.h"

namespace {

using KOV_CLIENT::Dialog_Destruct_Manager;
using KOV_CLIENT::DialogDestructItem;
using KOV_CLIENT::TUIDialog;

class NamedDialog : public TUIDialog {
 public:
  explicit NamedDialog(std::string name) : name_(std::move(name)) {}
  const char* GetResName() override { return name_.c_str(); }

 private:
  std::string name_;
};

// Serves as its own forget checker and agrees only when asked about itself, so a test switches
// forgetting on and off with one flag.
class Owner final : public KOV_CLIENT::DialogDestructOwner, public KOV_CLIENT::IDialogForgetChecker {
 public:
  KOV_CLIENT::IDialogForgetChecker* GetForgetChecker() override { return this; }
  bool ShouldForget(KOV_CLIENT::DialogDestructOwner* owner) override { return owner == this && forget; }
  bool forget = false;
};

// The working set the manager measures, in KB.
void SetWorkingSetKB(std::uint64_t kb) {
  // The shift turns KB into bytes: 200000 KB becomes 204800000.
  os::SimulateSystemSource(os::SystemSource::kProcessStatm, qos_test::StatmText(kb << 10));
}

// Deletes its dialog when asked to destroy it; the working set then drops
// by freed KB. Journals "destroy <name>" and "item gone".
class Item final : public DialogDestructItem {
 public:
  Item(headless_host::Journal& journal, TUIDialog* dialog, std::uint32_t delay, Owner* owner)
      : journal_(journal), dialog_(dialog), delay_(delay), owner_(owner) {}
  ~Item() override { journal_.Add("item gone"); }
  std::uint32_t GetDestroyDelay() override { return delay_; }
  KOV_CLIENT::TUIWnd* GetDialog() override { return dialog_; }
  void DestroyDialog() override {
    // The journal entry comes first because the name is read from the dialog that the next step
    // deletes.
    journal_.Add(std::string("destroy ") + dialog_->GetResName());
    delete dialog_;
    // From here GetDialog answers null instead of a deleted dialog.
    dialog_ = nullptr;
    // The drop happens inside the destruction, so the manager's reading before it still sees the
    // old figure and the one after it the new. freed_kb only switches this on; the figure set is
    // working_set_after.
    if (freed_kb > 0) SetWorkingSetKB(working_set_after);
  }
  KOV_CLIENT::DialogDestructOwner* GetOwner() override { return owner_; }
  std::uint64_t freed_kb = 0, working_set_after = 0;

 private:
  headless_host::Journal& journal_;
  TUIDialog* dialog_;
  std::uint32_t delay_;
  Owner* owner_;
};

// The manager lives for the process with its task: the manual clock is
// taken once and only moves forward.
class DestructTest : public kit_test::KitTest {
 protected:
  static void SetUpTestSuite() { os::UseManualClock(100000); }
  DestructTest() : manager(*Dialog_Destruct_Manager::GetInstance()) {
    handle = GetUIGlobalSharedInterface();
    g_SetUIGlobalShare(handle);
    SetWorkingSetKB(200000);
    // One pass before the test body leaves the manager's task waiting for its next second, so a
    // test's own passes can be counted from here.
    Pass();
  }
  ~DestructTest() override {
    // The global pointer is cleared before the handle is released, so nobody can reach the handle
    // through it afterwards.
    g_SetUIGlobalShare(nullptr);
    handle->Release();
    os::UseRealSystemSources();
  }
  // The manager's next pass: a second later.
  void Pass() {
    os::AdvanceManualClock(1000);
    corekit::RunTaskPass();
  }
  // A created dialog of that name with a registered item.
  Item* Make(const std::string& name, std::uint32_t delay) {
    auto* dialog = new NamedDialog(name);
    dialog->CreateTopLevel(ui);
    auto* item = new Item(journal(), dialog, delay, &owner);
    // From here the manager owns the item; the returned pointer is good only until the item's
    // dialog is destroyed or a test deletes a replaced item.
    manager.Register(item);
    return item;
  }
  // A UI task of window that waits until resumed; its id.
  static std::uint32_t StartUITask(KOV_CLIENT::TUIWnd* window) {
    std::uint32_t id = 0;
    // Capturing id by reference works because the task writes it during the pass below, before
    // this function returns, and does not touch it after being resumed.
    corekit::StartTask([window, &id](TaskToken& token) {
      id = g_GetCurrentTaskId();
      auto* tasks = KOV_CLIENT::Task_ui_manager::GetInstance();
      tasks->OnTaskStarted(static_cast<std::int32_t>(id), window, "");
      g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask()->SetFinishNotifier(tasks->GetFinishNotifier());
      g_SuspendCurrentTask(token);
    });
    corekit::RunTaskPass();
    return id;
  }
  bool Destroyed(const std::string& name) { return journal().IndexOf("destroy " + name) != -1; }
  static TUIDialog* DialogOf(Item* item) { return static_cast<TUIDialog*>(item->GetDialog()); }

  Dialog_Destruct_Manager& manager;
  KOV_CLIENT::UIGlobalSharedInterface* handle = nullptr;
  Owner owner;
};

// The due second must be past, not just reached. With a delay of 2, the passes 1 and 2 seconds
// after hiding leave the dialog alone and the one at 3 seconds destroys it.
TEST_F(DestructTest, AHiddenDialogGoesAfterItsDelayWithItsLogLine) {
  corekit::LogCapture capture;
  Item* item = Make("dlg_delay", 2);
  DialogOf(item)->ShowAnimated(true);
  DialogOf(item)->ShowAnimated(false);
  EXPECT_TRUE(manager.IsScheduled(item));
  Pass();
  Pass();
  EXPECT_FALSE(Destroyed("dlg_delay"));  // due, not yet past
  Pass();
  EXPECT_TRUE(Destroyed("dlg_delay"));
  EXPECT_GT(journal().IndexOf("item gone"), journal().IndexOf("destroy dlg_delay"));
  EXPECT_TRUE(capture.Contains("[dialog_destruct_manager] delete dialog [dlg_delay]"));
  EXPECT_EQ(manager.GetDestroyedOfName("dlg_delay"), 1u);
}

TEST_F(DestructTest, ADialogShownAgainIsKeptAndItsEntryDroppedAtTheNextPass) {
  Item* item = Make("dlg_again", 1);
  TUIDialog* dialog = DialogOf(item);
  dialog->ShowAnimated(true);
  dialog->ShowAnimated(false);
  dialog->ShowAnimated(true);
  EXPECT_TRUE(manager.IsScheduled(item));
  // With a delay of 1 this pass only reaches the due second, yet the entry goes: a visible dialog
  // loses its schedule without waiting for the delay to pass.
  Pass();
  EXPECT_FALSE(manager.IsScheduled(item));
  // These passes run well beyond the old due time, so a leftover entry would show.
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_FALSE(Destroyed("dlg_again"));
  // Still registered: hiding it again schedules it.
  dialog->ShowAnimated(false);
  Pass();
  Pass();
  EXPECT_TRUE(Destroyed("dlg_again"));
}

TEST_F(DestructTest, ADelayOfZeroIsMetAWholeSecondLaterAndIdleAtTheNextPass) {
  Item* item = Make("dlg_zero", 0);
  // Time moves without a pass here, so that the manager's task runs in the very second in which
  // the dialog is hidden. The due time then equals the current second, which is not yet past.
  os::AdvanceManualClock(1000);  // the task is due
  DialogOf(item)->ShowAnimated(false);
  corekit::RunTaskPass();  // the same server second
  EXPECT_FALSE(Destroyed("dlg_zero"));
  Pass();
  EXPECT_TRUE(Destroyed("dlg_zero"));

  // DestroyWhenIdle: a registered dialog is due at once, another window goes
  // at the next pass.
  Item* idle = Make("dlg_idle", 60);
  manager.DestroyWhenIdle(idle->GetDialog());
  auto* plain = new NamedDialog("wnd_plain");
  plain->CreateTopLevel(ui);
  // The native id is read now because the window object is gone after the pass.
  const int native = Native(*plain)->id();
  manager.DestroyWhenIdle(plain);
  Pass();
  EXPECT_TRUE(Destroyed("dlg_idle"));
  EXPECT_EQ(control->Find(native), nullptr);
  EXPECT_EQ(manager.GetDestroyedOfName("wnd_plain"), 1u);
}

TEST_F(DestructTest, WindowsWithUITasksWaitForThePassAfterTheirLastTask) {
  Item* item = Make("dlg_busy", 0);
  auto* plain = new NamedDialog("wnd_busy");
  plain->CreateTopLevel(ui);
  const std::uint32_t dialog_task = StartUITask(item->GetDialog());
  const std::uint32_t plain_task = StartUITask(plain);
  DialogOf(item)->ShowAnimated(false);
  manager.DestroyWhenIdle(plain);
  // With a delay of 0 the dialog is overdue at each of these passes, so its UI task alone holds it
  // back.
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_FALSE(Destroyed("dlg_busy"));
  EXPECT_EQ(manager.GetDestroyedOfName("wnd_busy"), 0u);
  g_ResumeTask(dialog_task);
  // The clock stands still, so this pass ends the task, which takes it off the window's count, and
  // the destruction is left to the next timed pass.
  corekit::RunTaskPass();  // the task ends
  Pass();
  EXPECT_TRUE(Destroyed("dlg_busy"));
  // Tasks count per window: the end of the dialog's task does not free the other window, whose own
  // task still waits.
  EXPECT_EQ(manager.GetDestroyedOfName("wnd_busy"), 0u);
  g_ResumeTask(plain_task);
  corekit::RunTaskPass();
  Pass();
  EXPECT_EQ(manager.GetDestroyedOfName("wnd_busy"), 1u);
}

TEST_F(DestructTest, OneManagerServesTheProcess) {
  EXPECT_EQ(Dialog_Destruct_Manager::GetInstance(), &manager);
  EXPECT_EQ(Dialog_Destruct_Manager::GetInstance(), Dialog_Destruct_Manager::GetInstance());
}

TEST_F(DestructTest, AHostValue139KeepsADialogFromBeingScheduled) {
  control->SetNumberedValue(139, "open");
  Item* item = Make("dlg_139", 0);
  // Clearing the journal ties the value lookup checked below to the hiding.
  journal().Clear();
  DialogOf(item)->ShowAnimated(false);
  EXPECT_FALSE(manager.IsScheduled(item));
  EXPECT_NE(journal().IndexOf("values.GetValueText(139)"), -1);
  // Reading the value must give back the host service references it took.
  EXPECT_EQ(control->RootServiceReferences(), 0);
  Pass();
  Pass();
  EXPECT_FALSE(Destroyed("dlg_139"));
  // Hiding a dialog without an item changes nothing.
  control->SetNumberedValue(139, "");
  NamedDialog unregistered("dlg_none");
  unregistered.CreateTopLevel(ui);
  unregistered.ShowAnimated(false);
  Pass();
  EXPECT_EQ(manager.GetDestroyedOfName("dlg_none"), 0u);
}

TEST_F(DestructTest, TheFirstDestructionOfANameAddsItsWorkingSetChangeASecondOnlyCounts) {
  // The working set is read through the QoS manager and counts as 0 without one, so it has to
  // exist before anything is destroyed.
  CRQosManger* qos = KOV_CLIENT::CTransCenter::Instance()->EnsureQosManager();
  const std::int32_t total = manager.GetMemoryTotal();
  const std::uint32_t count = manager.GetDestroyedCount();
  Item* first = Make("dlg_memory", 0);
  first->freed_kb = 400;
  first->working_set_after = 199600;
  Item* second = Make("dlg_memory", 0);
  second->freed_kb = 300;
  second->working_set_after = 199300;
  DialogOf(first)->ShowAnimated(false);
  Pass();
  Pass();
  // The total adds after minus before, so memory given back makes it negative: 199600 - 200000 =
  // -400.
  EXPECT_EQ(manager.GetMemoryTotal(), total - 400);
  EXPECT_EQ(qos->GetIntValue(qos::kDialogMemory), total - 400);
  DialogOf(second)->ShowAnimated(false);
  Pass();
  Pass();
  // The second destruction takes the working set from 199600 to 199300, but its -300 is left out
  // because the name was seen before; only the counters move on.
  EXPECT_EQ(manager.GetDestroyedOfName("dlg_memory"), 2u);
  EXPECT_EQ(manager.GetMemoryTotal(), total - 400);
  EXPECT_EQ(qos->GetIntValue(qos::kDialogMemory), total - 400);
  EXPECT_EQ(manager.GetDestroyedCount(), count + 2);
}

TEST_F(DestructTest, ForgottenItemsDestroyNothing) {
  // The owner's checker forgets a schedule; the item stays registered.
  Item* item = Make("dlg_forget", 0);
  owner.forget = true;
  DialogOf(item)->ShowAnimated(false);
  Pass();
  // The pass that consults the checker drops the entry itself instead of putting it off, so
  // setting forget back to false revives nothing until the dialog is hidden again.
  EXPECT_FALSE(manager.IsScheduled(item));
  owner.forget = false;
  Pass();
  EXPECT_FALSE(Destroyed("dlg_forget"));
  // A replaced item is forgotten with its schedule: it never destroys the
  // dialog, the new item does once the dialog is hidden again.
  Item* first = Make("dlg_replaced", 0);
  TUIDialog* dialog = DialogOf(first);
  dialog->ShowAnimated(false);
  auto* replacement = new Item(journal(), dialog, 0, &owner);
  manager.Register(replacement);
  EXPECT_FALSE(manager.IsScheduled(first));
  // Both passes lie past the old due time. The replacement has no schedule yet, since the dialog
  // was hidden before it was registered.
  Pass();
  Pass();
  EXPECT_FALSE(Destroyed("dlg_replaced"));
  // Deleting the old item leaves the dialog alone, because only DestroyDialog deletes it.
  delete first;  // forgotten, not deleted by the manager
  dialog->ShowAnimated(false);
  Pass();
  Pass();
  EXPECT_TRUE(Destroyed("dlg_replaced"));
  // Items without a dialog or an owner are not taken.
  NamedDialog kept("dlg_ownerless");
  kept.CreateTopLevel(ui);
  // These items and their dialog live on the stack, so a manager that took one would end up
  // deleting an object it must not.
  Item nothing(journal(), nullptr, 0, &owner);
  Item ownerless(journal(), &kept, 0, nullptr);
  manager.Register(nullptr);
  manager.Register(&nothing);
  manager.Register(&ownerless);
  kept.ShowAnimated(false);
  EXPECT_FALSE(manager.IsScheduled(&ownerless));
}

}  // namespace
