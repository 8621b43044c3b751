/*
 * Keeps a value's text and bytes side by side; setting bytes again, or a text over a non-empty
 * one, drops both first.
 */
#include "stage/curve/value_text_cache.h"

#include <cstring>

namespace KOV_CLIENT {

void ValueTextCache::clear() {
  text_.clear();
  bytes_.reset();
  length_ = 0;
  has_bytes_ = false;
  has_text_ = false;
}

void ValueTextCache::setText(const std::string& text) {
  if (!text_.empty()) clear();
  text_ = text;
  has_text_ = true;
}

void ValueTextCache::setBytes(const void* data, int length) {
  if (bytes_ != nullptr) clear();
  // Done before the cast, since -1 as a std::size_t would be a huge size.
  if (data == nullptr || length < 0) length = 0;
  const auto size = static_cast<std::size_t>(length);
  bytes_ = std::make_unique<char[]>(size + 1);  // zeroed
  if (size > 0) std::memcpy(bytes_.get(), data, size);
  length_ = length;
  has_bytes_ = true;
}

}  // namespace KOV_CLIENT
