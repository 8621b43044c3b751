#pragma once
// A text fixed when it is made, its characters inside the object while they
// fit in N - 1 (and the terminating NUL), on the heap past that: for the
// resource names that objects made by the thousand (a dressed entity's load
// operations) keep for their life, so that making one allocates nothing
// more. Neither copied nor moved (the storage may be its own).
#include <cstddef>
#include <cstring>
#include <string_view>

namespace KOV_CLIENT {

template <std::size_t N>
class InlineText {
  static_assert(N > 1);

 public:
  explicit InlineText(std::string_view text) : size_(text.size()) {
    if (size_ >= N) data_ = new char[size_ + 1];
    if (size_ != 0) std::memcpy(data_, text.data(), size_);
    data_[size_] = '\0';
  }
  ~InlineText() {
    if (data_ != inline_) delete[] data_;
  }
  InlineText(const InlineText&) = delete;
  InlineText& operator=(const InlineText&) = delete;

  const char* c_str() const { return data_; }
  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  char* data_ = inline_;
  std::size_t size_;
  char inline_[N];
};

}  // namespace KOV_CLIENT
