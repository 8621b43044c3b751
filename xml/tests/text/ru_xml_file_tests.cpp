/*
 * Checks how text documents are loaded from files and saved back. The tests run in a fixture with
 * a packed store and a disk folder that is also the working directory, so a plain name can reach
 * either one. A test first places its bytes with InStore or OnDisk, then loads them into a
 * document and compares the resulting tree, the error text or the bytes that SaveFile wrote. Trees
 * are compared in compact form, saved files byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "vfs/file_fixture.h"
#include "xml/tests/document_handle.h"
#include "xml/text/ru_xml_text_form.h"

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TextFileTest : public FileFixture {};

// Shows the tree only up to its first element, so siblings after that do not appear in the result;
// a document without nodes gives an empty string.
std::string Compact(const RuXmlDocument& document) {
  std::ostringstream out;
  RuXmlNodeImpl::FromNode(&document)->WriteXml(out);
  return out.str();
}

// What SaveFile writes for the document.
std::string Printed(RuXmlDocument& document, const std::string& path) {
  // EXPECT is used because the ASSERT macros need a function that returns void. After a failed
  // save the read still runs and the comparison in the caller fails too.
  EXPECT_TRUE(document.SaveFile(path.c_str()));
  return FileFixture::Read(path);
}

TEST_F(TextFileTest, CarriageReturnsLoadAsLineFeeds) {
  const std::string lf = "<a>\n<b t='x\ny'><![CDATA[1\n2\n3]]></b>\n</a>\n";
  // Besides the CR LF pairs there is a lone CR between 2 and 3. Either becomes a single line feed,
  // inside attribute values and CDATA as well, so the CDATA reads "1\n2\n3".
  const std::string crlf = "<a>\r\n<b t='x\r\ny'><![CDATA[1\r\n2\r3]]></b>\r\n</a>\r\n";
  InStore("lf.xml", lf);
  InStore("crlf.xml", crlf);
  DocumentHandle a = NewDocument(kXmlKindText);
  DocumentHandle b = NewDocument(kXmlKindText);
  ASSERT_TRUE(a->LoadFile("lf.xml", kXmlEncodingDetect));
  ASSERT_TRUE(b->LoadFile("crlf.xml", kXmlEncodingDetect));
  EXPECT_EQ(Compact(*b), Compact(*a));
  EXPECT_STREQ(b->RootElement()->FirstChildElement()->GetText(), "1\n2\n3");
  EXPECT_STREQ(b->RootElement()->FirstChildElement()->Attribute("t"), "x\ny");
  EXPECT_STREQ(b->Value(), "crlf.xml");
}

TEST_F(TextFileTest, LoadsFromTheStoreThenFromDisk) {
  // The root names differ so that the tree shows which copy was loaded; the store wins.
  InStore("both.xml", "<store/>");
  OnDisk("both.xml", "<disk/>");
  OnDisk("disk_only.xml", "<disk/>");
  // A packed file that does not parse is tried again on disk, afresh.
  InStore("broken.xml", "<a></b>");
  OnDisk("broken.xml", "<fixed/>");
  // There is no disk copy to fall back on, so the store's parse error and partial tree remain
  // instead of "Failed to open file". The unfinished second element is absent from the expected
  // tree because Compact stops after the first.
  InStore("broken_only.xml", "<kept/><a></b>");
  OnDisk("empty.xml", "");
  // The length is given explicitly, 4 + 1 + 4 = 9, because a string built from the literal alone
  // would end at the zero and the file would never contain the second element.
  OnDisk("zero.xml", std::string("<a/>\0<b/>", 9));
  const struct {
    std::string path;
    bool loaded;
    const char* error;
    const char* tree;
  } cases[] = {
      {"both.xml", true, "", "<store />"},
      {DiskPath("disk_only.xml"), true, "", "<disk />"},
      {"disk_only.xml", true, "", "<disk />"},
      {"broken.xml", true, "", "<fixed />"},
      {"broken_only.xml", false, "Error reading end tag.", "<kept />"},
      {"nowhere.xml", false, "Failed to open file", ""},
      {"empty.xml", false, "Error document empty.", ""},
      // A zero byte ends the text.
      {"zero.xml", true, "", "<a />"},
  };
  for (const auto& c : cases) {
    DocumentHandle document = NewDocument(kXmlKindText);
    EXPECT_EQ(document->LoadFile(c.path.c_str(), kXmlEncodingDetect), c.loaded) << c.path;
    EXPECT_STREQ(document->ErrorText(), c.error) << c.path;
    EXPECT_EQ(Compact(*document), c.tree) << c.path;
  }
  DocumentHandle document = NewDocument(kXmlKindText);
  EXPECT_FALSE(document->LoadFileHandle(nullptr, kXmlEncodingDetect));
  EXPECT_STREQ(document->ErrorText(), "Failed to open file");
}

// A file's texts lie in the bytes read for it: a store file loaded on top
// of a loaded tree (which it does not empty) leaves the first one's intact.
TEST_F(TextFileTest, AStoreFileLoadedOverALoadedTreeKeepsTheFirstFilesTexts) {
  // One name exists only on disk and the other only in the store, so each load can succeed from
  // just one place.
  OnDisk("first.xml", "<first name='one'>text one</first>");
  InStore("second.xml", "<second name='two'>text two</second>");
  DocumentHandle document = NewDocument(kXmlKindText);
  ASSERT_TRUE(document->LoadFile("first.xml", kXmlEncodingDetect));
  ASSERT_TRUE(document->LoadFile("second.xml", kXmlEncodingDetect));
  const RuXmlElement* first = document->RootElement();
  ASSERT_NE(first, nullptr);
  const RuXmlElement* second = first->NextSiblingElement("second");
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(first->Attribute("name"), "one");
  EXPECT_STREQ(first->GetText(), "text one");
  EXPECT_STREQ(second->Attribute("name"), "two");
  EXPECT_STREQ(second->GetText(), "text two");
  // From the disk the load starts afresh.
  ASSERT_TRUE(document->LoadFile("first.xml", kXmlEncodingDetect));
  // The root is fetched anew, since the pointers taken earlier belong to the tree that this load
  // replaced.
  EXPECT_EQ(document->RootElement()->NextSiblingElement(), nullptr);
  EXPECT_STREQ(document->RootElement()->GetText(), "text one");
}

TEST_F(TextFileTest, LoadingFromAnOpenFileReplacesTheTreeAndLeavesTheFileOpen) {
  OnDisk("doc.xml", "<new/>");
  DocumentHandle document = NewDocument(kXmlKindText);
  document->Parse("<old/>");
  FILE* file = std::fopen("doc.xml", "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(document->LoadFileHandle(file, kXmlEncodingDetect));
  EXPECT_EQ(Compact(*document), "<new />");
  // The handle still belongs to the caller after the load: it must remain usable, and the test
  // closes it itself.
  EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
  std::fclose(file);
}

TEST_F(TextFileTest, TheByteOrderMarkIsKeptOnSave) {
  OnDisk("bom.xml", "\xEF\xBB\xBF<a>\xE4\xB8\xAD</a>");
  OnDisk("plain.xml", "<a>x</a>");
  DocumentHandle bom = NewDocument(kXmlKindText);
  DocumentHandle plain = NewDocument(kXmlKindText);
  ASSERT_TRUE(bom->LoadFile("bom.xml", kXmlEncodingDetect));
  ASSERT_TRUE(plain->LoadFile("plain.xml", kXmlEncodingDetect));
  // The three mark bytes return only for the document that was loaded with them. Both saves end in
  // a line feed that the source files did not have.
  EXPECT_EQ(Printed(*bom, "bom_out.xml"), "\xEF\xBB\xBF<a>\xE4\xB8\xAD</a>\n");
  EXPECT_EQ(Printed(*plain, "plain_out.xml"), "<a>x</a>\n");
}

TEST_F(TextFileTest, PrintingIndentsAndEscapes) {
  DocumentHandle document = NewDocument(kXmlKindText);
  document->AddDeclaration("1.0", "UTF-8", "");
  RuXmlElement* root = document->AppendChildElement("root")->ToElement();
  // A value containing double quotes is written between single quotes, and the quotes inside are
  // escaped as well.
  root->SetAttribute("q", "say \"hi\"");
  RuXmlElement* one = root->AppendChildElement("one")->ToElement();
  // The line feed is written as a character reference, which keeps it from being condensed to a
  // blank when the file is read again.
  one->AddText("line\nbreak & <more>");
  RuXmlElement* two = root->AppendChildElement("two")->ToElement();
  two->SetAttribute("a", "1");
  RuXmlElement* inner = two->AppendChildElement("inner")->ToElement();
  // Indentation grows by four blanks a level: "two" has 4, "inner" 8 and this leaf 12.
  inner->AppendChildElement("leaf");
  RuXmlElement* data = root->AppendChildElement("data")->ToElement();
  data->AddText("<raw>");
  // AddText makes an ordinary text node; the flag set afterwards has it written raw, without
  // escaping the angle brackets.
  data->FirstChild()->ToText()->SetCData(true);
  // Parse adds to the existing tree, so the comment and the instruction end up behind the root
  // element.
  document->Parse("<!--c--><?pi x?>");
  EXPECT_EQ(Printed(*document, "printed.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
            "<root q='say &quot;hi&quot;'>\n"
            "    <one>line&#x0A;break &amp; &lt;more&gt;</one>\n"
            "    <two a=\"1\">\n"
            "        <inner>\n"
            "            <leaf />\n"
            "        </inner>\n"
            "    </two>\n"
            "    <data>\n"
            "        <![CDATA[<raw>]]>\n"
            "</data>\n"
            "</root>\n"
            "<!--c-->\n"
            "<?pi x?>\n");
  // Written compactly, the document stops after its first element.
  EXPECT_EQ(Compact(*document),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><root q='say &quot;hi&quot;'><one>line&#x0A;break &amp; "
            "&lt;more&gt;</one><two a=\"1\"><inner><leaf /></inner></two><data><![CDATA[<raw>]]></data></root>");
}

TEST_F(TextFileTest, SavingReportsWhatTheFileSystemRefuses) {
  DocumentHandle document = NewDocument(kXmlKindText);
  // The tree itself is fine, so the failures below come from the path alone. On Linux /dev/full
  // can be opened but refuses writes, and for so few bytes the refusal may surface only when the
  // buffer is flushed or the file closed.
  document->Parse("<a/>");
  EXPECT_FALSE(document->SaveFile("no/such/folder/a.xml"));
  EXPECT_FALSE(document->SaveFile(nullptr));
  // A full disk is a failed save, not a written file.
  EXPECT_FALSE(document->SaveFile("/dev/full"));
}

}  // namespace
