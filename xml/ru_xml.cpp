/*
 * Formats a number in a stack buffer and passes the text to the virtual SetAttribute, which each
 * form implements itself.
 */
#include "xml/ru_xml.h"

void RuXmlElement::SetIntAttribute(const char* name, int value) {
  char text[64];
  std::snprintf(text, sizeof text, "%d", value);
  SetAttribute(name, text);
}

void RuXmlElement::SetDoubleAttribute(const char* name, double value) {
  // "%f" of the largest doubles takes 317 characters.
  char text[320];
  std::snprintf(text, sizeof text, "%f", value);
  SetAttribute(name, text);
}
