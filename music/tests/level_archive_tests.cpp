/*
 * Checks g_ExtractArchive from the outside: its result code, the lines it prints and the files it
 * leaves. Each test writes a zip with zip_writer into a folder of its own, extracts it into dest
 * through Extract, and inspects the outcome with Dest or Tree. Members whose declared size or
 * checksum disagrees with their bytes stand in for damaged archives.
 */
#include "music/level_archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "music/tools/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using KOV_CLIENT::g_ExtractArchive;
using zip_writer::Member;

// A member with the fields tests vary beyond name and bytes.
Member With(std::string name, std::string bytes, bool stored, std::optional<std::uint64_t> size,
            std::optional<std::uint32_t> crc = {}) {
  Member m(std::move(name), std::move(bytes));
  m.stored = stored;
  // A value given here is what the archive states about the member, independent of the real bytes;
  // left empty, nothing is overridden.
  m.declared_size = size;
  m.declared_crc = crc;
  return m;
}

// Owns the folder base_ with the destination dest inside it. Archives are written beside dest, so
// a member that climbs out of it by one level still lands in base_, where Tree shows it and
// TearDown removes it.
class LevelArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    base_ = fs::temp_directory_path() / ("kov_level_archive_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(base_);
    fs::create_directories(base_ / "dest");
    // The trailing slash belongs to the destination, which is passed to the extraction as a
    // prefix.
    prefix_ = (base_ / "dest").string() + "/";
  }
  void TearDown() override { fs::remove_all(base_); }

  std::string Archive(const std::vector<Member>& members, const std::string& name = "level.zip") {
    const std::string path = (base_ / name).string();
    EXPECT_TRUE(zip_writer::Write(path, members));
    return path;
  }
  // The extraction's result, its printed lines in *out.
  int Extract(const std::string& archive, std::string* out) {
    testing::internal::CaptureStdout();
    const int result = g_ExtractArchive(archive.c_str(), prefix_.c_str());
    *out = testing::internal::GetCapturedStdout();
    return result;
  }
  std::string Dest(const std::string& relative) const {
    std::ifstream in(base_ / "dest" / relative, std::ios::binary);
    // The marker text tells a file that cannot be opened from an empty one, which gives "".
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(absent)";
  }
  // Every path below the test's folder, relative to it.
  std::vector<std::string> Tree() const {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(base_))
      paths.push_back(entry.path().lexically_relative(base_).string());
    // Directory iteration has no defined order, so the list is sorted before it is compared.
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  fs::path base_;
  std::string prefix_;
};

TEST_F(LevelArchiveTest, ExtractsMembersIntoFoldersAndReplacesFiles) {
  // An existing file of the same name, to show that extraction replaces it.
  std::ofstream(base_ / "dest" / "123.xml") << "old level";
  const std::string archive = Archive({{"123.xml", "new level"},
                                       {"sub/deep/123.xm6", std::string(20000, 'b')},
                                       With("stored.txt", "as is", true, {}),
                                       {"folder/", ""}});
  std::string out;
  EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractDone);
  EXPECT_EQ(out, "");
  EXPECT_EQ(Dest("123.xml"), "new level");
  EXPECT_EQ(Dest("sub/deep/123.xm6"), std::string(20000, 'b'));  // no entry of its own for sub/deep
  EXPECT_EQ(Dest("stored.txt"), "as is");
  EXPECT_TRUE(fs::is_directory(base_ / "dest" / "folder"));
  // Comparing the whole tree also shows that no temporary file is left behind.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"dest", "dest/123.xml", "dest/folder", "dest/stored.txt", "dest/sub",
                                              "dest/sub/deep", "dest/sub/deep/123.xm6", "level.zip"}));
}

TEST_F(LevelArchiveTest, TriesTheNameWithZipAndSaysWhenNeitherOpens) {
  Archive({{"a.xml", "a"}}, "song.zip");
  std::string out;
  // The path lacks its extension, so the first name does not open and song.zip is found on the
  // second try.
  EXPECT_EQ(Extract((base_ / "song").string(), &out), KOV_CLIENT::kExtractDone);
  EXPECT_EQ(Dest("a.xml"), "a");

  const std::string missing = (base_ / "none").string();
  EXPECT_EQ(Extract(missing, &out), KOV_CLIENT::kExtractNotOpened);
  EXPECT_EQ(out, "Cannot open " + missing + " or " + missing + ".zip\n");

  // Not an archive at all, and no path.
  std::ofstream(base_ / "junk.zip") << "not a zip file";
  EXPECT_EQ(Extract((base_ / "junk.zip").string(), &out), KOV_CLIENT::kExtractNotOpened);
  // Called directly because the Extract helper takes a std::string, which cannot carry a null
  // path.
  testing::internal::CaptureStdout();
  EXPECT_EQ(g_ExtractArchive(nullptr, prefix_.c_str()), KOV_CLIENT::kExtractNotOpened);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open (null) or (null).zip\n");

  // A path far longer than a fixed name buffer would hold.
  const fs::path deep = base_ / std::string(200, 'd') / std::string(200, 'e');
  fs::create_directories(deep);
  zip_writer::Write((deep / "long.zip").string(), {{"long.xml", "long"}});
  EXPECT_EQ(Extract((deep / "long").string(), &out), KOV_CLIENT::kExtractDone);
  EXPECT_EQ(Dest("long.xml"), "long");
}

TEST_F(LevelArchiveTest, AnEmptyArchiveGivesZeroAndWritesNothing) {
  const std::string archive = Archive({});
  std::string out;
  EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractDone);
  EXPECT_EQ(out, "");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"dest", "level.zip"}));
}

// Every case puts the bad member between two good ones: the one before it must survive, and the
// one after it must not be reached.
TEST_F(LevelArchiveTest, AMemberThatFailsItsChecksumOrInflatesPastItsSizeLeavesNoFileAndEndsTheWalk) {
  // The real length is 5000, so a declared 100 is overrun while inflating, and a declared 6000 is
  // still 1000 bytes short when the data ends.
  const std::string text(5000, 'x');
  const struct {
    const char* what;
    Member bad;
    const char* lines;
  } cases[] = {
      {"wrong checksum", With("bad.xml", text, false, {}, 0x12345678u),
       "error -105 with zipfile in unzCloseCurrentFile\n"},
      {"declared smaller", With("bad.xml", text, false, 100), "error -105 with zipfile in unzCloseCurrentFile\n"},
      {"stored, declared smaller", With("bad.xml", text, true, 100),
       "error -105 with zipfile in unzCloseCurrentFile\n"},
      {"declared larger", With("bad.xml", text, false, 6000),
       "error in member bad.xml: shorter than its declared size\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string archive = Archive({{"first.xml", "first"}, c.bad, {"after.xml", "after"}});
    std::string out;
    EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractIncomplete);
    EXPECT_EQ(out, c.lines);
    EXPECT_EQ(Dest("first.xml"), "first");
    EXPECT_EQ(Dest("bad.xml"), "(absent)");
    // Looks for a leftover under the temporary ".part" name as well as the final one.
    EXPECT_EQ(Dest("bad.xml.part"), "(absent)");
    EXPECT_EQ(Dest("after.xml"), "(absent)");
    // The cases share one dest, so the file is removed; otherwise the next case could pass on this
    // one's copy.
    fs::remove(base_ / "dest" / "first.xml");
  }
}

TEST_F(LevelArchiveTest, NamesThatLeaveTheDestinationAreRefusedAndTheRestExtracted) {
  fs::create_directories(base_ / "elsewhere");
  // A link inside dest that points out of it: "link/x" contains no ".." and looks harmless as
  // text, so only a check of the real folders can refuse it.
  fs::create_symlink(base_ / "elsewhere", base_ / "dest" / "link");
  // The absolute path points into base_, so a wrongly written file would appear in Tree.
  const std::string absolute = (base_ / "abs.txt").string();
  const std::string archive = Archive({{"../x", "1"},
                                       {"a/../../x", "2"},
                                       {"C:x", "3"},
                                       {"a\\..\\..\\x", "4"},
                                       {absolute, "5"},
                                       {"link/x", "6"},
                                       {"..", "7"},
                                       {"ok\\inner.xml", "fine"}});
  std::string out;
  // Refusing a name does not end the walk: the last member is still extracted, but the result
  // reports the archive as incomplete.
  EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractIncomplete);
  EXPECT_EQ(out,
            "refused member ../x: its path leaves the destination\n"
            "refused member a/../../x: its path leaves the destination\n"
            "refused member C:x: its path leaves the destination\n"
            "refused member a\\..\\..\\x: its path leaves the destination\n"
            "refused member " +
                absolute +
                ": its path leaves the destination\n"
                "refused member link/x: its path leaves the destination\n"
                "refused member ..: its path leaves the destination\n");
  EXPECT_EQ(Dest("ok/inner.xml"), "fine");  // '\' is a folder separator
  // The walk does not follow the link, and elsewhere has no entries, so nothing was written
  // through it. No folder "a" was made for the refused names either.
  EXPECT_EQ(Tree(),
            (std::vector<std::string>{"dest", "dest/link", "dest/ok", "dest/ok/inner.xml", "elsewhere", "level.zip"}));
}

TEST_F(LevelArchiveTest, SizesAndMemberCountsAreBounded) {
  {
    // A member declaring more than the limit is not inflated.
    const std::string archive =
        Archive({With("big.xml", "small really", false, KOV_CLIENT::kMaxMemberBytes + 1), {"next.xml", "next"}});
    std::string out;
    EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractIncomplete);
    // The limit is 67108864 bytes, or 64 MiB, and one byte more is refused. The declared size
    // decides, as the real data is only a few bytes.
    EXPECT_EQ(out, "refused member big.xml: 67108865 bytes, over the limit\n");
    EXPECT_EQ(Dest("big.xml"), "(absent)");
    // An oversized member is skipped by itself; the next one is still extracted.
    EXPECT_EQ(Dest("next.xml"), "next");
  }
  {
    // Five members of 60 MiB declared pass the archive's limit: nothing is
    // inflated.
    std::vector<Member> members;
    // 60 MiB is below the limit for one member, so only the sum can trip: 5 times 62914560 is
    // 314572800 bytes.
    for (int i = 0; i < 5; ++i) members.push_back(With("m" + std::to_string(i), "tiny", false, 60ull << 20));
    const std::string archive = Archive(members, "many_big.zip");
    std::string out;
    EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractIncomplete);
    EXPECT_EQ(out, "refused archive: 314572800 bytes, over the limit\n");
    // Even the first member is absent, so the total is checked before anything is written.
    EXPECT_EQ(Dest("m0"), "(absent)");
  }
  {
    // One more than the limit of 10000, with names "0" to "10000".
    std::vector<Member> members(KOV_CLIENT::kMaxMembers + 1);
    for (std::size_t i = 0; i < members.size(); ++i) members[i].name = std::to_string(i);
    const std::string archive = Archive(members, "crowd.zip");
    std::string out;
    EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractIncomplete);
    EXPECT_EQ(out, "refused archive: 10001 members, over the limit\n");
    EXPECT_EQ(Dest("0"), "(absent)");
  }
}

TEST_F(LevelArchiveTest, AFileThatCannotBeOpenedIsSkippedAndTheWalkGoesOn) {
  // A plain file holds the name the member needs as a folder, so creating the folder fails and
  // then so does opening the file; both lines are expected.
  std::ofstream(base_ / "dest" / "blocker") << "a file where a folder should be";
  const std::string archive = Archive({{"blocker/a.xml", "a"}, {"b.xml", "b"}});
  std::string out;
  EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractIncomplete);
  EXPECT_EQ(out, "couldn't create directory " + prefix_ + "blocker\nerror opening " + prefix_ + "blocker/a.xml\n");
  EXPECT_EQ(Dest("b.xml"), "b");
}

TEST_F(LevelArchiveTest, AFilesTimeIsItsDosTimeReadAsLocalTime) {
  const char* previous = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned; later on, previous is only
  // compared with null.
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("TZ", "KOV-3", 1);  // three hours east of UTC, no daylight saving
  ::tzset();
  // 2024-05-06 12:34:56 local.
  const std::uint32_t dos = (44u << 25) | (5u << 21) | (6u << 16) | (12u << 11) | (34u << 5) | 28u;
  Member timed("timed.xml", "t");
  timed.dos_date_time = dos;
  const std::string archive = Archive({timed});
  std::string out;
  EXPECT_EQ(Extract(archive, &out), KOV_CLIENT::kExtractDone);
  std::tm utc{};
  // tm counts years from 1900 and months from 0, so 124 and 4 are May 2024. The hour is 9 because
  // 12:34:56 three hours east of UTC is 09:34:56 UTC.
  utc.tm_year = 124;
  utc.tm_mon = 4;
  utc.tm_mday = 6;
  utc.tm_hour = 9;
  utc.tm_min = 34;
  utc.tm_sec = 56;
  const auto written = fs::last_write_time(base_ / "dest" / "timed.xml");
  // The file clock's epoch need not be the Unix one, so the time is converted to the system clock
  // before counting seconds.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(written).time_since_epoch())
          .count();
  // timegm reads the fields as UTC whatever TZ says, so the expected value does not depend on the
  // zone under test.
  EXPECT_EQ(seconds, ::timegm(&utc));
  // The zone belongs to the whole process, so it is put back for later tests, and removed if there
  // was none before.
  if (previous != nullptr) {
    ::setenv("TZ", kept.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
