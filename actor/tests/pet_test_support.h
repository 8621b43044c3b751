#pragma once
// Pets over the headless engine, the headless host's window manager and the
// shipped pet samples (forms 1, 5, 6, 7, 8 and 24 have models; 6 and 7
// their effects).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/common_pet_actor.h"
#include "host/headless_host.h"
#include "scene/actor_manager.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"
#include "scene/tests/scene_test_support.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace actor_test {

class PetTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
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
    SceneTest::TearDown();
  }

  template <class Pet = KOV_CLIENT::CCommonPetActorEx>
  Pet* Make(const char* name = "pet", bool female = false) {
    pets.push_back(std::make_unique<Pet>(owner.get(), name, female, ui, nullptr));
    return static_cast<Pet*>(pets.back().get());
  }
  // Engine passes and frames of the pet, until ready says so (at most n).
  template <class Ready>
  void FramesUntil(KOV_CLIENT::CCommonPetActorEx* pet, Ready ready, int n = 20) {
    for (int i = 0; i < n && !ready(); ++i) Frame(pet);
  }
  void Frame(KOV_CLIENT::CCommonPetActorEx* pet, float ms = 16) {
    VFS::Update(0, 0);
    engine.Pass();
    pet->Update(ms);
  }
  // The base body loaded: its first batch (the idle action) shown.
  void Settle(KOV_CLIENT::CCommonPetActorEx* pet) {
    pet->playFormAction(0, "idle", true, true);
    FramesUntil(pet, [&] { return pet->getEntity()->IsState5(); });
    ASSERT_TRUE(pet->getEntity()->IsState5());
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  std::unique_ptr<KOV_CLIENT::ActorManager> owner;
  std::vector<std::unique_ptr<KOV_CLIENT::CCommonPetActorEx>> pets;
};

inline std::string PetModel(const std::string& name) {
  return "../resources/art/role/npc/" + name + "/" + name + ".chr";
}
inline std::string PetEffect(const std::string& name) {
  return "../resources/art/role/npc/" + name + "/" + name + ".spe";
}

}  // namespace actor_test
