/*
 * Checks the XML DOM through its public interfaces: tests put files in the store or on the disk,
 * parse them, and compare the resulting trees, the written output and the logged messages with
 * what is expected. The fixture gives each test one implementation and one parser made from it.
 * Documents that come through Parse are remembered and released when the test ends, so tests can
 * drop the pointer and keep using the nodes. Records and ExpectRecords work as a pair, one writing
 * a numbered document and the other recomputing the same numbers from the tree.
 */
#include "xmldom/xml_dom.h"

#include <gtest/gtest.h>

#include <string>

#include "corekit/stand_in.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"

using namespace com::kov::xml::parse::dom;

namespace {

class DomTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    dom_ = CreateXMLDOMImplementation();
    parser_ = dom_->CreateParser();
  }
  void TearDown() override {
    // Release goes against the order of creation: documents, then the parser, then the
    // implementation that made it. A document the test releases itself must not be in this list,
    // or it would be released twice.
    for (IXMLDocument* document : documents_) dom_->ReleaseDocument(document);
    dom_->ReleaseParser(parser_);
    ReleaseXMLDOMImplementation(dom_);
    // The switch is static and would outlast the test, so it is cleared here even if a test ends
    // before its own reset.
    VFS::SetFailingReads(false);
    FileFixture::TearDown();
  }

  // The document of path, released at the end of the test.
  IXMLDocument* Parse(const std::string& path, int options = kParseContentOnly) {
    // Set before each parse, so that the option of an earlier call does not decide this one.
    parser_->SetOption(options);
    IXMLDocument* document = parser_->ParseFile(path.c_str(), 0);
    // A failed parse leaves nothing to release, but the null still reaches the test, which may
    // expect it.
    if (document != nullptr) documents_.push_back(document);
    return document;
  }
  // A missing node and a node without a value both read "(null)", so a comparison fails with a
  // message instead of building a string from a null pointer.
  static std::string Value(const IXMLNode* node) {
    const char* value = node != nullptr ? node->GetNodeValue() : nullptr;
    return value != nullptr ? value : "(null)";
  }

  IXMLDOMImplementation* dom_ = nullptr;
  IXMLParser* parser_ = nullptr;
  std::vector<IXMLDocument*> documents_;
};

TEST_F(DomTest, TreeOfElementsAttributesAndTexts) {
  InStore("a.xml", "<root k=\"v\" n=\"2\"><item>one</item><other/><item>two<sub/></item></root>");
  IXMLDocument* document = Parse("a.xml");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetNodeType(), DOCUMENT_NODE);
  IXMLElement* root = document->GetDocumentElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->GetNodeName(), "root");
  EXPECT_EQ(root->GetNodeValue(), nullptr);
  EXPECT_EQ(root->GetChildNodes()->GetLength(), 3u);

  // Child elements of a name, direct children only, in order; an empty list
  // for a name that is not there.
  IXMLNodeList* items = root->GetElementsByTagName("item");
  ASSERT_EQ(items->GetLength(), 2u);
  EXPECT_EQ(Value(items->Item(0)->GetFirstChild()), "one");
  EXPECT_EQ(Value(items->Item(1)->GetFirstChild()), "two");
  EXPECT_EQ(items->Item(2), nullptr);
  // The sub element is a grandchild of root, inside the second item, so it does not count.
  EXPECT_EQ(root->GetElementsByTagName("sub")->GetLength(), 0u);
  // Pointers are compared: a second lookup must hand back the very list of the first, not an equal
  // one.
  EXPECT_EQ(root->GetElementsByTagName("item"), items);

  // Attributes by name and by position; elements only have a map.
  IXMLNode* k = root->GetAttributeNode("k");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->GetNodeType(), ATTRIBUTE_NODE);
  EXPECT_EQ(Value(k), "v");
  EXPECT_EQ(root->GetAttributeNode("missing"), nullptr);
  ASSERT_EQ(root->GetAttributes()->GetLength(), 2u);
  EXPECT_STREQ(root->GetAttributes()->Item(1)->GetNodeName(), "n");
  EXPECT_EQ(root->GetAttributes()->GetNamedItem("n"), root->GetAttributes()->Item(1));
  EXPECT_EQ(k->GetAttributes(), nullptr);
  // An attribute has an empty child list, not a null one, whereas its attribute map is null.
  EXPECT_EQ(k->GetChildNodes()->GetLength(), 0u);

  // The run-time type tells elements from the other nodes.
  EXPECT_NE(dynamic_cast<IXMLElement*>(items->Item(0)), nullptr);
  EXPECT_EQ(dynamic_cast<IXMLElement*>(k), nullptr);
  EXPECT_EQ(dynamic_cast<IXMLElement*>(items->Item(0)->GetFirstChild()), nullptr);
  EXPECT_EQ(items->Item(0)->GetFirstChild()->GetNodeType(), TEXT_NODE);
}

// A document of count records, each with index attributes, a text and a
// child of its own: "<list><r a0=.. a1=..>text<s/></r>...</list>".
std::string Records(int count) {
  // Record i has i % 4 + 1 attributes with the values i * 10 + a. Record 6 becomes <r a0="60"
  // a1="61" a2="62">t6<s/></r>.
  std::string text = "<list>";
  for (int i = 0; i < count; ++i) {
    text += "<r";
    for (int a = 0; a <= i % 4; ++a) text += " a" + std::to_string(a) + "=\"" + std::to_string(i * 10 + a) + "\"";
    text += ">t" + std::to_string(i) + "<s/></r>";
  }
  return text + "</list>";
}

// Every record of a document made by Records, read back through the nodes.
void ExpectRecords(IXMLDocument* document, int count) {
  // An ASSERT in this helper ends only the helper; the calling test goes on after it.
  ASSERT_NE(document, nullptr);
  const IXMLNodeList* records = document->GetDocumentElement()->GetChildNodes();
  ASSERT_EQ(records->GetLength(), static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i) {
    IXMLNode* record = records->Item(i);
    const IXMLNamedNodeMap* attributes = record->GetAttributes();
    ASSERT_EQ(attributes->GetLength(), static_cast<unsigned>(i % 4 + 1)) << i;
    for (int a = 0; a <= i % 4; ++a) {
      const std::string name = "a" + std::to_string(a);
      EXPECT_STREQ(attributes->Item(a)->GetNodeName(), name.c_str());
      EXPECT_STREQ(attributes->Item(a)->GetNodeValue(), std::to_string(i * 10 + a).c_str());
      EXPECT_EQ(attributes->GetNamedItem(name.c_str()), attributes->Item(a));
    }
    ASSERT_EQ(record->GetChildNodes()->GetLength(), 2u) << i;
    EXPECT_STREQ(record->GetFirstChild()->GetNodeValue(), ("t" + std::to_string(i)).c_str());
    EXPECT_STREQ(record->GetChildNodes()->Item(1)->GetNodeName(), "s");
    EXPECT_EQ(record->GetChildNodes()->Item(1)->GetChildNodes()->GetLength(), 0u);
  }
}

TEST_F(DomTest, DocumentsOneAfterAnotherKeepTheirTrees) {
  InStore("large.xml", Records(3000));
  InStore("small.xml", Records(7));
  InStore("larger.xml", Records(9000));

  // A document released, and the next ones parsed in the memory it gave back,
  // one of them while another is still held.
  IXMLDocument* large = parser_->ParseFile("large.xml", 0);
  ExpectRecords(large, 3000);
  // This document came straight from the parser and not through Parse, so this is its only
  // release.
  dom_->ReleaseDocument(large);
  IXMLDocument* small = Parse("small.xml");
  IXMLDocument* larger = Parse("larger.xml");
  // The small document is checked only after the larger one was parsed, so a later parse that
  // wrote over its memory would show here.
  ExpectRecords(small, 7);
  ExpectRecords(larger, 9000);
  ExpectRecords(Parse("large.xml"), 3000);

  // Lists by tag, asked for on elements of every part of a document.
  const IXMLNodeList* records = larger->GetDocumentElement()->GetChildNodes();
  for (unsigned i = 0; i < records->GetLength(); i += 1000) {
    auto* record = dynamic_cast<IXMLElement*>(records->Item(i));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetElementsByTagName("s")->GetLength(), 1u);
    EXPECT_EQ(record->GetElementsByTagName("s"), record->GetElementsByTagName("s"));
    EXPECT_EQ(record->GetElementsByTagName("r")->GetLength(), 0u);
  }
  // The list by tag and the child list must hold the same node, here the last of the 9000 records.
  EXPECT_EQ(larger->GetDocumentElement()->GetElementsByTagName("r")->Item(8999), records->Item(8999));
}

TEST_F(DomTest, ContentOnlyDropsCommentsAndBlankTexts) {
  InStore("a.xml", "<root>\n  <!-- note -->\n  <a>x</a>\n</root>");
  IXMLElement* content = Parse("a.xml")->GetDocumentElement();
  ASSERT_EQ(content->GetChildNodes()->GetLength(), 1u);
  EXPECT_STREQ(content->GetFirstChild()->GetNodeName(), "a");

  IXMLElement* everything = Parse("a.xml", 0)->GetDocumentElement();
  const IXMLNodeList* children = everything->GetChildNodes();
  // With no option set, the line breaks count: blank text, comment, blank text, the element a,
  // blank text.
  ASSERT_EQ(children->GetLength(), 5u);
  EXPECT_EQ(children->Item(0)->GetNodeType(), TEXT_NODE);
  EXPECT_EQ(children->Item(1)->GetNodeType(), COMMENT_NODE);
  EXPECT_EQ(Value(children->Item(1)), " note ");
  EXPECT_EQ(children->Item(3)->GetNodeType(), ELEMENT_NODE);
}

TEST_F(DomTest, StoreFirstThenDisk) {
  InStore("both.xml", "<store/>");
  OnDisk("both.xml", "<disk/>");
  OnDisk("disk_only.xml", "<disk/>");
  // The two files differ in the name of their root, which tells which one was read.
  EXPECT_STREQ(Parse("both.xml")->GetDocumentElement()->GetNodeName(), "store");
  EXPECT_STREQ(Parse("disk_only.xml")->GetDocumentElement()->GetNodeName(), "disk");
  // An absolute path never reaches the store.
  EXPECT_STREQ(Parse(DiskPath("both.xml"))->GetDocumentElement()->GetNodeName(), "disk");
}

TEST_F(DomTest, ChangedValuesAreWrittenBack) {
  InStore("a.xml", "<root k=\"v\"><t>old</t><e/></root>");
  IXMLDocument* document = Parse("a.xml");
  IXMLElement* root = document->GetDocumentElement();
  root->GetAttributeNode("k")->SetNodeValue("w");
  root->GetElementsByTagName("t")->Item(0)->GetFirstChild()->SetNodeValue("new & <more>");
  // An element ignores the call, and its value still reads null afterwards.
  root->SetNodeValue("elements have no value");
  EXPECT_EQ(root->GetNodeValue(), nullptr);

  IXMLWriter* writer = dom_->CreateWriter();
  EXPECT_TRUE(writer->Write(document, DiskPath("out.xml").c_str()));
  EXPECT_FALSE(writer->Write(document, DiskPath("no/such/folder/out.xml").c_str()));
  dom_->ReleaseWriter(writer);

  // The text holds & and <, so it comes back unchanged only if the writer escaped it.
  IXMLElement* again = Parse(DiskPath("out.xml"))->GetDocumentElement();
  EXPECT_EQ(Value(again->GetAttributeNode("k")), "w");
  EXPECT_EQ(Value(again->GetElementsByTagName("t")->Item(0)->GetFirstChild()), "new & <more>");
  EXPECT_EQ(again->GetElementsByTagName("e")->Item(0)->GetFirstChild(), nullptr);
}

TEST_F(DomTest, FailuresGiveNoDocumentAndSayWhy) {
  corekit::LogCapture log;
  // Gives an empty string when nothing was logged, because back() on an empty container is
  // undefined.
  const auto last = [&log] {
    const auto texts = log.Texts();
    return texts.empty() ? std::string() : texts.back();
  };

  // A missing file is not an error worth a line.
  EXPECT_EQ(Parse("missing.xml"), nullptr);
  EXPECT_TRUE(log.Texts().empty());

  // pugixml's description of what went wrong, and where.
  InStore("broken.xml", "<root><a></root>");
  EXPECT_EQ(Parse("broken.xml"), nullptr);
  // In <root><a></root> the closing tag starts at offset 9, and its name, where the mismatch is
  // found, at 11.
  EXPECT_EQ(last(), "[xmldom] broken.xml: Start-end tags mismatch at offset 11");

  // An empty file of the store has no document, and the disk is not tried.
  InStore("empty.xml", "");
  OnDisk("empty.xml", "<disk/>");
  EXPECT_EQ(Parse("empty.xml"), nullptr);
  EXPECT_EQ(last(), "[xmldom] empty.xml: No document element found at offset 0");

  // A read that fails under the reader.
  InStore("a.xml", "<a/>");
  VFS::SetFailingReads(true);
  EXPECT_EQ(Parse("a.xml"), nullptr);
  EXPECT_EQ(last(), "[xmldom] a.xml: cannot be read");
  VFS::SetFailingReads(false);

  // Files past the size bound, from the store and from the disk.
  InStore("big.xml", "<a>");
  OnDisk("big_disk.xml", "<a>");
  // The file is one byte over the bound. Growing it fills it with zero bytes after an unclosed
  // tag, so the expected message also shows that the size is checked before the text is parsed.
  std::filesystem::resize_file("../resources/big.xml", kMaxDocumentBytes + 1);
  std::filesystem::resize_file("big_disk.xml", kMaxDocumentBytes + 1);
  EXPECT_EQ(Parse("big.xml"), nullptr);
  EXPECT_EQ(last(), "[xmldom] big.xml: larger than 16777216 bytes");
  EXPECT_EQ(Parse("big_disk.xml"), nullptr);
  EXPECT_EQ(last(), "[xmldom] big_disk.xml: larger than 16777216 bytes");
}

TEST_F(DomTest, NestingIsBounded) {
  corekit::LogCapture log;
  // nested(2) gives <e><e></e></e>, so the depth counts the root element too.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  // The bound is inclusive: exactly kMaxDepth levels parse, and one more is refused.
  InStore("deepest.xml", nested(kMaxDepth));
  InStore("deeper.xml", nested(kMaxDepth + 1));
  EXPECT_NE(Parse("deepest.xml"), nullptr);
  EXPECT_EQ(Parse("deeper.xml"), nullptr);
  EXPECT_TRUE(log.Contains("[xmldom] deeper.xml: elements nested deeper than 256"));
}

}  // namespace
