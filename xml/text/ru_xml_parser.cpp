// The one-pass parser of the text form. It records only the first error,
// keeps every node appended before a failure, and is lenient where the
// files it reads need it: unquoted attribute values, missing end tags at the
// very end of the text, '&' that starts no reference.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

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

// What the parser asks of a byte, one table lookup instead of locale calls
// (the names' rules are those of the C locale, which only ASCII reaches).
enum : std::uint16_t {
  kSpace = 1 << 0,      // isspace: blank, \t \n \v \f \r
  kNameStart = 1 << 1,  // a letter, '_' or a byte of 127 and above
  kNameChar = 1 << 2,   // those, digits, '-', '.' and ':'
  kNul = 1 << 3,
  kAmp = 1 << 4,
  kLt = 1 << 5,
  kQuote = 1 << 6,
  kApos = 1 << 7,
  kDash = 1 << 8,
  kUtf8Lead = 1 << 9,  // a byte that starts a multi-byte UTF-8 sequence
  kEF = 1 << 10,       // the first byte of the byte-order mark and of two non-characters
};

struct CharTable {
  std::uint16_t bits[256] = {};
  constexpr CharTable() {
    for (int c = 0; c < 256; ++c) {
      const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      const bool digit = c >= '0' && c <= '9';
      std::uint16_t b = 0;
      if (c == ' ' || (c >= '\t' && c <= '\r')) b |= kSpace;
      if (alpha || c == '_' || c >= 127) b |= kNameStart;
      if (alpha || digit || c >= 127 || c == '_' || c == '-' || c == '.' || c == ':') b |= kNameChar;
      if (c >= 0xC2) b |= kUtf8Lead;
      bits[c] = b;
    }
    bits[0] |= kNul;
    bits[static_cast<int>('&')] |= kAmp;
    bits[static_cast<int>('<')] |= kLt;
    bits[static_cast<int>('"')] |= kQuote;
    bits[static_cast<int>('\'')] |= kApos;
    bits[static_cast<int>('-')] |= kDash;
    bits[0xEF] |= kEF;
  }
};
constexpr CharTable kChars;

[[gnu::always_inline]] inline bool Is(char c, std::uint16_t bits) { return (kChars.bits[Byte(c)] & bits) != 0; }
[[gnu::always_inline]] inline bool IsSpace(char c) { return Is(c, kSpace); }

// The first byte at or after p that has one of the bits (kWanted) or none
// of them (!kWanted), four bytes a turn: a byte is read only when the ones
// before it did not stop the scan, so a stop at the 0 byte reads no further.
template <bool kWanted>
[[gnu::always_inline]] inline const char* Skip(const char* p, std::uint16_t bits) {
  for (;;) {
    if (Is(p[0], bits) == kWanted) return p;
    if (Is(p[1], bits) == kWanted) return p + 1;
    if (Is(p[2], bits) == kWanted) return p + 2;
    if (Is(p[3], bits) == kWanted) return p + 3;
    p += 4;
  }
}
[[gnu::always_inline]] inline const char* SkipWhile(const char* p, std::uint16_t bits) { return Skip<false>(p, bits); }

// The table bit of the byte that can start an end marker.
constexpr std::uint16_t EndBit(char end) {
  switch (end) {
    case '<': return kLt;
    case '"': return kQuote;
    case '\'': return kApos;
    default: return kDash;
  }
}

// The runs the parse reads most (names, quoted values, texts) are scanned
// sixteen bytes a turn where the processor has the vectors for it: the
// padding past the text's end lets a load start at any byte up to the end,
// and every run stops at the 0 byte. The stops are those of the table.
#if defined(__SSE2__)
using Vector = __m128i;

[[gnu::always_inline]] inline Vector Splat(char c) { return _mm_set1_epi8(c); }
[[gnu::always_inline]] inline Vector Equal(Vector v, char c) { return _mm_cmpeq_epi8(v, Splat(c)); }
[[gnu::always_inline]] inline Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
// Bytes from low to high, both below 128.
[[gnu::always_inline]] inline Vector Within(Vector v, char low, char high) {
  return _mm_and_si128(_mm_cmpgt_epi8(v, Splat(static_cast<char>(low - 1))),
                       _mm_cmplt_epi8(v, Splat(static_cast<char>(high + 1))));
}
[[gnu::always_inline]] inline Vector Utf8Leads(Vector v) {
  return _mm_cmpgt_epi8(_mm_xor_si128(v, Splat('\x80')), Splat(0xC2 - 0x80 - 1));
}
[[gnu::always_inline]] inline Vector Spaces(Vector v) { return Or(Equal(v, ' '), Within(v, '\t', '\r')); }
[[gnu::always_inline]] inline unsigned Bits(Vector v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }

// The first byte at or after p whose bit stops (a mask of sixteen bytes) has.
template <class Stops>
[[gnu::always_inline]] inline const char* ScanTo(const char* p, Stops stops) {
  for (;;) {
    const unsigned mask = stops(_mm_loadu_si128(reinterpret_cast<const Vector*>(p)));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
}

// SkipWhile(p, kNameChar).
[[gnu::always_inline]] inline const char* SkipNameChars(const char* p) {
  return ScanTo(p, [](Vector v) {
    const Vector letters = Within(_mm_or_si128(v, Splat(0x20)), 'a', 'z');
    // '-' to ':' but '/', that is "-." and the digits and ':'.
    const Vector marks = _mm_andnot_si128(Equal(v, '/'), Within(v, '-', ':'));
    const Vector high = Or(_mm_cmplt_epi8(v, _mm_setzero_si128()), Equal(v, '\x7F'));
    return Bits(Or(Or(letters, marks), Or(Equal(v, '_'), high))) ^ 0xFFFFu;
  });
}

// SkipUntil(p, kNul | kAmp | the quote's bit | kUtf8Lead in UTF-8).
[[gnu::always_inline]] inline const char* SkipValueChars(const char* p, char quote, bool utf8) {
  const Vector leads = utf8 ? _mm_set1_epi8(-1) : _mm_setzero_si128();
  return ScanTo(p, [&](Vector v) {
    const Vector stops = Or(Or(Equal(v, '\0'), Equal(v, '&')), Or(Equal(v, quote), _mm_and_si128(Utf8Leads(v), leads)));
    return Bits(stops);
  });
}

// SkipUntil(p, stop) of a text ending at end (kNul | kAmp | the end's bit |
// whitespace when condensing | kUtf8Lead in UTF-8), except that when
// condensing it passes a single blank before a byte that does not stop,
// as ReadText does (but for the last of sixteen, which it leaves to it).
template <bool kCondense>
[[gnu::always_inline]] inline const char* SkipTextChars(const char* p, char end, bool utf8) {
  const Vector leads = utf8 ? _mm_set1_epi8(-1) : _mm_setzero_si128();
  return ScanTo(p, [&](Vector v) {
    Vector stops = Or(Or(Equal(v, '\0'), Equal(v, '&')), Or(Equal(v, end), _mm_and_si128(Utf8Leads(v), leads)));
    if (!kCondense) return Bits(stops);
    const unsigned mask = Bits(Or(stops, Spaces(v)));
    const unsigned passed = Bits(Equal(v, ' ')) & ~(mask >> 1) & 0x7FFFu;
    return mask & ~passed;
  });
}
#else
[[gnu::always_inline]] inline const char* SkipUntil(const char* p, std::uint16_t bits) { return Skip<true>(p, bits); }
[[gnu::always_inline]] inline const char* SkipNameChars(const char* p) { return SkipWhile(p, kNameChar); }
[[gnu::always_inline]] inline const char* SkipValueChars(const char* p, char quote, bool utf8) {
  return SkipUntil(p, kNul | kAmp | (quote == '"' ? kQuote : kApos) | (utf8 ? kUtf8Lead : 0));
}
template <bool kCondense>
[[gnu::always_inline]] inline const char* SkipTextChars(const char* p, char end, bool utf8) {
  return SkipUntil(p, kNul | kAmp | EndBit(end) | (kCondense ? kSpace : 0) | (utf8 ? kUtf8Lead : 0));
}
#endif

// Whether the zero-terminated text at p begins with prefix (which holds no 0 byte).
bool StartsWith(const char* p, std::string_view prefix) {
  for (const char c : prefix) {
    if (*p != c) return false;
    ++p;
  }
  return true;
}

template <class Word>
Word Load(const char* p) {
  Word word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether the padded text at p begins with name, which holds no 0 byte, in
// words. A word of the text is read only where the ones before it matched,
// so never further than the padding past the text's end.
[[gnu::always_inline]] inline bool BeginsWithName(const char* p, std::string_view name) {
  const char* s = name.data();
  const std::size_t n = name.size();
  if (n >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
      if (Load<std::uint64_t>(p + i) != Load<std::uint64_t>(s + i)) return false;
    return i == n || Load<std::uint64_t>(p + n - 8) == Load<std::uint64_t>(s + n - 8);
  }
  if (n >= 4)
    return Load<std::uint32_t>(p) == Load<std::uint32_t>(s) &&
           Load<std::uint32_t>(p + n - 4) == Load<std::uint32_t>(s + n - 4);
  return n == 0 || (p[0] == s[0] && p[n / 2] == s[n / 2] && p[n - 1] == s[n - 1]);
}

// tolower of the C locale, inline.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(const char* p, std::string_view prefix) {
  for (const char c : prefix) {
    if (Lower(*p) != Lower(c)) return false;
    ++p;
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a.data(), b);
}

// SkipWhiteSpace from a byte at p that may be whitespace or the end.
const char* SkipWhiteSpaceRun(const char* p, int encoding) {
  if (*p == '\0') return nullptr;
  for (;;) {
    p = SkipWhile(p, kSpace);
    if (encoding == kXmlEncodingUtf8 && Byte(p[0]) == 0xEF &&
        ((Byte(p[1]) == 0xBB && Byte(p[2]) == 0xBF) ||
         (Byte(p[1]) == 0xBF && (Byte(p[2]) == 0xBE || Byte(p[2]) == 0xBF)))) {
      p += 3;
    } else {
      return p;
    }
  }
}

// Null for no position or the end of the text; otherwise the first byte that
// is no whitespace (possibly the end). In UTF-8 the byte-order mark and the
// two non-characters EF BF BE, EF BF BF are skipped like whitespace.
// Inline, with the most common cases, no whitespace and a single blank
// (between attributes), at once.
[[gnu::always_inline]] inline const char* SkipWhiteSpace(const char* p, int encoding) {
  constexpr std::uint16_t kMaySkip = kSpace | kNul | kEF;
  if (p == nullptr) return nullptr;
  if (!Is(*p, kMaySkip)) return p;
  if (*p == ' ' && !Is(p[1], kMaySkip)) return p + 1;
  return SkipWhiteSpaceRun(p, encoding);
}

// The name at p, or null when none starts there. Inline: every element and
// attribute reads one.
[[gnu::always_inline]] inline const char* ReadName(const char* p, std::string_view& name) {
  name = {};
  if (p == nullptr || !Is(*p, kNameStart)) return nullptr;
  const char* start = p;
  p = SkipNameChars(p + 1);
  name = std::string_view(start, static_cast<std::size_t>(p - start));
  return p;
}

int Utf8Length(unsigned char lead) {
  if (lead < 0xC2) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 1;
}

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Past the marker that ReadText stopped at, or at the end.
const char* After(const char* p, std::string_view end) { return *p != '\0' ? p + end.size() : p; }

// n bytes from source to destination, which lies before it (they may
// overlap). Short stretches, the most, are moved in words, loaded first.
inline void MoveDown(char* destination, const char* source, std::size_t n) {
  if (n > 16) {
    std::memmove(destination, source, n);
  } else if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, source, 8);
    std::memcpy(&tail, source + n - 8, 8);
    std::memcpy(destination, &head, 8);
    std::memcpy(destination + n - 8, &tail, 8);
  } else {
    for (std::size_t i = 0; i < n; ++i) destination[i] = source[i];
  }
}

// The bytes a text decodes to. In place (the document's own copy of the
// text), they are written over the bytes read, which are never fewer.
// Otherwise, as long as they are one stretch of the input they are only
// pointed at; anything else (a reference, a blank that stands for other
// whitespace) moves them into the scratch buffer.
class Decoded {
 public:
  // The scratch buffer's old bytes are replaced when it is first used (Move).
  Decoded(std::string& scratch, bool in_place) : scratch_(scratch), in_place_(in_place) {}

  // Where the text begins; before any byte is taken or put.
  void Begin(const char* at) {
    if (in_place_) start_ = write_ = const_cast<char*>(at);
  }
  // n bytes of the input at text. Inline while nothing moves, the most
  // common case: a text read in place that nothing has shortened yet.
  [[gnu::always_inline]] void Take(const char* text, std::size_t n) {
    if (in_place_ && write_ == text) {
      write_ += n;
      return;
    }
    TakeElsewhere(text, n);
  }
  [[gnu::noinline]] void TakeElsewhere(const char* text, std::size_t n) {
    if (in_place_) {
      MoveDown(write_, text, n);
      write_ += n;
      return;
    }
    if (!copied_) {
      if (size_ == 0) {
        data_ = text;
        size_ = n;
        return;
      }
      if (data_ + size_ == text) {
        size_ += n;
        return;
      }
      Move();
    }
    scratch_.append(text, n);
  }
  // A byte of no input position.
  void Put(char c) {
    if (in_place_) {
      *write_++ = c;
      return;
    }
    if (!copied_) Move();
    scratch_ += c;
  }
  std::string_view View() const {
    if (in_place_) return {start_, static_cast<std::size_t>(write_ - start_)};
    return copied_ ? std::string_view(scratch_) : std::string_view(data_, size_);
  }
  bool InPlace() const { return in_place_; }
  // In place: the byte after the text.
  char* End() const { return write_; }

 private:
  void Move() {
    scratch_.assign(data_, size_);
    copied_ = true;
  }

  std::string& scratch_;
  const bool in_place_;
  char* start_ = nullptr;
  char* write_ = nullptr;
  const char* data_ = "";
  std::size_t size_ = 0;
  bool copied_ = false;
};

void WriteCodePoint(std::uint32_t code, Decoded& out, int encoding) {
  const auto put = [&out](std::uint32_t byte) { out.Put(static_cast<char>(byte)); };
  if (encoding != kXmlEncodingUtf8) {
    put(code & 0xFF);
  } else if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x200000) {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

// A '&' at p: a character reference, a named entity or the '&' itself.
// Null for a reference that is not closed by ';' or holds a foreign byte.
const char* ReadReference(const char* p, Decoded& out, int encoding) {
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
      out.Put(entity.character);
      return p + entity.length;
    }
  }
  out.Take(p, 1);
  return p + 1;
}

// One character at p (not the end) into out; null when it fails.
const char* ReadChar(const char* p, Decoded& out, int encoding) {
  if (*p == '&') return ReadReference(p, out, encoding);
  if (encoding == kXmlEncodingUtf8) {
    const int length = Utf8Length(Byte(*p));
    int i = 0;
    while (i < length && p[i] != '\0') ++i;
    out.Take(p, static_cast<std::size_t>(i));
    return p + i;
  }
  out.Take(p, 1);
  return p + 1;
}

// Where a text ends, and whether it is condensed: a text node's text ends
// before '<' and is condensed, a quoted value at its quote, a comment at "-->".
template <char... kMarker>
struct TextEnd {
  static constexpr char kText[] = {kMarker...};
  static constexpr std::string_view kView{kText, sizeof...(kMarker)};
};
struct NodeText : TextEnd<'<'> {
  static constexpr bool kCondense = true;
};
struct QuotedValue : TextEnd<'"'> {
  static constexpr bool kCondense = false;
};
struct AposValue : TextEnd<'\''> {
  static constexpr bool kCondense = false;
};
struct CommentText : TextEnd<'-', '-', '>'> {
  static constexpr bool kCondense = false;
};

// The end of the run of bytes at p that ReadText copies as they are (stop
// is its table bits).
template <class End>
[[gnu::always_inline]] inline const char* SkipPlain(const char* p, std::uint16_t stop, int encoding) {
  for (;;) {
    p = SkipTextChars<End::kCondense>(p, End::kView[0], encoding == kXmlEncodingUtf8);
    // A single blank between plain bytes condenses to itself: the run goes on.
    if (End::kCondense && *p == ' ' && !Is(p[1], stop)) {
      p += 2;
      continue;
    }
    return p;
  }
}

// The table bits that stop a run of ReadText.
template <class End>
constexpr std::uint16_t TextStops(int encoding) {
  return kNul | kAmp | EndBit(End::kView[0]) | (End::kCondense ? kSpace : 0) |
         (encoding == kXmlEncodingUtf8 ? kUtf8Lead : 0);
}

// Characters up to the end marker (or the end of the text) into out; the
// result is the position of the marker, or of the end, or null on failure
// (out keeps what was read). Condensing drops leading and trailing
// whitespace and turns each run of it between other characters into one
// blank. Runs of bytes that are copied as they are (no reference, no
// whitespace when condensing, no possible start of the end marker, no lead
// byte of a multi-byte UTF-8 sequence, which ReadChar copies whole) are
// found by SkipPlain, sixteen bytes a turn where the processor has the
// vectors, else by table. A value's bytes before plain, already found to be plain,
// are taken whole.
template <class End>
const char* ReadText(const char* p, Decoded& out, int encoding, const char* plain = nullptr) {
  constexpr bool condense = End::kCondense;
  const std::uint16_t stop = TextStops<End>(encoding);
  if (condense) {
    while (IsSpace(*p)) ++p;
  }
  out.Begin(p);
  if (!condense && plain != nullptr && plain != p) {
    out.Take(p, static_cast<std::size_t>(plain - p));
    p = plain;
  }
  const auto at_end = [](const char* at) {
    return *at == End::kView[0] && (End::kView.size() == 1 || StartsWith(at, End::kView));
  };
  const char* blank = nullptr;  // the whitespace run before p, when condensing
  while (*p != '\0' && !at_end(p)) {
    if (condense && IsSpace(*p)) {
      if (blank == nullptr) blank = p;
      ++p;
      continue;
    }
    if (blank != nullptr) {
      // A single blank stands for itself; other whitespace becomes one.
      if (p - blank == 1 && *blank == ' ')
        out.Take(blank, 1);
      else
        out.Put(' ');
      blank = nullptr;
    }
    const char* run = p;
    p = SkipPlain<End>(p, stop, encoding);
    if (p != run) {
      out.Take(run, static_cast<std::size_t>(p - run));
      continue;
    }
    p = ReadChar(p, out, encoding);
    if (p == nullptr) return nullptr;
  }
  return p;
}

// The caller's text of a node's own parse (not a document's, which parses
// its own copy), copied with the parser's padding after it.
class PaddedCopy {
 public:
  explicit PaddedCopy(const char* text) : text_(text) {
    if (text == nullptr) return;
    const std::size_t length = std::strlen(text);
    copy_.reserve(length + kXmlTextPadding);
    copy_.assign(text, length);
    copy_.append(kXmlTextPadding, '\0');
  }
  const char* Text() const { return text_ != nullptr ? copy_.c_str() : nullptr; }
  // The position in the caller's text of one in the copy.
  const char* Back(const char* at) const { return at != nullptr ? text_ + (at - copy_.c_str()) : nullptr; }

 private:
  const char* text_;
  std::string copy_;
};

}  // namespace

// The parse of one node and what it holds. Nodes and texts go into the
// arena of the document the parse works in (on the heap for a node of no
// document); errors are recorded on that document.
class XmlTextParser {
 public:
  // in_place: the text is the document's own copy in its arena, and texts
  // are kept where they lie, decoded over themselves.
  XmlTextParser(RuXmlNodeImpl& start, int encoding, bool in_place = false)
      : document_(start.Document()),
        arena_(document_ != nullptr ? &document_->Arena() : nullptr),
        in_place_(in_place && arena_ != nullptr) {
    SetEncoding(encoding);
  }
  // A parse of no node: errors go to document, texts are the nodes' own copies.
  XmlTextParser(RuXmlDocumentImpl* document, int encoding) : document_(document), arena_(nullptr), in_place_(false) {
    SetEncoding(encoding);
  }

  const char* Document(RuXmlDocumentImpl& document, const char* p);
  // The element parse at a nesting depth (1 for a top-level element).
  const char* Element(RuXmlElementImpl& element, const char* p, int depth);
  const char* Attribute(RuXmlAttribute& attribute, const char* p);
  const char* Text(RuXmlTextImpl& text, const char* p);
  const char* Comment(RuXmlComment& comment, const char* p);
  const char* Unknown(RuXmlUnknown& unknown, const char* p);
  const char* Declaration(RuXmlDeclaration& declaration, const char* p);

 private:
  template <class T, class... A>
  T* Make(A&&... arguments) {
    if (arena_ == nullptr) return new T(std::forward<A>(arguments)...);
    T* made = new (*arena_) T(std::forward<A>(arguments)...);
    made->in_arena_ = true;
    return made;
  }
  // The document's own copy of text in the arena, or the string's own copy.
  void Store(XmlString& into, std::string_view text) {
    if (arena_ != nullptr)
      into.Refer(arena_->Copy(text.data(), text.size()), text.size());
    else
      into.Assign(text);
  }
  // The bytes from start to end of the document's own copy, kept where they
  // lie when a 0 byte may follow them: the byte at end is one the parse has
  // read past (end < next, where it goes on) or already the text's end.
  // Otherwise, or when not parsing in place, a copy.
  void Keep(XmlString& into, const char* start, const char* end, const char* next) {
    if (in_place_ && (end < next || *end == '\0')) {
      *const_cast<char*>(end) = '\0';
      into.Refer(start, static_cast<std::size_t>(end - start));
    } else {
      Store(into, std::string_view(start, static_cast<std::size_t>(end - start)));
    }
  }
  void Keep(XmlString& into, const Decoded& out, const char* next) {
    if (out.InPlace())
      Keep(into, out.View().data(), out.End(), next);
    else
      Store(into, out.View());
  }
  void RecordError(int id) {
    if (document_ != nullptr) document_->SetError(id);
  }
  const char* ReadAttribute(RuXmlAttribute& attribute, const char* p);
  const char* PlainAttribute(RuXmlElementImpl& element, const char* p, std::uint64_t& names);
  // A bit for the length and first byte of an attribute's name: an element
  // keeps those of its names, so that the search for a repeated name runs
  // only where one may match.
  static std::uint64_t NameBit(std::string_view name) {
    return std::uint64_t{1} << ((name.size() * 7 + (name.empty() ? 0 : Byte(name[0]))) & 63);
  }
  const char* DecodedValue(RuXmlAttribute& attribute, const char* p, const char* plain_end, char quote_char);
  const char* UnquotedValue(RuXmlAttribute& attribute, const char* p);
  void SetEncoding(int encoding) { encoding_ = encoding; }
  // The node after the content at p: what comes next in an element or a
  // document, created but not linked; null when none starts at p.
  RuXmlNodeImpl* Identify(const char* p);
  // Links child to parent and parses it (elements at the given depth).
  const char* Child(RuXmlNodeImpl& parent, RuXmlNodeImpl* child, const char* p, int depth);
  // From after the start tag's '>' to the "</" of an end tag, or the end.
  const char* Content(RuXmlElementImpl& element, const char* p, int depth);
  // The content and the end tag; after it, or null on failure.
  const char* EndOfContent(RuXmlElementImpl& element, const char* p, int depth);
  // The text of a text node at p, which is not CDATA; DecodedText reads
  // any such text, PlainText the most common ones at once, others by it.
  const char* PlainText(RuXmlElementImpl& element, const char* p);
  const char* DecodedText(RuXmlElementImpl& element, const char* p);
  // A start tag's attributes after its name, up to its '>' (the position
  // after it) or its "/>" (after it too, with empty set); null on failure.
  const char* Attributes(RuXmlElementImpl& element, const char* p, bool& empty);

  RuXmlDocumentImpl* document_;
  XmlArena* arena_;
  int encoding_ = kXmlEncodingDetect;
  const bool in_place_;
  std::string scratch_;
  // The "</" whose '<' the text before it took as its 0 byte (PlainText).
  const char* end_tag_ = nullptr;
};

[[gnu::always_inline]] inline RuXmlNodeImpl* XmlTextParser::Identify(const char* p) {
  if (*p != '<') return nullptr;
  // A name after '<' can begin none of the other constructs.
  if (Is(p[1], kNameStart)) return Make<RuXmlElementImpl>();
  if (StartsWithNoCase(p, "<?xml")) return Make<RuXmlDeclaration>();
  if (StartsWith(p, "<!--")) return Make<RuXmlComment>();
  if (StartsWith(p, "<![CDATA[")) return Make<RuXmlTextImpl>(RuXmlTextImpl::Unfilled{}, true);
  if (StartsWith(p, "<!")) return Make<RuXmlUnknown>();
  if (Is(p[1], kNameStart)) return Make<RuXmlElementImpl>();
  return Make<RuXmlUnknown>();
}

[[gnu::always_inline]] inline const char* XmlTextParser::Child(RuXmlNodeImpl& parent, RuXmlNodeImpl* child,
                                                               const char* p, int depth) {
  parent.LinkLast(child);
  switch (child->Type()) {
    case kXmlNodeElement: return Element(static_cast<RuXmlElementImpl&>(*child), p, depth);
    case kXmlNodeText: return Text(static_cast<RuXmlTextImpl&>(*child), p);
    case kXmlNodeComment: return Comment(static_cast<RuXmlComment&>(*child), p);
    case kXmlNodeDeclaration: return Declaration(static_cast<RuXmlDeclaration&>(*child), p);
    default: return Unknown(static_cast<RuXmlUnknown&>(*child), p);
  }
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
  // The parse works in the document's own copy of the text, where the
  // nodes' texts then stay; the position it ends at is given in text's.
  char* own = nullptr;
  try {
    const std::size_t length = std::strlen(p);
    own = arena_.Bytes(length + 1 + kXmlTextPadding);
    std::memcpy(own, p, length + 1);
    std::memset(own + length + 1, 0, kXmlTextPadding);
  } catch (const std::bad_alloc&) {
    SetError(kXmlErrorOutOfMemory);
    return nullptr;
  }
  const char* end = ParseOwnText(own, encoding);
  return end != nullptr ? p + (end - own) : nullptr;
}

const char* RuXmlDocumentImpl::ParseOwnText(char* own, int encoding) {
  ClearError();
  if (*own == '\0') {
    SetError(kXmlErrorDocumentEmpty);
    return nullptr;
  }
  const char* end = nullptr;
  try {
    if (encoding == kXmlEncodingDetect && StartsWith(own, "\xEF\xBB\xBF")) {
      byte_order_mark_ = true;
      encoding = kXmlEncodingUtf8;
    }
    end = XmlTextParser(*this, encoding, true).Document(*this, own);
  } catch (const std::bad_alloc&) {
    SetError(kXmlErrorOutOfMemory);
    return nullptr;
  }
  if (FirstChildNode() == nullptr) {
    SetError(kXmlErrorDocumentEmpty);
    return nullptr;
  }
  return end;
}

const char* XmlTextParser::Document(RuXmlDocumentImpl& document, const char* p) {
  p = SkipWhiteSpace(p, encoding_);
  while (p != nullptr && *p != '\0') {
    RuXmlNodeImpl* node = Identify(p);
    if (node == nullptr) break;
    p = Child(document, node, p, 1);
    if (encoding_ == kXmlEncodingDetect && node->Type() == kXmlNodeDeclaration) {
      const std::string_view declared = node->ToDeclaration()->Encoding().view();
      SetEncoding(declared.empty() || EqualsNoCase(declared, "UTF-8") || EqualsNoCase(declared, "UTF8")
                      ? kXmlEncodingUtf8
                      : kXmlEncodingSingleByte);
    }
    p = SkipWhiteSpace(p, encoding_);
  }
  return p;
}

// --- elements --------------------------------------------------------------

const char* RuXmlElementImpl::Parse(const char* p, int encoding) {
  int depth = 1;
  for (const RuXmlNodeImpl* up = ParentNode(); up != nullptr; up = up->ParentNode())
    if (up->Type() == kXmlNodeElement) ++depth;
  const PaddedCopy text(p);
  return text.Back(XmlTextParser(*this, encoding).Element(*this, text.Text(), depth));
}

const char* XmlTextParser::Element(RuXmlElementImpl& element, const char* p, int depth) {
  p = SkipWhiteSpace(p, encoding_);
  // Nesting is bounded so that a file cannot exhaust the stack.
  if (p == nullptr || *p != '<' || depth > kXmlMaxDepth) {
    RecordError(kXmlErrorParsingElement);
    return nullptr;
  }
  std::string_view name;
  p = ReadName(SkipWhiteSpace(p + 1, encoding_), name);
  if (p == nullptr || *p == '\0') {
    Store(element.value_, name);
    RecordError(kXmlErrorFailedToReadElementName);
    return nullptr;
  }
  if (in_place_ && (*p == '>' || (*p == '/' && p[1] == '>'))) {
    // A name the tag ends right after (the most): its '>' or '/' becomes
    // its 0 byte, and the parse goes on knowing what was there.
    const bool empty = *p == '/';
    *const_cast<char*>(p) = '\0';
    element.value_.Refer(name.data(), name.size());
    if (empty) return p + 2;
    return EndOfContent(element, p + 1, depth);
  }
  // The whitespace after the name, which the parse passes over, can end it.
  const char* after = SkipWhiteSpace(p, encoding_);
  Keep(element.value_, name.data(), p, after);
  bool empty = false;
  p = Attributes(element, after, empty);
  if (p == nullptr || empty) return p;
  return EndOfContent(element, p, depth);
}

[[gnu::always_inline]] inline const char* XmlTextParser::Attributes(RuXmlElementImpl& element, const char* p,
                                                                    bool& empty) {
  std::uint64_t names = 0;
  for (const RuXmlAttribute* a = element.attributes_.First(); a != nullptr; a = element.attributes_.Next(a))
    names |= NameBit(a->Name().view());
  for (;;) {
    p = SkipWhiteSpace(p, encoding_);
    if (p == nullptr || *p == '\0') {
      RecordError(kXmlErrorReadingAttributes);
      return nullptr;
    }
    if (*p == '/') {
      empty = true;
      if (p[1] == '>') return p + 2;
      RecordError(kXmlErrorParsingEmpty);
      return nullptr;
    }
    if (*p == '>') return p + 1;
    if (in_place_) {
      if (const char* next = PlainAttribute(element, p, names)) {
        p = next;
        continue;
      }
    }
    RuXmlAttribute* attribute = Make<RuXmlAttribute>();
    std::unique_ptr<RuXmlAttribute> pending(attribute);
    attribute->SetDocument(document_);
    p = ReadAttribute(*attribute, p);
    if (p == nullptr || *p == '\0') {
      RecordError(kXmlErrorParsingElement);
      return nullptr;
    }
    // A repeated name: the later value wins and the element ends there.
    const std::uint64_t bit = NameBit(attribute->Name().view());
    if ((names & bit) != 0) {
      if (RuXmlAttribute* existing = element.attributes_.Find(attribute->Name().view())) {
        Store(existing->value_, attribute->Value().view());
        return nullptr;
      }
    }
    names |= bit;
    element.attributes_.Add(pending.release());
  }
}

[[gnu::always_inline]] inline const char* XmlTextParser::EndOfContent(RuXmlElementImpl& element, const char* p,
                                                                      int depth) {
  p = Content(element, p, depth);
  if (p == nullptr || (*p == '\0' && p != end_tag_)) return nullptr;
  // Exactly "</", the name and ">".
  const std::string_view tag = element.value_.view();
  const char* q = p + 2;
  if (BeginsWithName(q, tag) && q[tag.size()] == '>') return q + tag.size() + 1;
  RecordError(kXmlErrorReadingEndTag);
  return nullptr;
}

[[gnu::always_inline]] inline const char* XmlTextParser::Content(RuXmlElementImpl& element, const char* p, int depth) {
  p = SkipWhiteSpace(p, encoding_);
  if (p == nullptr) {
    RecordError(kXmlErrorReadingElementValue);
    return nullptr;
  }
  while (*p != '\0') {
    if (*p != '<') {
      p = PlainText(element, p);
      if (p != nullptr && p == end_tag_) return p;
    } else if (p[1] == '/') {
      return p;
    } else {
      p = Child(element, Identify(p), p, depth + 1);
    }
    p = SkipWhiteSpace(p, encoding_);
    if (p == nullptr) {
      RecordError(kXmlErrorReadingElementValue);
      return nullptr;
    }
  }
  return p;
}

[[gnu::always_inline]] inline const char* XmlTextParser::PlainText(RuXmlElementImpl& element, const char* p) {
  if (in_place_) {
    // Most texts are one run of plain bytes right before their element's
    // end tag: read once and kept where they lie, as the general way below
    // would keep them; anything else is read that way from the start.
    const char* start = p;
    while (IsSpace(*start)) ++start;
    const char* end = SkipPlain<NodeText>(start, TextStops<NodeText>(encoding_), encoding_);
    if (end != start && end[0] == '<' && end[1] == '/') {
      RuXmlTextImpl* node = Make<RuXmlTextImpl>(RuXmlTextImpl::Unfilled{}, false);
      element.LinkLast(node);
      *const_cast<char*>(end) = '\0';
      node->value_.Refer(start, static_cast<std::size_t>(end - start));
      end_tag_ = end;
      return end;
    }
  }
  return DecodedText(element, p);
}

const char* XmlTextParser::DecodedText(RuXmlElementImpl& element, const char* p) {
  Decoded out(scratch_, in_place_);
  // The node ends before the '<' that follows it, which stays.
  p = ReadText<NodeText>(p, out, encoding_);
  // A text of whitespace only (references can make one) is not kept; a text
  // cut short by a failure keeps what was read.
  // (Condensed, only references can make a text begin with whitespace.)
  const std::string_view text = out.View();
  bool blank = true;
  if (!text.empty() && !IsSpace(text[0])) blank = false;
  for (std::size_t i = 0; blank && i < text.size(); ++i) blank = IsSpace(text[i]);
  if (!blank) {
    RuXmlTextImpl* node = Make<RuXmlTextImpl>(RuXmlTextImpl::Unfilled{}, false);
    element.LinkLast(node);
    if (p != nullptr && out.InPlace() && out.End() == p && p[0] == '<' && p[1] == '/') {
      // A text right before its element's end tag (the most common) ends
      // in place too: the '<' becomes its 0 byte, and the end tag is read
      // knowing the '<' was there.
      *const_cast<char*>(p) = '\0';
      node->value_.Refer(text.data(), text.size());
      end_tag_ = p;
    } else if (p != nullptr) {
      Keep(node->value_, out, p);
    } else {
      Store(node->value_, text);
    }
  }
  return p;
}

// --- attributes ------------------------------------------------------------

// The most common attribute, a name, '=' and a quoted value of plain bytes
// followed by more of the tag, kept where it lies; null, with nothing
// changed, for any other (a repeated name too), which the general way reads.
[[gnu::always_inline]] inline const char* XmlTextParser::PlainAttribute(RuXmlElementImpl& element, const char* p,
                                                                        std::uint64_t& names) {
  if (!Is(*p, kNameStart)) return nullptr;
  char* name_end = const_cast<char*>(SkipNameChars(p + 1));
  const char* q = SkipWhiteSpace(name_end, encoding_);
  if (q == nullptr || *q != '=') return nullptr;
  q = SkipWhiteSpace(q + 1, encoding_);
  if (q == nullptr || (*q != '"' && *q != '\'')) return nullptr;
  char* value_end = const_cast<char*>(SkipValueChars(q + 1, *q, encoding_ == kXmlEncodingUtf8));
  if (*value_end != *q || value_end[1] == '\0') return nullptr;
  const std::string_view name(p, static_cast<std::size_t>(name_end - p));
  const std::uint64_t bit = NameBit(name);
  if ((names & bit) != 0 && element.attributes_.Find(name) != nullptr) return nullptr;
  names |= bit;
  *name_end = '\0';
  *value_end = '\0';
  auto* attribute = Make<RuXmlAttribute>(XmlString::Pointing{}, name,
                                         std::string_view(q + 1, static_cast<std::size_t>(value_end - q - 1)));
  attribute->SetDocument(document_);
  element.attributes_.Add(attribute);
  return value_end + 1;
}

const char* RuXmlAttribute::Parse(const char* p, int encoding) {
  const PaddedCopy text(p);
  return text.Back(XmlTextParser(document_, encoding).Attribute(*this, text.Text()));
}

const char* XmlTextParser::Attribute(RuXmlAttribute& attribute, const char* p) { return ReadAttribute(attribute, p); }

// Inline in the element parse, which reads most attributes; values to decode
// and unquoted ones are read out of line.
[[gnu::always_inline]] inline const char* XmlTextParser::ReadAttribute(RuXmlAttribute& attribute, const char* p) {
  const auto fail = [&attribute] {
    if (attribute.document_ != nullptr) attribute.document_->SetError(kXmlErrorReadingAttributes);
    return nullptr;
  };
  p = SkipWhiteSpace(p, encoding_);
  if (p == nullptr || *p == '\0') return nullptr;
  std::string_view name;
  const char* name_end = ReadName(p, name);
  if (name_end == nullptr || *name_end == '\0') {
    Store(attribute.name_, name);
    return fail();
  }
  p = SkipWhiteSpace(name_end, encoding_);
  if (*p != '=') {
    Store(attribute.name_, name);
    return fail();
  }
  // The '=' or the whitespace before it can end the name.
  Keep(attribute.name_, name.data(), name_end, p + 1);
  p = SkipWhiteSpace(p + 1, encoding_);
  if (p == nullptr || *p == '\0') return fail();
  if (*p == '\'' || *p == '"') {
    const char quote_char = *p;
    // Most values are plain bytes up to their quote, as ReadText would take
    // them in one run: kept where they lie without decoding.
    const char* plain_end = SkipValueChars(p + 1, quote_char, encoding_ == kXmlEncodingUtf8);
    if (*plain_end == quote_char) {
      Keep(attribute.value_, p + 1, plain_end, plain_end + 1);
      return plain_end + 1;
    }
    return DecodedValue(attribute, p + 1, plain_end, quote_char);
  }
  return UnquotedValue(attribute, p);
}

// The decoding of a quoted value goes on after its plain bytes.
const char* XmlTextParser::DecodedValue(RuXmlAttribute& attribute, const char* p, const char* plain_end,
                                        char quote_char) {
  const std::string_view quote(&quote_char, 1);
  Decoded out(scratch_, in_place_);
  const char* end = quote_char == '"' ? ReadText<QuotedValue>(p, out, encoding_, plain_end)
                                      : ReadText<AposValue>(p, out, encoding_, plain_end);
  if (end == nullptr) {
    Store(attribute.value_, out.View());
    return nullptr;
  }
  // The closing quote, passed over, can end the value.
  const char* next = After(end, quote);
  Keep(attribute.value_, out, next);
  return next;
}

const char* XmlTextParser::UnquotedValue(RuXmlAttribute& attribute, const char* p) {
  const char* start = p;
  while (*p != '\0' && !IsSpace(*p) && *p != '/' && *p != '>') ++p;
  Keep(attribute.value_, start, p, p);
  return p;
}

// --- text, comments, unknown constructs, declarations ----------------------

const char* RuXmlTextImpl::Parse(const char* p, int encoding) {
  const PaddedCopy text(p);
  return text.Back(XmlTextParser(*this, encoding).Text(*this, text.Text()));
}

const char* XmlTextParser::Text(RuXmlTextImpl& text, const char* p) {
  constexpr std::string_view kOpen = "<![CDATA[";
  constexpr std::string_view kClose = "]]>";
  if (text.cdata_ || StartsWith(p, kOpen)) {
    if (!StartsWith(p, kOpen)) {
      RecordError(kXmlErrorParsingCData);
      return nullptr;
    }
    text.cdata_ = true;
    p += kOpen.size();
    const char* end = std::strstr(p, kClose.data());
    if (end == nullptr) end = p + std::strlen(p);
    const char* next = After(end, kClose);
    Keep(text.value_, p, end, next);
    return next;
  }
  // The node ends before the '<' that follows it.
  Decoded out(scratch_, in_place_);
  p = ReadText<NodeText>(p, out, encoding_);
  if (p != nullptr)
    Keep(text.value_, out, p);
  else
    Store(text.value_, out.View());
  return p;
}

const char* RuXmlComment::Parse(const char* p, int encoding) {
  const PaddedCopy text(p);
  return text.Back(XmlTextParser(*this, encoding).Comment(*this, text.Text()));
}

const char* XmlTextParser::Comment(RuXmlComment& comment, const char* p) {
  constexpr std::string_view kClose = "-->";
  p = SkipWhiteSpace(p, encoding_);
  if (p == nullptr || !StartsWith(p, "<!--")) {
    RecordError(kXmlErrorParsingComment);
    return nullptr;
  }
  Decoded out(scratch_, in_place_);
  p = ReadText<CommentText>(p + 4, out, encoding_);
  if (p == nullptr) {
    Store(comment.value_, out.View());
    return nullptr;
  }
  const char* next = After(p, kClose);
  Keep(comment.value_, out, next);
  return next;
}

const char* RuXmlUnknown::Parse(const char* p, int encoding) {
  const PaddedCopy text(p);
  return text.Back(XmlTextParser(*this, encoding).Unknown(*this, text.Text()));
}

const char* XmlTextParser::Unknown(RuXmlUnknown& unknown, const char* p) {
  p = SkipWhiteSpace(p, encoding_);
  if (p == nullptr || *p != '<') {
    RecordError(kXmlErrorParsingUnknown);
    return nullptr;
  }
  ++p;
  const char* end = std::strchr(p, '>');
  if (end == nullptr) end = p + std::strlen(p);
  const char* next = After(end, ">");
  Keep(unknown.value_, p, end, next);
  return next;
}

const char* RuXmlDeclaration::Parse(const char* p, int encoding) {
  const PaddedCopy text(p);
  return text.Back(XmlTextParser(*this, encoding).Declaration(*this, text.Text()));
}

const char* XmlTextParser::Declaration(RuXmlDeclaration& declaration, const char* p) {
  p = SkipWhiteSpace(p, encoding_);
  if (p == nullptr || !StartsWithNoCase(p, "<?xml")) {
    RecordError(kXmlErrorParsingDeclaration);
    return nullptr;
  }
  p += 5;
  declaration.version_.Clear();
  declaration.encoding_.Clear();
  declaration.standalone_.Clear();
  const auto read = [&](XmlString& into) {
    RuXmlAttribute attribute;
    attribute.SetDocument(document_);
    p = Attribute(attribute, p);
    // The value lies in the document's own bytes, or is the attribute's copy.
    if (arena_ != nullptr)
      into.Refer(attribute.Value().c_str(), attribute.Value().size());
    else
      into.Assign(attribute.Value().view());
  };
  for (;;) {
    if (*p == '\0') return nullptr;
    if (*p == '>') return p + 1;
    p = SkipWhiteSpace(p, encoding_);
    if (StartsWithNoCase(p, "version")) {
      read(declaration.version_);
    } else if (StartsWithNoCase(p, "encoding")) {
      read(declaration.encoding_);
    } else if (StartsWithNoCase(p, "standalone")) {
      read(declaration.standalone_);
    } else {
      while (*p != '\0' && !IsSpace(*p) && *p != '>') ++p;
    }
    if (p == nullptr) return nullptr;
  }
}
