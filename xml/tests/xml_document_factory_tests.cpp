/*
 * Exercises the factory that creates and releases documents and free elements, and the helpers
 * that read a node's attribute or print an element. Documents made here are released by hand at
 * the end; an element appended to one belongs to its tree from then on.
 */
#include "xml/xml_document_factory.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlDocumentFactory, CreatesAndReleasesByKind) {
  EXPECT_EQ(XmlDocumentFactory::Create(0), nullptr);
  EXPECT_EQ(XmlDocumentFactory::Create(3), nullptr);
  for (const int kind : {kXmlKindBinary, kXmlKindText}) {
    RuXmlDocument* document = XmlDocumentFactory::Create(kind);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Kind(), kind);
    EXPECT_EQ(document->FirstChild(), nullptr);
    // Gives Release a nested tree to take down, not just an empty document.
    document->AppendChildElement("a")->AppendChildElement("b");
    EXPECT_TRUE(XmlDocumentFactory::Release(document));
  }
  EXPECT_TRUE(XmlDocumentFactory::Release(nullptr));
  // The binary form has no error text; the text form an empty one.
  RuXmlDocument* binary = XmlDocumentFactory::Create(kXmlKindBinary);
  EXPECT_EQ(binary->ErrorText(), nullptr);
  // The binary form accepts a declaration and reports success, but adds no node for it.
  EXPECT_TRUE(binary->AddDeclaration("1.0", "", ""));
  EXPECT_EQ(binary->FirstChild(), nullptr);
  XmlDocumentFactory::Release(binary);
}

TEST(XmlDocumentFactory, FreeElements) {
  RuXmlElement* element = XmlDocumentFactory::CreateElement("free");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Kind(), kXmlKindText);
  EXPECT_EQ(element->Parent(), nullptr);
  element->SetAttribute("a", "1");
  RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
  EXPECT_EQ(document->AppendChild(element), element);
  EXPECT_EQ(document->RootElement(), element);
  // An element still in a tree leaves it when released.
  RuXmlNode* second = document->AppendChildElement("second");
  // Releasing also unlinks, so the document's first child becomes the next element and the later
  // release of the document does not meet this one again.
  EXPECT_TRUE(XmlDocumentFactory::ReleaseElement(element));
  EXPECT_EQ(document->FirstChild(), second);
  EXPECT_TRUE(XmlDocumentFactory::ReleaseElement(nullptr));
  EXPECT_TRUE(XmlDocumentFactory::ReleaseElement(XmlDocumentFactory::CreateElement("again")));
  XmlDocumentFactory::Release(document);
}

TEST(XmlDocumentFactory, NodeHelpers) {
  RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
  // The quotes differ on purpose: x comes back in double quotes, while y, whose value holds a
  // double quote, is printed in single ones.
  document->Parse("<a x='1'>text<b y=\"q&quot;\"/></a>");
  const RuXmlElement* a = document->RootElement();
  EXPECT_STREQ(XmlNodeAttribute(a, "x"), "1");
  EXPECT_EQ(XmlNodeAttribute(a, "y"), nullptr);
  EXPECT_EQ(XmlNodeAttribute(a->FirstChild(), "x"), nullptr);  // a text node
  EXPECT_EQ(XmlNodeAttribute(nullptr, "x"), nullptr);
  // Not empty, to show that the printed text replaces the old content and that a null element
  // leaves it alone.
  std::string out = "unchanged";
  XmlElementToText(out, a);
  EXPECT_EQ(out, "<a x=\"1\">text<b y='q&quot;' /></a>");
  XmlElementToText(out, nullptr);
  EXPECT_EQ(out, "<a x=\"1\">text<b y='q&quot;' /></a>");
  XmlDocumentFactory::Release(document);
}

}  // namespace
