#include "xml/config/xml_value_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/reflection/register.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_unknown.h"
#include "core/variant/variant_views.h"
#include "corekit/stand_in.h"
#include "vfs/file_fixture.h"
#include "vfs/stand_in.h"
#include "xml/config/value_tree_nodes.h"

namespace tree_samples {
struct Item {
  int Id = 0;
  std::string Name;
  bool On = false;
  long long Big = 0;
  float Ratio = 0;
};
}  // namespace tree_samples

KOV_REFLECTED_CLASS(tree_samples::Item, 9610, 10);

namespace {

namespace dom = com::kov::xml::parse::dom;
using tree_samples::Item;

oxa::reflection::Class* ItemClass() {
  [[maybe_unused]] static const bool registered = [] {
    oxa::reflection::Record<Item>("Item")
        .Field("Id", &Item::Id)
        .Field("Name", &Item::Name)
        .Field("On", &Item::On)
        .Field("Big", &Item::Big)
        .Field("Ratio", &Item::Ratio)
        .Creator();
    return true;
  }();
  return oxa::reflection::FindClassByName("Item");
}

// A compact text of a tree: texts quoted, compounds and arrays as name:value
// lists in braces and brackets, other scalars by kind.
std::string Show(const variant* v) {
  if (v == nullptr) return "null";
  if (v->Kind() == VariantKind::Text) return '"' + *static_cast<const std::string*>(v->ValuePtr()) + '"';
  if (v->Kind() != VariantKind::Compound && v->Kind() != VariantKind::Array) return "kind " + std::to_string(v->Kind());
  std::string shown = v->Kind() == VariantKind::Compound ? "{" : "[";
  for (unsigned i = 0; i < v->Count(); ++i) {
    std::string name;
    v->NameAt(name, static_cast<int>(i));
    shown += (i > 0 ? " " : "") + name + ":" + Show(v->ChildAt(static_cast<int>(i)));
  }
  return shown + (v->Kind() == VariantKind::Compound ? "}" : "]");
}

class XmlValueTreeTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    dom_ = dom::CreateXMLDOMImplementation();
    parser_ = dom_->CreateParser();
  }
  void TearDown() override {
    for (dom::IXMLDocument* document : documents_) dom_->ReleaseDocument(document);
    dom_->ReleaseParser(parser_);
    dom::ReleaseXMLDOMImplementation(dom_);
    FileFixture::TearDown();
  }

  // The document element of text parsed with the given parser options.
  const dom::IXMLElement* Root(const std::string& text, int options = dom::kParseContentOnly) {
    InStore("doc.xml", text);
    parser_->SetOption(options);
    dom::IXMLDocument* document = parser_->ParseFile("doc.xml", 0);
    if (document == nullptr) return nullptr;
    documents_.push_back(document);
    return document->GetDocumentElement();
  }
  std::string Tree(const std::string& text, int options = dom::kParseContentOnly) {
    variant* out = nullptr;
    const int result = xml_to_tree(out, Root(text, options));
    std::unique_ptr<variant> owned(out);
    return std::to_string(result) + " " + Show(out);
  }

  dom::IXMLDOMImplementation* dom_ = nullptr;
  dom::IXMLParser* parser_ = nullptr;
  std::vector<dom::IXMLDocument*> documents_;
};

TEST_F(XmlValueTreeTest, UntypedTrees) {
  struct Case {
    const char* xml;
    int options;
    const char* tree;
  };
  const Case cases[] = {
      // Elements first, then attributes; an empty element is an empty text.
      {"<a x=\"1\"><b>t</b><c/></a>", dom::kParseContentOnly, "0 {b:\"t\" c:\"\" x:\"1\"}"},
      {"<a/>", dom::kParseContentOnly, "0 \"\""},
      // Comments are skipped; a text makes the whole element that text.
      {"<a><!-- note -->hello</a>", 0, "0 \"hello\""},
      {"<a y=\"2\"><b/>text<c/></a>", dom::kParseContentOnly, "0 \"text\""},
      // Kept blanks between elements turn the element into a blank text;
      // the parser option of the configuration readers drops them.
      {"<a>\n  <b>1</b>\n</a>", 0, "0 \"\n  \""},
      {"<a>\n  <b>1</b>\n</a>", dom::kParseContentOnly, "0 {b:\"1\"}"},
      // Names repeat as they stand.
      {"<a><i>1</i><i><j/></i></a>", dom::kParseContentOnly, "0 {i:\"1\" i:{j:\"\"}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tree(c.xml, c.options), c.tree) << c.xml;

  // Only elements have a tree.
  const dom::IXMLElement* root = Root("<a x=\"1\">t</a>");
  variant* out = nullptr;
  EXPECT_EQ(xml_to_tree(out, root->GetAttributeNode("x")), 1);
  EXPECT_EQ(xml_to_tree(out, root->GetFirstChild()), 1);
  EXPECT_EQ(xml_to_tree(out, nullptr), 1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(XmlValueTreeTest, ScalarsByKind) {
  const dom::IXMLElement* root = Root(
      "<r t=\"true\" T=\"TRUE\" one=\"1\" zero=\"0\" yes=\"YES\" c=\"300\" n=\" -12\" bad=\"x\" f=\"2.5\""
      " big=\"9000000000\" s=\"two words\"><e/><nested><x/></nested></r>");
  ASSERT_NE(root, nullptr);
  const auto fill = [&](variant* value, const char* name) {
    std::unique_ptr<variant> owned(value);
    EXPECT_EQ(xml_to_variant(value, root->GetAttributeNode(name)), 0) << name;
    return owned;
  };
  const auto held = [](const std::unique_ptr<variant>& v, auto sample) {
    return *static_cast<decltype(sample)*>(v->ValuePtr());
  };

  EXPECT_TRUE(held(fill(variant_impl<0, bool>::Make(false), "t"), bool()));
  EXPECT_TRUE(held(fill(variant_impl<0, bool>::Make(false), "T"), bool()));
  EXPECT_TRUE(held(fill(variant_impl<0, bool>::Make(false), "one"), bool()));
  EXPECT_FALSE(held(fill(variant_impl<0, bool>::Make(true), "zero"), bool()));
  // Any other text leaves the value, and the read still succeeds.
  EXPECT_TRUE(held(fill(variant_impl<0, bool>::Make(true), "yes"), bool()));
  EXPECT_FALSE(held(fill(variant_impl<0, bool>::Make(false), "yes"), bool()));
  // The char kinds keep the low 8 bits of a decimal int.
  EXPECT_EQ(held(fill(variant_impl<0, unsigned char>::Make(0), "c"), static_cast<unsigned char>(0)), 44);
  EXPECT_EQ(held(fill(variant_impl<0, char>::Make(0), "bad"), char()), 0);
  EXPECT_EQ(held(fill(variant_impl<0, short>::Make(0), "n"), short()), -12);
  EXPECT_EQ(held(fill(variant_impl<0, int>::Make(7), "bad"), int()), 0);
  EXPECT_EQ(held(fill(variant_impl<0, double>::Make(0), "f"), double()), 2.5);
  EXPECT_EQ(held(fill(variant_impl<0, unsigned long long>::Make(0), "big"), 0ull), 9000000000ull);
  EXPECT_EQ(held(fill(variant_impl<0, std::string>::Make(""), "s"), std::string()), "two words");

  // No text: 1 and the value unchanged.
  std::unique_ptr<variant> number(variant_impl<0, int>::Make(7));
  EXPECT_EQ(xml_to_variant(number.get(), root->GetElementsByTagName("e")->Item(0)), 1);
  EXPECT_EQ(xml_to_variant(number.get(), root->GetElementsByTagName("nested")->Item(0)), 1);
  EXPECT_EQ(*static_cast<int*>(number->ValuePtr()), 7);
  EXPECT_EQ(xml_to_variant(nullptr, root), 1);
  EXPECT_EQ(xml_to_variant(number.get(), nullptr), 1);
}

TEST_F(XmlValueTreeTest, RecordsAndListsByName) {
  // A child element first, else an attribute.
  const dom::IXMLElement* root =
      Root("<r Name=\"attr\" On=\"true\" Big=\"5\" Ratio=\"0.5\"><Id>7</Id><Name>child</Name></r>");
  std::unique_ptr<variant> record(variant_unknown::CreateForClass(ItemClass()));
  ASSERT_EQ(xml_to_variant(record.get(), root), 0);
  Item item;
  ASSERT_EQ(converter<Item>::instance().FromVariant(record.get(), &item), 0);
  EXPECT_EQ(item.Id, 7);
  EXPECT_EQ(item.Name, "child");
  EXPECT_TRUE(item.On);
  EXPECT_EQ(item.Big, 5);
  EXPECT_EQ(item.Ratio, 0.5f);

  // A missing field stops the fill with 4; the fields before it are filled.
  std::unique_ptr<variant> partial(variant_unknown::CreateForClass(ItemClass()));
  EXPECT_EQ(xml_to_variant(partial.get(), Root("<r Id=\"3\" Name=\"n\" On=\"1\"/>")), 4);
  EXPECT_EQ(Show(partial->ChildByName("Name")), "\"n\"");

  // A list: one element per child node whatever its tag, in order.
  std::unique_ptr<variant> list(new variant_impl<0, std::vector<Item>>());
  const char* items =
      "<l><a Id=\"1\" Name=\"x\" On=\"0\" Big=\"1\" Ratio=\"1\"/>"
      "<b Id=\"2\" Name=\"y\" On=\"1\" Big=\"2\" Ratio=\"2\"/></l>";
  ASSERT_EQ(xml_to_variant(list.get(), Root(items)), 0);
  std::vector<Item> filled;
  ASSERT_EQ(converter<std::vector<Item>>::instance().FromVariant(list.get(), &filled), 0);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[1].Id, 2);
  EXPECT_EQ(filled[1].Name, "y");
  // An untyped array cannot make elements.
  std::unique_ptr<variant> untyped(variant_unknown::Create(VariantKind::Array));
  EXPECT_EQ(xml_to_variant(untyped.get(), Root(items)), 1);
}

TEST_F(XmlValueTreeTest, ConvertFormatFromXml) {
  corekit::LogCapture log;
  InStore("config/item.xml", "<item Name=\"n\">\n  <Id>4</Id>\n  <On>TRUE</On><Big>1</Big><Ratio>1</Ratio>\n</item>");
  variant* out = nullptr;
  ASSERT_EQ(convert_format_from_xml(out, "../resources/config/item.xml", ItemClass()), 0);
  std::unique_ptr<variant> typed(out);
  EXPECT_EQ(typed->GetClass(), ItemClass());
  EXPECT_EQ(Show(typed->ChildByName("Name")), "\"n\"");
  EXPECT_TRUE(log.Contains("convert_format_from_xml :../resources/config/item.xml"));

  ASSERT_EQ(convert_format_from_xml(out, "../resources/config/item.xml", nullptr), 0);
  std::unique_ptr<variant> tree(out);
  EXPECT_EQ(Show(tree.get()), "{Id:\"4\" On:\"TRUE\" Big:\"1\" Ratio:\"1\" Name:\"n\"}");

  // A field the file lacks discards the whole value.
  InStore("config/short.xml", "<item Id=\"1\"/>");
  out = variant_impl<0, int>::Make(1);  // replaced, not freed: the caller's to keep
  std::unique_ptr<variant> keep(out);
  EXPECT_EQ(convert_format_from_xml(out, "../resources/config/short.xml", ItemClass()), 4);
  EXPECT_EQ(out, nullptr);

  // No document: -1.
  InStore("config/broken.xml", "<item>");
  EXPECT_EQ(convert_format_from_xml(out, "../resources/config/broken.xml", nullptr), -1);
  EXPECT_EQ(convert_format_from_xml(out, "../resources/config/missing.xml", nullptr), -1);
  EXPECT_EQ(out, nullptr);

  // load_xml_file: the untyped read, true only for its 0.
  ASSERT_TRUE(load_xml_file(out, "../resources/config/item.xml"));
  std::unique_ptr<variant> loaded(out);
  EXPECT_EQ(Show(loaded.get()), Show(tree.get()));
  for (const char* failing : {"../resources/config/broken.xml", "../resources/config/missing.xml"}) {
    EXPECT_FALSE(load_xml_file(out, failing)) << failing;
    EXPECT_EQ(out, nullptr);
  }
}

// Numbered names (a record's players, items) start their searches in slots
// of their own, so that a look-up does not walk the others.
TEST_F(XmlValueTreeTest, NumberedNamesStartTheirSearchesApart) {
  std::string xml = "<r>";
  for (int i = 10; i < 42; ++i) xml += "<Player" + std::to_string(i) + "/>";
  variant* out = nullptr;
  ASSERT_EQ(convert_format_from_xml_text(out, xml + "</r>"), 0);
  const std::unique_ptr<variant> tree(out);
  const auto* compound = dynamic_cast<const value_tree::TreeCompound*>(tree.get());
  ASSERT_NE(compound, nullptr);
  std::set<std::uint32_t> slots;
  for (int i = 10; i < 42; ++i) {
    const std::string name = "Player" + std::to_string(i);
    EXPECT_NE(tree->ChildByName(name), nullptr) << name;
    slots.insert(compound->FirstSlot(name));
  }
  // Thirty-two names over the index's 64 slots meet in a few at most.
  EXPECT_GT(slots.size(), 16u);
}

TEST_F(XmlValueTreeTest, ConvertFormatFromXmlText) {
  corekit::LogCapture log;
  // The tree of the file form, from the text's bytes: comments and blank
  // texts dropped, entities and CDATA read, duplicates kept in order.
  const std::string text =
      "<?xml version=\"1.0\"?>\n<!-- c --><item Name=\"n&amp;m\">\n  <Id>4</Id><!-- c -->\n  <On><![CDATA[<x>]]></On>"
      "<Id>5</Id><Empty/><Mixed><a/>t<b/></Mixed><Sub k=\"1\"><Deep>2</Deep></Sub>\n</item>";
  InStore("config/item.xml", text);
  variant* out = nullptr;
  ASSERT_EQ(convert_format_from_xml(out, "../resources/config/item.xml", nullptr), 0);
  std::unique_ptr<variant> file_tree(out);
  ASSERT_EQ(convert_format_from_xml_text(out, text), 0);
  std::unique_ptr<variant> tree(out);
  EXPECT_EQ(Show(tree.get()), Show(file_tree.get()));
  EXPECT_EQ(Show(tree.get()),
            "{Id:\"4\" On:\"<x>\" Id:\"5\" Empty:\"\" Mixed:\"t\" Sub:{Deep:\"2\" k:\"1\"} Name:\"n&m\"}");
  EXPECT_EQ(tree->ChildByName("Id"), tree->ChildAt(0));  // the first of a name
  const std::unique_ptr<variant> extra(variant_impl<0, int>::Make(1));
  EXPECT_EQ(tree->AddChild(extra.get(), "x"), -1);  // read-only: the child stays the caller's
  {
    // A large compound finds its names through an index, the first of a
    // name still winning; names that share their ends stay apart.
    std::string large = "<r a='x'>";
    for (int i = 0; i < 40; ++i)
      large += "<key_" + std::to_string(i) + "_name>" + std::to_string(i) + "</key_" + std::to_string(i) + "_name>";
    large += "<key_5_name>dup</key_5_name></r>";
    ASSERT_EQ(convert_format_from_xml_text(out, large), 0);
    std::unique_ptr<variant> big(out);
    ASSERT_EQ(big->Count(), 42u);
    for (int i = 0; i < 40; ++i)
      EXPECT_EQ(Show(big->ChildByName("key_" + std::to_string(i) + "_name")), '"' + std::to_string(i) + '"') << i;
    EXPECT_EQ(Show(big->ChildByName("a")), "\"x\"");
    EXPECT_EQ(big->ChildByName("key_40_name"), nullptr);
    EXPECT_EQ(big->ChildByName(""), nullptr);
  }
  {
    // Names of every length up to 24 that differ in one byte only, at each
    // place in turn, stay apart: in a small compound searched in order and
    // in a large one found through its index.
    std::vector<std::string> names;
    for (std::size_t length = 1; length <= 24; ++length)
      for (std::size_t at = 0; at < length; ++at) {
        std::string name(length, 'a');
        name[at] = 'b';
        names.push_back(name);
      }
    for (const std::size_t count : {std::size_t{3}, names.size()}) {
      std::string xml = "<r>";
      for (std::size_t i = 0; i < count; ++i) xml += "<" + names[i] + ">" + std::to_string(i) + "</" + names[i] + ">";
      ASSERT_EQ(convert_format_from_xml_text(out, xml + "</r>"), 0);
      std::unique_ptr<variant> apart(out);
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(Show(apart->ChildByName(names[i])), '"' + std::to_string(i) + '"') << names[i];
      EXPECT_EQ(apart->ChildByName(std::string(25, 'a')), nullptr);
    }
  }
  {
    // A text in UTF-16 is converted by the parse, out of the text's own
    // bytes: the tree is the UTF-8 text's and outlives both.
    const std::string utf8 = "<r k=\"v\"><name_longer_than_sixteen>t</name_longer_than_sixteen><e/></r>";
    {
      std::string utf16 = "\xFF\xFE";
      for (const char c : utf8) utf16 += std::string{c, '\0'};
      ASSERT_EQ(convert_format_from_xml_text(out, utf16), 0);
    }
    std::unique_ptr<variant> converted(out);
    EXPECT_EQ(Show(converted.get()), "{name_longer_than_sixteen:\"t\" e:\"\" k:\"v\"}");
    EXPECT_EQ(Show(converted->ChildByName("k")), "\"v\"");
  }
  // The line gives the size, never the text.
  EXPECT_TRUE(log.Contains("convert_format_from_xml :XML text of " + std::to_string(text.size()) + " bytes"));
  EXPECT_FALSE(log.Contains("<item"));

  // A text that names a file of the store is XML that fails: nothing opened.
  VFS::ClearOpenedNames();
  EXPECT_EQ(convert_format_from_xml_text(out, "../resources/config/item.xml"), -1);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(VFS::OpenedNames().empty());

  // The DOM's bounds: 256 levels of elements, 16 MiB.
  const auto nested = [](int depth) {
    std::string nest;
    for (int i = 0; i < depth; ++i) nest += "<e>";
    for (int i = 0; i < depth; ++i) nest += "</e>";
    return nest;
  };
  ASSERT_EQ(convert_format_from_xml_text(out, nested(dom::kMaxDepth)), 0);
  delete out;
  EXPECT_EQ(convert_format_from_xml_text(out, nested(dom::kMaxDepth + 1)), -1);
  EXPECT_TRUE(log.Contains("elements nested deeper than 256"));
  std::string big = "<a>" + std::string(dom::kMaxDocumentBytes, ' ') + "</a>";
  EXPECT_EQ(convert_format_from_xml_text(out, big), -1);
  EXPECT_TRUE(log.Contains("XML text larger than 16777216 bytes"));
  // Unparsable and empty texts give no tree.
  for (const std::string& bad : {std::string("<item>"), std::string(), std::string("plain")}) {
    EXPECT_EQ(convert_format_from_xml_text(out, bad), -1);
    EXPECT_EQ(out, nullptr);
  }
}

}  // namespace
