#include "backstage_download/shop_resource_downloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actor/finder_services.h"
#include "appearance/item_chair_resource_finder.h"
#include "appearance/item_resource_finder.h"
#include "appearance/tests/finder/finder_test_support.h"
#include "backstage_download/backstage_download_manager.h"
#include "backstage_download/tests/backstage_fixture.h"
#include "backstage_download/ui_player_helper.h"
#include "items/stand_in.h"

namespace {

using KOV_CLIENT::CShopResourceDownloader;

class ShopDownloaderTest : public backstage_test::BackstageTest {
 protected:
  void SetUp() override {
    BackstageTest::SetUp();
    // The account is reached through the same player component as the item player, so a test can
    // take either of them away from services.Player() alone.
    services.SetFallback(&account);
    account.has_role = true;
    account.role.sex = 0;
    // The finders are process-wide: each test stores its own services.
    KOV_CLIENT::Item_Chair_Resource_Finder::Instance(nullptr, nullptr, nullptr);
    KOV_CLIENT::Item_Resource_Finder::Instance(nullptr, nullptr, nullptr);
    KOV_CLIENT::SetFinderServices({&names, services.Player(), nullptr});
  }
  void TearDown() override {
    // The finders outlive the fixture, so they must let go of its names and services while those
    // still exist.
    KOV_CLIENT::SetFinderServices({});
    EXPECT_EQ(services.OpenReferences(), 0) << "a query was not released";
    BackstageTest::TearDown();
  }
  // A shop item of type whose files are those of its file list (the item
  // finder's) and of its chair record (the chair finder's), each on the
  // server; its names by sex are "<id>m" and "<id>f".
  void ShopItem(std::uint64_t id, std::int32_t type, const std::string& listed, const std::string& chair_file) {
    items::ItemFields item;
    item.id = id;
    item.type = type;
    item.in_shop = true;
    item.name = std::to_string(id) + "m";
    item.female_name = std::to_string(id) + "f";
    item.res_info.emplace();
    item.res_info->files = {{1, listed}};
    item.chair.emplace();
    item.chair->record.texts[0] = chair_file;
    services.AddItem(item);
    for (const std::string& file : {listed, chair_file}) OnServer(file, file);
  }
  static std::vector<std::string> Added() {
    std::vector<std::string> names;
    // "AddTask(" is 8 characters long, so the text from there to the first bracket is the file
    // name: in "AddTask(shop/a.dml)" the bracket is at 18 and 18 - 8 = 10 characters are taken.
    for (const std::string& call : Calls("AddTask(")) names.push_back(call.substr(8, call.find(')') - 8));
    return names;
  }

  items::StandIn services;
  appearance_test::Account account;
  appearance_test::NameTable names;
};

TEST_F(ShopDownloaderTest, ItemsGoOneAtATimeChairsThroughTheChairFinder) {
  VFS::SetUpdatesPerTask(1);
  const std::uint64_t chair = 5ull << 32 | 7;  // both words of the key count
  // Both items have a listed file and a chair file, so the request shows which finder was asked:
  // type 102 leads to shop/chair.dml, type 1000 to shop/dress.dml, and the other file of each is
  // not requested.
  ShopItem(chair, 102, "shop/chair_listed.dml", "shop/chair.dml");
  const std::uint64_t dress = 6ull << 32 | 1;
  ShopItem(dress, 1000, "shop/dress.dml", "shop/dress_chair.dml");
  names.Add(std::to_string(chair) + "m", "shop/chair_name.dds");
  OnServer("shop/chair_name.dds", "n");
  corekit::LogCapture log;
  CShopResourceDownloader shop(services.Player(), &names, nullptr);
  // The constructor makes the download, before Start; later items share it.
  EXPECT_EQ(Calls("CreateDownload"), (std::vector<std::string>{"CreateDownload(0,100)"}));
  ASSERT_TRUE(shop.Start());
  EXPECT_TRUE(log.Contains("[CShopResourceDownloader] CShopResourceDownloader started"));
  EXPECT_EQ(shop.state(), CShopResourceDownloader::kRunning);
  // The key holds the low word first: 5 << 32 | 7 becomes {7, 5}.
  EXPECT_EQ(shop.current(), (CShopResourceDownloader::ItemKey{7, 5}));
  // The file behind the item's name is requested before the item's own files. The player's sex is
  // 0 here, so the name looked up is the one ending in "m".
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/chair_name.dds", "shop/chair.dml"}));

  shop.Update();  // the chair's files are still in flight
  EXPECT_EQ(Added().size(), 2u);
  // Both files arrive in this one step and leave in_flight empty; the Update after it takes the
  // next item.
  Updates(1);
  EXPECT_TRUE(shop.in_flight().empty());
  shop.Update();
  EXPECT_EQ(shop.current(), (CShopResourceDownloader::ItemKey{1, 6}));
  // The name table has no entry for the dress, so it adds a single file.
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/chair_name.dds", "shop/chair.dml", "shop/dress.dml"}));
  Updates(1);
  shop.Update();  // nothing left: it stays running
  EXPECT_EQ(shop.state(), CShopResourceDownloader::kRunning);
  EXPECT_EQ(Added().size(), 3u);
}

TEST_F(ShopDownloaderTest, TheItemsNameIsTheOneOfThePlayersSexAndMinusOneWithoutIt) {
  struct Case {
    bool item_player, account, role;
    int sex;
    const char* line;  // "" for none
  };
  // The item player is tested before the account, so the last row reports the item player. An
  // account without a role is no error: its own -1 is passed on without a line.
  const Case cases[] = {
      {true, true, true, 1, ""},
      {true, true, false, -1, ""},
      {true, false, true, -1, "[UIPlayerHelper::GetPlayerCurrSex] pIPlayerAccount is NULL"},
      {false, true, true, -1, "[UIPlayerHelper::GetPlayerCurrSex] pIZkItemPlayer is NULL"},
  };
  account.role.sex = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sex);
    services.SetMissing(IZkItemPlayer::kInterfaceId, !c.item_player);
    account.offered = c.account;
    account.has_role = c.role;
    corekit::LogCapture log;
    EXPECT_EQ(KOV_CLIENT::UIPlayerHelper::GetPlayerCurrSex(services.Player()), c.sex);
    if (*c.line != '\0') {
      EXPECT_TRUE(log.Contains(c.line));
    }
    // The exact count also catches an extra line, and shows that the rows without a text write
    // nothing.
    EXPECT_EQ(log.Lines().size(), *c.line != '\0' ? 1u : 0u);
  }
  // The last row took the item player away, and Start below needs it.
  services.SetMissing(IZkItemPlayer::kInterfaceId, false);

  // Sex -1 asks for the name of a sex other than 0.
  ShopItem(3, 1000, "shop/three.dml", "");
  names.Add("3m", "shop/male.dds");
  names.Add("3f", "shop/female.dds");
  OnServer("shop/male.dds", "m");
  OnServer("shop/female.dds", "f");
  account.offered = false;
  CShopResourceDownloader shop(services.Player(), &names, nullptr);
  ASSERT_TRUE(shop.Start());
  // Both names lead to a file on the server, so the request tells which was looked up: "3f", hence
  // shop/female.dds.
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/female.dds", "shop/three.dml"}));
}

TEST_F(ShopDownloaderTest, AnItemWithEveryFileLocalIsPassedOverInOneFrame) {
  ShopItem(1, 1000, "shop/local.dml", "");
  ShopItem(2, 1000, "shop/remote.dml", "");
  InStore("shop/local.dml", "here");
  CShopResourceDownloader shop(services.Player(), &names, nullptr);
  ASSERT_TRUE(shop.Start());
  // Start takes item 1, finds its one file in the store and requests nothing. The Update below can
  // therefore go on to item 2 at once, with no download step in between.
  EXPECT_TRUE(Added().empty());
  shop.Update();
  EXPECT_EQ(shop.current(), (CShopResourceDownloader::ItemKey{2, 0}));
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/remote.dml"}));
}

TEST_F(ShopDownloaderTest, AStopDropsTheCancelledFilesSoThatBeginRequestsTheItemAgainAndMovesOn) {
  VFS::SetUpdatesPerTask(1);
  ShopItem(1, 1000, "shop/a.dml", "");
  names.Add("1m", "shop/b.dds");
  OnServer("shop/b.dds", "b");
  ShopItem(2, 1000, "shop/next.dml", "");
  // Set before Start, which makes the requests: held files stay in flight, so that Stop has
  // something to cancel.
  for (const char* held : {"shop/a.dml", "shop/b.dds"}) VFS::SetTaskOutcome(held, VFS::TaskOutcome::kHold);
  CShopResourceDownloader shop(services.Player(), &names, nullptr);
  ASSERT_TRUE(shop.Start());
  ASSERT_EQ(shop.in_flight().size(), 2u);
  corekit::LogCapture log;
  shop.Stop();
  EXPECT_TRUE(log.Contains("[CShopResourceDownloader] CShopResourceDownloader stop"));
  // One cancel for each file in flight.
  EXPECT_EQ(Calls("CancelTask").size(), 2u);
  EXPECT_TRUE(shop.in_flight().empty());
  EXPECT_EQ(shop.state(), CShopResourceDownloader::kStopped);
  shop.Update();  // stopped: nothing moves
  shop.Stop();    // nor twice
  EXPECT_EQ(Calls("CancelTask").size(), 2u);

  // From here on the same two files can arrive, so the repeated request can end.
  for (const char* held : {"shop/a.dml", "shop/b.dds"}) VFS::SetTaskOutcome(held, VFS::TaskOutcome::kFetch);
  shop.Begin();
  EXPECT_EQ(shop.current(), (CShopResourceDownloader::ItemKey{1, 0}));
  // The journal keeps the earlier requests: the first pair is from Start, the second from Begin,
  // which asks for the whole current item again, its name's file first.
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/b.dds", "shop/a.dml", "shop/b.dds", "shop/a.dml"}));
  Updates(1);
  EXPECT_TRUE(shop.in_flight().empty());
  shop.Update();
  EXPECT_EQ(shop.current(), (CShopResourceDownloader::ItemKey{2, 0}));

  // Stopped with the queue empty, Begin does nothing.
  shop.Stop();
  shop.Begin();
  EXPECT_EQ(shop.state(), CShopResourceDownloader::kStopped);
  // The four requests above and shop/next.dml, which the last Update asked for; Begin added none.
  EXPECT_EQ(Added().size(), 5u);
}

TEST_F(ShopDownloaderTest, StartNeedsTheItemPlayerAndAListThatGivesItems) {
  CShopResourceDownloader empty(services.Player(), &names, nullptr);
  // Must come before the first ShopItem, as the list has to be empty here.
  EXPECT_FALSE(empty.Start());  // no shop item
  ShopItem(1, 1000, "shop/a.dml", "");
  // The interface, a shop list that is missing and one that fails are tried in turn. Each is given
  // back at the end of its round, so that every refusal has one cause.
  for (const std::uint32_t missing : {static_cast<std::uint32_t>(IZkItemPlayer::kInterfaceId),
                                      items::StandIn::kShopListMissing, items::StandIn::kShopListFails}) {
    SCOPED_TRACE(missing);
    services.SetMissing(missing, true);
    CShopResourceDownloader shop(services.Player(), &names, nullptr);
    EXPECT_FALSE(shop.Start());
    EXPECT_EQ(shop.state(), CShopResourceDownloader::kIdle);
    services.SetMissing(missing, false);
  }
  EXPECT_TRUE(Added().empty());
}

// The manager's shop steps: made once the item player gives its list,
// stopped with the other downloads, begun again once every task has gone.
TEST_F(ShopDownloaderTest, TheManagerBeginsItsShopOnceItsTasksHaveGoneAndStopsItWithThem) {
  VFS::SetUpdatesPerTask(1);
  ShopItem(1, 1000, "shop/one.dml", "");
  ShopItem(2, 1000, "shop/two.dml", "");
  lists.lists["first"] = Remote("ui/first", 1);
  InStore("config/client/backstage_download/backstage_download.xml",
          "<r><DownloadPara EnableRetry='false' RetryInterval='60'/><DownloadTask>"
          "<t TaskId='1' TaskPriority='1' SpeedPercent='50'/></DownloadTask><DownloadList>"
          "<l Type='20' TaskId='1' Priority='1'><SceneList><s>first</s></SceneList></l></DownloadList></r>");
  // Without the list during Init the manager ends up with no shop; the later StartDownload has to
  // make it.
  services.SetMissing(items::StandIn::kShopListMissing, true);
  // Held by pointer so that the test can destroy the manager and then count the live downloads.
  auto manager = std::make_unique<KOV_CLIENT::CBackstageDownloadManager>(&lists, wm->GetEngine(), services.Player(),
                                                                         wm->GetUIRootValue());
  RunInTask([&](TaskToken& token) { manager->Init(token, true); });
  for (int i = 0; i < 20 && !TaskDone(); ++i) Pass(3000);
  ASSERT_TRUE(manager->IsInitialised());
  EXPECT_EQ(manager->shop(), nullptr);  // no list yet

  services.SetMissing(items::StandIn::kShopListMissing, false);
  manager->StartDownload();
  ASSERT_NE(manager->shop(), nullptr);
  // The new shop requests its first item before the manager's own task requests its file.
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/one.dml", "ui/first0.dds"}));
  manager->StopDownload();
  EXPECT_EQ(manager->shop()->state(), CShopResourceDownloader::kStopped);
  // One for the shop's file and one for the task's.
  EXPECT_EQ(Calls("CancelTask").size(), 2u);

  manager->StartDownload();  // the tasks resume, the shop waits for them
  EXPECT_EQ(manager->shop()->state(), CShopResourceDownloader::kStopped);
  Updates(1);
  // Two updates are needed: this one takes the finished downloader out of its task, and the next
  // removes the emptied task. The shop begins only in the second, when no task is left.
  manager->Update(0);  // the downloader finished: the task moves past it
  EXPECT_EQ(manager->tasks().size(), 1u);
  EXPECT_EQ(manager->shop()->state(), CShopResourceDownloader::kStopped);
  manager->Update(0);  // the task goes and the shop begins its item again
  EXPECT_TRUE(manager->tasks().empty());
  EXPECT_EQ(manager->shop()->state(), CShopResourceDownloader::kRunning);
  // The third and fourth entries repeat the first two in the other order: the task's file resumes
  // first, and the shop's cancelled item follows once the tasks are gone.
  EXPECT_EQ(Added(), (std::vector<std::string>{"shop/one.dml", "ui/first0.dds", "ui/first0.dds", "shop/one.dml"}));
  Updates(1);
  manager->Update(0);
  EXPECT_EQ(manager->shop()->current(), (CShopResourceDownloader::ItemKey{2, 0}));
  EXPECT_EQ(Added().back(), "shop/two.dml");
  manager.reset();  // with the shop's download
  EXPECT_EQ(VFS::LiveDownloads(), 0);
}

}  // namespace
