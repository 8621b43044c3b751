/*
 * Tries a resource's binary twin before the file itself as text, and queues whichever document
 * loads under the requested name, not the twin's. A lookup either peeks at the queue's front or
 * takes it out, ownership included.
 */
#include "xml/xml_document_cache.h"

#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "xml/xml_document_factory.h"

namespace {

constexpr std::size_t kXm6NameSize = 256;

std::map<std::string, std::deque<RuXmlDocument*>>& XmlDocumentCache() {
  static std::map<std::string, std::deque<RuXmlDocument*>> cache;
  return cache;
}

// Callers pass only the two kinds Create knows, so its result is used without a null check.
RuXmlDocument* Load(int kind, const char* path) {
  RuXmlDocument* document = XmlDocumentFactory::Create(kind);
  if (document->LoadFile(path, kXmlEncodingDetect)) return document;
  XmlDocumentFactory::Release(document);
  return nullptr;
}

}  // namespace

void MakeXm6FileName(const char* name, char* out) {
  if (name == nullptr || out == nullptr) return;
  std::memset(out, 0, strnlen(out, kXm6NameSize));
  // The part up to the last '.' that is not the name's last character.
  std::size_t stem = 0;
  // The last character is skipped; for "stage.xml" the scan stops at i = 6, so the stem keeps its
  // '.'.
  for (std::size_t i = std::strlen(name); i-- > 1;) {
    if (name[i - 1] == '.') {
      stem = i;
      break;
    }
  }
  if (stem == 0 || stem > kXm6NameSize - 4) return;
  std::memcpy(out, name, stem);
  // Four bytes include the terminating zero: a 252-byte stem fills out exactly.
  std::memcpy(out + stem, "xm6", 4);
}

bool OpenXmlPreferBinary(const char* name) {
  if (name == nullptr) return false;
  char twin[kXm6NameSize] = {};
  MakeXm6FileName(name, twin);
  RuXmlDocument* document = Load(kXmlKindBinary, twin);
  if (document == nullptr) document = Load(kXmlKindText, name);
  if (document == nullptr) return false;
  XmlDocumentCache()[name].push_back(document);
  return true;
}

RuXmlDocument* FindCachedXmlDocument(const char* name, bool take) {
  if (name == nullptr) return nullptr;
  auto& cache = XmlDocumentCache();
  const auto it = cache.find(name);
  if (it == cache.end()) return nullptr;
  if (it->second.empty()) {
    cache.erase(it);
    return nullptr;
  }
  RuXmlDocument* document = it->second.front();
  // Without take the cache still owns the document, so the pointer lasts only until it is
  // released.
  if (take) {
    it->second.pop_front();
    if (it->second.empty()) cache.erase(it);
  }
  return document;
}

void ReleaseCachedXmlDocuments() {
  auto& cache = XmlDocumentCache();
  for (auto& [name, documents] : cache)
    for (RuXmlDocument* document : documents) XmlDocumentFactory::Release(document);
  cache.clear();
}
