/*
 * Builds binary XML files byte by byte and checks what loading makes of them and what saving
 * writes. The helpers stack: U16 and U32 give integers low byte first, Entry and Table the string
 * table, X a string value, and File puts the header in front of table and stream. Load passes such
 * bytes straight to a document, while the BxmlFileTest cases go through named files. Trees are
 * mostly compared as the text that Xml prints.
 */
#include "xml/bxml/bxml_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vfs/file_fixture.h"
#include "xml/bxml/ru_bxml_form.h"
#include "xml/tests/document_handle.h"

namespace {

std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
// The length counts the closing zero byte, so Entry(1, "a") is 4 bytes of id, 4 of length holding
// 2, then the letter and the zero: 10 bytes.
std::string Entry(std::uint32_t id, const std::string& text) { return U32(id) + U32(text.size() + 1) + text + '\0'; }
// The count is given apart from the entries so that a test can make the two disagree.
std::string Table(std::uint32_t count, const std::string& entries) { return U32(count) + entries; }
// The header takes 20 bytes, with the table's size at offset 4 and the stream's at offset 8; the
// malformed cases overwrite these two in place. The default magic is stored as the bytes "XB", low
// byte first.
std::string File(const std::string& table, const std::string& stream, std::uint16_t magic = 0x4258) {
  return U16(magic) + '\0' + '\x14' + U32(table.size()) + U32(stream.size()) + U32(0) + U32(0) + table + stream;
}
std::string X(std::uint16_t index) { return 'x' + U16(index); }

// The strings "r", "a", "1", "t", "c", "" and <r a="1">t<c/></r> over them.
const std::string kTable =
    Table(6, Entry(0, "r") + Entry(1, "a") + Entry(2, "1") + Entry(3, "t") + Entry(4, "c") + Entry(5, ""));
// Read in order: D starts the stream, e opens element 0 ("r"), a gives attribute 1 ("a") the value
// 2 ("1"), and x3 is the element's text "t". Then e opens element 4 ("c") with the empty text 5,
// each z closes an element and Z ends the stream.
const std::string kStream = "De" + U16(0) + "a" + U16(1) + X(2) + X(3) + "e" + U16(4) + X(5) + "zzZ";

// Loads bytes held in a block of exactly their size, so that any read past
// them is caught.
bool Load(RuBxmlDocumentImpl& document, const std::string& bytes) {
  std::vector<unsigned char> exact(bytes.begin(), bytes.end());
  return document.LoadBytes(exact.data(), exact.size());
}

// A binary document can hold several elements at its top level, so the text of each is joined;
// looking at the root alone would miss what a second load appended.
std::string Xml(const RuXmlDocument& document) {
  std::string out;
  for (const RuXmlElement* e = document.RootElement(); e != nullptr; e = e->NextSiblingElement()) {
    std::string one;
    XmlElementToText(one, e);
    out += one;
  }
  return out;
}

class BxmlFileTest : public FileFixture {};

TEST_F(BxmlFileTest, SavingWritesTheLayoutAndLoadingGivesTheTreeBack) {
  DocumentHandle document = NewDocument(kXmlKindBinary);
  RuXmlElement* root = document->AppendChildElement("r")->ToElement();
  root->SetAttribute("a", "1");
  root->SetText("t");
  root->AppendChildElement("c");
  ASSERT_TRUE(document->SaveFile("small.xm6"));
  EXPECT_EQ(Read("small.xm6"), File(kTable, kStream));
  EXPECT_EQ(kStream.size(), 22u);
  // 4 bytes of count, five entries of 10 bytes for the one-letter strings and 9 for the empty one
  // make 63.
  EXPECT_EQ(kTable.size(), 63u);

  DocumentHandle loaded = NewDocument(kXmlKindBinary);
  ASSERT_TRUE(loaded->LoadFile("small.xm6", kXmlEncodingDetect));
  // The text is a value of the element and no child node, so it prints after <c /> although the
  // stream holds it before that element.
  EXPECT_EQ(Xml(*loaded), "<r a=\"1\"><c />t</r>");
  EXPECT_STREQ(loaded->RootElement()->GetText(), "t");
  EXPECT_STREQ(loaded->RootElement()->FirstChildElement()->Value(), "c");
  EXPECT_STREQ(loaded->Value(), "");
  EXPECT_FALSE(loaded->HasError());
  // A second load appends.
  ASSERT_TRUE(loaded->LoadFile("small.xm6", kXmlEncodingDetect));
  EXPECT_EQ(Xml(*loaded), "<r a=\"1\"><c />t</r><r a=\"1\"><c />t</r>");
}

TEST(BxmlFormat, MalformedFilesFailWithoutReadingPastThem) {
  const std::string good = File(kTable, kStream);
  // Tries each length from 0 to one byte short of the whole file, so every cut must be refused,
  // wherever in header, table or stream it falls.
  for (std::size_t n = 0; n < good.size(); ++n) {
    RuBxmlDocumentImpl document;
    EXPECT_FALSE(Load(document, good.substr(0, n))) << "cut at " << n;
  }
  std::string big_table = good;
  big_table.replace(4, 4, U32(8388481));
  // Grows the file to the length its changed header claims, so that the table size does not also
  // run past the end of the file.
  big_table.resize(20 + 8388481 + kStream.size());
  std::string wide_node_stream = good;
  // In 32 bits, 20 + 63 + 0xFFFFFFFF wraps to 82, which would seem to fit the file's 105 bytes.
  // The sizes must be added or compared without wrapping.
  wide_node_stream.replace(8, 4, U32(0xFFFFFFFF));
  std::string wide_table = good;
  wide_table.replace(4, 4, U32(0xFFFFFFF0));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"19 bytes", good.substr(0, 19)},
      {"a string table past 8,388,480 bytes", big_table},
      {"sizes that wrap", wide_node_stream},
      {"a table size past the file", wide_table},
      {"a string table under 4 bytes", File("abc", kStream)},
      {"a count of 65,536", File(Table(65536, Entry(0, "r")), kStream)},
      {"a repeated id", File(Table(2, Entry(0, "r") + Entry(0, "s")), kStream)},
      {"an id equal to the count", File(Table(2, Entry(0, "r") + Entry(2, "s")), kStream)},
      {"more entries than the table holds", File(Table(3, Entry(0, "r") + Entry(1, "s")), kStream)},
      {"an entry length past the table", File(U32(1) + U32(0) + U32(50) + "r", kStream)},
      {"an entry head cut short", File(U32(1) + U32(0) + "\x02", kStream)},
      {"no 'D' first", File(kTable, "Xe" + U16(0) + "zZ")},
      {"a stream without its end tag", File(kTable, "De" + U16(0) + "z")},
      {"an element without its end tag", File(kTable, "De" + U16(0) + X(3))},
      {"a name index cut short", File(kTable, "De\x01")},
      {"an unknown value type", File(kTable, "De" + U16(0) + "qzZ")},
      {"an attribute without its value", File(kTable, "De" + U16(0) + "a" + U16(1))},
      {"a value payload cut short", File(kTable, "De" + U16(0) + "d\x01\x02")},
      {"an unknown top-level tag", File(kTable, "Da" + U16(1) + X(2) + "Z")},
  };
  for (const auto& c : cases) {
    RuBxmlDocumentImpl document;
    EXPECT_FALSE(Load(document, c.bytes)) << c.what;
  }
  // What was read before the failure stays.
  RuBxmlDocumentImpl document;
  // Both elements are closed but the final Z is missing, so the load fails with "r" and "c"
  // already in the document. Callers must not take a failed load for an empty document.
  EXPECT_FALSE(Load(document, File(kTable, "De" + U16(0) + "ze" + U16(4) + "z")));
  EXPECT_EQ(Xml(document), "<r /><c />");
}

TEST(BxmlFormat, ValuesAndLenientIndices) {
  float one_and_a_half = 1.5f;
  std::uint32_t float_bits = 0;
  // Copies the bits of the float into an integer so that U32 can write them low byte first, like
  // the other payloads.
  std::memcpy(&float_bits, &one_and_a_half, 4);
  const std::string table = Table(3, Entry(0, "e") + Entry(1, "v") + Entry(2, "s"));
  // Each value is loaded as the text of attribute "v". The numbers are signed: 0xFFFB in 16 bits
  // is 65531 - 65536 = -5. A digit type has no payload, so the tag that closes the element follows
  // it directly. Index 3 is the first one past the table's three strings.
  const struct {
    std::string value;
    const char* text;
  } cases[] = {
      {X(2), "s"},
      {"w" + U16(0xFFFB), "-5"},
      {"d" + U32(0x80000000), "-2147483648"},
      {"f" + U32(float_bits), "1.500000"},
      {"bA", "A"},
      {std::string("b") + '\0', ""},
      {"7", ""},
      // Indices that name no string read as the empty text.
      {X(3), ""},
      {X(0xFFFF), ""},
  };
  for (const auto& c : cases) {
    RuBxmlDocumentImpl document;
    ASSERT_TRUE(Load(document, File(table, "De" + U16(0) + "a" + U16(1) + c.value + "zZ"))) << c.text;
    EXPECT_STREQ(document.RootElement()->Attribute("v"), c.text);
  }
  // A later text replaces an earlier one; a digit type leaves it.
  RuBxmlDocumentImpl document;
  // Here "3" is a whole value, and the e after it opens the child. The text "s" set by X(2) must
  // survive it, while "bq" gives the child its one-character text.
  ASSERT_TRUE(Load(document, File(table, "De" + U16(0) + X(2) + "3e" + U16(1) + "bqzzZ")));
  EXPECT_STREQ(document.RootElement()->GetText(), "s");
  EXPECT_STREQ(document.RootElement()->FirstChildElement()->GetText(), "q");
  // Any magic is accepted, and the index 0xFFFF in a table of ten is empty.
  std::string ten;
  for (std::uint32_t id = 0; id < 10; ++id) ten += Entry(id, "s" + std::to_string(id));
  RuBxmlDocumentImpl other_magic;
  ASSERT_TRUE(Load(other_magic, File(Table(10, ten), "De" + U16(7) + X(0xFFFF) + "ze" + U16(9) + "zZ", 0x1234)));
  EXPECT_EQ(Xml(other_magic), "<s7 /><s9 />");
  // An entry's text ends at its zero byte, or at the end of its bytes.
  RuBxmlDocumentImpl bounded;
  // The first entry has length 2 and no zero byte, so its text must stop at its own end and not
  // run into the next id. The second is built with an explicit length of 5, because a plain
  // literal would end at the inner zero.
  const std::string entries = U32(0) + U32(2) + "xy" + U32(1) + U32(5) + std::string("ab\0cd", 5);
  ASSERT_TRUE(Load(bounded, File(U32(2) + entries, "De" + U16(0) + X(1) + "zZ")));
  EXPECT_STREQ(bounded.RootElement()->Value(), "xy");
  EXPECT_STREQ(bounded.RootElement()->GetText(), "ab");
}

// The node stream read onto the heap (as the xm6 tool does) gives the tree
// a document's load gives, values of every type and failures alike.
TEST(BxmlFormat, HeapReadMatchesTheLoad) {
  const std::string table = Table(3, Entry(0, "e") + Entry(1, "v") + Entry(2, "s"));
  const std::string streams[] = {
      kStream,
      "De" + U16(0) + "a" + U16(1) + "w" + U16(0xFFFB) + "a" + U16(2) + "d" + U32(7) + "bA" + "e" + U16(1) + X(2) +
          "a" + U16(0) + "5zze" + U16(2) + "zZ",
      "De" + U16(0) + X(2) + "e" + U16(1) + "a" + U16(2),  // cut inside an attribute
      // Indices of no string read as empty; a string value's index cut short.
      "De" + U16(9) + "a" + U16(0xFFFF) + X(0xFFFF) + "a" + U16(1) + X(2) + "a" + U16(1) + "x\x01",
  };
  for (const std::string& stream : streams) {
    // kStream uses indices up to 5 and needs the table of six strings; the other streams are
    // written for the table of three.
    const std::string& strings_bytes = stream == kStream ? kTable : table;
    RuBxmlDocumentImpl loaded;
    const bool load = Load(loaded, File(strings_bytes, stream));
    std::vector<std::string_view> strings;
    ASSERT_TRUE(ReadBxmlStringTable(
        {reinterpret_cast<const unsigned char*>(strings_bytes.data()), strings_bytes.size()}, strings));
    std::vector<unsigned char> exact(stream.begin(), stream.end());
    RuBxmlDocumentImpl heap;
    // The two results are compared with each other and not with a fixed value: a stream that is
    // cut short must give the same answer and the same partial tree from both readers.
    EXPECT_EQ(ReadBxmlNodeStream(exact, strings, heap), load);
    EXPECT_EQ(Xml(heap), Xml(loaded));
    // Keeps the comparison above from passing on two empty trees; even the cut streams have opened
    // an element before they end.
    EXPECT_FALSE(Xml(heap).empty());
  }
}

TEST(BxmlFormat, NestingDeeperThanTheLimitFails) {
  const auto nested = [](int depth) {
    std::string stream = "D";
    for (int i = 0; i < depth; ++i) stream += "e" + U16(0);
    return stream + std::string(depth, 'z') + "Z";
  };
  RuBxmlDocumentImpl document;
  EXPECT_TRUE(Load(document, File(kTable, nested(kXmlMaxDepth))));
  RuBxmlDocumentImpl deeper;
  EXPECT_FALSE(Load(deeper, File(kTable, nested(kXmlMaxDepth + 1))));
  RuBxmlDocumentImpl far;
  // The readers recurse, so a depth of a million must be stopped at the limit rather than followed
  // down, which could exhaust the stack.
  EXPECT_FALSE(Load(far, File(kTable, nested(1'000'000))));
}

TEST_F(BxmlFileTest, SavingCountsStringsUpToItsLimit) {
  // Each element adds its name; "" (the empty texts) and "r" are the rest.
  const auto save = [](int distinct) {
    DocumentHandle document = NewDocument(kXmlKindBinary);
    RuXmlNode* root = document->AppendChildElement("r");
    for (int i = 0; i < distinct - 2; ++i) root->AppendChildElement(("n" + std::to_string(i)).c_str());
    return document->SaveFile("many.xm6");
  };
  // 65535 strings means 65533 children plus "r" and the empty text. One more gives a count of
  // 65,536, which a load refuses as well.
  EXPECT_TRUE(save(65535));
  EXPECT_FALSE(save(65536));
}

TEST_F(BxmlFileTest, SavingALoadedDocumentNumbersStringsByFirstUse) {
  // Ids out of order, and one text under two ids.
  const std::string table =
      Table(5, Entry(4, "root") + Entry(3, "k") + Entry(1, "v") + Entry(0, "v") + Entry(2, "child"));
  InStore("odd.xm6", File(table, "De" + U16(4) + "a" + U16(3) + X(1) + "e" + U16(2) + "a" + U16(3) + X(0) + "zzZ"));
  DocumentHandle document = NewDocument(kXmlKindBinary);
  ASSERT_TRUE(document->LoadFile("odd.xm6", kXmlEncodingDetect));
  ASSERT_TRUE(document->SaveFile("even.xm6"));
  // Ids follow the order of writing: an element's name, its attributes, its text, then its
  // children. The two ids of "v" become the single id 2, and the empty text gets id 3 because
  // root's text is written before "child" is reached.
  const std::string expected_table =
      Table(5, Entry(0, "root") + Entry(1, "k") + Entry(2, "v") + Entry(3, "") + Entry(4, "child"));
  const std::string expected_stream =
      "De" + U16(0) + "a" + U16(1) + X(2) + X(3) + "e" + U16(4) + "a" + U16(1) + X(2) + X(3) + "zzZ";
  EXPECT_EQ(Read("even.xm6"), File(expected_table, expected_stream));
}

TEST_F(BxmlFileTest, LoadsFromTheStoreThenFromDisk) {
  const std::string good = File(kTable, kStream);
  InStore("store.xm6", good);
  OnDisk("disk.xm6", good);
  // The store's copy is cut within the string table while the disk's copy is whole. The load must
  // go on to the disk after a failed parse, not just after a failed open, and must show a single
  // "r" afterwards.
  InStore("broken.xm6", good.substr(0, 30));
  OnDisk("broken.xm6", good);
  OnDisk("short.xm6", good.substr(0, 19));
  const struct {
    std::string path;
    bool loaded;
  } cases[] = {{"store.xm6", true},  {"disk.xm6", true},   {DiskPath("disk.xm6"), true},
               {"broken.xm6", true}, {"short.xm6", false}, {"nowhere.xm6", false}};
  for (const auto& c : cases) {
    DocumentHandle document = NewDocument(kXmlKindBinary);
    EXPECT_EQ(document->LoadFile(c.path.c_str(), kXmlEncodingDetect), c.loaded) << c.path;
    if (c.loaded) {
      EXPECT_EQ(Xml(*document), "<r a=\"1\"><c />t</r>") << c.path;
    }
  }
  DocumentHandle document = NewDocument(kXmlKindBinary);
  EXPECT_FALSE(document->LoadFileHandle(nullptr, kXmlEncodingDetect));
  EXPECT_FALSE(document->LoadFile(nullptr, kXmlEncodingDetect));
  // The open-file load closes the file itself.
  EXPECT_TRUE(document->LoadFileHandle(std::fopen("disk.xm6", "rb"), kXmlEncodingDetect));
  // On Linux /dev/full can be opened but its writes fail for lack of space, so this checks that a
  // write error is reported; the next path fails at the open because its folder does not exist.
  EXPECT_FALSE(document->SaveFile("/dev/full"));
  EXPECT_FALSE(document->SaveFile("no/such/folder/x.xm6"));
}

}  // namespace
