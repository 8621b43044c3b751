#include "xml/text/ru_xml_text_form.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "xml/tests/document_handle.h"

namespace {

// Every top-level node written as compact XML, one after the other.
std::string Tree(const RuXmlDocument& document) {
  std::ostringstream out;
  for (const RuXmlNodeImpl* node = RuXmlNodeImpl::FromNode(&document)->FirstChildNode(); node != nullptr;
       node = node->NextSiblingNode())
    node->WriteXml(out);
  return out.str();
}

TEST(TextParser, ErrorsAndLenienceTable) {
  const struct {
    const char* text;
    const char* error;  // "" for none
    const char* tree;   // what stays parsed
  } cases[] = {
      {"", "Error document empty.", ""},
      {" \n\t\r ", "Error document empty.", ""},
      {"not xml", "Error document empty.", ""},
      {"<a></b>", "Error reading end tag.", "<a />"},
      {"<a></a >", "Error reading end tag.", "<a />"},
      {"<a / >", "Error: empty tag.", "<a />"},
      {"<a>text", "Error reading Element value.", "<a>text</a>"},
      {"<a><b/>", "Error reading Element value.", "<a><b /></a>"},
      {"<a><![CDATA[x", "Error reading Element value.", "<a><![CDATA[x]]></a>"},
      {"<a b='1'", "Error parsing Element.", "<a />"},
      {"<a x=\"unterminated", "Error parsing Element.", "<a />"},
      {"<a b", "Error reading Attributes.", "<a />"},
      {"<a b 'x'/>", "Error reading Attributes.", "<a />"},
      {"<a", "Failed to read Element name", "<a />"},
      // The innermost failure names the error; the parents add none.
      {"<a><b></c></a>", "Error reading end tag.", "<a><b /></a>"},
      // A reference that is not closed, or holds a foreign byte, fails what holds it.
      {"<a>&#xZZ;</a>", "Error reading Element value.", "<a />"},
      {"<a>&#x;</a>", "Error reading Element value.", "<a />"},
      {"<a x='&#12'/>", "Error parsing Element.", "<a />"},
      {"<!-- only a comment -->", "", "<!-- only a comment -->"},
      // Text after the last top-level node ends the parse quietly.
      {"<a/><b x=1 y=2/>tail", "", "<a /><b x=\"1\" y=\"2\" />"},
      {"<a x=1>t</a>", "", "<a x=\"1\">t</a>"},
      // A text right before an end tag, which must still be read whole.
      {"<a>t</b>", "Error reading end tag.", "<a>t</a>"},
      {"<a>t</", "Error reading end tag.", "<a>t</a>"},
      {"<a><b>x</b>y<c/>z</a><d>w</d>", "", "<a><b>x</b>y<c />z</a><d>w</d>"},
      // In UTF-8 a lead byte takes its sequence whole, a quote with it; the
      // declared encoding counts from the next node on.
      {"<?xml encoding='UTF-8'?><a x='\xE4'/><b/>'>", "Error reading Element value.",
       "<?xml encoding=\"UTF-8\" ?><a x=\"\xE4&apos;/&gt;&lt;b/&gt;\" />"},
      {"<a x='\xE4'/>", "", "<a x=\"\xE4\" />"},
      // A value decoded after a run of plain bytes.
      {"<a x='pre&amp;post' y=\"q&lt;&#65;\"/>", "", "<a x=\"pre&amp;post\" y=\"q&lt;A\" />"},
      // A repeated attribute: the later value wins and the parse ends there.
      {"<a b='1' b='2'/><c/>", "", "<a b=\"2\" />"},
      // A missing end tag at the very end of the text.
      {"<a><b/> \n", "", "<a><b /></a>"},
      {"<a>\n  one   two\n\n three  </a>", "", "<a>one two three</a>"},
      // Single and double blanks at the end of sixteen bytes of text.
      {"<a>0123456789abcde f 0123456789abcd  e0123456789abcd \n</a>", "",
       "<a>0123456789abcde f 0123456789abcd e0123456789abcd</a>"},
      {"<a> <b/> \n <c/> </a>", "", "<a><b /><c /></a>"},
      {"<a><![CDATA[line\n &amp; <b>]]></a>", "", "<a><![CDATA[line\n &amp; <b>]]></a>"},
      {"< >", "", "< >"},
      {"<!DOCTYPE a><a/>", "", "<!DOCTYPE a><a />"},
      {"<?XML version=\"1.0\" standalone='yes'?><a/>", "", "<?xml version=\"1.0\" standalone=\"yes\" ?><a />"},
  };
  for (const auto& c : cases) {
    DocumentHandle document = NewDocument(kXmlKindText);
    document->Parse(c.text);
    EXPECT_EQ(document->HasError(), *c.error != '\0') << c.text;
    EXPECT_STREQ(document->ErrorText(), c.error) << c.text;
    EXPECT_EQ(Tree(*document), c.tree) << c.text;
  }
}

TEST(TextParser, ReferencesAndEncodings) {
  const struct {
    const char* text;
    const char* root_text;
    bool byte_order_mark;
  } cases[] = {
      {"<a>&amp;&lt;&gt;&quot;&apos;</a>", "&<>\"'", false},
      {"<a>&#65;&#x41;&#x4a;</a>", "AAJ", false},
      {"<a>fish & chips &amp</a>", "fish & chips &amp", false},
      // Without declaration or byte-order mark a code point gives its low byte.
      {"<a>&#xE9;&#233;</a>", "\xE9\xE9", false},
      {"<?xml version='1.0'?><a>&#xE9;</a>", "\xC3\xA9", false},
      {"<?xml version='1.0' encoding='utf8'?><a>&#x4E2D;</a>", "\xE4\xB8\xAD", false},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>&#xE9;</a>", "\xE9", false},
      // Once the mark said UTF-8, a declared encoding changes nothing.
      {"\xEF\xBB\xBF<?xml version='1.0' encoding='GB2312'?><a>&#xE9;</a>", "\xC3\xA9", true},
      {"\xEF\xBB\xBF<a>&#x1F600;\xE4\xB8\xAD</a>", "\xF0\x9F\x98\x80\xE4\xB8\xAD", true},
  };
  for (const auto& c : cases) {
    DocumentHandle document = NewDocument(kXmlKindText);
    document->Parse(c.text);
    ASSERT_FALSE(document->HasError()) << c.text << ": " << document->ErrorText();
    ASSERT_NE(document->RootElement(), nullptr) << c.text;
    EXPECT_STREQ(document->RootElement()->GetText(), c.root_text) << c.text;
    EXPECT_EQ(RuXmlNodeImpl::FromNode(document.get())->ToDocument()->HasByteOrderMark(), c.byte_order_mark) << c.text;
  }
  // Attribute values are read with references but without condensing.
  DocumentHandle document = NewDocument(kXmlKindText);
  document->Parse("<a t='&lt;x&gt; \n  y' u=\"it's\"/>");
  EXPECT_STREQ(document->RootElement()->Attribute("t"), "<x> \n  y");
  EXPECT_STREQ(document->RootElement()->Attribute("u"), "it's");
}

// A document parses its own copy of the text in place, with quick reads of
// plain names, values and texts sixteen bytes a turn; an element parsing
// the caller's text on its own reads it the general way. Both must make
// the same element for runs of every length, wherever the text is cut.
TEST(TextParser, QuickReadsAgreeWithTheGeneralOnes) {
  const auto compact = [](const RuXmlNode* node) {
    std::ostringstream out;
    RuXmlNodeImpl::FromNode(node)->WriteXml(out);
    return out.str();
  };
  for (const int encoding : {kXmlEncodingDetect, kXmlEncodingUtf8}) {
    for (std::size_t length = 1; length <= 34; ++length) {
      const std::string name = "n" + std::string(length - 1, 'x');
      std::string value(length, 'v');
      value.insert(length / 2, length % 3 == 0 ? "&amp;" : length % 3 == 1 ? "\xE4\xB8\xAD" : "");
      std::string text;
      for (std::size_t i = 0; text.size() < length; ++i) text += i % 5 == 4 ? "  " : i % 2 == 1 ? " " : "w";
      const std::string whole = "<" + name + " a" + name + "=\"" + value + "\" q = '" + value + "'>" + text + "<e" +
                                name + "/>\xE4\xB8\xAD" + text + " </" + name + ">";
      for (std::size_t cut = 2; cut <= whole.size(); ++cut) {
        const std::string part = whole.substr(0, cut);
        DocumentHandle document = NewDocument(kXmlKindText);
        RuXmlNodeImpl::FromNode(document.get())->ToDocument()->Parse(part.c_str(), encoding);
        RuXmlElementImpl* alone = new RuXmlElementImpl();
        const char* end = alone->Parse(part.c_str(), encoding);
        // The whole element read gives the position after it in the caller's text.
        if (cut == whole.size()) {
          EXPECT_EQ(end, part.c_str() + part.size()) << part;
        }
        ASSERT_NE(document->FirstChild(), nullptr) << part;
        ASSERT_EQ(compact(document->FirstChild()), compact(alone)) << encoding << " " << part;
        alone->Release();
      }
      DocumentHandle document = NewDocument(kXmlKindText);
      document->Parse(whole.c_str());
      ASSERT_FALSE(document->HasError()) << whole;
      std::string decoded = value;
      if (const std::size_t amp = decoded.find("&amp;"); amp != std::string::npos) decoded.erase(amp + 1, 4);
      EXPECT_EQ(document->RootElement()->Attribute(("a" + name).c_str()), decoded);
      EXPECT_EQ(document->RootElement()->Attribute("q"), decoded);
    }
  }
}

TEST(TextParser, NodesKeepTheirParts) {
  DocumentHandle document = NewDocument(kXmlKindText);
  document->Parse("<?xml version='1.0' encoding='UTF-8'?>\n<!-- note &amp; -->\n<root><![CDATA[raw]]></root>");
  ASSERT_FALSE(document->HasError());
  const RuXmlNodeImpl* node = RuXmlNodeImpl::FromNode(document->FirstChild());
  ASSERT_NE(node->ToDeclaration(), nullptr);
  EXPECT_EQ(node->ToDeclaration()->Version(), "1.0");
  EXPECT_EQ(node->ToDeclaration()->Encoding(), "UTF-8");
  node = node->NextSiblingNode();
  ASSERT_NE(node->ToComment(), nullptr);
  EXPECT_STREQ(node->Value(), " note & ");
  const RuXmlText* cdata = document->RootElement()->FirstChild()->ToText();
  ASSERT_NE(cdata, nullptr);
  EXPECT_TRUE(cdata->IsCData());
  EXPECT_STREQ(document->RootElement()->GetText(), "raw");
}

TEST(TextParser, ParsingAgainAddsAndClearsTheError) {
  DocumentHandle document = NewDocument(kXmlKindText);
  document->Parse("<a></b>");
  ASSERT_TRUE(document->HasError());
  const char* text = "<c/>  ";
  const char* end = document->Parse(text);
  EXPECT_FALSE(document->HasError());
  EXPECT_STREQ(document->ErrorText(), "");
  EXPECT_EQ(end, text + 6);
  EXPECT_EQ(Tree(*document), "<a /><c />");
  // The binary form parses nothing.
  EXPECT_EQ(NewDocument(kXmlKindBinary)->Parse("<a/>"), nullptr);
}

TEST(TextParser, NestingDeeperThanTheLimitFails) {
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  DocumentHandle document = NewDocument(kXmlKindText);
  document->Parse(nested(kXmlMaxDepth).c_str());
  EXPECT_FALSE(document->HasError()) << document->ErrorText();

  document = NewDocument(kXmlKindText);
  document->Parse(nested(kXmlMaxDepth + 1).c_str());
  EXPECT_STREQ(document->ErrorText(), "Error parsing Element.");
  // Far deeper than a stack would hold if the parser followed the text.
  document = NewDocument(kXmlKindText);
  document->Parse(nested(1'000'000).c_str());
  EXPECT_STREQ(document->ErrorText(), "Error parsing Element.");
}

}  // namespace
