// The one-pass parser of the text form. It records only the first error,
// keeps every node appended before a failure, and is lenient where the
// files it reads need it: unquoted attribute values, missing end tags at the
// very end of the text, '&' that starts no reference.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "xml/text/ru_xml_text_form.h"
#include "xml/xml_escape.h"

namespace {

const char* const kErrorMessages[kXmlErrorCount] = {
    "No error",
    "Error",
    "Failed to open file",
    "Memory allocation failed.",
    "Error parsing Element.",
    "Failed to read Element name",
    "Error reading Element value.",
    "Error reading Attributes.",
    "Error: empty tag.",
    "Error reading end tag.",
    "Error parsing Unknown.",
    "Error parsing Comment.",
    "Error parsing Declaration.",
    "Error document empty.",
    "Error null (0) or unexpected EOF found in input stream.",
    "Error parsing CDATA.",
};

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// isspace of the C locale, inline: the parser asks it for nearly every byte.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsNameStart(char c) { return std::isalpha(Byte(c)) || c == '_' || Byte(c) >= 127; }

bool IsNameChar(char c) {
  return std::isalnum(Byte(c)) || Byte(c) >= 127 || c == '_' || c == '-' || c == '.' || c == ':';
}

bool StartsWith(const char* p, std::string_view prefix) {
  return *p == prefix[0] && std::strncmp(p, prefix.data(), prefix.size()) == 0;
}

bool StartsWithNoCase(const char* p, std::string_view prefix) {
  for (const char c : prefix) {
    if (std::tolower(Byte(*p)) != std::tolower(Byte(c))) return false;
    ++p;
  }
  return true;
}

bool EqualsNoCase(const std::string& a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a.c_str(), b);
}

// Null for no position or the end of the text; otherwise the first byte that
// is no whitespace (possibly the end). In UTF-8 the byte-order mark and the
// two non-characters EF BF BE, EF BF BF are skipped like whitespace.
const char* SkipWhiteSpace(const char* p, int encoding) {
  if (p == nullptr || *p == '\0') return nullptr;
  for (;;) {
    const bool skipped_sequence = encoding == kXmlEncodingUtf8 && Byte(p[0]) == 0xEF &&
                                  ((Byte(p[1]) == 0xBB && Byte(p[2]) == 0xBF) ||
                                   (Byte(p[1]) == 0xBF && (Byte(p[2]) == 0xBE || Byte(p[2]) == 0xBF)));
    if (skipped_sequence) {
      p += 3;
    } else if (IsSpace(*p)) {
      ++p;
    } else {
      return p;
    }
  }
}

const char* ReadName(const char* p, std::string& name) {
  name.clear();
  if (p == nullptr || !IsNameStart(*p)) return nullptr;
  const char* start = p;
  while (IsNameChar(*p)) ++p;
  name.assign(start, p);
  return p;
}

int Utf8Length(unsigned char lead) {
  if (lead < 0xC2) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 1;
}

void WriteCodePoint(std::uint32_t code, std::string& out, int encoding) {
  if (encoding != kXmlEncodingUtf8) {
    out += static_cast<char>(code & 0xFF);
  } else if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x200000) {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '&' at p: a character reference, a named entity or the '&' itself.
// Null for a reference that is not closed by ';' or holds a foreign byte.
const char* ReadReference(const char* p, std::string& out, int encoding) {
  if (p[1] == '#') {
    const char* q = p + 2;
    int base = 10;
    if (*q == 'x') {
      base = 16;
      ++q;
    }
    const char* digits = q;
    std::uint32_t code = 0;
    for (; *q != '\0' && *q != ';'; ++q) {
      const int digit = DigitValue(*q, base);
      if (digit < 0) return nullptr;
      // Past 0x1FFFFF nothing is written; saturate instead of wrapping.
      code = code >= 0x200000 ? code : code * base + digit;
    }
    if (*q != ';' || (base == 16 && q == digits)) return nullptr;
    WriteCodePoint(code, out, encoding);
    return q + 1;
  }
  for (const XmlEntity& entity : kXmlEntities) {
    if (StartsWith(p, {entity.text, entity.length})) {
      out += entity.character;
      return p + entity.length;
    }
  }
  out += '&';
  return p + 1;
}

// One character at p (not the end) appended to out; null when it fails.
const char* ReadChar(const char* p, std::string& out, int encoding) {
  if (*p == '&') return ReadReference(p, out, encoding);
  if (encoding == kXmlEncodingUtf8) {
    const int length = Utf8Length(Byte(*p));
    int i = 0;
    while (i < length && p[i] != '\0') out += p[i++];
    return p + i;
  }
  out += *p;
  return p + 1;
}

// Whether c can be copied as it is, as part of a run: no reference, no
// whitespace, no possible start of the end marker, and no lead byte of a
// multi-byte UTF-8 sequence (which ReadChar copies whole).
bool Plain(char c, char end, int encoding) {
  return c != '\0' && c != '&' && c != end && !IsSpace(c) && (encoding != kXmlEncodingUtf8 || Byte(c) < 0xC2);
}

// Characters up to the end marker (or the end of the text) into out; the
// result is the position of the marker, or of the end, or null on failure.
// Condensing drops leading and trailing whitespace and turns each run of it
// between other characters into one blank.
const char* ReadText(const char* p, std::string& out, bool condense, std::string_view end, int encoding) {
  out.clear();
  if (condense) {
    while (IsSpace(*p)) ++p;
  }
  bool blank = false;
  while (*p != '\0' && !StartsWith(p, end)) {
    if (IsSpace(*p)) {
      if (!condense) {
        out += *p++;
        continue;
      }
      blank = true;
      ++p;
      continue;
    }
    if (blank) {
      out += ' ';
      blank = false;
    }
    const char* run = p;
    while (Plain(*p, end[0], encoding)) ++p;
    if (p != run) {
      out.append(run, p);
      continue;
    }
    p = ReadChar(p, out, encoding);
    if (p == nullptr) return nullptr;
  }
  return p;
}

// Past the marker that ReadText stopped at, or at the end.
const char* After(const char* p, std::string_view end) { return *p != '\0' ? p + end.size() : p; }

}  // namespace

// --- nodes -----------------------------------------------------------------

RuXmlNodeImpl* RuXmlNodeImpl::Identify(const char* p, int /*encoding*/) {
  if (*p != '<') return nullptr;
  if (StartsWithNoCase(p, "<?xml")) return new RuXmlDeclaration;
  if (StartsWith(p, "<!--")) return new RuXmlComment;
  if (StartsWith(p, "<![CDATA[")) return new RuXmlTextImpl("", true);
  if (StartsWith(p, "<!")) return new RuXmlUnknown;
  if (std::isalpha(Byte(p[1])) || Byte(p[1]) >= 127 || p[1] == '_') return new RuXmlElementImpl("");
  return new RuXmlUnknown;
}

const char* RuXmlNodeImpl::ParseChild(RuXmlNodeImpl* child, const char* p, int encoding, int depth) {
  LinkEndChild(child);
  if (child->Type() == kXmlNodeElement) return static_cast<RuXmlElementImpl*>(child)->ParseElement(p, encoding, depth);
  return child->Parse(p, encoding);
}

// --- documents -------------------------------------------------------------

void RuXmlDocumentImpl::SetError(int id) {
  if (error_) return;
  error_ = true;
  error_id_ = id;
  error_message_ = kErrorMessages[id];
}

void RuXmlDocumentImpl::ClearError() {
  error_ = false;
  error_id_ = kXmlErrorNone;
  error_message_.clear();
}

const char* RuXmlDocumentImpl::Parse(const char* p, int encoding) {
  ClearError();
  if (p == nullptr || *p == '\0') {
    SetError(kXmlErrorDocumentEmpty);
    return nullptr;
  }
  try {
    if (encoding == kXmlEncodingDetect && StartsWith(p, "\xEF\xBB\xBF")) {
      byte_order_mark_ = true;
      encoding = kXmlEncodingUtf8;
    }
    p = SkipWhiteSpace(p, encoding);
    while (p != nullptr && *p != '\0') {
      RuXmlNodeImpl* node = Identify(p, encoding);
      if (node == nullptr) break;
      p = ParseChild(node, p, encoding, 1);
      if (encoding == kXmlEncodingDetect && node->Type() == kXmlNodeDeclaration) {
        const std::string& declared = node->ToDeclaration()->Encoding();
        encoding = declared.empty() || EqualsNoCase(declared, "UTF-8") || EqualsNoCase(declared, "UTF8")
                       ? kXmlEncodingUtf8
                       : kXmlEncodingSingleByte;
      }
      p = SkipWhiteSpace(p, encoding);
    }
  } catch (const std::bad_alloc&) {
    SetError(kXmlErrorOutOfMemory);
    return nullptr;
  }
  if (FirstChildNode() == nullptr) {
    SetError(kXmlErrorDocumentEmpty);
    return nullptr;
  }
  return p;
}

// --- elements --------------------------------------------------------------

const char* RuXmlElementImpl::Parse(const char* p, int encoding) {
  int depth = 1;
  for (const RuXmlNodeImpl* up = ParentNode(); up != nullptr; up = up->ParentNode())
    if (up->Type() == kXmlNodeElement) ++depth;
  return ParseElement(p, encoding, depth);
}

const char* RuXmlElementImpl::ParseElement(const char* p, int encoding, int depth) {
  p = SkipWhiteSpace(p, encoding);
  // Nesting is bounded so that a file cannot exhaust the stack.
  if (p == nullptr || *p != '<' || depth > kXmlMaxDepth) {
    RecordError(kXmlErrorParsingElement);
    return nullptr;
  }
  p = ReadName(SkipWhiteSpace(p + 1, encoding), value_);
  if (p == nullptr || *p == '\0') {
    RecordError(kXmlErrorFailedToReadElementName);
    return nullptr;
  }
  RuXmlDocumentImpl* document = Document();
  for (;;) {
    p = SkipWhiteSpace(p, encoding);
    if (p == nullptr || *p == '\0') {
      RecordError(kXmlErrorReadingAttributes);
      return nullptr;
    }
    if (*p == '/') {
      if (p[1] == '>') return p + 2;
      RecordError(kXmlErrorParsingEmpty);
      return nullptr;
    }
    if (*p == '>') {
      p = ReadContent(p + 1, encoding, depth);
      if (p == nullptr || *p == '\0') return nullptr;
      // Exactly "</", the name and ">".
      const std::size_t n = value_.size();
      if (std::strncmp(p + 2, value_.c_str(), n) == 0 && p[2 + n] == '>') return p + n + 3;
      RecordError(kXmlErrorReadingEndTag);
      return nullptr;
    }
    auto attribute = std::make_unique<RuXmlAttribute>();
    attribute->SetDocument(document);
    p = attribute->Parse(p, encoding);
    if (p == nullptr || *p == '\0') {
      RecordError(kXmlErrorParsingElement);
      return nullptr;
    }
    // A repeated name: the later value wins and the element ends there.
    if (RuXmlAttribute* existing = attributes_.Find(attribute->Name())) {
      existing->SetValue(attribute->Value());
      return nullptr;
    }
    attributes_.Add(attribute.release());
  }
}

// From after the start tag's '>' to the "</" of an end tag, or the end.
const char* RuXmlElementImpl::ReadContent(const char* p, int encoding, int depth) {
  p = SkipWhiteSpace(p, encoding);
  if (p == nullptr) {
    RecordError(kXmlErrorReadingElementValue);
    return nullptr;
  }
  while (*p != '\0') {
    if (*p != '<') {
      auto text = std::make_unique<RuXmlTextImpl>("");
      p = text->Parse(p, encoding);
      if (!text->Blank()) LinkEndChild(text.release());
    } else if (p[1] == '/') {
      return p;
    } else {
      p = ParseChild(Identify(p, encoding), p, encoding, depth + 1);
    }
    p = SkipWhiteSpace(p, encoding);
    if (p == nullptr) {
      RecordError(kXmlErrorReadingElementValue);
      return nullptr;
    }
  }
  return p;
}

// --- attributes ------------------------------------------------------------

const char* RuXmlAttribute::Parse(const char* p, int encoding) {
  const auto fail = [this] {
    if (document_ != nullptr) document_->SetError(kXmlErrorReadingAttributes);
    return nullptr;
  };
  p = SkipWhiteSpace(p, encoding);
  if (p == nullptr || *p == '\0') return nullptr;
  p = ReadName(p, name_);
  if (p == nullptr || *p == '\0') return fail();
  p = SkipWhiteSpace(p, encoding);
  if (*p != '=') return fail();
  p = SkipWhiteSpace(p + 1, encoding);
  if (p == nullptr || *p == '\0') return fail();
  if (*p == '\'' || *p == '"') {
    const std::string_view quote(p, 1);
    p = ReadText(p + 1, value_, false, quote, encoding);
    return p != nullptr ? After(p, quote) : nullptr;
  }
  const char* start = p;
  while (*p != '\0' && !IsSpace(*p) && *p != '/' && *p != '>') ++p;
  value_.assign(start, p);
  return p;
}

// --- text, comments, unknown constructs, declarations ----------------------

const char* RuXmlTextImpl::Parse(const char* p, int encoding) {
  constexpr std::string_view kOpen = "<![CDATA[";
  constexpr std::string_view kClose = "]]>";
  if (cdata_ || StartsWith(p, kOpen)) {
    if (!StartsWith(p, kOpen)) {
      RecordError(kXmlErrorParsingCData);
      return nullptr;
    }
    cdata_ = true;
    p += kOpen.size();
    const char* end = std::strstr(p, kClose.data());
    if (end == nullptr) end = p + std::strlen(p);
    value_.assign(p, end);
    return After(end, kClose);
  }
  // The node ends before the '<' that follows it.
  return ReadText(p, value_, true, "<", encoding);
}

const char* RuXmlComment::Parse(const char* p, int encoding) {
  constexpr std::string_view kClose = "-->";
  p = SkipWhiteSpace(p, encoding);
  if (p == nullptr || !StartsWith(p, "<!--")) {
    RecordError(kXmlErrorParsingComment);
    return nullptr;
  }
  p = ReadText(p + 4, value_, false, kClose, encoding);
  return p != nullptr ? After(p, kClose) : nullptr;
}

const char* RuXmlUnknown::Parse(const char* p, int encoding) {
  p = SkipWhiteSpace(p, encoding);
  if (p == nullptr || *p != '<') {
    RecordError(kXmlErrorParsingUnknown);
    return nullptr;
  }
  ++p;
  const char* end = std::strchr(p, '>');
  if (end == nullptr) end = p + std::strlen(p);
  value_.assign(p, end);
  return After(end, ">");
}

const char* RuXmlDeclaration::Parse(const char* p, int encoding) {
  p = SkipWhiteSpace(p, encoding);
  if (p == nullptr || !StartsWithNoCase(p, "<?xml")) {
    RecordError(kXmlErrorParsingDeclaration);
    return nullptr;
  }
  p += 5;
  version_.clear();
  encoding_.clear();
  standalone_.clear();
  const auto read = [&](std::string& into) {
    RuXmlAttribute attribute;
    attribute.SetDocument(Document());
    p = attribute.Parse(p, encoding);
    into = attribute.Value();
  };
  for (;;) {
    if (*p == '\0') return nullptr;
    if (*p == '>') return p + 1;
    p = SkipWhiteSpace(p, encoding);
    if (StartsWithNoCase(p, "version")) {
      read(version_);
    } else if (StartsWithNoCase(p, "encoding")) {
      read(encoding_);
    } else if (StartsWithNoCase(p, "standalone")) {
      read(standalone_);
    } else {
      while (*p != '\0' && !IsSpace(*p) && *p != '>') ++p;
    }
    if (p == nullptr) return nullptr;
  }
}
