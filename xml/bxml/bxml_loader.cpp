// Loading the Bxml format. Every count and size in a file is checked
// against the bytes that remain before it is used.
#include <cstdio>
#include <cstring>
#include <new>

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

  bool Byte(std::uint8_t& value) { return Take(1, [&](const unsigned char* p) { value = p[0]; }); }
  bool U16(std::uint16_t& value) { return Take(2, [&](const unsigned char* p) { value = U16At(p); }); }
  bool U32(std::uint32_t& value) { return Take(4, [&](const unsigned char* p) { value = U32At(p); }); }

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

class NodeStreamLoader {
 public:
  NodeStreamLoader(std::span<const unsigned char> stream, const std::vector<std::string_view>& strings)
      : in_(stream), strings_(strings) {}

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
  std::string_view String(std::uint16_t index) const {
    return index < strings_.size() ? strings_[index] : std::string_view();
  }

  bool Name(RuBxmlNodeImpl& node) {
    std::uint16_t index = 0;
    if (!in_.U16(index)) return false;
    node.AssignValue(String(index));
    return true;
  }

  // A value of the given type into text; the digit types leave it as it is.
  bool Value(std::uint8_t type, std::string& text) {
    char number[64];
    switch (type) {
      case 'x': {
        std::uint16_t index = 0;
        if (!in_.U16(index)) return false;
        text.assign(String(index));
        return true;
      }
      case 'b': {
        std::uint8_t byte = 0;
        if (!in_.Byte(byte)) return false;
        text = byte != 0 ? std::string(1, static_cast<char>(byte)) : std::string();
        return true;
      }
      case 'w': {
        std::uint16_t bits = 0;
        if (!in_.U16(bits)) return false;
        std::snprintf(number, sizeof number, "%d", static_cast<int>(static_cast<std::int16_t>(bits)));
        text = number;
        return true;
      }
      case 'd': {
        std::uint32_t bits = 0;
        if (!in_.U32(bits)) return false;
        std::snprintf(number, sizeof number, "%d", static_cast<std::int32_t>(bits));
        text = number;
        return true;
      }
      case 'f': {
        std::uint32_t bits = 0;
        if (!in_.U32(bits)) return false;
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // The largest float takes 47 characters.
        std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
        text = number;
        return true;
      }
      default:
        return type >= '0' && type <= '9';
    }
  }

  // After its 'e' tag; the element is in the tree before its content is read.
  bool Element(RuBxmlNodeImpl& parent, int depth) {
    if (depth > kXmlMaxDepth) return false;
    auto* element = new RuBxmlElementImpl;
    parent.AddChild(element);
    if (!Name(*element)) return false;
    for (;;) {
      std::uint8_t tag = 0;
      if (!in_.Byte(tag)) return false;
      if (tag == 'z') return true;
      if (tag == 'e') {
        if (!Element(*element, depth + 1)) return false;
      } else if (tag == 'a') {
        auto* attribute = new RuBxmlAttributeImpl;
        element->AddChild(attribute);
        std::uint8_t type = 0;
        if (!Name(*attribute) || !in_.Byte(type) || !Value(type, attribute->text)) return false;
      } else if (!Value(tag, element->text)) {
        return false;
      }
    }
  }

  StreamReader in_;
  const std::vector<std::string_view>& strings_;
};

}  // namespace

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
  return NodeStreamLoader(stream, strings).Load(document);
}

bool RuBxmlDocumentImpl::LoadBytes(const unsigned char* data, std::size_t size) {
  BxmlParts parts;
  std::vector<std::string_view> strings;
  try {
    return SplitBxmlFile(data, size, parts) && ReadBxmlStringTable(parts.string_table, strings) &&
           ReadBxmlNodeStream(parts.node_stream, strings, *this);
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
