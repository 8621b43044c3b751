// The document model through its interfaces, in both forms: what they share
// and where they differ.
#include "xml/ru_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "xml/tests/document_handle.h"

namespace {

// One round of a test that both forms must pass: the kind selects the document to create, and the
// name is streamed into the expectations so that a failure tells which form broke.
struct Form {
  int kind;
  const char* name;
};
// The order matters: TreeEditing picks the opposite form by index, counting on text at 0 and
// binary at 1.
const Form kForms[] = {{kXmlKindText, "text"}, {kXmlKindBinary, "binary"}};

// <root n="7" f="2.5" word="abc"><item/><Item/><item/></root>
RuXmlElement* Build(RuXmlDocument& document) {
  // Tests rely on the details of this tree: "word" holds a value that is no number, and "Item",
  // which differs from its neighbours only in case, sits between them so that a lookup by name has
  // something to skip.
  RuXmlElement* root = document.AppendChildElement("root")->ToElement();
  root->SetAttribute("n", "7");
  root->SetAttribute("f", "2.5");
  root->SetAttribute("word", "abc");
  root->AppendChildElement("item");
  root->AppendChildElement("Item");
  root->AppendChildElement("item");
  return root;
}

std::string Xml(const RuXmlElement* element) {
  std::string out;
  XmlElementToText(out, element);
  return out;
}

TEST(XmlModel, LookupsCompareNamesByteForByte) {
  for (const Form& form : kForms) {
    DocumentHandle document = NewDocument(form.kind);
    RuXmlElement* root = Build(*document);
    EXPECT_EQ(document->RootElement(), root) << form.name;
    EXPECT_EQ(document->FirstChild("ROOT"), nullptr) << form.name;
    EXPECT_STREQ(root->FirstChildElement("Item")->Value(), "Item") << form.name;
    EXPECT_EQ(root->FirstChildElement("ITEM"), nullptr) << form.name;
    EXPECT_EQ(root->Attribute("N"), nullptr) << form.name;
    // NextChild walks every child of one name.
    int items = 0;
    // Null starts the walk at the first match, and passing the last match continues behind it. Of
    // the three children "Item" is passed over, which leaves 2.
    for (RuXmlNode* node = root->NextChild("item", nullptr); node != nullptr; node = root->NextChild("item", node))
      ++items;
    EXPECT_EQ(items, 2) << form.name;
    RuXmlElement* first = root->FirstChildElement();
    EXPECT_STREQ(first->NextSiblingElement()->Value(), "Item") << form.name;
    // The search by name starts behind the first item and passes "Item", so it lands two nodes on,
    // at the last child; the next line confirms that nothing follows it.
    EXPECT_EQ(first->NextSiblingElement("item"), first->NextSibling()->NextSibling()) << form.name;
    EXPECT_EQ(first->NextSiblingElement("item")->NextSiblingElement(), nullptr) << form.name;
    EXPECT_EQ(first->Parent(), root) << form.name;
    EXPECT_EQ(first->OwnerDocument(), document.get()) << form.name;
    EXPECT_EQ(document->OwnerDocument(), document.get()) << form.name;
    EXPECT_EQ(first->Kind(), form.kind) << form.name;
    // Asking a node for a type it does not have gives null, so the To... calls double as type
    // tests.
    EXPECT_EQ(first->ToText(), nullptr) << form.name;
  }
}

TEST(XmlModel, AttributeReadersDifferByForm) {
  const struct {
    int kind;
    int missing, not_number;  // ReadIntAttribute status
    int missing_as_int;       // AttributeAsInt on a missing attribute, starting from 42
    bool empty_text_is_null;  // GetText of an element without text
  } forms[] = {{kXmlKindText, 1, 2, 0, true}, {kXmlKindBinary, -1, -2, 42, false}};
  for (const auto& f : forms) {
    DocumentHandle document = NewDocument(f.kind);
    RuXmlElement* root = Build(*document);
    int i = 0;
    EXPECT_EQ(root->ReadIntAttribute("n", &i), 0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(root->ReadIntAttribute("none", &i), f.missing);
    EXPECT_EQ(root->ReadIntAttribute("word", &i), f.not_number);
    // The two failed reads above must leave the output alone, so the 7 from the first read is
    // still there in both forms.
    EXPECT_EQ(i, 7);
    float x = 0;
    EXPECT_EQ(root->ReadFloatAttribute("f", &x), 0);
    // 2.5 has an exact binary representation, so comparing with == is sound here and for the
    // double below.
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(root->ReadFloatAttribute("none", &x), f.missing);
    EXPECT_EQ(root->ReadFloatAttribute("word", &x), f.not_number);
    double d = 0;
    EXPECT_STREQ(root->AttributeAsDouble("f", &d), "2.5");
    EXPECT_EQ(d, 2.5);
    // AttributeAsInt returns the attribute's string and delivers the number on the side. For a
    // missing attribute both forms return null, but the text form overwrites the 42 with 0 while
    // the binary form leaves it.
    i = 42;
    EXPECT_EQ(root->AttributeAsInt("none", &i), nullptr);
    EXPECT_EQ(i, f.missing_as_int);
    // The number is optional: with a null output pointer the call still returns the string.
    EXPECT_STREQ(root->AttributeAsInt("n", nullptr), "7");
    const char* text = root->GetText();
    // EXPECT_STREQ treats null and "" as different, so the two forms cannot share one check.
    if (f.empty_text_is_null)
      EXPECT_EQ(text, nullptr);
    else
      EXPECT_STREQ(text, "");
  }
}

TEST(XmlModel, SettingAttributesFormatsAndKeepsOrder) {
  for (const Form& form : kForms) {
    DocumentHandle document = NewDocument(form.kind);
    RuXmlElement* element = document->AppendChildElement("e")->ToElement();
    element->SetIntAttribute("i", -3);
    element->SetDoubleAttribute("d", 2.5);
    // Setting a name that exists replaces its value in place, whatever type it was set with. "i"
    // therefore stays ahead of "d", which the prefix check at the end depends on.
    element->SetAttribute("i", "replaced");
    EXPECT_STREQ(element->Attribute("i"), "replaced") << form.name;
    EXPECT_STREQ(element->Attribute("d"), "2.500000") << form.name;
    // "%f" of a huge double is hundreds of characters; it is kept whole.
    element->SetDoubleAttribute("big", 1e300);
    // In this format 1e300 takes 301 digits, a point and six decimals, 308 characters in all.
    // Losing any of the leading digits would change the magnitude, so reading back the same double
    // shows that the number was not cut.
    EXPECT_EQ(std::atof(element->Attribute("big")), 1e300) << form.name;
    // A null name only has to be survived; a null value is stored and reads back as an empty
    // string.
    element->SetAttribute(nullptr, "x");
    element->SetAttribute("null", nullptr);
    EXPECT_STREQ(element->Attribute("null"), "") << form.name;
    const std::string xml = Xml(element);
    // The first 22 characters end right after "2.5", which covers the order of the two attributes
    // without spelling out the remaining decimals.
    EXPECT_EQ(xml.substr(0, 22), "<e i=\"replaced\" d=\"2.5") << form.name;
  }
}

TEST(XmlModel, TextOfElementsDiffersByForm) {
  // Text form: text lives in child text nodes, and SetText never creates one.
  DocumentHandle text = NewDocument(kXmlKindText);
  RuXmlElement* a = text->AppendChildElement("a")->ToElement();
  a->AppendChildElement("child");
  // The only child is an element, so there is no text node to change and SetText refuses. AddText
  // does create one, behind the existing child.
  EXPECT_FALSE(a->SetText("x"));
  EXPECT_EQ(a->GetText(), nullptr);
  EXPECT_TRUE(a->AddText("tail"));
  EXPECT_EQ(Xml(a), "<a><child />tail</a>");
  RuXmlElement* b = text->AppendChildElement("b")->ToElement();
  b->AddText("one");
  EXPECT_TRUE(b->SetText("two"));
  EXPECT_STREQ(b->GetText(), "two");
  // SetText changed the node that AddText had made instead of adding another, so the element and
  // its first child report the same text.
  EXPECT_STREQ(b->FirstChild()->ToText()->Value(), "two");
  EXPECT_FALSE(b->SetText(nullptr));

  // Binary form: the element holds its text, written after its child elements.
  DocumentHandle binary = NewDocument(kXmlKindBinary);
  RuXmlElement* c = binary->AppendChildElement("c")->ToElement();
  c->AppendChildElement("child");
  EXPECT_TRUE(c->SetText("x"));
  // With a single text per element, AddText replaces "x" instead of appending to it; the result is
  // "y", not "xy".
  EXPECT_TRUE(c->AddText("y"));
  EXPECT_STREQ(c->GetText(), "y");
  EXPECT_EQ(Xml(c), "<c><child />y</c>");
}

TEST(XmlModel, TreeEditing) {
  for (const Form& form : kForms) {
    const Form& other = form.kind == kXmlKindText ? kForms[1] : kForms[0];
    DocumentHandle document = NewDocument(form.kind);
    DocumentHandle foreign = NewDocument(other.kind);
    RuXmlElement* root = Build(*document);
    RuXmlNode* item = root->FirstChild("item");
    // This node stays owned by the foreign document throughout, so each call below that is given
    // it must refuse and leave it where it is.
    RuXmlNode* alien = foreign->AppendChildElement("alien");

    // Clone: deep and detached; AppendChild takes it, once.
    RuXmlNode* copy = root->Clone();
    EXPECT_EQ(copy->Parent(), nullptr) << form.name;
    EXPECT_EQ(copy->OwnerDocument(), nullptr) << form.name;
    EXPECT_EQ(Xml(copy->ToElement()), Xml(root)) << form.name;
    // Putting a copy of root beneath one of root's own children makes no cycle, because the clone
    // is a separate tree.
    EXPECT_EQ(item->AppendChild(copy), copy) << form.name;
    EXPECT_EQ(copy->Parent(), item) << form.name;
    // The copy has a parent by now. Accepting it again would list one node under two parents, both
    // of which would delete it.
    EXPECT_EQ(root->AppendChild(copy), nullptr) << form.name << ": attached";
    RuXmlNode* loose = root->Clone();
    // The clone is still detached, so the refusal here is about the cycle and not about an
    // existing parent.
    EXPECT_EQ(loose->FirstChild()->AppendChild(loose), nullptr) << form.name << ": its own ancestor";
    EXPECT_EQ(loose->AppendChild(loose), nullptr) << form.name << ": itself";
    // A refused append leaves ownership with the caller, so the detached clone has to be released
    // by hand.
    XmlDocumentFactory::ReleaseElement(loose->ToElement());
    EXPECT_EQ(root->AppendChild(alien), nullptr) << form.name << ": other form";
    EXPECT_EQ(root->AppendChild(nullptr), nullptr) << form.name;
    RuXmlNode* detached_document = document->Clone();
    EXPECT_EQ(root->AppendChild(detached_document), nullptr) << form.name << ": a document";
    // A document is its own OwnerDocument, which turns the node pointer back into the document
    // pointer that Release takes.
    XmlDocumentFactory::Release(detached_document->OwnerDocument());

    // AppendCopy leaves the argument with the caller.
    RuXmlNode* copied = root->AppendCopy(item);
    ASSERT_NE(copied, nullptr) << form.name;
    EXPECT_NE(copied, item) << form.name;
    EXPECT_EQ(item->Parent(), root) << form.name;
    // Copying does not get round the rule on forms: a node of the other form is refused here as
    // well.
    EXPECT_EQ(root->AppendCopy(alien), nullptr) << form.name;
    EXPECT_EQ(root->AppendChildElement(nullptr), nullptr) << form.name;

    // RemoveChild deletes only its own children.
    EXPECT_FALSE(document->RemoveChild(item)) << form.name;
    EXPECT_FALSE(root->RemoveChild(alien)) << form.name;
    EXPECT_FALSE(root->RemoveChild(nullptr)) << form.name;
    // This deletes the item together with the copy of root placed inside it, so neither pointer
    // may be used afterwards.
    EXPECT_TRUE(root->RemoveChild(item)) << form.name;
    EXPECT_STREQ(root->FirstChildElement()->Value(), "Item") << form.name;
    // The children left are "Item", the second "item" and the appended copy, which makes the copy
    // the third.
    EXPECT_EQ(root->FirstChildElement()->NextSiblingElement()->NextSiblingElement(), copied) << form.name;

    root->Clear();
    EXPECT_EQ(root->FirstChild(), nullptr) << form.name;
  }
}

TEST(XmlModel, BinaryAttributesAreChildNodes) {
  DocumentHandle document = NewDocument(kXmlKindBinary);
  RuXmlElement* root = document->AppendChildElement("r")->ToElement();
  root->SetAttribute("a", "1");
  RuXmlNode* child = root->AppendChildElement("c");
  // Child lookups skip attributes; a sibling lookup by name does not.
  EXPECT_EQ(root->FirstChild(), child);
  EXPECT_EQ(root->FirstChild("a"), nullptr);
  EXPECT_EQ(root->FirstChild("c"), child);
  // An element with attributes but no text or child elements is not written empty.
  RuXmlElement* leaf = child->ToElement();
  leaf->SetAttribute("x", "2");
  EXPECT_EQ(Xml(leaf), "<c x=\"2\"></c>");
  RuXmlElement* empty = root->AppendChildElement("e")->ToElement();
  EXPECT_EQ(Xml(empty), "<e />");
  EXPECT_EQ(Xml(root), "<r a=\"1\"><c x=\"2\"></c><e /></r>");

  // Because attributes are nodes of the tree here, a clone has to carry them over along with the
  // child elements.
  RuXmlNode* cloned = root->Clone();
  EXPECT_STREQ(cloned->ToElement()->Attribute("a"), "1");
  EXPECT_EQ(Xml(cloned->ToElement()), Xml(root));
  EXPECT_TRUE(XmlDocumentFactory::ReleaseElement(cloned->ToElement()));
}

TEST(XmlModel, BinaryClearForgetsLinksButKeepsTheTreeSound) {
  DocumentHandle document = NewDocument(kXmlKindBinary);
  RuXmlElement* root = document->AppendChildElement("r")->ToElement();
  RuXmlNode* a = root->AppendChildElement("a");
  RuXmlNode* b = root->AppendChildElement("b");
  RuXmlNode* c = root->AppendChildElement("c");
  b->AppendChildElement("inner");
  b->Clear();
  // The cleared node has no value, parent or siblings, yet stays listed.
  EXPECT_STREQ(b->Value(), "");
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(b->NextSibling(), nullptr);
  EXPECT_EQ(b->FirstChild(), nullptr);
  EXPECT_EQ(a->NextSibling(), b);
  // It can be handed to no second owner, and removing it relinks its neighbours.
  EXPECT_EQ(document->AppendChild(b), nullptr);
  // Removal succeeds although the node's own Parent is null, so membership has to be decided by
  // the parent's list and not by the child's link.
  EXPECT_TRUE(root->RemoveChild(b));
  EXPECT_EQ(a->NextSibling(), c);
  // Removing the last child must also end the chain at its predecessor, or "a" would go on
  // pointing at a deleted node.
  EXPECT_TRUE(root->RemoveChild(c));
  EXPECT_EQ(a->NextSibling(), nullptr);
  // A node cleared before it had an owner gets its parent when linked.
  RuXmlNode* detached = a->Clone();
  detached->Clear();
  EXPECT_EQ(root->AppendChild(detached), detached);
  EXPECT_EQ(detached->Parent(), root);
  // "a" was the only child left, so the newly linked node comes directly after it.
  EXPECT_EQ(a->NextSibling(), detached);
}

}  // namespace
