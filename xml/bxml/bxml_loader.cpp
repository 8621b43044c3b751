// Loading the Bxml format. Every count and size in a file is checked
// against the bytes that remain before it is used.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "xml/bxml/ru_bxml_form.h"
#include "xml/file_read.h"

namespace {

std::uint16_t U16At(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32At(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// Builds the nodes of a node stream. Into a document with an arena, nodes
// go into the arena and texts point into the strings (which the document
// keeps); elsewhere they are made on the heap with texts of their own.
//
// One loop over the stream, with the elements still open on a stack of its
// own rather than a call per element: the stream's cursor, its end and the
// string table stay in registers, where stores into a node (which might
// alias a loader object) would otherwise have them reloaded after every one.
class BxmlNodeLoader {
 public:
  BxmlNodeLoader(std::span<const unsigned char> stream, const std::vector<std::string_view>& strings, XmlArena* arena)
      : stream_(stream), strings_(strings), arena_(arena) {}

  bool Load(RuBxmlDocumentImpl& document) { return arena_ != nullptr ? Run<true>(document) : Run<false>(document); }

 private:
  template <bool kInArena, class T>
  T* Make() {
    if constexpr (kInArena) {
      T* made = new (*arena_) T;
      made->in_arena_ = true;
      return made;
    } else {
      return new T;
    }
  }
  template <bool kInArena>
  static void Link(RuBxmlNodeImpl& parent, RuBxmlNodeImpl* child) {
    if constexpr (kInArena)
      parent.LinkChild(child);
    else
      parent.AddChild(child);
  }
  // A zero-terminated text that lives as long as the document.
  template <bool kInArena>
  static void Keep(XmlString& into, std::string_view text) {
    if constexpr (kInArena)
      into.Refer(text.data(), text.size());
    else
      into.Assign(text);
  }

  // A value of a type other than a string index into text, from the bytes
  // at p (before end); where the value ends, or null when the stream ends
  // first or the type is unknown. The digit types leave text as it is.
  [[gnu::noinline]] const unsigned char* OtherValue(std::uint8_t type, const unsigned char* p, const unsigned char* end,
                                                    XmlString& text) {
    // Every byte as a text of its own: a value of type 'b' points at one.
    static constexpr struct ByteTexts {
      char text[256][2] = {};
      constexpr ByteTexts() {
        for (int i = 0; i < 256; ++i) text[i][0] = static_cast<char>(i);
      }
    } kByteTexts;
    const auto left = static_cast<std::size_t>(end - p);
    char number[64];
    const char* number_end = number;
    switch (type) {
      case 'b':
        if (left < 1) return nullptr;
        text.Refer(kByteTexts.text[p[0]], p[0] != 0 ? 1 : 0);
        return p + 1;
      case 'w':
        if (left < 2) return nullptr;
        // What "%d" prints.
        number_end = std::to_chars(number, number + sizeof number, static_cast<std::int16_t>(U16At(p))).ptr;
        p += 2;
        break;
      case 'd':
        if (left < 4) return nullptr;
        number_end = std::to_chars(number, number + sizeof number, static_cast<std::int32_t>(U32At(p))).ptr;
        p += 4;
        break;
      case 'f': {
        if (left < 4) return nullptr;
        const std::uint32_t bits = U32At(p);
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The largest float takes 47 characters of "%f".
        number_end = number + std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
        p += 4;
        break;
      }
      default: return type >= '0' && type <= '9' ? p : nullptr;
    }
    // A text made here: copied into the arena.
    const auto n = static_cast<std::size_t>(number_end - number);
    if (arena_ != nullptr)
      text.Refer(arena_->Copy(number, n), n);
    else
      text.Assign(std::string_view(number, n));
    return p;
  }

  template <bool kInArena>
  bool Run(RuBxmlDocumentImpl& document) {
    const unsigned char* p = stream_.data();
    const unsigned char* const end = p + stream_.size();
    const std::string_view* const strings = strings_.data();
    const std::size_t string_count = strings_.size();
    const auto lookup = [&](std::uint16_t index) {
      return index < string_count ? strings[index] : std::string_view("");
    };
    // A u16 string index into into; false when the stream ends first.
    const auto string = [&](XmlString& into) {
      if (end - p < 2) return false;
      const std::uint16_t index = U16At(p);
      p += 2;
      Keep<kInArena>(into, lookup(index));
      return true;
    };
    // A value of the given type; a string index, what writers mostly give,
    // is read inline.
    const auto value = [&](std::uint8_t type, XmlString& text) {
      if (type == 'x') return string(text);
      p = OtherValue(type, p, end, text);
      return p != nullptr;
    };

    if (p == end || *p++ != 'D') return false;
    // open[depth] is the innermost open element, open[0] the document.
    RuBxmlNodeImpl* open[kXmlMaxDepth + 1];
    open[0] = &document;
    int depth = 0;
    for (;;) {
      if (p == end) return false;
      const std::uint8_t tag = *p++;
      if (tag == 'e') {
        // The element is in the tree before its content is read.
        if (depth == kXmlMaxDepth) return false;
        if constexpr (kInArena) {
          if (end - p >= 2) {
            auto* element = new (*arena_) RuBxmlElementImpl(RuBxmlElementImpl::Named{}, lookup(U16At(p)));
            p += 2;
            open[depth]->LinkChild(element);
            open[++depth] = element;
            continue;
          }
        }
        auto* element = Make<kInArena, RuBxmlElementImpl>();
        Link<kInArena>(*open[depth], element);
        open[++depth] = element;
        if (!string(element->value_)) return false;
      } else if (depth == 0) {
        return tag == 'Z';
      } else if (tag == 'z') {
        --depth;
      } else if (tag == 'a') {
        if constexpr (kInArena) {
          // Most attributes are a name and a string: their 5 bytes checked at once.
          if (end - p >= 5 && p[2] == 'x') {
            auto* attribute = new (*arena_) RuBxmlAttributeImpl(lookup(U16At(p)), lookup(U16At(p + 3)));
            p += 5;
            open[depth]->LinkChild(attribute);
            continue;
          }
        }
        auto* attribute = Make<kInArena, RuBxmlAttributeImpl>();
        Link<kInArena>(*open[depth], attribute);
        if (!string(attribute->value_) || p == end || !value(*p++, attribute->text_)) return false;
      } else if (!value(tag, static_cast<RuBxmlElementImpl*>(open[depth])->text_)) {
        return false;
      }
    }
  }

  std::span<const unsigned char> stream_;
  const std::vector<std::string_view>& strings_;
  XmlArena* arena_;
};

void EncodeBxmlHeader(const BxmlHeader& header, unsigned char out[kBxmlHeaderSize]) {
  const auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  out[0] = static_cast<unsigned char>(header.magic & 0xFF);
  out[1] = static_cast<unsigned char>(header.magic >> 8);
  out[2] = header.reserved;
  out[3] = header.header_size;
  put32(4, header.string_table_size);
  put32(8, header.node_stream_size);
  put32(12, header.reserved1);
  put32(16, header.reserved2);
}

BxmlHeader DecodeBxmlHeader(const unsigned char in[kBxmlHeaderSize]) {
  BxmlHeader header;
  header.magic = U16At(in);
  header.reserved = in[2];
  header.header_size = in[3];
  header.string_table_size = U32At(in + 4);
  header.node_stream_size = U32At(in + 8);
  header.reserved1 = U32At(in + 12);
  header.reserved2 = U32At(in + 16);
  return header;
}

bool BxmlSizesFit(const BxmlHeader& header, std::size_t size) {
  const std::uint64_t s = header.string_table_size;
  const std::uint64_t n = header.node_stream_size;
  return size >= kBxmlHeaderSize && s <= kBxmlMaxStringTableSize && size - kBxmlHeaderSize >= s + n;
}

bool SplitBxmlFile(const unsigned char* data, std::size_t size, BxmlParts& parts) {
  if (data == nullptr || size < kBxmlHeaderSize) return false;
  parts.header = DecodeBxmlHeader(data);
  if (!BxmlSizesFit(parts.header, size)) return false;
  const std::size_t s = parts.header.string_table_size;
  parts.string_table = {data + kBxmlHeaderSize, s};
  parts.node_stream = {data + kBxmlHeaderSize + s, parts.header.node_stream_size};
  return true;
}

bool ReadBxmlStringTable(std::span<const unsigned char> table, std::vector<std::string_view>& strings) {
  strings.clear();
  if (table.size() < 4) return false;
  const std::uint32_t count = U32At(table.data());
  if (count >= 65536) return false;
  strings.assign(count, std::string_view());
  std::size_t at = 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (table.size() - at < 8) return false;
    const std::uint32_t id = U32At(table.data() + at);
    const std::uint32_t length = U32At(table.data() + at + 4);
    at += 8;
    if (table.size() - at < length || id >= count || strings[id].data() != nullptr) return false;
    const char* text = reinterpret_cast<const char*>(table.data() + at);
    strings[id] = std::string_view(text, strnlen(text, length));
    at += length;
  }
  return true;
}

bool ReadBxmlNodeStream(std::span<const unsigned char> stream, const std::vector<std::string_view>& strings,
                        RuBxmlDocumentImpl& document) {
  return BxmlNodeLoader(stream, strings, nullptr).Load(document);
}

bool RuBxmlDocumentImpl::LoadBytes(const unsigned char* data, std::size_t size) {
  BxmlParts parts;
  std::vector<std::string_view> strings;
  try {
    if (!SplitBxmlFile(data, size, parts)) return false;
    // The document keeps its own copy of the strings, which its texts point
    // into; an entry whose text is not followed by a zero byte gets one in a
    // copy (the table's copy itself ends in one).
    const std::size_t table_size = parts.string_table.size();
    const char* table = arena_.Copy(reinterpret_cast<const char*>(parts.string_table.data()), table_size);
    if (!ReadBxmlStringTable({reinterpret_cast<const unsigned char*>(table), table_size}, strings)) return false;
    for (std::string_view& text : strings) {
      if (text.data() == nullptr)
        text = std::string_view("");
      else if (text.data()[text.size()] != '\0')
        text = std::string_view(arena_.Copy(text.data(), text.size()), text.size());
    }
    return BxmlNodeLoader(parts.node_stream, strings, &arena_).Load(*this);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool RuBxmlDocumentImpl::LoadFile(const char* path, int encoding) {
  if (path == nullptr) return false;
  std::string bytes;
  if (ReadPackedFile(path, kBxmlHeaderSize, bytes) == PackedRead::kRead &&
      LoadBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
    return true;
  // Whatever made the packed load fail, the local file is tried next.
  return LoadFileHandle(std::fopen(path, "rb"), encoding);
}

bool RuBxmlDocumentImpl::LoadFileHandle(FILE* file, int /*encoding*/) {
  if (file == nullptr) return false;
  std::vector<unsigned char> bytes;
  const long size = OpenFileSize(file);
  unsigned char head[kBxmlHeaderSize];
  bool read = false;
  if (size >= static_cast<long>(kBxmlHeaderSize) && std::fread(head, sizeof head, 1, file) == 1) {
    const BxmlHeader header = DecodeBxmlHeader(head);
    if (BxmlSizesFit(header, static_cast<std::size_t>(size))) {
      const std::size_t body = std::size_t{header.string_table_size} + header.node_stream_size;
      try {
        bytes.resize(kBxmlHeaderSize + body);
        std::memcpy(bytes.data(), head, sizeof head);
        read = body == 0 || std::fread(bytes.data() + kBxmlHeaderSize, body, 1, file) == 1;
      } catch (const std::bad_alloc&) {
      }
    }
  }
  std::fclose(file);
  return read && LoadBytes(bytes.data(), bytes.size());
}
