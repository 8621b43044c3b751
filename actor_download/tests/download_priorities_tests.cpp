// The priority tables over files of the test's own store, and the shipped
// tables of the runnable tree.
#include "actor_download/download_priorities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "vfs/file_fixture.h"

namespace {

using KOV_CLIENT::DownloadPriorityTable;

// One file under two names: the tests store it as kFile, and the table opens it as kStoreName.
constexpr const char* kFile = "config/client/backstage_download/avatar_download_priority/actor.xml";
constexpr const char* kStoreName = "../resources/config/client/backstage_download/avatar_download_priority/actor.xml";

class DownloadPrioritiesTest : public FileFixture {};

// A first request is worth 10000 less the priority and a repeat 5000 less it: priority 3 at
// position 15 gives 9997 and 4997.
TEST_F(DownloadPrioritiesTest, ValuesComeFromThePositionsPriorityInUnsigned32BitArithmetic) {
  // Position and priority may be attributes or child elements, whatever the entry is called;
  // spaces around a number do no harm, and an entry lacking either one is dropped.
  InStore(kFile, R"(<any>
    <item pos="15" priority="3"/>
    <other><pos>7</pos><priority>20000</priority></other>
    <item pos="9" priority="1"/>
    <item pos="9" priority="4"/>
    <item pos="30"/>
    <item priority="2"/>
    <item pos=" 12 " priority="-5"/>
  </any>)");
  DownloadPriorityTable table(kStoreName, "actor");
  const struct {
    std::uint32_t position;
    std::uint32_t first;
    std::uint32_t repeat;
  } cases[] = {
      {15, 9997, 4997},  {7, 10000u - 20000u, 5000u - 20000u},  // wraps around
      {9, 9996, 4996},                                          // the later entry wins
      {12, 10005, 5005}, {30, 0, 0},                            // no priority: skipped
      {63, 0, 0},                                               // absent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.FirstRequestValue(c.position), c.first) << c.position;
    EXPECT_EQ(table.RepeatValue(c.position), c.repeat) << c.position;
  }
  // 10000 - 20000 is -10000, which as an unsigned 32-bit value is 4294967296 - 10000.
  EXPECT_EQ(table.FirstRequestValue(7), 4294957296u);
  // Positions 7, 9, 12 and 15 remain; the two entries for 9 count once.
  EXPECT_EQ(table.Get().size(), 4u);
}

TEST_F(DownloadPrioritiesTest, TextsCountForTheirLeadingNumberOrZero) {
  InStore(kFile, R"(<any>
    <a pos="4x" priority="6y"/>
    <b pos="abc" priority="2"/>
    <c pos="" priority="8"/>
    <d pos="5" priority="seven"/>
  </any>)");
  DownloadPriorityTable table(kStoreName, "actor");
  // Position 5 stays with priority 0, since its text is present but is no number; an entry with no
  // priority at all would be missing.
  const DownloadPriorityTable::Entries expected = {{0, 8}, {4, 6}, {5, 0}};
  EXPECT_EQ(table.Get(), expected) << "abc and the empty text both give position 0; the later wins";
}

TEST_F(DownloadPrioritiesTest, TheLoadWritesItsLinesAndAnEmptyTableIsReadAgainAtTheNextUse) {
  corekit::LogCapture log;
  DownloadPriorityTable table(kStoreName, "pet");
  // No file is stored yet, so the look-up finds nothing and the table stays empty.
  EXPECT_EQ(table.FirstRequestValue(2), 0u);
  EXPECT_EQ(log.Texts().front(), "$HI_CYAN$load pet default priority\n");
  InStore(kFile, R"(<p><e pos="3" priority="2"/><e pos="2" priority="1"/></p>)");
  log.Clear();
  EXPECT_EQ(table.FirstRequestValue(2), 9999u);
  std::vector<std::string> lines;
  for (const std::string& text : log.Texts())
    if (text.rfind("$HI_CYAN$", 0) == 0) lines.push_back(text);
  // The entries are logged by position, 2 before 3, though the file has them the other way round.
  EXPECT_EQ(lines, (std::vector<std::string>{"$HI_CYAN$load pet default priority\n", "$HI_CYAN$pos[2] priority[1]\n",
                                             "$HI_CYAN$pos[3] priority[2]\n"}));
  log.Clear();
  EXPECT_EQ(table.RepeatValue(3), 4998u);
  EXPECT_TRUE(log.Texts().empty()) << "a filled table is not read again";
}

TEST(ShippedDownloadPriorities, BothTablesHaveTheirPartsInFirstRequestOrder) {
  EXPECT_EQ(KOV_CLIENT::ActorDownloadPriorities().FirstRequestValue(15), 9997u);
  EXPECT_GT(KOV_CLIENT::ActorDownloadPriorities().FirstRequestValue(2),
            KOV_CLIENT::ActorDownloadPriorities().FirstRequestValue(33));
  // A value over 9990 needs a priority below 10, and a slot missing from the table would give 0
  // and fail.
  for (std::uint32_t slot = 2; slot <= 5; ++slot) {
    EXPECT_GT(KOV_CLIENT::PetDownloadPriorities().FirstRequestValue(slot), 9990u) << slot;
    EXPECT_GT(KOV_CLIENT::PetDownloadPriorities().RepeatValue(slot), 4990u) << slot;
  }
}

}  // namespace
