#pragma once
// The value a property modifier last gave out, as text and as bytes.
#include <memory>
#include <string>

namespace KOV_CLIENT {

class ValueTextCache {
 public:
  ValueTextCache() = default;
  ValueTextCache(const ValueTextCache&) = delete;
  ValueTextCache& operator=(const ValueTextCache&) = delete;

  // Empty text, no bytes, both flags down.
  void clear();
  // A cache that holds a non-empty text is cleared first, bytes and all;
  // one holding bytes and an empty text keeps its bytes.
  void setText(const std::string& text);
  // A cache that holds bytes is cleared first, text and all. The copy gets
  // one 0 byte appended; a null data or a negative length counts as 0 bytes.
  void setBytes(const void* data, int length);
  // The length while bytes are held, else 0.
  int byteLength() const { return has_bytes_ ? length_ : 0; }

  const std::string& text() const { return text_; }
  // Null while no bytes are held.
  const char* bytes() const { return bytes_.get(); }
  bool hasText() const { return has_text_; }
  bool hasBytes() const { return has_bytes_; }

 private:
  std::string text_;
  std::unique_ptr<char[]> bytes_;
  int length_ = 0;
  bool has_bytes_ = false;
  bool has_text_ = false;
};

}  // namespace KOV_CLIENT
