// The JSON builder and the progress command: the tree the host reads back,
// member look-up, FromJson's reading, the case-blind compare and exhausted
// memory through the allocation hooks.
#include "client_flow/loading/json_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "client_flow/loading/json_cmd.h"
#include "client_flow/tests/support/json_tree.h"
#include "host/headless_host.h"
#include "host/headless_services.h"

namespace {

using KOV_CLIENT::JsonItem;

using json_test::FreeTree;

class JsonBuilderTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  }
  // What the host read of the command's tree (it frees the tree).
  std::string HostReads(KOV_CLIENT::IJsonCommand& command) {
    ui_->GetEngine()->HandleJsonCommand(&command);
    return headless_host::ServicesOf(ui_)->JsonCommands().back();
  }

  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
};

TEST_F(JsonBuilderTest, TheProgressCommandIsAWholeTreeOfThreeStringMembersInOrder) {
  KOV_CLIENT::JsonCmdUpdateProcess command;
  command.event_type = KOV_CLIENT::JsonCmdUpdateProcess::kEventType;
  command.stage = 3;
  command.percent = -7;
  EXPECT_EQ(HostReads(command), R"({"event_type":"102","stage":"3","percent":"-7"})");

  // The base command has its one member; reading it back gives its number.
  KOV_CLIENT::JsonCmdBase base;
  base.event_type = 2147483647;
  EXPECT_EQ(HostReads(base), R"({"event_type":"2147483647"})");
  JsonItem* tree = command.ToJson();
  ASSERT_NE(tree, nullptr);
  KOV_CLIENT::JsonCmdBase read;
  read.FromJson(tree);
  EXPECT_EQ(read.event_type, 102);
  // The nodes keep native pointers: the last member links back to the first two.
  ASSERT_NE(tree->child, nullptr);
  ASSERT_NE(tree->child->next, nullptr);
  EXPECT_EQ(tree->child->prev, nullptr);
  EXPECT_EQ(tree->child->next->next->prev, tree->child->next);
  EXPECT_EQ(tree->child->next->prev, tree->child);
  FreeTree(tree);
}

TEST_F(JsonBuilderTest, DuplicateKeysAppendAndLookUpFindsTheFirstIgnoringCase) {
  JsonItem* object = g_JsonCreateObject();
  g_JsonAddItemToObject(object, "Name", g_JsonCreateString("first"));
  g_JsonAddItemToObject(object, "name", g_JsonCreateString("second"));
  g_JsonAddItemToObject(object, "other", nullptr);  // a null item changes nothing
  g_JsonAppendChild(nullptr, nullptr);
  ASSERT_NE(object->child, nullptr);
  ASSERT_NE(object->child->next, nullptr);
  EXPECT_EQ(object->child->next->next, nullptr);
  EXPECT_EQ(g_JsonGetObjectItem(object, "NAME"), object->child);
  EXPECT_EQ(g_JsonGetString(object, "nAmE"), "first");
  EXPECT_EQ(g_JsonGetObjectItem(object, "other"), nullptr);
  EXPECT_EQ(g_JsonGetString(object, "other"), "");
  EXPECT_EQ(g_JsonGetString(nullptr, "name"), "");
  EXPECT_EQ(g_JsonGetObjectItem(nullptr, "name"), nullptr);

  // Adding an item again gives it the new key, the old one released (ASan
  // would see it leak), and appends it once more.
  JsonItem* rekeyed = g_JsonCreateString("x");
  g_JsonAddItemToObject(nullptr, "old", rekeyed);
  g_JsonAddItemToObject(object, "new", rekeyed);
  EXPECT_STREQ(rekeyed->key, "new");
  EXPECT_EQ(g_JsonGetString(object, "NEW"), "x");

  // An object member without text reads as "".
  g_JsonAddItemToObject(object, "inner", g_JsonCreateObject());
  EXPECT_EQ(g_JsonGetString(object, "inner"), "");
  FreeTree(object);
}

TEST(JsonCmd, FromJsonReadsTheLeadingNumberOfTheMemberInAnyCase) {
  struct Case {
    const char* key;
    const char* text;
    int expected;
  } cases[] = {
      {"EVENT_TYPE", "7", 7},    {"event_type", " -12abc", -12},          {"Event_Type", "abc", 0},
      {"event_type", "", 0},     {"event_type", "99999999999", INT_MAX},  {"eventtype", "5", 0},
      {"event_type", "+8 9", 8}, {"event_type", "-99999999999", INT_MIN},
  };
  for (const Case& c : cases) {
    JsonItem* object = g_JsonCreateObject();
    g_JsonAddItemToObject(object, c.key, g_JsonCreateString(c.text));
    KOV_CLIENT::JsonCmdUpdateProcess command;
    command.event_type = 55;
    command.FromJson(object);
    EXPECT_EQ(command.event_type, c.expected) << c.key << " " << c.text;
    FreeTree(object);
  }
  KOV_CLIENT::JsonCmdBase command;
  command.event_type = 55;
  command.FromJson(nullptr);
  EXPECT_EQ(command.event_type, 0);
}

TEST(JsonBuilder, StrCaseCmpWithNullsAndLoweredDifferences) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {nullptr, nullptr, 0},
      {nullptr, "a", 1},
      {"a", nullptr, 1},
      {"", nullptr, 1},
      {nullptr, "", 1},
      {"ABC", "abc", 0},
      {"", "", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -'c'},
      {"b", "A", 1},
      {"\xb0\xa1", "\xb0\xa1", 0},
      {"\xb0", "a", 0xb0 - 'a'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_JsonStrCaseCmp(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");
}

// An allocator that gives out a fixed number of blocks, then fails.
int g_blocks_left = 0;
void* LimitedMalloc(std::size_t size) { return g_blocks_left-- > 0 ? std::malloc(size) : nullptr; }

TEST_F(JsonBuilderTest, ExhaustedMemoryGivesNullsAndPartTreesWithoutACrash) {
  void* (*const saved)(std::size_t) = g_JsonMalloc;
  g_JsonMalloc = LimitedMalloc;
  g_blocks_left = 0;
  EXPECT_EQ(g_JsonNewItem(), nullptr);
  EXPECT_EQ(g_JsonCreateObject(), nullptr);
  EXPECT_EQ(g_JsonCreateString("a"), nullptr);
  EXPECT_EQ(g_JsonStrDup("a"), nullptr);
  // Blocks in order: the object, then per member its node, its text, its key.
  const std::vector<std::string> expected = {
      "null",
      "{}",              // no node: no member
      R"({null:null})",  // a node without its text and key
      R"({null:"102"})",
      R"({"event_type":"102"})",
  };
  for (int blocks = 0; blocks < static_cast<int>(expected.size()); ++blocks) {
    g_blocks_left = blocks;
    KOV_CLIENT::JsonCmdBase command;
    command.event_type = 102;
    EXPECT_EQ(HostReads(command), expected[blocks]) << blocks;
  }
  // The progress command loses its later members one by one and never crashes.
  for (int blocks = 0; blocks < 14; ++blocks) {
    g_blocks_left = blocks;
    KOV_CLIENT::JsonCmdUpdateProcess command;
    HostReads(command);
  }
  g_JsonMalloc = saved;
  g_blocks_left = 1 << 20;
  KOV_CLIENT::JsonCmdUpdateProcess command;
  EXPECT_EQ(HostReads(command), R"({"event_type":"0","stage":"0","percent":"0"})");
}

}  // namespace
