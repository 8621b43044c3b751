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

// Reads forward over the node stream; every read past its end fails.
class StreamReader {
 public:
  explicit StreamReader(std::span<const unsigned char> bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  bool Byte(std::uint8_t& value) {
    return Take(1, [&](const unsigned char* p) { value = p[0]; });
  }
  bool U16(std::uint16_t& value) {
    return Take(2, [&](const unsigned char* p) { value = U16At(p); });
  }
  bool U32(std::uint32_t& value) {
    return Take(4, [&](const unsigned char* p) { value = U32At(p); });
  }

 private:
  template <class F>
  bool Take(std::size_t n, F&& read) {
    if (static_cast<std::size_t>(end_ - p_) < n) return false;
    read(p_);
    p_ += n;
    return true;
  }

  const unsigned char* p_;
  const unsigned char* end_;
};

}  // namespace

// Builds the nodes of a node stream. Into a document with an arena, nodes
// go into the arena and texts point into the strings (which the document
// keeps); elsewhere they are made on the heap with texts of their own.
class BxmlNodeLoader {
 public:
  BxmlNodeLoader(std::span<const unsigned char> stream, const std::vector<std::string_view>& strings, XmlArena* arena)
      : in_(stream), strings_(strings), arena_(arena) {}

  bool Load(RuBxmlDocumentImpl& document) {
    std::uint8_t tag = 0;
    if (!in_.Byte(tag) || tag != 'D') return false;
    for (;;) {
      if (!in_.Byte(tag)) return false;
      if (tag == 'Z') return true;
      if (tag != 'e' || !Element(document, 1)) return false;
    }
  }

 private:
  template <class T>
  T* Make() {
    if (arena_ == nullptr) return new T;
    T* made = new (*arena_) T;
    made->in_arena_ = true;
    return made;
  }
  // A zero-terminated text that lives as long as the document.
  void Keep(XmlString& into, std::string_view text) {
    if (arena_ != nullptr)
      into.Refer(text.data(), text.size());
    else
      into.Assign(text);
  }
  // A text made here (a number): copied into the arena.
  void KeepCopy(XmlString& into, std::string_view text) {
    if (arena_ != nullptr)
      into.Refer(arena_->Copy(text.data(), text.size()), text.size());
    else
      into.Assign(text);
  }

  std::string_view String(std::uint16_t index) const {
    return index < strings_.size() ? strings_[index] : std::string_view("", 0);
  }

  bool Name(RuBxmlNodeImpl& node) {
    std::uint16_t index = 0;
    if (!in_.U16(index)) return false;
    Keep(node.value_, String(index));
    return true;
  }

  // A value of the given type into text; the digit types leave it as it is.
  // A string index, what writers mostly give, is read inline.
  [[gnu::always_inline]] bool Value(std::uint8_t type, XmlString& text) {
    if (type != 'x') return OtherValue(type, text);
    std::uint16_t index = 0;
    if (!in_.U16(index)) return false;
    Keep(text, String(index));
    return true;
  }
  [[gnu::noinline]] bool OtherValue(std::uint8_t type, XmlString& text) {
    // Every byte as a text of its own: a value of type 'b' points at one.
    static constexpr struct ByteTexts {
      char text[256][2] = {};
      constexpr ByteTexts() {
        for (int i = 0; i < 256; ++i) text[i][0] = static_cast<char>(i);
      }
    } kByteTexts;
    char number[64];
    switch (type) {
      case 'b': {
        std::uint8_t byte = 0;
        if (!in_.Byte(byte)) return false;
        text.Refer(kByteTexts.text[byte], byte != 0 ? 1 : 0);
        return true;
      }
      case 'w': {
        std::uint16_t bits = 0;
        if (!in_.U16(bits)) return false;
        // What "%d" prints.
        const char* end = std::to_chars(number, number + sizeof number, static_cast<std::int16_t>(bits)).ptr;
        KeepCopy(text, std::string_view(number, static_cast<std::size_t>(end - number)));
        return true;
      }
      case 'd': {
        std::uint32_t bits = 0;
        if (!in_.U32(bits)) return false;
        const char* end = std::to_chars(number, number + sizeof number, static_cast<std::int32_t>(bits)).ptr;
        KeepCopy(text, std::string_view(number, static_cast<std::size_t>(end - number)));
        return true;
      }
      case 'f': {
        std::uint32_t bits = 0;
        if (!in_.U32(bits)) return false;
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The largest float takes 47 characters of "%f".
        const int n = std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
        KeepCopy(text, std::string_view(number, static_cast<std::size_t>(n)));
        return true;
      }
      default: return type >= '0' && type <= '9';
    }
  }

  // After its 'e' tag; the element is in the tree before its content is read.
  bool Element(RuBxmlNodeImpl& parent, int depth) {
    if (depth > kXmlMaxDepth) return false;
    auto* element = Make<RuBxmlElementImpl>();
    if (arena_ != nullptr)
      parent.LinkChild(element);
    else
      parent.AddChild(element);
    if (!Name(*element)) return false;
    for (;;) {
      std::uint8_t tag = 0;
      if (!in_.Byte(tag)) return false;
      if (tag == 'z') return true;
      if (tag == 'e') {
        if (!Element(*element, depth + 1)) return false;
      } else if (tag == 'a') {
        auto* attribute = Make<RuBxmlAttributeImpl>();
        if (arena_ != nullptr)
          element->LinkChild(attribute);
        else
          element->AddChild(attribute);
        std::uint8_t type = 0;
        if (!Name(*attribute) || !in_.Byte(type) || !Value(type, attribute->text_)) return false;
      } else if (!Value(tag, element->text_)) {
        return false;
      }
    }
  }

  StreamReader in_;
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
        text = std::string_view("", 0);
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
