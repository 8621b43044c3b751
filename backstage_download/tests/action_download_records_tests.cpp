/*
 * Exercises the two keepers of action download records: one turns ended downloads into loaded and
 * failed actions, the other loads the card, lover and stand poses and marks them. The tests set
 * the host's pose list through the service control, put the lover file in the store, call Init or
 * LoadConfig and read the records back. Reports are made by calling OnResourceDownloaded with
 * hand-written ids, so no download has to run.
 */
#include "backstage_download/action_download_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "download/tests/download_fixture.h"
#include "host/headless_services.h"
#include "host/pose_config.h"

namespace {

using KOV_CLIENT::BTypeCardActionDownloader;
using KOV_CLIENT::CInteractActionDownloader;

constexpr const char* kLoverFile = "config/shared/room/lover_pose_config.xml";

class ActionRecordsTest : public download_test::DownloadTest {
 protected:
  // The count must be back at zero once the test body, and with it the downloaders local to it,
  // has ended. It is read before the base teardown because control() reaches the services through
  // wm.
  void TearDown() override {
    EXPECT_EQ(control()->PoseListReferences(), 0);
    DownloadTest::TearDown();
  }
  headless_host::ServiceControl* control() { return headless_host::ServicesOf(wm); }
  // The error lines of the records (the XML reader's own are left out).
  static std::vector<std::string> Errors(const corekit::LogCapture& log) {
    std::vector<std::string> texts;
    // With position 0, rfind matches "[xmldom]" at the start of the text only. The last character
    // is cut from each text, as a logged line ends in a newline that the expectations leave out.
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.level == 400 && line.category == 10 && line.text.rfind("[xmldom]", 0) != 0)
        texts.push_back(line.text.substr(0, line.text.size() - 1));
    return texts;
  }
  std::vector<std::string> CardKeys(BTypeCardActionDownloader& cards) {
    std::vector<std::string> keys;
    for (const auto& [key, pose] : cards.card_poses()) keys.push_back(key);
    return keys;
  }
};

// Ids 10 and 11 lead through downloads() to actions 5 and 6, and both lose their download and
// request entries; request 7 has no download and stays. A failure of the unknown id 99 is logged
// with action 0 but adds nothing to failed(); the unknown success 98 leaves no trace.
TEST_F(ActionRecordsTest, TheInteractionDownloaderRecordsEachReportedActionOnce) {
  CInteractActionDownloader interact(wm, 0);
  EXPECT_EQ(interact.download_manager(), wm->GetAResourceManager());
  EXPECT_EQ(interact.config(), wm->GetSceneObject());
  interact.downloads() = {{10, 5}, {11, 6}};
  interact.requests() = {{5, 1}, {6, 2}, {7, 3}};
  corekit::LogCapture log;
  interact.OnResourceDownloaded(10, true);
  interact.OnResourceDownloaded(11, false);
  interact.OnResourceDownloaded(99, false);  // no table knows it
  interact.OnResourceDownloaded(98, true);
  EXPECT_EQ(interact.loaded(), (std::set<std::uint32_t>{5}));
  EXPECT_EQ(interact.failed(), (std::set<std::uint32_t>{6}));
  EXPECT_TRUE(interact.downloads().empty());
  EXPECT_EQ(interact.requests(), (std::map<std::uint32_t, std::uint32_t>{{7, 3}}));
  EXPECT_EQ(Errors(log),
            (std::vector<std::string>{"[Interact Download] Download failed, download task id = 11 action_id = 6",
                                      "[Interact Download] Download failed, download task id = 99 action_id = 0"}));
}

TEST_F(ActionRecordsTest, CardPosesComeFromThePoseListLoverPosesFromTheFileAndReportsMarkThem) {
  // The first name is the key, so entries 1 and 3 share "wave" and entry 3 wins. The second name
  // is not carried over: a record holds the first and third, and its last slot stays empty.
  control()->SetPoseList(std::vector<KOV_CLIENT::HostPoseEntry>{
      {1, {"wave", "unused", "wave_b"}}, {2, {"bow", "unused", "bow_b"}}, {3, {"wave", "unused", "wave_c"}}});
  // Fields may be attributes or child elements, and the element's own name does not matter. The
  // non-numeric "x" and the absent pet_idle2 of id 6 become 0, the spaces around 13 are ignored,
  // and the second id 5 replaces the first.
  InStore(
      kLoverFile,
      "<r><p id='5' idle='1' action='2' pet_idle='3' pet_action='4' pet_idle2='9'/>"
      "<other><id>6</id><idle>11</idle><action>x</action><pet_idle> 13 </pet_idle><pet_action>14</pet_action></other>"
      "<p id='5' idle='21' action='22' pet_idle='23' pet_action='24' pet_idle2='25'/></r>");
  CInteractActionDownloader interact(wm, 0);
  BTypeCardActionDownloader cards;
  corekit::LogCapture log;
  cards.Init(interact.config(), interact.download_manager(), &interact);
  EXPECT_TRUE(Errors(log).empty());
  EXPECT_EQ(cards.interact(), &interact);

  EXPECT_EQ(CardKeys(cards), (std::vector<std::string>{"bow", "wave"}));
  const KOV_CLIENT::CardPoseRecord& wave = cards.card_poses()["wave"];
  EXPECT_EQ(std::vector<std::string>(std::begin(wave.names), std::end(wave.names)),
            (std::vector<std::string>{"wave", "wave_c", ""}));  // the later entry of the key
  // The size is asserted first, since operator[] would create a missing record and hide its
  // absence.
  ASSERT_EQ(cards.lover_poses().size(), 2u);
  const KOV_CLIENT::LoverPoseRecord& five = cards.lover_poses()[5];
  EXPECT_EQ((std::vector<int>{five.id, five.idle, five.action, five.pet_idle, five.pet_action, five.pet_idle2}),
            (std::vector<int>{5, 21, 22, 23, 24, 25}));
  const KOV_CLIENT::LoverPoseRecord& six = cards.lover_poses()[6];
  EXPECT_EQ((std::vector<int>{six.id, six.idle, six.action, six.pet_idle, six.pet_action, six.pet_idle2}),
            (std::vector<int>{6, 11, 0, 13, 14, 0}));
  std::vector<std::string> pve;
  for (const KOV_CLIENT::PveStandAction& action : cards.pve_stand_actions()) pve.push_back(action.name);
  EXPECT_EQ(pve,
            (std::vector<std::string>{"Pve_warrior_stand", "Pve_mage_stand", "Pve_archer_stand", "Pve_priest_stand"}));

  // Id 20 is given to a card pose and a lover pose at once, to show that a report ends at its
  // first match. A failure leaves the record unmarked but still matchable: 21 fails, later
  // succeeds, and only then is pose 6 marked.
  cards.card_poses()["bow"].download_id = 20;
  cards.lover_poses()[5].download_id = 20;
  cards.lover_poses()[6].download_id = 21;
  cards.OnResourceDownloaded(20, true);  // the card pose first, and only it
  cards.OnResourceDownloaded(21, false);
  cards.OnResourceDownloaded(99, true);
  EXPECT_TRUE(cards.card_poses()["bow"].downloaded);
  EXPECT_FALSE(cards.card_poses()["wave"].downloaded);
  EXPECT_FALSE(cards.lover_poses()[5].downloaded);
  EXPECT_FALSE(cards.lover_poses()[6].downloaded);
  cards.OnResourceDownloaded(21, true);
  EXPECT_TRUE(cards.lover_poses()[6].downloaded);
  cards.LoadConfig();  // a new load clears the marks
  EXPECT_FALSE(cards.card_poses()["bow"].downloaded);
  EXPECT_FALSE(cards.lover_poses()[6].downloaded);
}

TEST_F(ActionRecordsTest, WhatIsMissingLeavesItsRecordsAsTheyWere) {
  control()->SetPoseList(std::vector<KOV_CLIENT::HostPoseEntry>{{1, {"wave", "", "wave_b"}}});
  InStore(kLoverFile, "<r><p id='5'/></r>");
  BTypeCardActionDownloader cards;
  CInteractActionDownloader interact(wm, 0);
  cards.Init(interact.config(), nullptr, nullptr);
  ASSERT_EQ(cards.card_poses().size(), 1u);

  // A configuration object without the interface: the card poses stay, the
  // rest loads.
  control()->Answers().pose_list_interface = false;
  InStore(kLoverFile, "<r><p id='7'/></r>");
  cards.LoadConfig();
  EXPECT_EQ(CardKeys(cards), (std::vector<std::string>{"wave"}));
  EXPECT_EQ(cards.lover_poses().count(7), 1u);

  // No lover file: its line, and the lover poses stay.
  control()->Answers().pose_list_interface = true;
  control()->SetPoseList(std::vector<KOV_CLIENT::HostPoseEntry>{{1, {"bow", "", ""}}});
  // This markup breaks off and cannot be parsed. The card poses load before the lover file, so
  // "bow" has replaced "wave" although the lover step fails.
  InStore(kLoverFile, "<r");
  corekit::LogCapture log;
  cards.LoadConfig();
  EXPECT_EQ(Errors(log), (std::vector<std::string>{" BTypeCardActionDownloader::InitActionList lover_conf error"}));
  EXPECT_EQ(CardKeys(cards), (std::vector<std::string>{"bow"}));
  EXPECT_EQ(cards.lover_poses().count(7), 1u);

  // No pose list: its line and nothing else loads.
  control()->SetPoseList(std::nullopt);
  InStore(kLoverFile, "<r><p id='8'/></r>");
  BTypeCardActionDownloader fresh;
  corekit::LogCapture second;
  fresh.Init(interact.config(), nullptr, nullptr);
  EXPECT_EQ(Errors(second),
            (std::vector<std::string>{" BTypeCardActionDownloader::InitActionList player_card_pose error"}));
  EXPECT_TRUE(fresh.card_poses().empty());
  EXPECT_TRUE(fresh.lover_poses().empty());
  EXPECT_TRUE(fresh.pve_stand_actions().empty());

  // Without a configuration object the poses of the file still load.
  BTypeCardActionDownloader hostless;
  // A null configuration object skips the card poses and lets the load go on, whereas the absent
  // pose list above ended it. Pose 8 comes from the file stored last.
  hostless.Init(nullptr, nullptr, nullptr);
  EXPECT_EQ(hostless.lover_poses().count(8), 1u);
  EXPECT_EQ(hostless.pve_stand_actions().size(), 4u);
}

}  // namespace
