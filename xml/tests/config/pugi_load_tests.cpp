/*
 * Checks g_LoadPugiXmlFile by the status it returns, the document it leaves and the lines it logs.
 * Tests place files in the store, on disk or in both, then call Load, which clears the log first
 * so that log checks concern the latest load alone. The document is shared by the loads of one
 * test, so what a failed load does to earlier content can be seen too.
 */
#include "xml/config/pugi_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corekit/stand_in.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"
#include "xml/ru_xml.h"

namespace {

class PugiLoadTest : public FileFixture {
 protected:
  void TearDown() override {
    // The switch belongs to VFS, not to the fixture object, so it is reset here even when a test
    // stops early at a failed ASSERT; left on, it would reach the tests that follow.
    VFS::SetFailingReads(false);
    FileFixture::TearDown();
  }

  // Loads path and keeps what was logged meanwhile.
  pugi::xml_parse_result Load(const char* path) {
    log_.Clear();
    return g_LoadPugiXmlFile(document_, path);
  }
  // An empty document gives a null first child, whose name is "", so "" stands for no root at all.
  std::string RootName() const { return document_.first_child().name(); }

  corekit::LogCapture log_;
  pugi::xml_document document_;
};

TEST_F(PugiLoadTest, StoreFirstThenDisk) {
  InStore("both.xml", "<store/>");
  OnDisk("both.xml", "<disk/>");
  OnDisk("disk_only.xml", "<disk/>");
  EXPECT_TRUE(Load("both.xml"));
  EXPECT_EQ(RootName(), "store");
  EXPECT_EQ(log_.Texts(), std::vector<std::string>{"[pugixml] load_file: both.xml"});
  EXPECT_TRUE(Load("disk_only.xml"));
  EXPECT_EQ(RootName(), "disk");
}

TEST_F(PugiLoadTest, FailuresLogPugixmlsDescription) {
  struct Case {
    const char* name;
    pugi::xml_parse_status status;
    const char* description;
  };
  InStore("broken.xml", "<a><b></a>");
  // An empty file of the store is an error of its own; the disk's file of
  // the same name is not tried.
  InStore("empty.xml", "");
  OnDisk("empty.xml", "<disk/>");
  const Case cases[] = {
      {"missing.xml", pugi::status_file_not_found, "File was not found"},
      {"broken.xml", pugi::status_end_element_mismatch, "Start-end tags mismatch"},
      {"empty.xml", pugi::status_io_error, "Error reading from file/stream"},
  };
  InStore("good.xml", "<x/>");
  for (const Case& c : cases) {
    // Gives the document the root "x", so that the empty name expected later proves a failed load
    // cleared it.
    ASSERT_TRUE(Load("good.xml"));
    const pugi::xml_parse_result result = Load(c.name);
    EXPECT_EQ(result.status, c.status) << c.name;
    // The document is emptied first; as with pugixml's own loading, a parse
    // error keeps what was parsed before it.
    EXPECT_EQ(RootName(), c.status == pugi::status_end_element_mismatch ? "a" : "") << c.name;
    const std::vector<std::string> expected{std::string("[pugixml] load_file: ") + c.name,
                                            std::string("[pugixml] load_file error: ") + c.description};
    EXPECT_EQ(log_.Texts(), expected);
    // The indexing below needs two lines, and the EXPECT above does not stop the test when they
    // are missing.
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_EQ(log_.Lines()[0].level, 700);
    EXPECT_EQ(log_.Lines()[1].level, 400);
    EXPECT_EQ(log_.Lines()[1].category, 10);
  }
}

TEST_F(PugiLoadTest, AShortReadIsAnError) {
  InStore("a.xml", "<a/>");
  VFS::SetFailingReads(true);
  EXPECT_EQ(Load("a.xml").status, pugi::status_io_error);
  EXPECT_TRUE(log_.Contains("[pugixml] load_file error: Error reading from file/stream"));
}

TEST_F(PugiLoadTest, OversizedAndDeepFilesAreRefused) {
  InStore("big.xml", "<a>");
  OnDisk("big_disk.xml", "<a>");
  // Growing the file by resizing puts it one byte over the limit without building the content in
  // memory.
  std::filesystem::resize_file("../resources/big.xml", kPugiMaxFileBytes + 1);
  std::filesystem::resize_file("big_disk.xml", kPugiMaxFileBytes + 1);
  for (const char* name : {"big.xml", "big_disk.xml"}) {
    EXPECT_EQ(Load(name).status, pugi::status_out_of_memory);
    EXPECT_TRUE(log_.Contains("[pugixml] load_file error: file larger than 16777216 bytes")) << name;
  }

  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  InStore("deepest.xml", nested(kXmlMaxDepth));
  InStore("deeper.xml", nested(kXmlMaxDepth + 1));
  EXPECT_TRUE(Load("deepest.xml"));
  EXPECT_EQ(Load("deeper.xml").status, pugi::status_out_of_memory);
  // Unlike mismatched tags, too deep a nesting leaves nothing of the document behind.
  EXPECT_FALSE(document_.first_child());
  EXPECT_TRUE(log_.Contains("[pugixml] load_file error: elements nested deeper than 256"));
}

TEST_F(PugiLoadTest, EncodingsArriveAsUtf8) {
  // UTF-16 with its byte order mark, as pugixml detects it.
  const std::string utf16("\xFF\xFE<\0a\0 \0v\0=\0\"\0\xE9\0\"\0/\0>\0", 22);
  // The length 22 is spelled out because the text holds zero bytes: 2 for the mark, then 10
  // characters of 2 bytes.
  InStore("utf16.xml", utf16);
  ASSERT_TRUE(Load("utf16.xml"));
  EXPECT_STREQ(document_.first_child().attribute("v").value(), "\xC3\xA9");
}

}  // namespace
