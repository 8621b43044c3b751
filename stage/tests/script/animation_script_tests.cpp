/*
 * Checks the script's item list, first in memory and then through XML files. Adding an item places
 * it by its begin time, while a changed time takes effect in the order only after a sort. A cursor
 * walks the list: next answers the item under it and moves on, and can also report the item that
 * follows without a gap. Loading replaces the list and puts the cursor at its start; saving
 * rewrites the stage part of an existing file and leaves the rest. The file tests work in a folder
 * of their own, which is emptied before and removed after each test.
 */
#include "stage/script/animation_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "xml/xml_document_cache.h"

namespace KOV_CLIENT {
namespace {

// Each name is followed by a space, the last one too, so expected texts end with a space.
std::string Names(AnimationScript& script) {
  std::string names;
  for (const auto& item : script.items()) names += item->name + " ";
  return names;
}

TEST(AnimationScript, ItemsOfEqualBeginsKeepTheOrderTheyWereAddedIn) {
  AnimationScript script;
  // Added first but beginning at 2, so the two items beginning at 1 go in front of it.
  script.addItem(0, "two", 2, 3);
  ScriptItem* first = script.addItem(0, "one_a", 1, 2);
  script.addItem(1, "one_b", 1, 2);
  EXPECT_EQ(Names(script), "one_a one_b two ");
  EXPECT_FALSE(first->is_loop);
  EXPECT_EQ(script.items()[1]->type, 1);

  // The walk, and what removal and time changes leave.
  EXPECT_EQ(script.next(nullptr), first);
  EXPECT_EQ(script.current()->name, "one_b");
  // The removed item lies before the cursor, so the cursor steps back by one with the list and
  // still points at "one_b".
  script.removeItem(first);  // unlinked, still ours to delete
  EXPECT_EQ(script.current()->name, "one_b");
  const std::unique_ptr<ScriptItem> removed(first);
  ScriptItem absent;
  // Moves the cursor on to "two", so that the removal of an absent item has a place to go back
  // from.
  script.next(nullptr);
  script.removeItem(&absent);  // only the cursor goes back
  EXPECT_EQ(script.current()->name, "one_b");
  EXPECT_EQ(Names(script), "one_b two ");
  EXPECT_EQ(script.setItemTime(nullptr, 1, 2), nullptr);
  // The second item is "two". Its new begin of 0 does not move it by itself; the sort below does.
  script.setItemTime(script.items()[1].get(), 0, 1);
  script.sort();
  EXPECT_EQ(Names(script), "two one_b ");
  // Two calls use up the two items. From then on both next and current answer null, without
  // starting over.
  script.next(nullptr);
  script.next(nullptr);
  EXPECT_EQ(script.next(nullptr), nullptr);
  EXPECT_EQ(script.current(), nullptr);
  script.clear();
  EXPECT_TRUE(script.items().empty());
  EXPECT_EQ(script.next(nullptr), nullptr);
}

TEST(AnimationScript, TheSeamlessItemBeginsWithinTheToleranceOfTheCurrentEnd) {
  struct Case {
    std::vector<std::pair<int, float>> followers;  // type and begin, after the current item 0..4
    const char* seamless;                          // the index found, or "-"
  };
  const Case cases[] = {
      {{{0, 3.99995f}}, "1"},
      {{{0, 3.9f}, {0, 3.99995f}}, "2"},  // too early: passed over, the search goes on
      {{{1, 4.0f}, {0, 4.0f}}, "2"},      // camera items are passed over
      {{{0, 4.0001f}, {0, 4.0f}}, "-"},   // the first one too late ends the search
      {{{0, 5.0f}}, "-"},
      {{}, "-"},
  };
  for (const Case& c : cases) {
    AnimationScript script;
    // A begin of -1 keeps this item in front of the followers, which are added with begins of 101,
    // 102 and so on.
    ScriptItem* current = script.addItem(0, "0", -1, 4.0f);
    int index = 1;
    // Added in list order, then given their begins: the walk sees them as listed.
    for (const auto& [type, begin] : c.followers) {
      ScriptItem* item = script.addItem(type, std::to_string(index).c_str(), 100.0f + index, 9);
      script.setItemTime(item, begin, 9);
      ++index;
    }
    // Starts out non-null, so a "-" result proves that next wrote null and did not leave the value
    // as it was.
    ScriptItem* seamless = current;
    EXPECT_EQ(script.lastSeamless(), nullptr);
    EXPECT_EQ(script.next(&seamless), current);
    EXPECT_EQ(seamless != nullptr ? seamless->name : "-", c.seamless) << &c - cases;
    // Asked afterwards, without the out value.
    EXPECT_EQ(script.lastSeamless(), seamless) << &c - cases;
  }
  // An item of zero length follows itself.
  AnimationScript script;
  // Begin and end are both 2, so the item's own begin matches its own end.
  ScriptItem* zero = script.addItem(0, "z", 2, 2);
  ScriptItem* seamless = nullptr;
  script.next(&seamless);
  EXPECT_EQ(seamless, zero);
}

// The folder's name holds the process id and the test's name, so tests run side by side do not
// write into each other's files.
class AnimationScriptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(testing::TempDir()) /
             ("script_" + std::to_string(::getpid()) + "_" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    ReleaseCachedXmlDocuments();
    std::filesystem::remove_all(folder);
  }
  // Answers the path for the load. Without a name the same file is overwritten on each call.
  std::string Write(const std::string& text, const char* name = "level.xml") {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Item(const char* attributes, const char* children = "<begin>1.5</begin><end>2</end>") {
    return std::string("<Item ") + attributes + ">" + children + "</Item>";
  }

  std::filesystem::path folder;
};

// The cameras stand first in the file and yet come last in the list. The list is not sorted by
// time either: "e2" begins at 3 and stays ahead of "e1" and "c1", which both begin at 1.5.
TEST_F(AnimationScriptFileTest, LoadReadsEffectsThenCamerasInFileOrder) {
  const std::string path = Write("<Level><LevelInfo><BPM>128</BPM></LevelInfo><Stage><Cams>" +
                                 Item(R"(camid="c1" datatype="CAMERA" is_loop="TRUE")") + "</Cams><Effects>" +
                                 Item(R"(effectid="e2" is_loop="yes")", "<begin> 3x</begin><end>4.25</end>") +
                                 Item(R"(effectid="e1" datatype="other")") + "</Effects></Stage></Level>");
  AnimationScript script;
  script.addItem(0, "old", 0, 1);
  ASSERT_TRUE(script.load(path.c_str()));
  ASSERT_EQ(script.items().size(), 3u);
  const ScriptItem& e2 = *script.items()[0];
  EXPECT_EQ(e2.name, "e2");
  EXPECT_FLOAT_EQ(e2.begin, 3.0f);  // the number that the text begins with
  EXPECT_FLOAT_EQ(e2.end, 4.25f);
  EXPECT_FALSE(e2.is_loop);
  EXPECT_EQ(script.items()[1]->type, 0);
  const ScriptItem& c1 = *script.items()[2];
  // Name, type and loop flag in one text: "c1", then 1 for a camera, then 1 for looping. The
  // upper-case "CAMERA" and "TRUE" are thus accepted.
  EXPECT_EQ(c1.name + std::to_string(c1.type) + std::to_string(c1.is_loop), "c111");
  EXPECT_FLOAT_EQ(script.getSpeedFactor(), 1.0f);  // the tempo is not applied
  EXPECT_EQ(script.current(), script.items()[0].get());

  // A level without stage is an empty script.
  EXPECT_TRUE(script.load(Write("<Level/>", "empty.xml").c_str()));
  EXPECT_TRUE(script.items().empty());
}

TEST_F(AnimationScriptFileTest, AnItemWithoutItsTimesOrNameFailsTheLoad) {
  // In turn: no begin, no end, an empty begin, a camera item that has an effect's id attribute, a
  // wrong root element and a document cut short.
  const char* bad[] = {
      "<Level><Stage><Effects>"
      "<Item effectid=\"a\"><end>2</end></Item>"
      "</Effects></Stage></Level>",
      "<Level><Stage><Effects>"
      "<Item effectid=\"a\"><begin>1</begin></Item>"
      "</Effects></Stage></Level>",
      "<Level><Stage><Effects>"
      "<Item effectid=\"a\"><begin/><end>2</end></Item>"
      "</Effects></Stage></Level>",
      "<Level><Stage><Cams>"
      "<Item effectid=\"a\"><begin>1</begin><end>2</end></Item>"
      "</Cams></Stage></Level>",
      "<Stage/>",
      "<Level><Stage>",
  };
  for (const char* text : bad) {
    AnimationScript script;
    script.addItem(0, "old", 0, 1);
    EXPECT_FALSE(script.load(Write(text).c_str())) << text;
    // The former items are gone even when the load fails, so a caller cannot fall back on the old
    // script.
    for (const auto& item : script.items()) EXPECT_NE(item->name, "old") << text;
  }
  AnimationScript script;
  EXPECT_FALSE(script.load((folder / "missing.xml").string().c_str()));
  EXPECT_FALSE(script.load(nullptr));
}

TEST_F(AnimationScriptFileTest, ASavedScriptReadsBackAndKeepsTheRestOfTheFile) {
  const std::string path = Write("<Level><LevelInfo><BPM>90</BPM></LevelInfo><Stage><Cams>" + Item(R"(camid="gone")") +
                                 "</Cams><Other/></Stage><Tail a=\"1\"/></Level>");
  AnimationScript script;
  // Added out of type order; by their begins of 0.5, 2 and 3 the list is "cam", "wave", "odd", and
  // it must read back in that order.
  script.addItem(1, "cam", 0.5f, 8.125f)->is_loop = true;
  script.addItem(0, "wave", 2, 4);
  script.addItem(7, "odd", 3, 3);
  ASSERT_TRUE(script.save(path.c_str()));
  const std::string text = Read(path);
  EXPECT_NE(text.find("<BPM>90</BPM>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Tail a=\"1\""), std::string::npos) << text;
  // The stage part is written anew, so the former camera item and the unknown element inside it
  // vanish, while the elements beside it stay.
  EXPECT_EQ(text.find("gone"), std::string::npos) << text;
  EXPECT_EQ(text.find("Other"), std::string::npos) << text;
  EXPECT_NE(text.find("<begin>0.500000</begin>"), std::string::npos) << text;

  AnimationScript back;
  ASSERT_TRUE(back.load(path.c_str()));
  ASSERT_EQ(back.items().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const ScriptItem& a = *script.items()[i];
    const ScriptItem& b = *back.items()[i];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.type, a.type == 1 ? 1 : 0);  // a type of neither kind reads back as common
    EXPECT_FLOAT_EQ(b.begin, a.begin);
    EXPECT_FLOAT_EQ(b.end, a.end);
    EXPECT_EQ(b.is_loop, a.is_loop);
  }

  // Where no file can be read, a new one holds the script alone.
  const std::string fresh = (folder / "fresh.xml").string();
  ASSERT_TRUE(script.save(fresh.c_str()));
  AnimationScript again;
  ASSERT_TRUE(again.load(fresh.c_str()));
  EXPECT_EQ(Names(again), Names(script));
  // Saving creates a file but not the folder for it, and reports the failure.
  EXPECT_FALSE(script.save((folder / "no_folder" / "x.xml").string().c_str()));
}

}  // namespace
}  // namespace KOV_CLIENT
