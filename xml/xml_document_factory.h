#pragma once
// Creating and releasing documents and free elements by form, and the small
// helpers the readers use on any node.
#include <memory>
#include <string>

#include "xml/ru_xml.h"

namespace XmlDocumentFactory {

// An empty document of the given kind; null for any other kind.
RuXmlDocument* Create(int kind);
// Deletes the document with its tree through its own form. Null and
// documents of an unknown kind are left alone. Always true.
bool Release(RuXmlDocument* document);
// A new detached element of the text form; append it to a tree with
// AppendChild or delete it with ReleaseElement.
RuXmlElement* CreateElement(const char* name);
bool ReleaseElement(RuXmlElement* element);

}  // namespace XmlDocumentFactory

// Owning handles: the document with its tree, or the free element, released
// through the factory when the handle goes.
struct XmlDocumentRelease {
  void operator()(RuXmlDocument* document) const { XmlDocumentFactory::Release(document); }
};
struct XmlElementRelease {
  void operator()(RuXmlElement* element) const { XmlDocumentFactory::ReleaseElement(element); }
};
using XmlDocumentHandle = std::unique_ptr<RuXmlDocument, XmlDocumentRelease>;
using XmlElementHandle = std::unique_ptr<RuXmlElement, XmlElementRelease>;

// The attribute's text when node is an element that has it, else null.
const char* XmlNodeAttribute(const RuXmlNode* node, const char* name);

// Replaces out with the element written as compact XML; an element of an
// unknown kind leaves out unchanged.
void XmlElementToText(std::string& out, const RuXmlElement* element);
