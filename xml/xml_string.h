#pragma once
// A name, value or text of a node: either bytes that live as long as the
// node's document (its arena, its file) and that the string only points at,
// or a copy of its own. Always zero-terminated; the bytes may hold a 0 byte
// of their own before the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

class XmlString {
 public:
  XmlString() = default;
  explicit XmlString(std::string_view text) { Assign(text); }
  // Made pointing at text, as by Refer.
  struct Pointing {};
  XmlString(Pointing, std::string_view text) : data_(text.data()), size_(static_cast<std::uint32_t>(text.size())) {}
  ~XmlString() { Drop(); }
  XmlString(const XmlString&) = delete;
  XmlString& operator=(const XmlString&) = delete;

  // Points at size bytes and the zero after them, which outlive the string.
  // Sizes are below 4 GiB (a document's file is at most 16 MiB).
  void Refer(const char* text, std::size_t size) {
    Drop();
    data_ = text;
    size_ = static_cast<std::uint32_t>(size);
  }
  // Takes a copy of text; throws std::bad_alloc, also for 4 GiB and more.
  void Assign(std::string_view text) {
    if (text.size() >= UINT32_MAX) throw std::bad_alloc();
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) throw std::bad_alloc();
    if (!text.empty()) std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    Drop();
    data_ = copy;
    size_ = static_cast<std::uint32_t>(text.size());
    owned_ = true;
  }

  // Back to the empty text.
  void Clear() { Drop(); }

  const char* c_str() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_, size_}; }
  bool operator==(std::string_view text) const { return view() == text; }

 private:
  void Drop() {
    if (owned_) std::free(const_cast<char*>(data_));
    data_ = "";
    size_ = 0;
    owned_ = false;
  }

  const char* data_ = "";
  std::uint32_t size_ = 0;
  bool owned_ = false;
};
