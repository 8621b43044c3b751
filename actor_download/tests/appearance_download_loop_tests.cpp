// The download-and-dress loop end to end: an avatar whose item's files are
// only on the download server shows the default outfit's item, its helper
// fetches the files in VFS::Update passes, and a fresh builder puts the
// item on in place of the default one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actor/finder_services.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/default_avatars.h"
#include "download/tests/download_fixture.h"
#include "engine/stand_in.h"
#include "items/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/download.h"

namespace {

using namespace KOV_CLIENT;

// The default-outfit table and the finder services are process-wide, so SetUp and TearDown both
// reset them; what one test leaves there would otherwise reach the next.
class AppearanceDownloadLoop : public download_test::DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    factory = CEntityFactory::Instance(engine.renderer());
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    owner = std::make_unique<ActorManager>(factory->GetGraphicsResMng(), nullptr);
    DefaultAvatars::Instance().Clear();
    SetFinderServices({nullptr, services.Player(), nullptr});
  }
  void TearDown() override {
    // The actor was built on the manager and goes before it, and both go while the renderer and
    // the finder services are still in place.
    human.reset();
    owner.reset();
    SetFinderServices({});
    DefaultAvatars::Instance().Clear();
    factory->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(nullptr);
    // Counted once the actor is gone, so a service reference that a builder or helper failed to
    // release shows up here.
    EXPECT_EQ(services.OpenReferences(), 0);
    DownloadTest::TearDown();
  }

  headless_engine::Engine engine;
  CEntityFactory* factory = nullptr;
  std::unique_ptr<ActorManager> owner;
  items::StandIn services;
  std::unique_ptr<CHumanActorEx> human;
};

TEST_F(AppearanceDownloadLoop, TheDefaultItemStandsInUntilTheFilesArriveAndTheItemGoesOn) {
  // Both items dress position 3, but only item 7 lists a file in res_info, so it alone has
  // something to wait for; item 8 can go on at once.
  ASSERT_TRUE(services.LoadText(R"(<catalogue>
    <item id="7" type="1000"><res pos="3" name="hair7.bpt"/><res_info><file n="1" path="art/hair7.bpt"/></res_info>
    </item>
    <item id="8" type="1000"><res pos="3" name="hair8.bpt"/></item></catalogue>)"));
  InStore("config/client/default_avatar/actor.xml", R"(<root><male><a><p pos="3" id="8"/></a></male></root>)");
  OnServer("art/hair7.bpt", "hair");
  human = std::make_unique<CHumanActorEx>(owner.get(), "dancer");
  ASSERT_TRUE(human->setEntity(new AvatarEntity(factory->GetGraphicsResMng(), "dancer_body", true, 0)));
  ASSERT_NE(human->getDownloads(), nullptr) << "the actor downloads make the helper";

  PlayerFullInfo player;
  player.m_sex = 0;
  player.m_avatar.avatar.body_parts[3] = 7;
  {
    // The builder lives only in this block. Item 7 is put on after it is gone, so that has to be
    // the work of another builder.
    AvatarAppearanceHelperEx handle(human.get(), services.Player(), wm, 1);
    handle.m_pImpl->ApplyChangedAppearance(player, 0);
  }
  EXPECT_EQ(human->getBodyPartName(3), "hair8.bpt") << "the default outfit's hair meanwhile";
  EXPECT_TRUE(VFS::FileNeedToUpdate("art/hair7.bpt"));

  // One pass at a time, eight at the most, so a download that never completes fails the check
  // below and does not hang the test.
  for (int pass = 0; pass < 8 && human->getBodyPartName(3) != "hair7.bpt"; ++pass) Updates(1);
  EXPECT_EQ(human->getBodyPartName(3), "hair7.bpt") << "put on by the builder the helper made";
  EXPECT_FALSE(VFS::FileNeedToUpdate("art/hair7.bpt"));
  EXPECT_EQ(human->getDownloads()->CountPendingRequests(), 0u);
}

}  // namespace
