// The text form as XML text: Print writes indented XML to a C file (what
// SaveFile produces), WriteXml compact XML to a stream.
#include <cstring>

#include "xml/text/ru_xml_text_form.h"
#include "xml/xml_escape.h"

namespace {

void Indent(FILE* file, int depth) {
  // Four spaces a level; at depth 0 nothing is written.
  for (int i = 0; i < depth; ++i) std::fputs("    ", file);
}

// Up to the text's first 0 byte.
std::string Escaped(const char* text) {
  std::string out;
  XmlEscapeText(text, out);
  return out;
}
std::string Escaped(const XmlString& text) { return Escaped(text.c_str()); }

// A value holding a double quote is quoted with apostrophes.
char QuoteFor(const XmlString& value) { return value.view().find('"') != std::string_view::npos ? '\'' : '"'; }

}  // namespace

// Children are printed at depth 0 whatever depth is passed. An element writes no newline after its
// end tag, so the line end is added here; a document without children writes nothing.
void RuXmlDocumentImpl::Print(FILE* file, int /*depth*/) const {
  for (const RuXmlNodeImpl* node = FirstChildNode(); node != nullptr; node = node->NextSiblingNode()) {
    node->Print(file, 0);
    std::fputs("\n", file);
  }
}

void RuXmlDocumentImpl::WriteXml(std::ostream& out) const {
  for (const RuXmlNodeImpl* node = FirstChildNode(); node != nullptr; node = node->NextSiblingNode()) {
    node->WriteXml(out);
    // Stops after the first element: a declaration or comment ahead of it is written, nodes behind
    // it are not. Print goes through them all.
    if (node->Type() == kXmlNodeElement) break;
  }
}

void RuXmlElementImpl::Print(FILE* file, int depth) const {
  Indent(file, depth);
  std::fprintf(file, "<%s", value_.c_str());
  for (const RuXmlAttribute* a = attributes_.First(); a != nullptr; a = attributes_.Next(a)) {
    std::fputs(" ", file);
    a->Print(file, depth);
  }
  // Three layouts follow: the short form without children, one line for a sole text child, and
  // otherwise children one level deeper. The one-line form adds no whitespace around a plain text,
  // which would be read back as part of it.
  const RuXmlNodeImpl* first = FirstChildNode();
  if (first == nullptr) {
    std::fputs(" />", file);
  } else if (first->NextSiblingNode() == nullptr && first->Type() == kXmlNodeText) {
    std::fputs(">", file);
    first->Print(file, depth + 1);
    std::fprintf(file, "</%s>", value_.c_str());
  } else {
    std::fputs(">", file);
    for (const RuXmlNodeImpl* node = first; node != nullptr; node = node->NextSiblingNode()) {
      // A text continues the current line; other nodes start a new one. If element a at depth 0
      // holds text x and then an empty element b, x stands right after a's start tag, b on the
      // next line behind four spaces, and a's end tag on a third.
      if (node->Type() != kXmlNodeText) std::fputs("\n", file);
      node->Print(file, depth + 1);
    }
    std::fputs("\n", file);
    Indent(file, depth);
    std::fprintf(file, "</%s>", value_.c_str());
  }
}

void RuXmlElementImpl::WriteXml(std::ostream& out) const {
  out << '<' << value_.view();
  for (const RuXmlAttribute* a = attributes_.First(); a != nullptr; a = attributes_.Next(a)) {
    out << ' ';
    a->WriteXml(out);
  }
  if (FirstChildNode() == nullptr) {
    out << " />";
    return;
  }
  out << '>';
  for (const RuXmlNodeImpl* node = FirstChildNode(); node != nullptr; node = node->NextSiblingNode()) {
    node->WriteXml(out);
  }
  out << "</" << value_.view() << '>';
}

void RuXmlAttribute::Print(FILE* file, int /*depth*/) const {
  const char* format = QuoteFor(value_) == '\'' ? "%s='%s'" : "%s=\"%s\"";
  // The temporary strings live until the end of this statement, so both pointers stay valid during
  // the call.
  std::fprintf(file, format, Escaped(name_).c_str(), Escaped(value_).c_str());
}

void RuXmlAttribute::WriteXml(std::ostream& out) const {
  const char quote = QuoteFor(value_);
  out << Escaped(name_) << '=' << quote << Escaped(value_) << quote;
}

void RuXmlTextImpl::Print(FILE* file, int depth) const {
  if (IsCData()) {
    // The parent starts no line for a node of text type, so a CDATA section does it itself. Its
    // bytes go out unescaped, as XML recognises no entities inside a section.
    std::fputs("\n", file);
    Indent(file, depth);
    std::fprintf(file, "<![CDATA[%s]]>\n", value_.c_str());
  } else {
    std::fputs(Escaped(value_).c_str(), file);
  }
}

void RuXmlTextImpl::WriteXml(std::ostream& out) const {
  if (IsCData())
    out << "<![CDATA[" << value_.view() << "]]>";
  else
    out << Escaped(value_);
}

void RuXmlComment::Print(FILE* file, int depth) const {
  Indent(file, depth);
  std::fprintf(file, "<!--%s-->", value_.c_str());
}

void RuXmlComment::WriteXml(std::ostream& out) const { out << "<!--" << value_.view() << "-->"; }

void RuXmlUnknown::Print(FILE* file, int depth) const {
  Indent(file, depth);
  std::fprintf(file, "<%s>", value_.c_str());
}

void RuXmlUnknown::WriteXml(std::ostream& out) const { out << '<' << value_.view() << '>'; }

void RuXmlDeclaration::Print(FILE* file, int /*depth*/) const {
  std::fputs("<?xml ", file);
  // Empty fields are left out, and each one written brings its own trailing space, so no separator
  // logic is needed.
  if (!version_.empty()) std::fprintf(file, "version=\"%s\" ", version_.c_str());
  if (!encoding_.empty()) std::fprintf(file, "encoding=\"%s\" ", encoding_.c_str());
  if (!standalone_.empty()) std::fprintf(file, "standalone=\"%s\" ", standalone_.c_str());
  std::fputs("?>", file);
}

void RuXmlDeclaration::WriteXml(std::ostream& out) const {
  out << "<?xml ";
  if (!version_.empty()) out << "version=\"" << Escaped(version_) << "\" ";
  if (!encoding_.empty()) out << "encoding=\"" << Escaped(encoding_) << "\" ";
  if (!standalone_.empty()) out << "standalone=\"" << Escaped(standalone_) << "\" ";
  out << "?>";
}
