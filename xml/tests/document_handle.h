#pragma once
#include <memory>
#include <sstream>
#include <string>

#include "xml/xml_document_factory.h"

struct ReleaseDocument {
  void operator()(RuXmlDocument* document) const { XmlDocumentFactory::Release(document); }
};
using DocumentHandle = std::unique_ptr<RuXmlDocument, ReleaseDocument>;

inline DocumentHandle NewDocument(int kind) { return DocumentHandle(XmlDocumentFactory::Create(kind)); }
