// The host's action-table file: the tables it gives, a later table of a
// type replacing the first, what it refuses and why, and a window manager
// that starts with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/action_table_file.h"
#include "host/action_tables.h"
#include "host/headless_host.h"
#include "host/host_ui.h"

namespace {

using headless_host::ActionTableSet;

TEST(ActionTableFile, TablesKeepTheirEntriesInOrderAndALaterTableOfATypeReplacesTheFirst) {
  ActionTableSet tables;
  std::string error;
  ASSERT_TRUE(headless_host::ParseActionTables(R"(<action_tables>
      <table actor_type="0" sub_type="1"><action id="9" file="b.ani"/></table>
      <table actor_type="0" sub_type="0"><action id="2" file="Dance\A.ani"/><action id="-3"/></table>
      <table actor_type="0" sub_type="1"><action id="7" file="c.ani"/></table>
      <table actor_type="255" sub_type="255"/>
    </action_tables>)",
                                               &tables, &error))
      << error;
  // Four elements make three tables: the second {0, 1} takes the place of the first. Its size of 1
  // below shows that the two are not merged.
  ASSERT_EQ(tables.size(), 3u);
  const auto& first = tables.at({0, 0});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].id, 2);
  EXPECT_EQ(first[0].file, "Dance\\A.ani");
  EXPECT_EQ(first[1].id, -3);
  // An action without a file attribute is kept, and its file has no value at all rather than an
  // empty name.
  EXPECT_FALSE(first[1].file.has_value());
  ASSERT_EQ(tables.at({0, 1}).size(), 1u);
  EXPECT_EQ(tables.at({0, 1})[0].file, "c.ani");
  // A table without actions still counts as a table, so it is found under its key and is empty.
  EXPECT_TRUE(tables.at({255, 255}).empty());
}

TEST(ActionTableFile, ATextThatIsNoSuchFileIsRefusedWithWhatIsWrong) {
  std::string many = "<action_tables><table actor_type=\"0\" sub_type=\"0\">";
  // The loop runs to the limit inclusive, so it writes 4097 actions where 4096 are allowed.
  for (std::size_t i = 0; i <= headless_host::kMaxActionEntries; ++i) many += "<action id=\"1\"/>";
  many += "</table></action_tables>";
  std::string tables_over = "<action_tables>";
  // One table over the limit, each with its own actor type from 0 to 64, so none replaces another
  // and none breaks the 0 to 255 rule first.
  for (std::size_t i = 0; i <= headless_host::kMaxActionTables; ++i)
    tables_over += "<table actor_type=\"" + std::to_string(i) + "\" sub_type=\"0\"/>";
  tables_over += "</action_tables>";
  // Each text is paired with a part of the message it must give. The id 2147483648 is one past the
  // largest signed 32-bit number, and 4x starts like a number but does not end as one.
  const struct {
    std::string text;
    std::string says;
  } cases[] = {
      {"<action_tables><table", "not XML"},
      {"<tables/>", "no <action_tables> element"},
      {R"(<action_tables><table actor_type="256" sub_type="0"/></action_tables>)", "from 0 to 255"},
      {R"(<action_tables><table actor_type="1" sub_type="-1"/></action_tables>)", "from 0 to 255"},
      {R"(<action_tables><table sub_type="0"/></action_tables>)", "from 0 to 255"},
      {R"(<action_tables><table actor_type="1" sub_type="0"><action id="4x"/></table></action_tables>)",
       "<action> at byte"},
      {R"(<action_tables><table actor_type="1" sub_type="0"><action id="2147483648"/></table></action_tables>)",
       "whole number of 32 bits"},
      {many, "more than 4096 actions"},
      {tables_over, "more than 64 tables"},
      {std::string(headless_host::kMaxActionTableBytes + 1, ' '), "longer than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    // Both outputs are new for each case, so a message left by an earlier one cannot satisfy the
    // check.
    ActionTableSet tables;
    std::string error;
    EXPECT_FALSE(headless_host::ParseActionTables(c.text, &tables, &error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ActionTableFile, AMissingFileIsNoTablesAndABadOneNamesItsPath) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "action_table_file";
  std::filesystem::create_directories(folder);
  // The set starts with a table in it, so finding it empty afterwards proves that reading a
  // missing file clears it and still succeeds.
  ActionTableSet tables{{{1, 1}, {}}};
  std::string error;
  EXPECT_TRUE(headless_host::ReadActionTables((folder / "none.xml").string(), &tables, &error));
  EXPECT_TRUE(tables.empty());
  const std::string bad = (folder / "bad.xml").string();
  // The unnamed stream is closed at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(bad) << "<tables/>";
  EXPECT_FALSE(headless_host::ReadActionTables(bad, &tables, &error));
  EXPECT_EQ(error, bad + ": no <action_tables> element");
}

TEST(ActionTableFile, ANewWindowManagerAnswersTheTablesItWasGiven) {
  headless_host::Host host;
  // The answer is filled in before CreateWndManager, since this is about the tables a manager has
  // from its start.
  host.answers().action_tables[{0, 1}] = {{201, "Dance\\Hall_Step_F01.ani"}};
  KOV_CLIENT::HostUI* wm = nullptr;
  ASSERT_EQ(host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr), 0);
  void* face = nullptr;
  ASSERT_EQ(wm->GetUIRootValue()->QueryInterface(KOV_CLIENT::IActionTableProvider::kInterfaceId, &face), 0);
  // The query hands back a void pointer, so this cast must name the same interface as the id asked
  // for; nothing checks that they agree.
  auto* provider = static_cast<KOV_CLIENT::IActionTableProvider*>(face);
  // A type without a table gives null, not a reader with no entries.
  EXPECT_EQ(provider->OpenActionTable(0, 0), nullptr);
  KOV_CLIENT::IActionTableReader* reader = provider->OpenActionTable(0, 1);
  ASSERT_NE(reader, nullptr);
  std::int32_t id = 0;
  const char* file = nullptr;
  ASSERT_TRUE(reader->Next(&id, &file));
  EXPECT_EQ(id, 201);
  EXPECT_STREQ(file, "Dance\\Hall_Step_F01.ani");
  EXPECT_FALSE(reader->Next(&id, &file));
  reader->Release();
  provider->Release();
}

}  // namespace
