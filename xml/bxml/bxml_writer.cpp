// Saving the Bxml format. Strings get their ids in the order of first use in
// the walk: element name, attribute names and texts, element text, then the
// children. Every value is written as a string index ('x').
#include <cstdio>
#include <new>
#include <string_view>
#include <unordered_map>

#include "xml/bxml/ru_bxml_form.h"

namespace {

class BxmlWriter {
 public:
  bool Document(const RuBxmlDocumentImpl& document) {
    if (!Byte('D')) return false;
    for (const RuBxmlNodeImpl* child : document.Children())
      if (child->NodeType() == RuBxmlNodeImpl::kElement && !Element(static_cast<const RuBxmlElementImpl&>(*child)))
        return false;
    return Byte('Z');
  }

  // u32 count, then per id: u32 id, u32 length with the zero byte, the text
  // and the zero byte.
  bool StringTable(std::vector<unsigned char>& out) const {
    out.clear();
    U32(out, static_cast<std::uint32_t>(strings_.size()));
    for (std::size_t id = 0; id < strings_.size(); ++id) {
      const std::string_view text = strings_[id];
      if (out.size() + 8 + text.size() + 1 > kBxmlMaxStringTableSize) return false;
      U32(out, static_cast<std::uint32_t>(id));
      U32(out, static_cast<std::uint32_t>(text.size() + 1));
      out.insert(out.end(), text.begin(), text.end());
      out.push_back(0);
    }
    return true;
  }

  const std::vector<unsigned char>& Nodes() const { return nodes_; }

 private:
  static void U32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
  }

  bool Byte(unsigned char value) {
    if (nodes_.size() + 1 > kBxmlMaxNodeStreamSize) return false;
    nodes_.push_back(value);
    return true;
  }

  // The string's index, added on first use; false when the table is full.
  bool Index(const XmlString& text) {
    const std::string_view view(text.c_str());
    auto [it, added] = index_.try_emplace(view, strings_.size());
    if (added) {
      if (strings_.size() == kBxmlMaxStrings) return false;
      strings_.push_back(view);
    }
    return Byte(static_cast<unsigned char>(it->second & 0xFF)) && Byte(static_cast<unsigned char>(it->second >> 8));
  }

  bool Element(const RuBxmlElementImpl& element) {
    if (!Byte('e') || !Index(element.Name())) return false;
    for (const RuBxmlNodeImpl* child : element.Children()) {
      if (child->NodeType() != RuBxmlNodeImpl::kAttribute) continue;
      const auto& attribute = static_cast<const RuBxmlAttributeImpl&>(*child);
      if (!Byte('a') || !Index(attribute.Name()) || !Byte('x') || !Index(attribute.Text())) return false;
    }
    if (!Byte('x') || !Index(element.Text())) return false;
    for (const RuBxmlNodeImpl* child : element.Children())
      if (child->NodeType() == RuBxmlNodeImpl::kElement && !Element(static_cast<const RuBxmlElementImpl&>(*child)))
        return false;
    return Byte('z');
  }

  std::vector<unsigned char> nodes_;
  std::vector<std::string_view> strings_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace

bool RuBxmlDocumentImpl::SaveFile(const char* path) {
  if (path == nullptr) return false;
  std::vector<unsigned char> table;
  unsigned char head[kBxmlHeaderSize];
  try {
    BxmlWriter writer;
    if (!writer.Document(*this) || !writer.StringTable(table)) return false;
    header_.string_table_size = static_cast<std::uint32_t>(table.size());
    header_.node_stream_size = static_cast<std::uint32_t>(writer.Nodes().size());
    EncodeBxmlHeader(header_, head);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(head, sizeof head, 1, file) == 1 &&
                         std::fwrite(table.data(), table.size(), 1, file) == 1 &&
                         std::fwrite(writer.Nodes().data(), writer.Nodes().size(), 1, file) == 1;
    // A full disk may show only at the final flush.
    return std::fclose(file) == 0 && written;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
