#include "xml/xml_document_factory.h"

#include <sstream>

#include "xml/bxml/ru_bxml_form.h"
#include "xml/text/ru_xml_text_form.h"

namespace XmlDocumentFactory {

RuXmlDocument* Create(int kind) {
  if (kind == kXmlKindText) return new RuXmlDocumentImpl;
  if (kind == kXmlKindBinary) return new RuBxmlDocumentImpl;
  return nullptr;
}

// Documents are only made by Create, so their kind names their class: no
// dynamic_cast, which costs a configuration file's parse a tenth of its time.
bool Release(RuXmlDocument* document) {
  if (document == nullptr) return true;
  if (document->Kind() == kXmlKindText) {
    static_cast<RuXmlDocumentImpl*>(document)->Release();
  } else if (document->Kind() == kXmlKindBinary) {
    static_cast<RuBxmlDocumentImpl*>(document)->Release();
  }
  return true;
}

RuXmlElement* CreateElement(const char* name) { return new RuXmlElementImpl(name != nullptr ? name : ""); }

// An element still in a tree leaves it first, so the tree is never left
// pointing at a deleted node.
bool ReleaseElement(RuXmlElement* element) {
  if (RuXmlNodeImpl* text = RuXmlNodeImpl::FromNode(element)) {
    if (RuXmlNodeImpl* parent = text->ParentNode())
      parent->RemoveChild(element);
    else
      text->Release();
  } else if (RuBxmlNodeImpl* binary = RuBxmlNodeImpl::FromNode(element)) {
    if (RuBxmlNodeImpl* owner = binary->Owner())
      owner->RemoveChild(element);
    else
      binary->Release();
  }
  return true;
}

}  // namespace XmlDocumentFactory

const char* XmlNodeAttribute(const RuXmlNode* node, const char* name) {
  const RuXmlElement* element = node != nullptr ? node->ToElement() : nullptr;
  return element != nullptr ? element->Attribute(name) : nullptr;
}

void XmlElementToText(std::string& out, const RuXmlElement* element) {
  std::ostringstream stream;
  if (const RuXmlNodeImpl* text = RuXmlNodeImpl::FromNode(element)) {
    text->WriteXml(stream);
  } else if (const RuBxmlNodeImpl* binary = RuBxmlNodeImpl::FromNode(element)) {
    binary->WriteXml(stream);
  } else {
    return;
  }
  out = stream.str();
}
