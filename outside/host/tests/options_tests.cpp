// The headless host's options: what reading a file finds wrong, what the
// command line may set, and what the host hands the registry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/headless_host.h"

namespace {

// Stands in for the registry's settings and keeps numbers and texts in separate maps, so a test
// sees not only which keys were published but also as which kind. Tests hand it to
// PublishRegistrySettings and then read the maps directly. A map can also be filled beforehand, to
// see whether publishing leaves an earlier value alone.
class RecordingSettings final : public ISettings {
 public:
  void SetNamedInt64(const char* name, std::int64_t value) override { numbers[name] = value; }
  std::int64_t GetNamedInt64(const char* name) override { return numbers.count(name) != 0 ? numbers[name] : 0; }
  const char* GetNamedString(const char* name) override {
    // Looks before it indexes, as operator[] would add the missing key and so change what a test
    // counts. The pointer holds until that text is changed or removed.
    return texts.count(name) != 0 ? texts[name].c_str() : nullptr;
  }
  void SetNamedString(const char* name, const char* value) override { texts[name] = value; }
  std::map<std::string, std::int64_t> numbers;
  std::map<std::string, std::string> texts;
};

TEST(PublishRegistrySettings, TheShippedOptionsNameTheKeysAndTheReportServer) {
  headless_host::Journal journal;
  headless_host::Options options(journal);
  ASSERT_TRUE(options.LoadFile("../resources/host/options.ini"));
  RecordingSettings settings;
  headless_host::PublishRegistrySettings(options, settings);
  // Has to come before the lookups below, since operator[] on the map would add a key that was not
  // published and hide that it is missing.
  EXPECT_EQ(settings.texts.size(), 4u);
  EXPECT_FALSE(settings.texts["Router.SecurityKey"].empty());
  EXPECT_GE(settings.texts["Account.Secret"].size(), 16u);
  EXPECT_FALSE(settings.texts["Qos.MacKey"].empty());
  EXPECT_EQ(settings.texts["Qos.ReportServer"], "127.0.0.1");
  // Compares the whole map, so the port must be there as a number and nothing else may be.
  EXPECT_EQ(settings.numbers, (std::map<std::string, std::int64_t>{{"Qos.ReportServerPort", 8000}}));

  // A command line's --set wins; a port that is no number is not handed on,
  // and an absent option leaves the registry's setting alone.
  options.Set("Qos.ReportServer", "qos.example");
  // Begins with digits on purpose: reading just the 80 would be wrong, and numbers has to stay
  // empty.
  options.Set("Qos.ReportServerPort", "80x");
  options.Remove("Qos.MacKey");
  // A second recorder, holding only the earlier key, so that nothing from the first publishing can
  // pass for a result of the second.
  RecordingSettings changed;
  changed.texts["Qos.MacKey"] = "earlier";
  headless_host::PublishRegistrySettings(options, changed);
  EXPECT_EQ(changed.texts["Qos.ReportServer"], "qos.example");
  EXPECT_EQ(changed.texts["Qos.MacKey"], "earlier");
  EXPECT_TRUE(changed.numbers.empty());
}

using Problems = std::vector<std::pair<int, std::string>>;

Problems Read(headless_host::Options& options, const std::string& text) {
  Problems found;
  // Turned into plain pairs because those compare with == against the table and print on a
  // failure.
  for (const auto& p : options.LoadText(text)) found.emplace_back(p.line, p.what);
  return found;
}

TEST(Options, LinesThatAreNoOptionsAreNamedWithTheirNumberAndPassedOver) {
  const struct {
    std::string text;
    Problems problems;
  } cases[] = {
      {"[Game]\nsinglemode=1\n; a comment\n# another\n\n", {}},
      {"", {{0, "is empty"}}},
      {"; only comments\n\n", {{0, "holds no option"}}},
      {";singlemode=0\n", {}},  // a key named in a comment is an option line
      {"[Game\nsinglemode=1\n", {{1, "'[Game' opens a section without a closing ']'"}}},
      {"[ ]\nkey=1\n", {{1, "'[ ]' names no section"}}},
      {"key=1\nsinglemode 1\n=2\n",
       {{2, "'singlemode 1' is no option line ([section], key=value or a ; comment)"},
        {3, "'=2' is no option line ([section], key=value or a ; comment)"}}},
      {"\x89PNG\r\n\x1a\n",
       {{0, "holds no option"},
        {1, "'?PNG' is no option line ([section], key=value or a ; comment)"},
        {2, "'?' is no option line ([section], key=value or a ; comment)"}}},
      {std::string(70, 'x') + "\nk=v\n",
       {{1, "'" + std::string(60, 'x') + "...' is no option line ([section], key=value or a ; comment)"}}},
  };
  for (const auto& c : cases) {
    headless_host::Journal journal;
    headless_host::Options options(journal);
    EXPECT_EQ(Read(options, c.text), c.problems) << c.text;
  }
  // What was well formed was kept around what was not.
  headless_host::Journal journal;
  headless_host::Options options(journal);
  Read(options, "[Game]\nsinglemode 1\nsinglemode=1\n");
  bool single = false;
  // The line without an equals sign is reported and skipped, and the next one still sets the key,
  // in the section opened before the bad line.
  EXPECT_TRUE(options.ReadBool(&single, "Game", "singlemode", "test"));
  EXPECT_TRUE(single);
}

TEST(Options, AFileThatCannotBeReadSaysWhy) {
  // The process number keeps two runs at the same time from sharing, and removing, one folder.
  const auto folder = std::filesystem::temp_directory_path() / ("kov_options_" + std::to_string(getpid()));
  // Makes a folder with the name of an options file, which is what the first load below has to
  // refuse.
  std::filesystem::create_directories(folder / "options.ini");
  std::ofstream(folder / "empty.ini").close();
  headless_host::Journal journal;
  headless_host::Options options(journal);
  // Shared by the three loads, each adding one entry, so the order of the loads is the order
  // checked at the end.
  std::vector<headless_host::Options::Problem> problems;
  EXPECT_FALSE(options.LoadFile((folder / "options.ini").string(), &problems));
  EXPECT_FALSE(options.LoadFile((folder / "missing.ini").string(), &problems));
  // An empty file was read, so the load succeeds although it also reports a problem; only a file
  // that cannot be read gives false.
  EXPECT_TRUE(options.LoadFile((folder / "empty.ini").string(), &problems));
  // Removed before the ASSERT, which would otherwise leave the folder behind when it fails.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].what, "is a directory, not an options file");
  EXPECT_EQ(problems[1].what, "cannot be read: No such file or directory");
  EXPECT_EQ(problems[2].what, "is empty");
}

TEST(Options, TheCommandLineSetsListedKeysToValuesOfTheirKind) {
  headless_host::Journal journal;
  headless_host::Options options(journal);
  // Before any options are read, anything goes.
  EXPECT_EQ(options.CheckSetting("anything", "x"), "");
  // From here on the file decides which names exist and what kind each one holds; CheckSetting
  // returns an empty text for a setting it accepts and the reason for one it refuses.
  ASSERT_TRUE(options.LoadFile("../resources/host/options.ini"));
  // A name without a section is looked up under Game, so singelmode is refused as Game.singelmode.
  // Names are case-sensitive, with a hint when only the case differs. 99999999999 is all digits
  // but too large for 32 bits, and is refused like a word.
  const struct {
    const char* name;
    const char* value;
    const char* why;
  } cases[] = {
      {"singlemode", "1", ""},
      {"Game.singlemode", "true", ""},
      {"singlemode", "yes", "bad value 'yes' for singlemode: 1, 0, true or false is wanted"},
      {"singelmode", "1", "no option Game.singelmode"},
      {"Game.SingleMode", "1", "no option Game.SingleMode (did you mean Game.singlemode?)"},
      // Listed only in a comment, with its default.
      {"options.view_width", "800", ""},
      {"options.view_width", "wide", "bad value 'wide' for options.view_width: a whole number is wanted"},
      {"Qos.ReportServerPort", "8001", ""},
      {"Qos.ReportServerPort", "99999999999",
       "bad value '99999999999' for Qos.ReportServerPort: a whole number is wanted"},
      {"Qos.ReportServer", "localhost", ""},
      {"Account.Secret", "", ""},
      {"Nowhere.key", "1", "no option Nowhere.key"},
  };
  for (const auto& c : cases) EXPECT_EQ(options.CheckSetting(c.name, c.value), c.why) << c.name << "=" << c.value;
}

}  // namespace
