#pragma once
// Curve texts parsed and printed, and the key attributes of curve nodes.
// Private to stage/curve.
#include "stage/curve/curve_data.h"
#include "stage/curve/value_text.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT::curve_detail {

// A text document parsed from text, or null: a null text, one over the
// bound or one that does not parse.
XmlDocumentHandle ParseCurvText(const char* text);

// The element of text printed as XML, and the element released.
std::string PrintAndRelease(RuXmlElement* element);

// Appends a new child element named name to parent.
RuXmlElement* AppendElement(RuXmlElement* parent, const char* name);

// "Frame" (when asked for) and "Value" of a node or handle.
template <class T>
void WriteKey(RuXmlElement* element, const CurvNode<T>& key, bool with_frame) {
  if (with_frame) element->SetAttribute("Frame", ValueToText(key.Frame).c_str());
  element->SetAttribute("Value", ValueToText(key.Value).c_str());
}

// Each attribute the element has replaces the key's frame or value.
template <class T>
void ReadKey(const RuXmlElement* element, CurvNode<T>& key) {
  if (const char* frame = element->Attribute("Frame")) key.Frame = TextToValue<float>(frame);
  if (const char* value = element->Attribute("Value")) key.Value = TextToValue<T>(value);
}

}  // namespace KOV_CLIENT::curve_detail
