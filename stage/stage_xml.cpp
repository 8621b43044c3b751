/*
 * Opens stage documents through the XML cache and edits node trees in steps that do nothing, or
 * return null, when handed a null node, document or path.
 */
#include "stage/stage_xml.h"

#include <cstdio>
#include <string>

#include "core/text/path_text.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {

RuXmlDocument* OpenStageDocument(const char* path) {
  if (path == nullptr) return nullptr;
  const std::string name = normalizeSlashes(path);
  // The open only answers yes or no; the lookup then fetches the document by the same
  // slash-normalised name, so both calls need name, not path.
  if (!OpenXmlPreferBinary(name.c_str())) return nullptr;
  return FindCachedXmlDocument(name.c_str(), true);
}

void ReadDiskTextDocument(RuXmlDocument* document, const char* path) {
  if (document == nullptr || path == nullptr) return;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return;
  // A failed parse may leave part of a tree behind, so it is cleared.
  if (!document->LoadFileHandle(file, kXmlEncodingDetect)) document->Clear();
  std::fclose(file);
}

RuXmlElement* FirstChildOrAppend(RuXmlNode* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  if (RuXmlElement* element = parent->FirstChildElement(name)) return element;
  RuXmlNode* added = parent->AppendChildElement(name);
  return added != nullptr ? added->ToElement() : nullptr;
}

void RemoveAllChildren(RuXmlNode* node) {
  if (node == nullptr) return;
  while (RuXmlNode* child = node->FirstChild()) node->RemoveChild(child);
}

}  // namespace KOV_CLIENT
