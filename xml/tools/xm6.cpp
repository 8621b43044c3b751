// xm6 encode <in.xml> <out.xm6>   text XML to the binary form
// xm6 decode <in.xm6> <out.xml>   the binary form to indented XML text
// xm6 dump <in.xm6>               header, string table and tree of a binary file
//
// Files are read from the local file system only, never from the packed store.
// The binary form keeps elements, attributes and one text per element (the
// element's text children joined); comments and declarations are dropped.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "xml/bxml/ru_bxml_form.h"
#include "xml/text/ru_xml_text_form.h"
#include "xml/xml_document_factory.h"

namespace {

// Returns the exit status 1, so that a caller can report and leave in one return statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "xm6: %s\n", message.c_str());
  return 1;
}

// Appends a copy of from to parent and recurses into the child elements, so the binary tree keeps
// their order. Children that are neither text nor element are passed over.
void ToBinary(const RuXmlElementImpl& from, RuXmlNode& parent) {
  RuXmlElement* to = parent.AppendChildElement(from.Value())->ToElement();
  const RuXmlAttributeSet& attributes = from.Attributes();
  for (const RuXmlAttribute* a = attributes.First(); a != nullptr; a = attributes.Next(a))
    to->SetAttribute(a->Name().c_str(), a->Value().c_str());
  // Joins the text children in order, CDATA sections included. Text "a", a child element and text
  // "b" give "ab": where the child stood between them is not kept.
  std::string text;
  for (const RuXmlNodeImpl* child = from.FirstChildNode(); child != nullptr; child = child->NextSiblingNode()) {
    if (child->Type() == kXmlNodeText) text += child->ValueText();
    if (child->Type() == kXmlNodeElement) ToBinary(static_cast<const RuXmlElementImpl&>(*child), *to);
  }
  to->SetText(text.c_str());
}

// In the binary form attributes are children too, so the child list is walked twice: first for
// attributes, then for elements. The element's text is added between the two walks and so comes
// ahead of the child elements.
void ToText(const RuBxmlElementImpl& from, RuXmlNode& parent) {
  RuXmlElement* to = parent.AppendChildElement(from.Value())->ToElement();
  for (const RuBxmlNodeImpl* child : from.Children())
    if (child->NodeType() == RuBxmlNodeImpl::kAttribute)
      to->SetAttribute(child->Value(), static_cast<const RuBxmlAttributeImpl&>(*child).Text().c_str());
  // Without text or child elements the new element stays childless, and Print then writes it in
  // the short form.
  if (!from.Text().empty()) to->AddText(from.Text().c_str());
  for (const RuBxmlNodeImpl* child : from.Children())
    if (child->NodeType() == RuBxmlNodeImpl::kElement) ToText(static_cast<const RuBxmlElementImpl&>(*child), *to);
}

// Loads a document of the given kind from a local file; null on failure.
RuXmlDocument* LoadLocal(int kind, const char* path) {
  RuXmlDocument* document = XmlDocumentFactory::Create(kind);
  FILE* file = std::fopen(path, "rb");
  // A file that did not open skips the load and takes the same failure path as a failed parse,
  // which releases the document.
  const bool loaded = file != nullptr && document->LoadFileHandle(file, kXmlEncodingDetect);
  // The text form leaves the file open, the binary form closes it.
  if (file != nullptr && kind == kXmlKindText) std::fclose(file);
  // The caller now owns the document and must hand it back through XmlDocumentFactory::Release.
  if (loaded) return document;
  XmlDocumentFactory::Release(document);
  return nullptr;
}

int Encode(const char* in, const char* out) {
  RuXmlDocument* text = LoadLocal(kXmlKindText, in);
  if (text == nullptr) return Fail(std::string("cannot load ") + in);
  RuXmlDocument* binary = XmlDocumentFactory::Create(kXmlKindBinary);
  // FromNode gives null for a node of the other form; the document was created as kXmlKindText, so
  // dereferencing the result and casting it down hold here.
  const auto& source = static_cast<const RuXmlDocumentImpl&>(*RuXmlNodeImpl::FromNode(text));
  for (const RuXmlNodeImpl* node = source.FirstChildNode(); node != nullptr; node = node->NextSiblingNode())
    if (node->Type() == kXmlNodeElement) ToBinary(static_cast<const RuXmlElementImpl&>(*node), *binary);
  // The result is kept first, so that both documents are released whether or not the save
  // succeeded.
  const bool saved = binary->SaveFile(out);
  XmlDocumentFactory::Release(binary);
  XmlDocumentFactory::Release(text);
  return saved ? 0 : Fail(std::string("cannot save ") + out);
}

int Decode(const char* in, const char* out) {
  RuXmlDocument* binary = LoadLocal(kXmlKindBinary, in);
  if (binary == nullptr) return Fail(std::string("cannot load ") + in);
  RuXmlDocument* text = XmlDocumentFactory::Create(kXmlKindText);
  // Top-level elements alone are carried over, and no declaration is added to the text document.
  for (const RuBxmlNodeImpl* node : RuBxmlNodeImpl::FromNode(binary)->Children())
    if (node->NodeType() == RuBxmlNodeImpl::kElement) ToText(static_cast<const RuBxmlElementImpl&>(*node), *text);
  const bool saved = text->SaveFile(out);
  XmlDocumentFactory::Release(text);
  XmlDocumentFactory::Release(binary);
  return saved ? 0 : Fail(std::string("cannot save ") + out);
}

// Takes the file apart stage by stage instead of using LoadLocal, so each stage has its own error
// message and what was read before a failure is still printed.
int Dump(const char* in) {
  std::ifstream file(in, std::ios::binary);
  if (!file) return Fail(std::string("cannot open ") + in);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  BxmlParts parts;
  if (!SplitBxmlFile(bytes.data(), bytes.size(), parts))
    return Fail("the header's sizes do not fit the file of " + std::to_string(bytes.size()) + " bytes");
  std::printf("magic 0x%04X, header size %u, string table %u bytes, node stream %u bytes, file %zu bytes\n",
              parts.header.magic, parts.header.header_size, parts.header.string_table_size,
              parts.header.node_stream_size, bytes.size());
  // The views own no characters; keep bytes alive and unchanged for as long as they are used.
  std::vector<std::string_view> strings;
  if (!ReadBxmlStringTable(parts.string_table, strings)) return Fail("malformed string table");
  std::printf("%zu strings\n", strings.size());
  // An id is the string's position in the table, counted from 0. The precision in the format
  // bounds each print by the view's length, so no terminating 0 is needed.
  for (std::size_t id = 0; id < strings.size(); ++id)
    std::printf("  %5zu  \"%.*s\"\n", id, static_cast<int>(strings[id].size()), strings[id].data());
  RuBxmlDocumentImpl document;
  // A failure is not reported yet: the elements read up to that point are printed first, and the
  // last line turns the result into the exit status.
  const bool loaded = ReadBxmlNodeStream(parts.node_stream, strings, document);
  std::string xml;
  for (const RuBxmlNodeImpl* node : document.Children()) {
    XmlElementToText(xml, static_cast<const RuBxmlElementImpl*>(node));
    std::printf("%s\n", xml.c_str());
  }
  return loaded ? 0 : Fail("malformed node stream (the elements above were read)");
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program name too: encode and decode with their two paths make 4, dump with its
  // one path 3.
  if (argc == 4 && std::strcmp(argv[1], "encode") == 0) return Encode(argv[2], argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "decode") == 0) return Decode(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
  std::fprintf(stderr,
               "usage: xm6 encode <in.xml> <out.xm6>\n"
               "       xm6 decode <in.xm6> <out.xml>\n"
               "       xm6 dump <in.xm6>\n");
  // Wrong usage exits with 2, a command that failed with 1, so a calling script can tell them
  // apart.
  return 2;
}
