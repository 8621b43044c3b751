// The window manager's services beside the native kit and those of its
// engine object, and what kvzk2_game hands the module beside its options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "corekit/rumo_registry.h"
#include "host/client_start.h"
#include "host/entity_cache_pool.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "host/music_entity.h"
#include "host/wnd_data.h"

namespace {

// Runs the window manager's services through the interfaces the module calls and reads the outcome
// back on the host's side. The host's factory writes the manager into ui; the service control and
// the engine object are then both taken from that manager. A test calls ui or engine, then checks
// control, which holds recorded state and the answers to give, or the host's journal, which holds
// calls in order. The tests rely on a fresh host for each case, as they compare whole journals and
// lists.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    // This must come first: the two lines below it use ui, which is null until the factory has
    // written the new manager into it.
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    control = headless_host::ServicesOf(ui);
    engine = ui->GetEngine();
  }
  // Narrowing to a prefix lets a test compare an exact list without entries of other services,
  // such as those made while the manager was created, getting in.
  std::vector<std::string> Entries(const std::string& prefix) { return host.journal().With(prefix); }

  // Declared before the pointers, which come out of it. They own nothing, and the fixture never
  // deletes them.
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::ServiceControl* control = nullptr;
  KOV_CLIENT::IEngineObject* engine = nullptr;
};

TEST_F(ServicesTest, TheLoadingScreenKeepsWhatItWasToldInOrder) {
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(ui->IsLoadingUp());
  // Each call carries different arguments, so the journal compared below shows both the order and
  // that no argument was dropped or swapped.
  ui->ShowLoading(1);
  ui->MoveLoadingProgress(0, 10, 7580, "text");
  ui->RefreshLoading(1);
  ui->SetLoadingProgress(50, "half", 1);
  EXPECT_TRUE(ui->IsLoadingUp());
  // The percentage is the 50 of SetLoadingProgress; the 10 passed to MoveLoadingProgress does not
  // show up here.
  EXPECT_EQ(control->LoadingPercent(), 50);
  ui->HideLoading();
  EXPECT_FALSE(ui->IsLoadingUp());
  // The list is exact, so it also shows that the IsLoadingUp queries made in between leave no
  // entry of their own under this prefix.
  EXPECT_EQ(Entries("wm."),
            (std::vector<std::string>{"wm.ShowLoading(1)", "wm.MoveLoadingProgress(0,10,7580,text)",
                                      "wm.RefreshLoading(1)", "wm.SetLoadingProgress(50,half,1)", "wm.HideLoading"}));
  // This answer is separate from the loading screen shown and hidden above: it follows the
  // host_loading value a test sets, which starts as false.
  EXPECT_FALSE(ui->IsHostLoading());
  control->Answers().host_loading = true;
  EXPECT_TRUE(ui->IsHostLoading());
}

TEST_F(ServicesTest, RegistriesAndTheValuesTheModuleHandsOver) {
  int native = 0;
  // Only an address to store and compare. There is no window behind it, so nothing in this part
  // may call through it.
  auto* window = reinterpret_cast<KOV_CLIENT::IUIWnd*>(&native);
  ui->RegisterMainWindow("TUIWindow_WaitingRoom", window);
  ui->RegisterTopWindow(2, window);
  EXPECT_EQ(ui->FindMainWindow("TUIWindow_WaitingRoom"), window);
  EXPECT_EQ(ui->FindMainWindow("other"), nullptr);
  EXPECT_EQ(control->TopWindows().count(2), 1u);
  // A main window's name taken out, and a destroyed main window gone from
  // the registry, as it would be a dangling one.
  ui->RegisterMainWindow("TUIWindow_WaitingRoom", nullptr);
  EXPECT_EQ(ui->FindMainWindow("TUIWindow_WaitingRoom"), nullptr);
  KOV_CLIENT::WndData data;
  KOV_CLIENT::IUIWnd* top = ui->CreateWindow(1, &data, nullptr);
  // A child of top, so that destroying top has to clear the names of windows below it as well as
  // its own.
  KOV_CLIENT::IUIWnd* child = ui->CreateWindow(1, &data, top);
  ASSERT_NE(child, nullptr);
  ui->RegisterMainWindow("TUIwnd_create_newrole", child);
  ui->RegisterMainWindow("TUIminigame_login", top);
  // Both names are registered by now. After this call top and child must not be used; the checks
  // below only look names up.
  ui->DestroyTopLevel(top);
  EXPECT_EQ(ui->FindMainWindow("TUIwnd_create_newrole"), nullptr);
  EXPECT_EQ(ui->FindMainWindow("TUIminigame_login"), nullptr);
  // Stricter than the null lookups: a name left in the map with a null window would pass those and
  // fail here. This covers TUIWindow_WaitingRoom too, which was registered again with null.
  EXPECT_TRUE(control->MainWindows().empty());
  int component = 0;
  ui->SetComponent(&component);
  EXPECT_EQ(ui->GetComponent(), &component);
  // Passes one value through all three calls, innermost first: the host value for 0 is fetched,
  // converted and applied, and arrives as 1.
  ui->ApplyHostValue(ui->ConvertHostValue(ui->GetHostValue(0)));
  EXPECT_EQ(control->AppliedHostValue(), 1);
  ui->GetUIResourceRegistry()->RegisterImage("Zk2_loading_BK");
  ui->GetUIResourceRegistry()->RegisterEffect("e.spe", true, false);
  EXPECT_EQ(control->Images(), std::vector<std::string>{"Zk2_loading_BK"});
  // The answer stays true until ResetRebuild clears it, so asking does not use it up; the module
  // has to reset it itself.
  control->Answers().rebuild = true;
  EXPECT_TRUE(ui->GetUIResourceRegistry()->NeedsRebuild());
  ui->GetUIResourceRegistry()->ResetRebuild();
  EXPECT_FALSE(ui->GetUIResourceRegistry()->NeedsRebuild());
  control->Answers().session_value = 9;
  ASSERT_NE(ui->GetSessionObject(), nullptr);
  EXPECT_EQ(ui->GetSessionObject()->GetSessionValue(), 9);
  // Turning the session off makes the object itself null although session_value still holds 9, so
  // a caller has to check the pointer before reading the value.
  control->Answers().session = false;
  EXPECT_EQ(ui->GetSessionObject(), nullptr);
}

TEST_F(ServicesTest, TheEngineRootOffersTheSwitchAndItsTarget) {
  KOV_CLIENT::IEngineRoot* root = ui->GetEngineRoot();
  ASSERT_NE(root, nullptr);
  // Starts out non-null on purpose. Otherwise the null check after the refused query would pass
  // even if QueryInterface never touched the pointer.
  void* out = &root;
  EXPECT_EQ(root->QueryInterface(1234, &out), -1);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(root->QueryInterface(KOV_CLIENT::IEngineSwitch::kInterfaceId, &out), 0);
  // The cast from void* is right only because the query above was for this very interface and
  // returned 0; hence the ASSERT there rather than an EXPECT.
  auto* engine_switch = static_cast<KOV_CLIENT::IEngineSwitch*>(out);
  engine_switch->GetSwitchTarget()->SetSwitchFlag(true);
  engine_switch->Release();
  // Read after Release, which works because the flag is recorded in the control and not in the
  // released switch.
  EXPECT_EQ(control->SwitchFlags(), std::vector<bool>{true});
}

// A command of two members, as the module's loading window builds one; a
// broken one leaves the second member's back link out and adds a member of
// another type without a key.
class Progress final : public KOV_CLIENT::IJsonCommand {
 public:
  explicit Progress(bool broken = false) : broken_(broken) {}
  // Builds the tree as an object whose child is the first member, with the members chained by next
  // and prev. The tree passes to the caller, which frees it, so each call makes a new one and the
  // command keeps no pointer to it.
  KOV_CLIENT::JsonItem* ToJson() override {
    auto* object = Item(KOV_CLIENT::JsonItem::kObject);
    KOV_CLIENT::JsonItem* first = Member("event_type", "102");
    KOV_CLIENT::JsonItem* second = Member("percent", "30");
    object->child = first;
    first->next = second;
    // The whole chain is finished by setting the back link. The broken one skips that, so
    // second->prev keeps the null it got from calloc while first->next still leads to it.
    if (!broken_) {
      second->prev = first;
      return object;
    }
    // The type is 7 and neither key nor text is set, so a reader has to cope with a null key as
    // well as with a type it does not know.
    KOV_CLIENT::JsonItem* third = Item(7);
    second->next = third;
    third->prev = second;
    return object;
  }
  void FromJson(KOV_CLIENT::JsonItem*) override {}

 private:
  static KOV_CLIENT::JsonItem* Item(int type) {
    // Zeroed memory matters: ToJson and Member set only the links and strings that exist, and the
    // reader takes the others as null.
    auto* item = static_cast<KOV_CLIENT::JsonItem*>(std::calloc(1, sizeof(KOV_CLIENT::JsonItem)));
    item->type = type;
    return item;
  }
  static KOV_CLIENT::JsonItem* Member(const char* key, const char* text) {
    KOV_CLIENT::JsonItem* item = Item(KOV_CLIENT::JsonItem::kString);
    // Copies rather than the literals themselves, since the strings are freed along with the tree.
    item->key = strdup(key);
    item->text = strdup(text);
    return item;
  }

  bool broken_;
};

TEST_F(ServicesTest, TheEngineObjectReadsJsonCommandsAndRecordsItsMessagesAndMusic) {
  ASSERT_NE(engine, nullptr);
  Progress progress;
  // The command itself lives on the stack; only the tree it returned changes hands.
  engine->HandleJsonCommand(&progress);  // the tree is freed after reading (ASan checks)
  EXPECT_EQ(control->JsonCommands(), std::vector<std::string>{R"({"event_type":"102","percent":"30"})"});
  Progress broken(true);
  engine->HandleJsonCommand(&broken);
  // The ! marks percent, whose back link does not lead to the member before it. The last member
  // has no key, printed as null, and an unknown type, printed as ? and its number, here ?7.
  EXPECT_EQ(control->JsonCommands().back(), R"({"event_type":"102",!"percent":"30",null:?7})");
  engine->PostMessage(1125, 0, 0);
  engine->NotifyLeave();
  // One inner list per message, holding its three arguments. NotifyLeave is counted apart and adds
  // no message.
  EXPECT_EQ(control->Messages(), (std::vector<std::vector<int>>{{1125, 0, 0}}));
  EXPECT_EQ(control->LeaveNotices(), 1);

  KOV_CLIENT::IMusicEntity* music =
      engine->GetSoundManager()->CreateMusic("CreateRoleForceGuideBackMusic", "palace_newrole1.ogg", 1, 1);
  music->SetFlag(true);
  music->Start();
  music->Stop();
  music->Release();
  ASSERT_EQ(control->Music().size(), 1u);
  // The entity has been released, so its state is read from the control's record and no longer
  // through music.
  EXPECT_TRUE(control->Music()[0].flag && control->Music()[0].started && control->Music()[0].released);
  EXPECT_EQ(Entries("music1."),
            (std::vector<std::string>{"music1.SetFlag(true)", "music1.Start", "music1.Stop", "music1.Release"}));

  ASSERT_NE(engine->GetMainWindow(), nullptr);
  EXPECT_TRUE(engine->GetMainWindow()->HasFocus());
  control->Answers().focus = false;
  EXPECT_FALSE(engine->GetMainWindow()->HasFocus());
  EXPECT_NE(engine->GetSettingsReader(), nullptr);
  EXPECT_NE(engine->GetTimer(), nullptr);
}

// Quietens its entity by a tenth a step, noting each step's milliseconds,
// and lets go of it and deletes itself at 0.5.
class StepControl final : public KOV_CLIENT::I_MusicEntityControl {
 public:
  // The list belongs to the test and must outlive this object, which may be deleted by its own
  // Update; results kept in a member would be gone with it.
  explicit StepControl(std::vector<std::uint32_t>& steps) : steps_(steps) {}
  void Update(KOV_CLIENT::IMusicEntity* entity, std::uint32_t elapsed_ms) override {
    steps_.push_back(elapsed_ms);
    volume_ -= 0.1f;
    entity->SetVolume(volume_);
    // The limit lies between two steps because repeated float subtraction need not land on exactly
    // 0.5. The volume runs 0.9, 0.8, 0.7, 0.6 and returns here each time; at about 0.5 the fifth
    // step goes on.
    if (volume_ > 0.55f) return;
    // Comes before the delete, so that the entity never holds a pointer to a dead control. Nothing
    // may touch a member after the delete, and an object that gets this far must have been made
    // with new.
    entity->SetControl(nullptr);
    delete this;
  }
  void DetachAll() override {}
  void Detach(KOV_CLIENT::IMusicEntity*) override {}
  void Attach(KOV_CLIENT::IMusicEntity* entity) override { entity->SetControl(this); }

 private:
  std::vector<std::uint32_t>& steps_;
  float volume_ = 1.0f;
};

TEST_F(ServicesTest, EachFrameStepUpdatesTheMusicEntitysControlUntilItLetsGo) {
  KOV_CLIENT::IMusicEntity* faded = engine->GetSoundManager()->CreateMusic("a", "a.ogg", 1, 1);
  KOV_CLIENT::IMusicEntity* released = engine->GetSoundManager()->CreateMusic("b", "b.ogg", 1, 1);
  std::vector<std::uint32_t> steps, never;
  (new StepControl(steps))->Attach(faded);
  // On the stack, so it must never reach its fifth update, where it would delete itself. Releasing
  // its entity before the first frame keeps it from being stepped at all.
  StepControl kept(never);
  kept.Attach(released);
  released->Release();
  headless_host::UIControl* frames = headless_host::ControlOf(ui);
  ASSERT_NE(frames, nullptr);
  frames->StepFrame(16);
  frames->StepFrame(33);
  // Seven frames in all, but the control takes part in the first five only: 16, 33, 16, 16, 16.
  // The last two find the entity without a control.
  for (int i = 0; i < 5; ++i) frames->StepFrame(16);  // the control is gone after the fifth step (ASan checks)
  EXPECT_EQ(steps, (std::vector<std::uint32_t>{16, 33, 16, 16, 16}));
  EXPECT_TRUE(never.empty());
  EXPECT_EQ(Entries("music1."),
            (std::vector<std::string>{"music1.SetControl", "music1.SetVolume(0.9)", "music1.SetVolume(0.8)",
                                      "music1.SetVolume(0.7)", "music1.SetVolume(0.6)", "music1.SetVolume(0.5)",
                                      "music1.SetControl(null)"}));
  EXPECT_EQ(control->Music()[0].control, nullptr);
  EXPECT_NEAR(control->Music()[0].volume, 0.5f, 1e-6f);
  // Releasing an entity stops its updates without clearing its control in the record, unlike the
  // first entity, whose control let go by itself.
  EXPECT_EQ(control->Music()[1].control, &kept);
}

TEST(ClientStart, TheAccountRecordComesFromTheOptionsOrTheUserId) {
  headless_host::Journal journal;
  headless_host::Options options(journal);
  // Neither an account option nor a -u: word is given, so there is no user to build a record for
  // and the result is empty.
  EXPECT_FALSE(kvzk2_game::BuildAccountRecord(options, {"kvzk2_game"}));
  std::optional<KOV_CLIENT::AccountRecord> record = kvzk2_game::BuildAccountRecord(options, {"kvzk2_game", "-u:10001"});
  ASSERT_TRUE(record);
  EXPECT_EQ(record->size, 844u);
  EXPECT_EQ(record->account_id, 10001u);
  EXPECT_EQ(record->login_data_length, 0u);

  options.Set("Account.id", "10003");
  options.Set("Account.LoginData", std::string(1000, 'x'));
  options.Set("Account.LoginType", "2");
  options.Set("Account.ClientType", "18888");
  record = kvzk2_game::BuildAccountRecord(options, {"kvzk2_game", "-u:10001"});
  ASSERT_TRUE(record);
  // The option wins over the -u: word: 10003, not the 10001 still on the command line.
  EXPECT_EQ(record->account_id, 10003u);
  EXPECT_EQ(record->login_data_length, 776u);  // cut to the record's room
  EXPECT_EQ(record->login_type, 2u);
  EXPECT_EQ(record->client_type, 18888u);
}

TEST(ClientStart, TheNamedSettingsAreThoseOfTheOptionsAndTheCommandLine) {
  headless_host::Journal journal;
  headless_host::Options options(journal);
  ISettings* settings = _GetRumoRegistry()->GetSettings();
  options.Set("CREATE_ROLE", "1");
  options.Set("CREATE_ROLE_STR", "-create_role");
  options.Set("kvgame_no_char", "1");
  options.Set("client_net_type", "2");
  EXPECT_TRUE(kvzk2_game::PublishClientSettings(options, *settings, {"kvzk2_game", "-u:10002", "-create_role"}));
  // The words are joined by single blanks, the program's name included.
  EXPECT_STREQ(settings->GetNamedString("CMD_LINE"), "kvzk2_game -u:10002 -create_role");
  EXPECT_STREQ(settings->GetNamedString("CREATE_ROLE_STR"), "-create_role");
  EXPECT_EQ(settings->GetNamedInt64("CREATE_ROLE"), 1);
  EXPECT_EQ(settings->GetNamedInt64("kvgame_no_char"), 1);
  EXPECT_EQ(settings->GetNamedInt64("client_net_type"), 2);
  // A word with blanks stays one word for the full client's split.
  kvzk2_game::PublishClientSettings(options, *settings,
                                    {"kvzk2_game", "--set=CREATE_ROLE_STR=-a --play=b.xml", "-u:1"});
  EXPECT_STREQ(settings->GetNamedString("CMD_LINE"), "kvzk2_game \"--set=CREATE_ROLE_STR=-a --play=b.xml\" -u:1");
  options.Set("CREATE_ROLE", "0");
  // The result follows role creation: true above with CREATE_ROLE at 1 and -create_role among the
  // words, false here with 0 and neither word.
  EXPECT_FALSE(kvzk2_game::PublishClientSettings(options, *settings, {"kvzk2_game"}));
}

}  // namespace

namespace {

// A frame object that counts its steps.
class CountingPool final : public KOV_CLIENT::I_Entity_Cache_Pool {
 public:
  // The interface's methods all need a body. Those up to the counter do nothing, hand out null
  // entities or report their work as done, so that only Update leaves a trace.
  void ReturnEntity(KOV_CLIENT::CMediaEndEntity*) override {}
  void Release() override {}
  void ReleaseFreeEntities() override {}
  bool PreloadModels(const std::string&, int, int) override { return true; }
  bool PreloadEffects(const std::string&, int, int) override { return true; }
  bool PreloadSkeletonModels(const std::string&, int, int) override { return true; }
  KOV_CLIENT::CModelEntity* GetModelEntity(std::string, int, bool) override { return nullptr; }
  KOV_CLIENT::CEffectEntity* GetEffectEntity(std::string, int, bool) override { return nullptr; }
  KOV_CLIENT::CSkeletonModelEntity* GetSkeletonModelEntity(std::string, int, bool) override { return nullptr; }
  void SetPreloadMode(int) override {}
  bool IsPreloadDone(int*) override { return true; }
  void Update() override { ++updates; }
  void LoadAction(const char*, int, bool, bool) override {}
  bool IsActionSettled(const char*, int, bool) override { return true; }
  void CancelActionLoad(const char*, int, bool) override {}
  bool ClearActionLoads() override { return true; }
  void UpdateActionLoads() override {}
  void UnloadAction(const char*, int, bool) override {}
  void ReleaseActions() override {}
  void SetActionFlag(const char*, int, bool, bool) override {}

  int updates = 0;
};

TEST_F(ServicesTest, EveryFrameStepStepsTheFrameObjectWhileOneIsSet) {
  CountingPool pool;
  headless_host::UIControl* frames = headless_host::ControlOf(ui);
  ASSERT_NE(frames, nullptr);
  frames->StepFrame(16);
  engine->SetFrameObject(&pool);
  frames->StepFrame(16);
  frames->StepFrame(16);
  // Taken out before pool goes out of scope, as the engine holds only its address. Of the four
  // frames the two between the calls count, which gives 2.
  engine->SetFrameObject(nullptr);
  frames->StepFrame(16);
  EXPECT_EQ(pool.updates, 2);
}

}  // namespace
