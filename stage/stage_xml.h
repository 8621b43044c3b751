#pragma once
// The stage files' document steps, shared by the clips, their manager and
// the level scripts: opening a file as every stage reader does, and the
// editing steps of the writers that keep the rest of a file.
class RuXmlDocument;
class RuXmlElement;
class RuXmlNode;

namespace KOV_CLIENT {

// path with every backslash turned into "/", opened binary form first
// through the XML cache and taken out of it: the caller's to release.
// Null when neither form opens.
RuXmlDocument* OpenStageDocument(const char* path);

// The text file at path as it stands on disk, read into document; a
// missing or unreadable file leaves the document empty.
void ReadDiskTextDocument(RuXmlDocument* document, const char* path);

// The first child element of that name, appended when there is none; null
// when it cannot be.
RuXmlElement* FirstChildOrAppend(RuXmlNode* parent, const char* name);
// Every child of node goes.
void RemoveAllChildren(RuXmlNode* node);

}  // namespace KOV_CLIENT
