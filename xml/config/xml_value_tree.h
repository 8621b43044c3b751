#pragma once
// Configuration XML read into variant trees through the outside XML DOM.
// Typed reading fills a value of a known shape (a record's compound, a
// list's array) from the nodes of matching names; untyped reading makes a
// tree of compounds and texts from whatever the file holds.
#include <string_view>

#include "core/variant/variant.h"
#include "xmldom/xml_dom.h"

namespace oxa::reflection {
class Class;
}

// Reads the file and makes out (null first) its document element's value:
// with cls, a compound shaped after the class and filled by xml_to_variant;
// without, the tree of xml_to_tree. 0 on success; -1 when the file gives no
// document; else the build's result (1 or 4). out stays null unless 0.
// Logs "convert_format_from_xml :" and the file name first.
int convert_format_from_xml(variant*& out, const char* file, oxa::reflection::Class* cls);
// The untyped tree of a configuration file (convert_format_from_xml without
// a class record): true when that gives 0, out then the caller's to delete.
bool load_xml_file(variant*& out, const char* file);
// The untyped tree of XML text in memory, the same as the file form's,
// parsed by pugixml as the DOM parses (comments and blank texts dropped)
// under the DOM's bounds (kMaxDocumentBytes, kMaxDepth): the text is never
// taken for a path, so nothing is opened. 0, or -1 (out null) when the text
// is refused or does not parse. The log line gives the text's size, never
// the text, which may carry a round's keys.
int convert_format_from_xml_text(variant*& out, std::string_view text);

// Fills value from node by value's kind:
//   compound: each child from the first child node of its name (exact
//     bytes), else from the node's attribute of that name; 4 at once when
//     neither exists (the children filled so far keep their values);
//   array: one new element per child node of node, in order, each filled
//     from its node;
//   scalar: parsed from the node's text (an element's first child's value,
//     an attribute's value; 1 and nothing changed when there is none): a
//     bool from "true"/"false" in any case or "1"/"0" (other texts leave
//     it); the char kinds from a decimal int's low 8 bits; the other
//     numbers as a text stream reads them; a text as it stands; byte
//     buffers and pointers are not read.
// The first non-zero result is returned. 1 as well for a null value or
// node, or an array that cannot append elements.
int xml_to_variant(variant* value, const com::kov::xml::parse::dom::IXMLNode* node);

// Makes out the untyped value of node: an empty text for an element without
// children and attributes; the text of the first child that is neither an
// element nor a comment when there is one (later children and the
// attributes are then not read); else a compound of the child elements by
// name, then the attributes as texts by name. 1 (out null) for a null node
// or one that is no element. The tree is read-only (AddChild and SetChild
// answer -1); its nodes live until its root is deleted.
int xml_to_tree(variant*& out, const com::kov::xml::parse::dom::IXMLNode* node);
