// The actor download helper of a human actor over the VFS stand-in: files
// on the test's download server, tasks refused, held, failed or failing
// with code 7, paced by Updates; a dancer effects manager that records the
// display's calls; a test owner of a shared queue.
#include "actor_download/actor_download_helper_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actor/common_pet_actor.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "corekit/stand_in.h"
#include "download/tests/download_fixture.h"
#include "engine/stand_in.h"
#include "items/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace {

using namespace KOV_CLIENT;
using Lines = std::vector<std::string>;
using Files = ActorDownloadHelper::Files;

// These kinds share one key space with the body-part positions: requests() and records() take
// either, so a kind must not be equal to a position in use.
constexpr auto kDressEffect = ActorDownloadHelper::kKindDressEffect;
constexpr auto kCallback = ActorDownloadHelper::kKindCallback;
constexpr auto kWeapon = ActorDownloadHelper::kKindWeaponEffect;
constexpr auto kBuffs = ActorDownloadHelper::kKindBuffLooks;

// The display tests append this name to "10" for the tens or "01" for the units to get the key a
// digit is attached under.
std::string Digit(int digit) { return "../resources/art/eff/web/web_shuzi_" + std::to_string(digit) + ".spe"; }

// An item with dress info of these parts, or without dress info.
items::ItemFields Item(std::uint64_t id, std::vector<DressResource> parts, bool dress = true) {
  items::ItemFields item;
  item.id = id;
  item.dress = dress;
  item.resources = std::move(parts);
  return item;
}

// What the display and the dress effect ask of the dancer effects.
class RecordingEffects final : public DancerEffectsMng {
 public:
  // One recorded attachment. The flags stand in the order flag1, flag2, flag3, sync, which the
  // expected arrays in the tests must follow.
  struct Attach {
    std::string file, group, key;
    float x, y, z;
    bool flags[4];
  };
  RecordingEffects(CGraphicsResMng* resMng, CModelEntity* target)
      : DancerEffectsMng(nullptr, resMng, target, nullptr, 0, nullptr) {}
  // Records instead of calling the base, so the tests see requests for effects and no real effect
  // is made. Lifetime and scale are checked here for every attachment and therefore not stored; a
  // scale of 1 on each axis gives the sum 3.
  void addEffect(const char* file, const char* group, float lifetime, float x, float y, float z, const char* key,
                 bool flag1, bool flag2, bool flag3, bool sync, float sx, float sy, float sz) override {
    EXPECT_EQ(lifetime, -1.0f);
    EXPECT_EQ(sx + sy + sz, 3.0f);
    // A null key appears as "(file)" in the journal, while the attachment stores the file name as
    // its key. That is why a test can compare an attachment's key with its file.
    calls.push_back("add " + std::string(group) + " " + (key != nullptr ? key : "(file)"));
    attached.push_back({file, group, key != nullptr ? key : file, x, y, z, {flag1, flag2, flag3, sync}});
  }
  // Removal is only journalled. Entries of attached stay, so its size counts all attachments since
  // the last clear, not those still showing.
  void removeEffectGroup(const char* group) override { calls.push_back("remove " + std::string(group)); }
  Lines calls;
  std::vector<Attach> attached;
};

// A human with an avatar entity and the recording effects.
class DownloadHuman final : public CHumanActorEx {
 public:
  DownloadHuman(ActorManager* owner, const char* name, CGraphicsResMng* resMng) : CHumanActorEx(owner, name, nullptr) {
    // The entity has to be set before the recorder is made, because the recorder is given
    // getEntity() as its target.
    EXPECT_TRUE(setEntity(new AvatarEntity(resMng, std::string(name) + "_body", true, 0)));
    m_dancerEffects = effects = new RecordingEffects(resMng, getEntity());
  }
  RecordingEffects* effects;  // the actor's
};

// Journals what the helper does with a callback. Release deletes the object, so it must come from
// new, be released exactly once and not be touched afterwards; the journal it points to has to
// outlive it.
class Callback final : public ActorDownloadCallback {
 public:
  Callback(std::string name, Lines* journal) : m_name(std::move(name)), m_journal(journal) {}
  void OnDownloaded(std::int64_t id) override { m_journal->push_back(m_name + " downloaded " + std::to_string(id)); }
  void Release() override {
    m_journal->push_back(m_name + " released");
    delete this;
  }

 private:
  std::string m_name;
  Lines* m_journal;
};

// Starts one waiting helper at a time, the lowest key first, once the one
// it started has ended.
class QueueOwner {
 public:
  // Takes the ended keys first and picks the next helper after that, so one call can both free the
  // turn and hand it on. A helper that ends inside the StartAll below is noticed by the following
  // Step, which is why some tests step once more before they look at ended.
  void Step() {
    ActorDownloadHelper* next = nullptr;
    {
      const std::lock_guard<std::mutex> hold(queue.lock);
      for (const std::uint32_t key : queue.ended) {
        queue.started[0].erase(key);
        ended.push_back(key);
        // The turn is freed by the key that holds it; another helper's end is noted in ended but
        // does not let a second one start beside the running one.
        if (key == m_running) m_busy = false;
      }
      queue.ended.clear();
      if (!m_busy && !queue.waiting.empty()) {
        // The map is ordered by key, so begin() is the lowest. The entry is not erased here; the
        // tests expect waiting to be empty once the helper has had its turn.
        m_running = queue.waiting.begin()->first;
        next = queue.waiting.begin()->second;
        queue.started[0].insert(m_running);
        m_busy = true;
      }
    }
    // Called after the lock's scope has closed. The mutex is not recursive, so a helper that
    // locked the queue from inside StartAll would deadlock if it were still held.
    if (next != nullptr) next->StartAll();
  }
  ActorDownloadQueue queue;
  std::vector<std::uint32_t> ended;

 private:
  // Has a meaning only while m_busy is set; the 0 is a start value and no sign of an idle queue.
  std::uint32_t m_running = 0;
  bool m_busy = false;
};

class ActorDownloadTest : public download_test::DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    // The window manager is made for every test but not given to the human's helper; a test that
    // needs it there calls SetWndMng.
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    factory = CEntityFactory::Instance(engine.renderer());
    resMng = factory->GetGraphicsResMng();
    resMng->GetRenderSystem()->SetRenderer(engine.renderer());
    owner = std::make_unique<ActorManager>(resMng, nullptr);
    // The five files contain their own short name, so a test can tell from the store's text that
    // the right file arrived: art/a.dds must read "a".
    for (const char* name : {"a", "b", "c", "d", "e"}) OnServer(std::string("art/") + name + ".dds", name);
    OnServer("art/priority.spe", "p");
    human = Human("dancer");
  }
  void TearDown() override {
    // The actors go first, since they were made with a pointer to the manager, then the manager,
    // and the render system loses its renderer last, before the base class tears down.
    humans.clear();
    owner.reset();
    resMng->GetRenderSystem()->SetRenderer(nullptr);
    DownloadTest::TearDown();
  }
  DownloadHuman* Human(const char* name) {
    // The actors are held by pointer, so the one returned here stays valid when a later call makes
    // the vector grow.
    humans.push_back(std::make_unique<DownloadHuman>(owner.get(), name, resMng));
    return humans.back().get();
  }
  static ActorDownloadHelperImpl* HelperOf(DownloadHuman* actor) {
    // Gives null when the actor's helper is of another class; the first test asserts that this is
    // not so for a human.
    return dynamic_cast<ActorDownloadHelperImpl*>(actor->getDownloads());
  }
  ActorDownloadHelperImpl& helper() { return *HelperOf(human); }
  // The task id the journal's AddTask of name was given.
  static std::uint32_t TaskOf(const std::string& name) {
    // The id is what follows the equals sign: an entry "AddTask(art/a.dds)=12" gives 12. The loop
    // returns at its first entry, so a name that was added twice gives the id listed first.
    const std::string prefix = "AddTask(" + name + ")=";
    for (const std::string& entry : Calls(prefix))
      return static_cast<std::uint32_t>(std::stoul(entry.substr(prefix.size())));
    // ADD_FAILURE marks the test as failed but lets it run on, hence the 0 returned after it.
    ADD_FAILURE() << "no task of " << name;
    return 0;
  }

  headless_engine::Engine engine;
  Lines journal;     // the callbacks', which the helpers may release at their end
  QueueOwner queue;  // outlives the helpers, which leave it at their end
  HostUI* wm = nullptr;
  CEntityFactory* factory = nullptr;
  CGraphicsResMng* resMng = nullptr;
  std::unique_ptr<ActorManager> owner;
  std::vector<std::unique_ptr<DownloadHuman>> humans;
  DownloadHuman* human = nullptr;
};

TEST_F(ActorDownloadTest, TheActorsHelperIsTheImplementationAndAPresentListChangesNothing) {
  ASSERT_NE(HelperOf(human), nullptr);
  EXPECT_EQ(helper().actor(), human);
  InStore("art/here.dds", "here");
  // False tells the caller that no file was missing and no request was made. The item is not
  // recorded either, as the HasRecord check below shows.
  EXPECT_FALSE(helper().StartPartDownload(3, 30, {"art/here.dds"}));
  EXPECT_FALSE(helper().DownloadDressEffect({"art/here.dds"}));
  // Kept in a variable because the helper takes the callback over only when it accepts the
  // request. On false the caller still has to release it, or it leaks.
  auto* callback = new Callback("cb", &journal);
  EXPECT_FALSE(helper().StartCallbackDownload(5, {"art/here.dds"}, callback));
  callback->Release();  // still the caller's
  EXPECT_TRUE(helper().requests().empty());
  EXPECT_FALSE(helper().HasRecord(3));
  EXPECT_TRUE(Calls("CreateDownload").empty());
  EXPECT_TRUE(human->effects->calls.empty());
}

TEST_F(ActorDownloadTest, AFirstRequestOnAFreshHelperDownloadsAndAppliesItsItem) {
  EXPECT_TRUE(helper().StartPartDownload(2, 20, {"art/a.dds", "art/b.dds"}));
  // Two files make two tasks but a single CreateDownload call.
  EXPECT_EQ(Calls("CreateDownload"), Lines{"CreateDownload(1024,100)"});
  ASSERT_EQ(Calls("AddTask").size(), 2u);
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kDownloading);
  // Counts requests, not files: the two files belong to the one request for position 2.
  EXPECT_EQ(helper().CountPendingRequests(), 1u);
  Updates(4);
  EXPECT_EQ(StoreFile("art/a.dds"), "a");
  // A record maps the position to the item applied there, here position 2 to item 20, and is there
  // once both files have arrived.
  EXPECT_EQ(helper().records(), (std::map<std::uint32_t, std::int64_t>{{2, 20}}));
  EXPECT_TRUE(helper().requests().empty());
  EXPECT_EQ(helper().CountPendingRequests(), 0u);
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kIdle);
  EXPECT_TRUE(helper().finishedShares().empty());
}

TEST_F(ActorDownloadTest, OrderValuesComeFromTheTablesOfTheActorsKind) {
  // Both files must be in the store before the first request below looks a position up. The tables
  // are static: a lookup that found no file earlier leaves them empty and they are read again,
  // while entries loaded here stay for later tests of the same process.
  InStore("config/client/backstage_download/avatar_download_priority/actor.xml",
          R"(<a><e pos="15" priority="3"/></a>)");
  InStore("config/client/backstage_download/avatar_download_priority/pet.xml", R"(<p><e pos="4" priority="2"/></p>)");
  // The process's tables are read from these at their first use.
  helper().StartPartDownload(15, 1, {"art/a.dds"});
  helper().DownloadDressEffect({"art/b.dds"});
  helper().StartCallbackDownload(7, {"art/c.dds"}, new Callback("cb", &journal));
  // Position 15 has priority 3 and no record yet, so its value is 10000 - 3 = 9997. The dress
  // effect and the callback download are expected at 5000 and 10000.
  EXPECT_EQ(VFS::TaskOrder(TaskOf("art/a.dds")), 9997);
  EXPECT_EQ(VFS::TaskOrder(TaskOf("art/b.dds")), 5000);
  EXPECT_EQ(VFS::TaskOrder(TaskOf("art/c.dds")), 10000);
  helper().Reset();
  // A pet's repeated request of a position takes the repeat value.
  helper().SetActorKind(ActorDownloadHelper::kKindPet);
  helper().StartPartDownload(4, 1, {"art/d.dds"});
  // Position 4 has priority 2 in the pet table and nothing recorded: 10000 - 2 = 9998.
  EXPECT_EQ(VFS::TaskOrder(TaskOf("art/d.dds")), 9998);
  // Stands for an item already applied at position 4. With a record present the next request
  // counts as a repeat and starts from 5000: 5000 - 2 = 4998.
  helper().SetRecord(4, 1);
  helper().StartPartDownload(4, 2, {"art/e.dds"});
  EXPECT_EQ(VFS::TaskOrder(TaskOf("art/e.dds")), 4998);
  helper().Reset();
}

TEST_F(ActorDownloadTest, ASecondRequestAtARunningPositionCancelsTheFirstsTasksFirst) {
  helper().StartPartDownload(3, 30, {"art/a.dds"});
  const std::uint32_t first = TaskOf("art/a.dds");
  helper().StartPartDownload(3, 31, {"art/b.dds"});
  // The empty prefix takes the whole journal in call order, so comparing two iterators into it
  // compares the moments of the calls. The cancel has to come before the new AddTask.
  const Lines calls = Calls("");
  const auto cancel = std::find(calls.begin(), calls.end(), "CancelTask(" + std::to_string(first) + ")");
  const auto second = std::find_if(calls.begin(), calls.end(),
                                   [](const std::string& c) { return c.rfind("AddTask(art/b.dds)", 0) == 0; });
  ASSERT_NE(cancel, calls.end());
  EXPECT_LT(cancel, second);
  EXPECT_EQ(VFS::LiveTasks(), 1);
  Updates(4);
  // The item of the second request is the one recorded, and the cancelled file never reaches the
  // store.
  EXPECT_EQ(helper().records().at(3), 31);
  EXPECT_EQ(StoreFile("art/a.dds"), "(absent)");
}

TEST_F(ActorDownloadTest, CallbackDownloadsKeepOneRequestPerIdAndTellTheLastCallback) {
  helper().StartCallbackDownload(7, {"art/a.dds"}, new Callback("first", &journal));
  // The id is the same, so only the callback is exchanged: the first is released without being
  // told, the running task stays and the new file list adds no task.
  helper().StartCallbackDownload(7, {"art/b.dds"}, new Callback("second", &journal));
  EXPECT_EQ(journal, Lines{"first released"});
  EXPECT_EQ(Calls("AddTask").size(), 1u) << "the running request goes on";
  // Another id replaces the request as a whole: its callback is released, its task is cancelled,
  // and one live task remains, the new one.
  helper().StartCallbackDownload(8, {"art/c.dds"}, new Callback("third", &journal));
  EXPECT_EQ(journal, (Lines{"first released", "second released"}));
  EXPECT_EQ(VFS::LiveTasks(), 1);
  Updates(4);
  // The order matters, since Release deletes the callback: it must be told of the download before
  // it is let go.
  EXPECT_EQ(journal, (Lines{"first released", "second released", "third downloaded 8", "third released"}));
  EXPECT_TRUE(helper().requests().empty());
  EXPECT_FALSE(helper().HasRecord(kCallback)) << "a callback is told, nothing is recorded";
  // Cancelling by another id leaves the request; by its own it goes with the callback.
  helper().StartCallbackDownload(9, {"art/d.dds"}, new Callback("fourth", &journal));
  helper().CancelCallbackDownload(10);
  EXPECT_EQ(helper().requests().count(kCallback), 1u);
  helper().CancelCallbackDownload(9);
  EXPECT_EQ(journal.back(), "fourth released");
  EXPECT_TRUE(helper().requests().empty());
  EXPECT_EQ(VFS::LiveTasks(), 0);
  // CancelAll keeps the callbacks; a new download of the same id lets the kept one go.
  helper().StartCallbackDownload(11, {"art/d.dds"}, new Callback("fifth", &journal));
  // The journal's last entry is unchanged after this call, which shows that the fifth callback is
  // still held; the next request with id 11 releases it.
  helper().CancelAll();
  EXPECT_EQ(journal.back(), "fourth released");
  helper().StartCallbackDownload(11, {"art/e.dds"}, new Callback("sixth", &journal));
  EXPECT_EQ(journal.back(), "fifth released");
}

TEST_F(ActorDownloadTest, Position15ClearsThePendingDressFormImmediateOrDeferred) {
  helper().SetPendingDressForm(4);
  // An empty list counts as nothing missing, so the call returns false before it touches the
  // pending form.
  EXPECT_FALSE(helper().StartPartDownload(15, 1, {}));
  EXPECT_EQ(helper().pendingDressForm(), 4) << "nothing missing changes nothing";
  helper().StartPartDownload(15, 1, {"art/a.dds"});
  // The form is cleared by the request itself, with no Updates in between; -1 is the value for
  // none pending.
  EXPECT_EQ(helper().pendingDressForm(), -1);
  helper().SetPendingDressForm(4);
  // Deferring is enough to clear the form. It does not wait for StartDeferredDownloads.
  helper().DeferPartDownload(15, 2, {"art/b.dds"}, nullptr, nullptr);
  EXPECT_EQ(helper().pendingDressForm(), -1);
  helper().SetPendingDressForm(4);
  helper().DeferPartDownload(14, 2, {"art/b.dds"}, nullptr, nullptr);
  EXPECT_EQ(helper().pendingDressForm(), 4);
  helper().Reset();
}

TEST_F(ActorDownloadTest, DeferredRequestsStartInPositionOrderWithTheirParameters) {
  ActorDownloadRequestParams params;
  params.value5 = 55;
  TProcessParam param;
  // Deferred first but with the highest position, so it must start last. The expected order is 4,
  // 6, 9, that is art/a.dds, art/d.dds, art/b.dds.
  helper().DeferPartDownload(9, 90, {"art/b.dds"}, &params, &param);
  helper().DeferPartFiles(4, 40, {"art/a.dds"});
  helper().DeferPartFiles(6, 60, {"art/c.dds"});
  // One deferred request is kept per position: item 61 with art/d.dds takes the place of item 60,
  // whose art/c.dds is never asked for.
  helper().DeferPartFiles(6, 61, {"art/d.dds"});  // replaces
  EXPECT_TRUE(Calls("AddTask").empty());
  helper().StartDeferredDownloads();
  EXPECT_TRUE(helper().deferred().empty());
  EXPECT_EQ(Calls("AddTask(art/"), (Lines{"AddTask(art/a.dds)=" + std::to_string(TaskOf("art/a.dds")),
                                          "AddTask(art/d.dds)=" + std::to_string(TaskOf("art/d.dds")),
                                          "AddTask(art/b.dds)=" + std::to_string(TaskOf("art/b.dds"))}));
  // The parameters given at the deferral are in force once the request has started; the process
  // parameter is filed under its position, 9, until the item is applied.
  EXPECT_EQ(helper().requestParams().value5, 55u);
  EXPECT_EQ(helper().processParams().count(9), 1u);
  Updates(4);
  EXPECT_EQ(helper().records(), (std::map<std::uint32_t, std::int64_t>{{4, 40}, {6, 61}, {9, 90}}));
  EXPECT_TRUE(helper().processParams().empty()) << "the builder that applied the position took it";
}

TEST_F(ActorDownloadTest, RequestsAreWalkedInUnsignedKindOrderAndKindsMinus1And2WriteRecords) {
  helper().SetQueue(1, &queue.queue);
  // The requests are made in exactly the reverse of the expected walk, so an order by time of
  // request would fail. As unsigned keys the negative kinds come after the positions: 0, 63, dress
  // effect, callback, weapon effect, buff looks.
  helper().StartPartDownload(kBuffs, 0, {"art/a.dds"});
  helper().StartPartDownload(kWeapon, 0, {"art/b.dds"});
  helper().StartCallbackDownload(3, {"art/c.dds"}, new Callback("cb", &journal));
  helper().DownloadDressEffect({"art/d.dds"});
  helper().StartPartDownload(63, 630, {"art/e.dds"});
  helper().StartPartDownload(0, 1, {"art/priority.spe"});
  EXPECT_TRUE(Calls("AddTask").empty()) << "waiting in the queue";
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kWaiting);
  queue.Step();
  Lines order;
  // Cuts the entry at the equals sign, because the task ids are not known in advance and only the
  // order of the files is compared.
  for (const std::string& call : Calls("AddTask")) order.push_back(call.substr(0, call.find('=')));
  EXPECT_EQ(order, (Lines{"AddTask(art/priority.spe)", "AddTask(art/e.dds)", "AddTask(art/d.dds)", "AddTask(art/c.dds)",
                          "AddTask(art/b.dds)", "AddTask(art/a.dds)"}));
  Updates(4);
  // Position 0 and item 0 are valid in a record. The dress effect and the callback download leave
  // none.
  EXPECT_EQ(helper().records(), (std::map<std::uint32_t, std::int64_t>{{0, 1}, {63, 630}, {kWeapon, 0}, {kBuffs, 0}}));
  EXPECT_EQ(journal, (Lines{"cb downloaded 3", "cb released"}));
  // The helper's end is still in the queue's own list; this step moves it to the owner's and finds
  // nobody left to start.
  queue.Step();
  EXPECT_EQ(queue.ended, std::vector<std::uint32_t>{1});
  EXPECT_TRUE(queue.queue.waiting.empty());
}

TEST_F(ActorDownloadTest, FilesThatArrivedBeforeTheHelpersTurnCompleteInsideStartAllWithNothingShown) {
  helper().SetQueue(4, &queue.queue);
  helper().StartPartDownload(5, 50, {"art/a.dds"});
  EXPECT_EQ(queue.queue.waiting.count(4), 1u);
  // Placed in the store while the helper waits, without a task. StartAll must look at the store
  // again instead of trusting the list made at the request.
  InStore("art/a.dds", "a");
  queue.Step();
  EXPECT_EQ(helper().records().at(5), 50);
  EXPECT_TRUE(Calls("AddTask").empty());
  EXPECT_TRUE(human->effects->attached.empty()) << "nothing shown";
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kIdle);
  // The first step had already read the ended keys when StartAll completed the request, so a
  // second one is needed to see key 4.
  queue.Step();
  EXPECT_EQ(queue.ended, std::vector<std::uint32_t>{4});
}

TEST_F(ActorDownloadTest, PauseCancelsAndHidesAndResumeFetchesOnlyWhatIsStillMissing) {
  // Holding b keeps the request half done at the pause: a is in the store and one task is live.
  VFS::SetTaskOutcome("art/b.dds", VFS::TaskOutcome::kHold);
  helper().StartPartDownload(6, 60, {"art/a.dds", "art/b.dds"});
  Updates(4);
  EXPECT_EQ(StoreFile("art/a.dds"), "a");
  ASSERT_EQ(VFS::LiveTasks(), 1);
  // Drops the entries of the first showing, so that the two removals below can come only from the
  // pause.
  human->effects->calls.clear();
  human->unloadEntity();  // the actor pauses its helper
  EXPECT_FALSE(helper().autoStart());
  EXPECT_EQ(VFS::LiveTasks(), 0);
  EXPECT_EQ(human->effects->calls, (Lines{"remove download_percent_ring", "remove download_percent_number"}));
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kIdle);
  // A new request while paused is only kept.
  helper().StartPartDownload(7, 70, {"art/c.dds"});
  EXPECT_EQ(Calls("AddTask(art/c.dds)").size(), 0u);
  VFS::ResetDownloads();         // b let go, the journal emptied
  human->reloadEntity(true, 0);  // and resumes it
  Lines added;
  for (const std::string& call : Calls("AddTask")) added.push_back(call.substr(0, call.find('=')));
  // File a arrived before the pause and is not fetched again. The request kept during the pause
  // follows, as its position 7 is higher than 6.
  EXPECT_EQ(added, (Lines{"AddTask(art/b.dds)", "AddTask(art/c.dds)"}));
  Updates(4);
  EXPECT_EQ(helper().records(), (std::map<std::uint32_t, std::int64_t>{{6, 60}, {7, 70}}));
}

TEST_F(ActorDownloadTest, ARequestWhoseTasksWereAllRefusedCompletesAndTakesNoOtherReport) {
  // No task is left that could report for a refused file, so the helper has to complete such a
  // request by itself right after starting it. It is recorded even though the file did not come.
  VFS::SetTaskOutcome("art/a.dds", VFS::TaskOutcome::kRefuse);
  helper().StartPartDownload(8, 80, {"art/b.dds"});
  helper().StartPartDownload(1, 10, {"art/a.dds"});
  EXPECT_EQ(helper().records(), (std::map<std::uint32_t, std::int64_t>{{1, 10}})) << "completed after its start";
  // The other request still has its task and must not be completed along with the refused one.
  EXPECT_EQ(helper().requests().count(8), 1u);
  // All refused at the helper's turn as well.
  helper().Reset();
  helper().SetQueue(2, &queue.queue);
  helper().StartPartDownload(1, 11, {"art/a.dds"});
  helper().StartPartDownload(8, 81, {"art/c.dds"});
  // The walk starts position 1 before 8. The first completes at once with no task, yet the helper
  // stays in the downloading state because art/c.dds is under way.
  queue.Step();
  EXPECT_EQ(helper().records().at(1), 11);
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kDownloading);
  Updates(4);
  EXPECT_EQ(helper().records().at(8), 81) << "its own report completes it";
  EXPECT_TRUE(helper().requests().empty());
}

TEST_F(ActorDownloadTest, ASecondDressEffectRequestLeavesNoLiveTaskBehind) {
  helper().DownloadDressEffect({"art/a.dds"});
  helper().DownloadDressEffect({"art/b.dds", "art/c.dds"});
  // Only b and c are live; the task for a was cancelled with the request it belonged to.
  EXPECT_EQ(VFS::LiveTasks(), 2);
  Updates(4);
  EXPECT_EQ(VFS::LiveTasks(), 0);
  EXPECT_TRUE(helper().requests().empty());
  const auto& attached = human->effects->attached;
  // The ring and the digits of the display are attached through the same recorder, so the dress
  // effect has to be found by its group.
  const auto played = std::find_if(attached.begin(), attached.end(),
                                   [](const auto& a) { return a.group == "BODYPART_DRESS_ATTACH_EFFECT"; });
  ASSERT_NE(played, attached.end());
  // Of the two files the first in the list is the one attached, under its own name as the key.
  EXPECT_EQ(played->file, "art/b.dds");
  EXPECT_EQ(played->key, "art/b.dds");
  EXPECT_EQ(played->z, 0.0f);
  const bool flags[4] = {false, false, true, true};
  EXPECT_TRUE(std::equal(flags, flags + 4, played->flags));
  EXPECT_EQ(StoreFile("art/a.dds"), "(absent)");
}

TEST_F(ActorDownloadTest, AFailedFileEndsItsRequestWithoutARecordAndTheNextHelperOfTheQueueStarts) {
  corekit::LogCapture log;
  DownloadHuman* other = Human("other");
  helper().SetQueue(1, &queue.queue);
  HelperOf(other)->SetQueue(2, &queue.queue);
  // One failed file is enough: art/b.dds is not refused or failed, but item 30 still gets no
  // record. A refused task, by contrast, lets its request complete.
  VFS::SetTaskOutcome("art/a.dds", VFS::TaskOutcome::kFail);
  helper().StartPartDownload(3, 30, {"art/a.dds", "art/b.dds"});
  HelperOf(other)->StartPartDownload(3, 31, {"art/c.dds"});
  queue.Step();
  EXPECT_EQ(Calls("AddTask(art/c.dds)").size(), 0u) << "its turn has not come";
  Updates(4);
  EXPECT_FALSE(helper().HasRecord(3));
  EXPECT_TRUE(helper().requests().empty());
  EXPECT_EQ(helper().queueState(), ActorDownloadHelper::kIdle);
  EXPECT_TRUE(log.Contains(
      "ActorDownloadHelper: the files of kind 3 item 30 were not all downloaded; the item is not applied"));
  // This one call notes the end of key 1 and starts key 2, so the failure has not blocked the
  // queue.
  queue.Step();
  EXPECT_EQ(queue.ended, std::vector<std::uint32_t>{1});
  EXPECT_EQ(Calls("AddTask(art/c.dds)").size(), 1u);
  Updates(4);
  EXPECT_EQ(HelperOf(other)->records().at(3), 31);
  queue.Step();
  EXPECT_EQ(queue.ended, (std::vector<std::uint32_t>{1, 2}));
  // The next build asks again, and this time the file comes.
  VFS::SetTaskOutcome("art/a.dds", VFS::TaskOutcome::kFetch);
  // Returns true because art/a.dds is still missing; the earlier failure leaves nothing behind
  // that would stop a new request.
  EXPECT_TRUE(helper().StartPartDownload(3, 30, {"art/a.dds", "art/b.dds"}));
}

TEST_F(ActorDownloadTest, ErrorCode7ReachesTheWindowManagersHandler) {
  VFS::SetTaskOutcome("art/a.dds", VFS::TaskOutcome::kError7);
  helper().StartPartDownload(3, 30, {"art/a.dds"});
  Updates(4);
  EXPECT_EQ(ErrorCalls(), 0) << "no window manager yet";
  helper().SetWndMng(wm);
  // The same request can be made again because the first try ended without the file. With the
  // window manager set, the error now reaches the handler, once for the one task.
  helper().StartPartDownload(3, 30, {"art/a.dds"});
  Updates(4);
  EXPECT_EQ(ErrorCalls(), 1);
}

// ---- apply ----

TEST_F(ActorDownloadTest, AnAvatarsRequestRecordsDropsItsProcessParameterAndClearsThePendingDress) {
  helper().SetWndMng(wm);
  helper().SetProcessParam(4, TProcessParam{});
  helper().SetProcessParam(5, TProcessParam{});
  // Equal to the item of the second request, not the first. The match goes by item id, so applying
  // item 41 at position 4 would not clear it, but item 40 at position 5 does.
  helper().SetPendingDressItem(40);
  helper().SetPendingDressForm(2);
  helper().StartPartDownload(4, 41, {"art/a.dds"});
  helper().StartPartDownload(5, 40, {"art/b.dds"});
  Updates(4);
  EXPECT_EQ(helper().records(), (std::map<std::uint32_t, std::int64_t>{{4, 41}, {5, 40}}));
  EXPECT_TRUE(helper().processParams().empty());
  EXPECT_EQ(helper().pendingDressForm(), -1);
  // Cleared means item 0 and form -1; both fields go back together.
  EXPECT_EQ(helper().pendingDressItem(), 0);
  // Another item leaves the pending dress.
  helper().SetPendingDressItem(99);
  helper().SetPendingDressForm(3);
  helper().StartPartDownload(6, 60, {"art/c.dds"});
  Updates(4);
  EXPECT_EQ(helper().pendingDressForm(), 3);
  EXPECT_EQ(helper().pendingDressItem(), 99);
}

TEST_F(ActorDownloadTest, AnActorOfTheWrongClassIsRecordedAndFinishedWithoutApplying) {
  // A human taken for a pet: the pet's builder never runs, the avatar's neither.
  helper().SetActorKind(ActorDownloadHelper::kKindPet);
  helper().SetProcessParam(4, TProcessParam{});
  helper().StartPartDownload(4, 41, {"art/a.dds"});
  Updates(4);
  // Recorded and finished all the same, so the request does not hang. The process parameter left
  // behind is the sign that no builder ran.
  EXPECT_EQ(helper().records().at(4), 41);
  EXPECT_EQ(helper().processParams().count(4), 1u) << "no builder took it";
  EXPECT_TRUE(helper().requests().empty());
  // No actor at all.
  ActorDownloadHelperImpl alone;
  alone.SetProcessParam(2, TProcessParam{});
  alone.StartPartDownload(2, 21, {"art/b.dds"});
  Updates(4);
  EXPECT_EQ(alone.records().at(2), 21);
  EXPECT_EQ(alone.processParams().count(2), 1u);
  EXPECT_TRUE(alone.requests().empty());
}

TEST_F(ActorDownloadTest, APetsRequestDressesThePetAndItsEntitiesTakeThePart) {
  items::StandIn services;
  // Item 70 carries the same file as the request, so the part found on the entity must come from
  // the item's dress info.
  services.AddItem(Item(70, {{0, "art/a.dds"}}));
  // Declared after the services and therefore destroyed before them, since its helper has been
  // given the player from there.
  auto pet = std::make_unique<CCommonPetActorEx>(owner.get(), "pet", false, wm, nullptr);
  auto* downloads = dynamic_cast<ActorDownloadHelperImpl*>(pet->getDownloadHelper());
  ASSERT_NE(downloads, nullptr);
  ASSERT_TRUE(downloads->IsPet());
  downloads->SetWellKnown(services.Player());
  downloads->StartPartDownload(3, 70, {"art/a.dds"});
  Updates(4);
  EXPECT_EQ(downloads->records().at(3), 70);
  ASSERT_NE(pet->getBaseEntity(), nullptr);
  EXPECT_EQ(pet->getBaseEntity()->GetAdornmentName(1), "art/a.dds") << "slot 1 of position 3";
  // Item references taken while dressing the pet must all have been given back by now.
  EXPECT_EQ(services.OpenReferences(), 0);
}

TEST_F(ActorDownloadTest, TheEffectFilterSnapshotIsCopiedIntoTheBuilderAndDroppedOnlyWhenAsked) {
  AvatarAppearanceHelperEx handle(human, nullptr, nullptr, 0);
  helper().ApplyEffectFilterSnapshot(&handle, false);  // none kept: the builder's own stay
  EXPECT_EQ(handle.m_pImpl->m_exceptOnly, 0);
  auto made = std::make_unique<ActorEffectFilterSnapshot>(ActorEffectFilterSnapshot{1, {7, 9}});
  // A plain pointer to compare with after the move: it shows that applying without the drop flag
  // keeps the same object in the helper.
  const ActorEffectFilterSnapshot* snapshot = made.get();
  helper().SetEffectFilterSnapshot(std::move(made));
  helper().SetEffectFilterSnapshot(nullptr);  // ignored
  helper().ApplyEffectFilterSnapshot(&handle, false);
  EXPECT_EQ(handle.m_pImpl->m_exceptOnly, 1);
  EXPECT_EQ(handle.m_pImpl->m_exceptIds, (std::set<std::int64_t>{7, 9}));
  EXPECT_EQ(helper().effectFilterSnapshot(), snapshot);
  helper().SetEffectFilterSnapshot(
      std::make_unique<ActorEffectFilterSnapshot>(ActorEffectFilterSnapshot{0, {1}}));  // replaces, deleting the first
  // With true the snapshot is copied into the builder first and then dropped, so the builder has
  // the new id 1 and the helper holds none.
  helper().ApplyEffectFilterSnapshot(&handle, true);
  EXPECT_EQ(handle.m_pImpl->m_exceptIds, std::set<std::int64_t>{1});
  EXPECT_EQ(helper().effectFilterSnapshot(), nullptr);
  // Neither a builder nor a kept snapshot: the call has to do nothing.
  helper().ApplyEffectFilterSnapshot(nullptr, true);
}

// ---- display ----

class ActorDownloadDisplayTest : public ActorDownloadTest {
 protected:
  // One request of one task, downloading; the display's calls so far cleared.
  std::uint32_t StartOne() {
    // Starting a request already draws the ring and the digits 00, which is why the recorder is
    // cleared before the test's own steps.
    helper().StartPartDownload(2, 20, {"art/a.dds"});
    human->effects->calls.clear();
    human->effects->attached.clear();
    return TaskOf("art/a.dds");
  }
  Lines Digits() const {
    // Leaves the ring out. Each drawing adds two keys, the tens before the units, so the last two
    // are what shows now.
    Lines keys;
    for (const auto& a : human->effects->attached)
      if (a.group == "download_percent_number") keys.push_back(a.key);
    return keys;
  }
};

TEST_F(ActorDownloadDisplayTest, TheDigitsOfThePercentAreRedrawnOnlyWhenOneChanges) {
  const std::uint32_t task = StartOne();
  helper().OnProgress(task, 37);
  // 37 splits into 3 under prefix 10 and 7 under prefix 01. The ring is not touched when only the
  // digits change.
  EXPECT_EQ(human->effects->calls, (Lines{"remove download_percent_number", "add download_percent_number 10" + Digit(3),
                                          "add download_percent_number 01" + Digit(7)}));
  EXPECT_EQ(human->effects->attached[0].file, Digit(3));
  EXPECT_EQ(human->effects->attached[1].file, Digit(7));
  human->effects->calls.clear();
  helper().OnProgress(task, 37);
  // An id that belongs to no request is ignored; otherwise its 80 would change the digits.
  helper().OnProgress(task + 1000, 80);  // no request's task
  EXPECT_TRUE(human->effects->calls.empty());
  helper().OnProgress(task, 100);
  // At 100 the tens would be 10, which is no single digit, so the old digits stay until the finish
  // hides the display.
  EXPECT_TRUE(human->effects->calls.empty()) << "100 percent is not drawn";
  helper().OnFinished(task, true);
  EXPECT_EQ(human->effects->calls, (Lines{"remove download_percent_ring", "remove download_percent_number"}));
}

TEST_F(ActorDownloadDisplayTest, TheRingIsAttachedOncePerShowingAtTheAvatarsOrThePetsOffsets) {
  helper().StartPartDownload(2, 20, {"art/a.dds"});
  // Drawn by the start, redrawn by the request.
  EXPECT_EQ(human->effects->calls,
            (Lines{"remove download_percent_ring", "add download_percent_ring outside",
                   "remove download_percent_number", "add download_percent_number 10" + Digit(0),
                   "add download_percent_number 01" + Digit(0), "remove download_percent_number",
                   "add download_percent_number 10" + Digit(0), "add download_percent_number 01" + Digit(0)}));
  const auto& ring = human->effects->attached[0];
  EXPECT_EQ(ring.file, "../resources/art/eff/web/web_player_loading.spe");
  const bool flags[4] = {true, true, true, true};
  EXPECT_TRUE(std::equal(flags, flags + 4, ring.flags));
  const struct {
    bool pet;
    float ring_z, tens_x, units_x, digits_z;
  } cases[] = {{false, 1.6f, -0.08f, 0.07f, 2.03f}, {true, 0.3f, -0.07f, 0.08f, 0.7f}};
  for (const auto& c : cases) {
    helper().SetActorKind(c.pet ? ActorDownloadHelper::kKindPet : 0);
    // Without the keep-hidden flag this just ends the showing, so the next ShowProgress attaches a
    // new ring at the offsets of the kind set above.
    helper().HideProgress(false);
    human->effects->attached.clear();
    helper().ShowProgress(false);
    // One ring and two digits, in that order, which the indices 0, 1 and 2 below depend on.
    ASSERT_EQ(human->effects->attached.size(), 3u);
    const auto& a = human->effects->attached;
    EXPECT_EQ(a[0].x, 0.0f);
    EXPECT_FLOAT_EQ(a[0].z, c.ring_z) << c.pet;
    EXPECT_FLOAT_EQ(a[1].x, c.tens_x) << c.pet;
    EXPECT_FLOAT_EQ(a[2].x, c.units_x) << c.pet;
    EXPECT_FLOAT_EQ(a[1].z, c.digits_z) << c.pet;
    EXPECT_FLOAT_EQ(a[2].z, c.digits_z) << c.pet;
    EXPECT_EQ(a[1].y, 0.0f);
    // A redraw replaces the digits only.
    helper().ShowProgress(false);
    // The recorder does not drop removed entries: 3 from the first drawing plus 2 new digits make
    // 5. A second ring would make it 6.
    EXPECT_EQ(human->effects->attached.size(), 5u);
  }
  helper().Reset();
}

TEST_F(ActorDownloadDisplayTest, BlendedProgressAndTheCallersWork) {
  const std::uint32_t task = StartOne();
  helper().SetBlendExternalProgress(true);
  helper().OnProgress(task, 50);
  // False means that the caller's work goes on, here at 0. The downloads stand at 50 and the
  // blended display shows 40.
  helper().SetExternalProgress(false, 0.0f);
  const Lines digits = Digits();
  ASSERT_GE(digits.size(), 2u);
  // Earlier drawings are still in the list, so only the last pair, 4 and 0, is compared.
  EXPECT_EQ(Lines(digits.end() - 2, digits.end()), (Lines{"10" + Digit(4), "01" + Digit(0)}));
  // The display stays while the caller's work goes on after the downloads.
  human->effects->calls.clear();
  helper().OnFinished(task, true);
  // No request is left, yet nothing was removed: with blending on, the display ends only when the
  // caller's work is finished too.
  EXPECT_TRUE(helper().requests().empty());
  EXPECT_TRUE(human->effects->calls.empty());
  helper().SetExternalProgress(true, 1.0f);
  EXPECT_EQ(human->effects->calls, (Lines{"remove download_percent_ring", "remove download_percent_number"}));
}

TEST_F(ActorDownloadDisplayTest, NothingShowsWhileTheHelperWaitsInItsQueue) {
  helper().SetQueue(1, &queue.queue);
  helper().StartPartDownload(2, 20, {"art/a.dds"});
  helper().SetExternalProgress(false, 0.5f);
  // Even a forced show draws nothing before the helper's turn, and neither does the external
  // progress.
  helper().ShowProgress(true);
  EXPECT_TRUE(human->effects->attached.empty());
  queue.Step();
  EXPECT_EQ(human->effects->attached.size(), 3u) << "shown once its turn came";
  helper().Reset();
}

TEST_F(ActorDownloadDisplayTest, KeepHiddenHoldsUntilAForcedShow) {
  const std::uint32_t task = StartOne();
  // True keeps the display hidden: progress and an ordinary show no longer bring it back.
  helper().HideProgress(true);
  human->effects->calls.clear();
  helper().OnProgress(task, 50);
  helper().ShowProgress(false);
  EXPECT_TRUE(human->effects->calls.empty());
  // The 50 reported while hidden was still counted, so the forced show draws 5 and 0 at once,
  // together with a new ring.
  helper().ShowProgress(true);
  EXPECT_EQ(human->effects->calls, (Lines{"remove download_percent_ring", "add download_percent_ring outside",
                                          "remove download_percent_number", "add download_percent_number 10" + Digit(5),
                                          "add download_percent_number 01" + Digit(0)}));
  helper().Reset();
}

TEST_F(ActorDownloadDisplayTest, ThePercentCoversRunningTasksAndFinishedShares) {
  helper().StartPartDownload(2, 20, {"art/a.dds", "art/b.dds"});
  helper().StartPartDownload(3, 30, {"art/c.dds"});
  // Starts outside the range of a digit, so a call that wrote nothing could not pass the checks.
  std::int32_t tens = -1;
  std::int32_t units = -1;
  helper().OnProgress(TaskOf("art/a.dds"), 60);
  helper().OnProgress(TaskOf("art/c.dds"), 30);
  helper().ComputePercentDigits(&tens, &units);
  // The three tasks of both requests count alike, 100 each: 60 + 0 + 30 = 90 of 300, which is 30.
  EXPECT_EQ(tens * 10 + units, 30);  // 90 of 300
  // A finished share adds 100 to both sides: 190 of 400 is 47.5, and the fraction is cut off.
  helper().AddFinishedUnit();
  helper().ComputePercentDigits(&tens, &units);
  EXPECT_EQ(tens * 10 + units, 47);  // 190 of 400
  helper().Reset();
  helper().ComputePercentDigits(&tens, &units);
  EXPECT_EQ(tens, 10) << "without requests: 100 percent";
  EXPECT_EQ(units, 0);
}

}  // namespace
