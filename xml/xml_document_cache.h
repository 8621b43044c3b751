#pragma once
// Opening resource documents in their binary form first, and the
// process-wide cache the opened documents wait in until a reader takes them.
// Used on the frame thread only.
#include "xml/ru_xml.h"

// Writes into out (256 bytes, zero-filled by the caller) the name with the
// extension after its last '.' replaced by "xm6": "stage.xml" gives
// "stage.xm6". A '.' in the last position is passed over; without any other
// '.', or when the part up to the '.' is longer than 252 bytes, out stays
// empty. Null arguments do nothing.
void MakeXm6FileName(const char* name, char* out);

// Opens the binary twin of name, else name itself as text, and appends the
// document to the cache under name as given. False (and the cache
// unchanged) when neither loads.
[[nodiscard]] bool OpenXmlPreferBinary(const char* name);

// The oldest cached document of that name (compared byte for byte), or
// null. With take, it leaves the cache and belongs to the caller, who
// releases it with XmlDocumentFactory::Release.
RuXmlDocument* FindCachedXmlDocument(const char* name, bool take);

// Releases every cached document and empties the cache. Documents still
// cached when the module is unloaded are not released.
void ReleaseCachedXmlDocuments();
