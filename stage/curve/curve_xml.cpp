/*
 * Parses curve text into an owned document, prints elements to text and appends child elements; a
 * null document tells the caller that the text was refused.
 */
#include "stage/curve/curve_xml.h"

#include <cstring>

namespace KOV_CLIENT::curve_detail {

XmlDocumentHandle ParseCurvText(const char* text) {
  // The scan stops one byte past the limit, so overlong text is never measured in full.
  if (text == nullptr || strnlen(text, kMaxCurvTextBytes + 1) > kMaxCurvTextBytes) return nullptr;
  XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  if (document == nullptr) return nullptr;
  document->Parse(text);
  if (document->HasError()) return nullptr;
  return document;
}

std::string PrintAndRelease(RuXmlElement* element) {
  // Takes ownership, so the element is released after printing and the caller must not use it
  // again.
  const XmlElementHandle owned(element);
  std::string text;
  XmlElementToText(text, element);
  return text;
}

RuXmlElement* AppendElement(RuXmlElement* parent, const char* name) {
  RuXmlNode* child = parent->AppendChildElement(name);
  return child != nullptr ? child->ToElement() : nullptr;
}

}  // namespace KOV_CLIENT::curve_detail
