#pragma once
// Pets over the headless engine, the headless host's window manager and a
// store of the test's own holding copies of the shipped pet samples (forms
// 1, 5, 6, 7, 8 and 24 have models; 6 and 7 their effects). A form's model
// moved to the download server (Remote) loads over downloads and engine
// tasks, which the test can hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actor/common_pet_actor.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"
#include "vfs/download.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"

namespace actor_test {

inline std::string PetModel(const std::string& name) {
  return "../resources/art/role/npc/" + name + "/" + name + ".chr";
}
inline std::string PetEffect(const std::string& name) {
  return "../resources/art/role/npc/" + name + "/" + name + ".spe";
}

class PetTest : public FileFixture {
 protected:
  void SetUp() override {
    const std::filesystem::path shipped = VFS::StoreRoot();
    FileFixture::SetUp();
    const std::filesystem::path store = VFS::StoreRoot();
    for (const char* folder : {"art/role/npc", "art/eff/web", "art/eff/pet", "data/universal"}) {
      std::filesystem::create_directories(store / folder);
      std::filesystem::copy(shipped / folder, store / folder, std::filesystem::copy_options::recursive);
    }
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    manager = factory->GetGraphicsResMng();
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    engine.SetViewport(800, 600);
    VFS::SetUpdatesPerTask(1);
    host.answers().engine_owner = 2;
    host.answers().summon_effect_source = 3;
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ASSERT_NE(ui, nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(ui->GetEngineRelease());
    owner = std::make_unique<KOV_CLIENT::ActorManager>(manager, nullptr);
  }
  void TearDown() override {
    pets.clear();
    owner.reset();
    manager->GetRenderSystem()->Shutdown();
    manager->GetRenderSystem()->SetRenderer(nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
    FileFixture::TearDown();
  }

  template <class Pet = KOV_CLIENT::CCommonPetActorEx>
  Pet* Make(const char* name = "pet", bool female = false) {
    pets.push_back(std::make_unique<Pet>(owner.get(), name, female, ui, nullptr));
    return static_cast<Pet*>(pets.back().get());
  }
  // The model of a form (by its folder's name) only on the download server.
  void Remote(const std::string& name) {
    const std::string file = "art/role/npc/" + name + "/" + name + ".chr";
    OnServer(file, StoreFile(file));
    OffStore(file);
  }
  void Frame(KOV_CLIENT::CCommonPetActorEx* pet, float ms = 16) {
    VFS::Update(0, 0);
    engine.Pass();
    pet->Update(ms);
  }
  // Frames until ready says so (at most n).
  template <class Ready>
  void FramesUntil(KOV_CLIENT::CCommonPetActorEx* pet, Ready ready, int n = 20) {
    for (int i = 0; i < n && !ready(); ++i) Frame(pet);
  }
  // The base body loaded: its first batch (the idle action) shown.
  void Settle(KOV_CLIENT::CCommonPetActorEx* pet) {
    pet->playFormAction(0, "idle", true, true);
    FramesUntil(pet, [&] { return pet->getEntity()->IsReady(); });
    ASSERT_TRUE(pet->getEntity()->IsReady());
  }
  const headless_engine::ObjectState& State(const ZARO::IMoveObject* object) {
    const headless_engine::ObjectState* state = headless_engine::StateOf(object);
    static const headless_engine::ObjectState none;
    EXPECT_NE(state, nullptr);
    return state != nullptr ? *state : none;
  }
  ZARO::IRenderer* renderer() { return engine.renderer(); }

  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  std::unique_ptr<KOV_CLIENT::ActorManager> owner;
  std::vector<std::unique_ptr<KOV_CLIENT::CCommonPetActorEx>> pets;
};

}  // namespace actor_test
