/*
 * Checks how an .xm6 name is made from an .xml name, and how documents opened by name wait in a
 * cache until they are taken. The fixture's tests write files, call OpenXmlPreferBinary, then
 * fetch the result with FindCachedXmlDocument, whose second argument says whether the document
 * leaves the cache. One taken out goes into a DocumentHandle; one only looked at stays with the
 * cache. The cache outlives a test, so the fixture empties it afterwards.
 */
#include "xml/xml_document_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vfs/file_fixture.h"
#include "xml/tests/document_handle.h"

namespace {

std::string Xm6Name(const char* name) {
  char out[256] = {};
  MakeXm6FileName(name, out);
  return out;
}

TEST(MakeXm6FileName, ReplacesTheLastExtension) {
  // With "xm6" this makes 255 characters, which with their 0 byte exactly fill the 256-byte
  // buffer.
  const std::string stem252 = std::string(251, 'n') + ".";
  // One character more: the twin would need 257 bytes, so an empty name is expected.
  const std::string stem253 = std::string(252, 'n') + ".";
  const struct {
    std::string name;
    std::string twin;
  } cases[] = {
      {"stage.xml", "stage.xm6"},
      {"../resources/stage/a.b.xml", "../resources/stage/a.b.xm6"},
      {"dir.old/stage", "dir.xm6"},
      {"stage", ""},
      {"stage.", ""},
      {"a.b.", "a.xm6"},
      {".", ""},
      {"", ""},
      {stem252 + "xml", stem252 + "xm6"},
      {stem253 + "xml", ""},
  };
  // An empty twin means that no name was made. The last '.' of the whole path counts, even in a
  // directory ("dir.old/stage" gives "dir.xm6"), but one that ends the name is passed over for the
  // one before it ("a.b." gives "a.xm6").
  for (const auto& c : cases) EXPECT_EQ(Xm6Name(c.name.c_str()), c.twin) << c.name;
  // The buffer is cleared first.
  char out[256] = {};
  std::strcpy(out, "previous-long-name.xm6");
  MakeXm6FileName("noext", out);
  EXPECT_STREQ(out, "");
  // The null calls carry no expectation of their own: they pass by returning.
  MakeXm6FileName(nullptr, out);
  MakeXm6FileName("a.xml", nullptr);
}

class XmlDocumentCacheTest : public FileFixture {
 protected:
  void TearDown() override {
    ReleaseCachedXmlDocuments();
    FileFixture::TearDown();
  }
  // 0 when the open fails, -1 when it succeeds but the cache has nothing under the name, else the
  // document's kind. The document is taken out, so one call leaves nothing behind for the next.
  static int OpenedKind(const char* name) {
    if (!OpenXmlPreferBinary(name)) return 0;
    DocumentHandle document(FindCachedXmlDocument(name, true));
    return document != nullptr ? document->Kind() : -1;
  }
};

// The .xm6 bytes of <binary/>.
std::string BinaryTwin() {
  DocumentHandle document = NewDocument(kXmlKindBinary);
  document->AppendChildElement("binary");
  EXPECT_TRUE(document->SaveFile("twin.tmp"));
  return FileFixture::Read("twin.tmp");
}

TEST_F(XmlDocumentCacheTest, TheBinaryTwinOpensFirst) {
  const std::string twin = BinaryTwin();
  InStore("both.xml", "<text/>");
  InStore("both.xm6", twin);
  InStore("text_only.xml", "<text/>");
  OnDisk("disk_twin.xml", "<text/>");
  OnDisk("disk_twin.xm6", twin);
  // A twin that does not load gives way to the text file.
  InStore("bad_twin.xml", "<text/>");
  InStore("bad_twin.xm6", twin.substr(0, 25));
  // 253 bytes up to the '.': too long for a twin name.
  const std::string long_stem = std::string(200, 'd') + "/" + std::string(51, 'n') + ".";
  const std::string long_name = long_stem + "xml";
  InStore(long_name, "<text/>");
  // The twin does exist under its long name, so a text result shows that the length ruled it out,
  // not a missing file.
  InStore(long_stem + "xm6", twin);
  EXPECT_EQ(OpenedKind("both.xml"), kXmlKindBinary);
  EXPECT_EQ(OpenedKind("text_only.xml"), kXmlKindText);
  EXPECT_EQ(OpenedKind("disk_twin.xml"), kXmlKindBinary);
  EXPECT_EQ(OpenedKind("bad_twin.xml"), kXmlKindText);
  EXPECT_EQ(OpenedKind(long_name.c_str()), kXmlKindText);
  EXPECT_EQ(OpenedKind("nowhere.xml"), 0);
  EXPECT_FALSE(OpenXmlPreferBinary(nullptr));
  EXPECT_EQ(FindCachedXmlDocument("nowhere.xml", false), nullptr);
  // The twin's tree is the one opened.
  ASSERT_TRUE(OpenXmlPreferBinary("both.xml"));
  EXPECT_STREQ(FindCachedXmlDocument("both.xml", false)->RootElement()->Value(), "binary");
}

TEST_F(XmlDocumentCacheTest, DocumentsComeOutFirstInFirstOut) {
  InStore("stage.xml", "<first/>");
  ASSERT_TRUE(OpenXmlPreferBinary("stage.xml"));
  // New bytes under the same name: the second open must load them and queue a second document, not
  // hand back the first.
  InStore("stage.xml", "<second/>");
  ASSERT_TRUE(OpenXmlPreferBinary("stage.xml"));
  // Names are compared byte for byte.
  EXPECT_EQ(FindCachedXmlDocument("Stage.xml", false), nullptr);
  EXPECT_EQ(FindCachedXmlDocument("stage.xml ", false), nullptr);
  EXPECT_EQ(FindCachedXmlDocument(nullptr, false), nullptr);
  // Looking without taking leaves the document in place.
  RuXmlDocument* peeked = FindCachedXmlDocument("stage.xml", false);
  EXPECT_EQ(FindCachedXmlDocument("stage.xml", false), peeked);
  DocumentHandle first(FindCachedXmlDocument("stage.xml", true));
  DocumentHandle second(FindCachedXmlDocument("stage.xml", true));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first.get(), peeked);
  EXPECT_STREQ(first->RootElement()->Value(), "first");
  EXPECT_STREQ(second->RootElement()->Value(), "second");
  EXPECT_EQ(FindCachedXmlDocument("stage.xml", true), nullptr);
}

TEST_F(XmlDocumentCacheTest, ReleasingEmptiesTheCache) {
  // Releasing an empty cache is allowed.
  ReleaseCachedXmlDocuments();
  InStore("a.xml", "<a/>");
  ASSERT_TRUE(OpenXmlPreferBinary("a.xml"));
  ASSERT_TRUE(OpenXmlPreferBinary("a.xml"));
  ReleaseCachedXmlDocuments();
  // Both documents of the name are gone, not just the first in line.
  EXPECT_EQ(FindCachedXmlDocument("a.xml", false), nullptr);
}

TEST(XmlDocumentCacheShipped, TheSampleResourceOpensFromItsBuiltTwin) {
  // dist/resources holds the sample and the twin the build made of it.
  const char* name = "../resources/samples/sample_scene.xml";
  ASSERT_TRUE(OpenXmlPreferBinary(name));
  DocumentHandle binary(FindCachedXmlDocument(name, true));
  DocumentHandle text = NewDocument(kXmlKindText);
  // Loaded directly, past the cache and the twin, so that the same expectations can be run on both
  // forms.
  ASSERT_TRUE(text->LoadFile(name, kXmlEncodingDetect));
  EXPECT_EQ(binary->Kind(), kXmlKindBinary);
  for (RuXmlDocument* document : {binary.get(), text.get()}) {
    const RuXmlElement* scene = document->RootElement();
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->Attribute("name"), "sample");
    EXPECT_STREQ(scene->FirstChildElement("camera")->Attribute("fov"), "45.5");
    const RuXmlElement* second_actor = scene->FirstChildElement("actor")->NextSiblingElement("actor");
    EXPECT_STREQ(second_actor->Attribute("model"), "pet_cat");
    EXPECT_STREQ(scene->FirstChildElement("actor")->FirstChildElement("action")->GetText(), "idle & wave");
  }
}

}  // namespace
