#pragma once
// Actors over the headless engine: a store of the test's own with a skeleton
// that knows three actions, the process's entity factory drawing with the
// test's engine, an actor manager without a scene, and a listener over the
// standard forms that writes what it is told into a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"

namespace actor_test {

using Lines = std::vector<std::string>;

// Kind, action and periods as given; each call it answers is journalled as
// "<kind>.<operation>" (needHandle and needUndoHandle only when they hold).
class JournalListener : public KOV_CLIENT::ActionPeriodBaseListener {
 public:
  JournalListener(std::int32_t kind, std::string action, std::vector<KOV_CLIENT::ActionControlPeriod> periods,
                  Lines* journal)
      : m_dataActionName(std::move(action)), m_periods(std::move(periods)), m_journal(journal) {
    m_kind = kind;
  }
  ~JournalListener() override { Note("deleted"); }
  void onActionChange(const std::string& oldAction, const std::string& newAction) override {
    Note("onActionChange(" + oldAction + "," + newAction + ")");
    standardOnActionChange(oldAction, newAction, m_dataActionName);
  }
  bool needHandle(const std::string& name, std::int32_t t) override {
    return standardNeedHandle(name, t, m_dataActionName);
  }
  bool needUndoHandle(const std::string& name, std::int32_t t) override {
    return standardNeedUndoHandle(name, t, m_dataActionName);
  }
  void doHandle() override {
    Note("doHandle");
    ActionPeriodBaseListener::doHandle();
  }
  void undoHandle() override {
    Note("undoHandle");
    ActionPeriodBaseListener::undoHandle();
  }
  void setActor(KOV_CLIENT::CSkeletonActorEx* actor) override {
    Note(actor != nullptr ? "setActor" : "setActor(null)");
    ActionPeriodBaseListener::setActor(actor);
  }
  bool isActionMatch(std::string name) override { return standardIsActionMatch(name, m_dataActionName); }
  bool isInPeriod(std::int32_t t) override { return KOV_CLIENT::FindActionPeriod(m_periods, t) >= 0; }
  void stopHandle() override { standardStopHandle(); }

  bool enabled() const { return m_enabled; }
  const std::string& lastAction() const { return m_actionName; }
  std::int32_t lastTime() const { return m_lastTimeMs; }

 private:
  void Note(const std::string& what) {
    if (m_journal != nullptr) m_journal->push_back(std::to_string(m_kind) + "." + what);
  }
  std::string m_dataActionName;
  std::vector<KOV_CLIENT::ActionControlPeriod> m_periods;
  Lines* m_journal;
};

// Creators installed for a test's length: those installed before (the
// listeners' own) come back with its end.
class SavedCreators {
 public:
  SavedCreators() {
    for (std::int32_t kind = 0; kind < KOV_CLIENT::action_period_kind::kCount; ++kind)
      m_saved[kind] = KOV_CLIENT::g_GetActionPeriodListenerCreator(kind);
  }
  ~SavedCreators() {
    for (std::int32_t kind = 0; kind < KOV_CLIENT::action_period_kind::kCount; ++kind)
      KOV_CLIENT::g_SetActionPeriodListenerCreator(kind, m_saved[kind]);
  }
  SavedCreators(const SavedCreators&) = delete;
  SavedCreators& operator=(const SavedCreators&) = delete;

 private:
  KOV_CLIENT::ActionPeriodListenerCreator m_saved[KOV_CLIENT::action_period_kind::kCount] = {};
};

class ActorTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    resMng = factory->GetGraphicsResMng();
    resMng->GetRenderSystem()->SetRenderer(engine.renderer());
    VFS::SetUpdatesPerTask(1);
    InStore("npc.skl",
            "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\naction wave wave.ani\n"
            "action bow bow.ani\n");
    InStore("npc.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton npc.skl\n");
    for (const char* action : {"idle", "wave", "bow"})
      InStore(std::string(action) + ".ani", "action 1\nlength 10\nframes 300\n");
    owner = std::make_unique<KOV_CLIENT::ActorManager>(resMng, nullptr);
  }
  void TearDown() override {
    owner.reset();
    resMng->GetRenderSystem()->SetRenderer(nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
    FileFixture::TearDown();
  }
  // A loaded skeleton entity for the actor, which owns it from now on.
  KOV_CLIENT::CSkeletonModelEntity* GiveEntity(KOV_CLIENT::CSkeletonActorEx& actor) {
    auto* entity = new KOV_CLIENT::CSkeletonModelEntity(resMng, "body", "npc.chr", 0, false);
    entity->BeginLoad(true, 0, 1, nullptr, 0);
    EXPECT_TRUE(actor.setEntity(entity));
    return entity;
  }
  // The action on channel 0, played by the engine at the given second.
  void Play(KOV_CLIENT::CSkeletonModelEntity* entity, const char* action, float seconds = 0) {
    entity->PlayAction(0, action, true, true);
    entity->CommitOperations(true);
    for (int i = 0; i < 4 && !Playing(entity, action); ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      entity->Update(0);
    }
    ASSERT_TRUE(Playing(entity, action)) << action;
    entity->SetActionTime(seconds);
  }
  static bool Playing(KOV_CLIENT::CSkeletonModelEntity* entity, const char* action) {
    const char* name = entity->GetCurrentActionName(0);
    return name != nullptr && std::string(name) == action;
  }

  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* resMng = nullptr;
  std::unique_ptr<KOV_CLIENT::ActorManager> owner;
};

}  // namespace actor_test
