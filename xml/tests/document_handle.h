/*
 * Wraps the factory's new document of a given kind in a handle.
 */
#pragma once
#include <sstream>
#include <string>

#include "xml/xml_document_factory.h"

using DocumentHandle = XmlDocumentHandle;

inline DocumentHandle NewDocument(int kind) { return DocumentHandle(XmlDocumentFactory::Create(kind)); }
