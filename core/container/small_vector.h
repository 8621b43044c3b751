#pragma once
// A vector of plain values whose first N elements live inside the object:
// for the lists of a few pointers that hot objects keep, so that walking
// them reads no second heap block. Past N the elements move to the heap
// (doubling), never back. Only for trivially copyable values; neither
// copied nor moved (the storage may be its own).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace KOV_CLIENT {

template <class T, std::size_t N>
class SmallVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T> && N > 0);

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  SmallVector() = default;
  ~SmallVector() {
    if (data_ != inline_) delete[] data_;
  }
  SmallVector(const SmallVector&) = delete;
  SmallVector& operator=(const SmallVector&) = delete;

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

  void push_back(const T& value) { insert(end(), value); }

  // Before pos; the new element's place.
  T* insert(const T* pos, const T& value) {
    const auto at = static_cast<std::size_t>(pos - data_);
    const T copy = value;  // value may be one of the elements
    if (size_ == capacity_) Grow();
    std::memmove(static_cast<void*>(data_ + at + 1), data_ + at, (size_ - at) * sizeof(T));
    data_[at] = copy;
    ++size_;
    return data_ + at;
  }

  // The element after the erased one's place.
  T* erase(const T* pos) {
    const auto at = static_cast<std::size_t>(pos - data_);
    std::memmove(static_cast<void*>(data_ + at), data_ + at + 1, (size_ - at - 1) * sizeof(T));
    --size_;
    return data_ + at;
  }

  // Keeps the storage.
  void clear() { size_ = 0; }

  template <class Pred>
  friend std::size_t erase_if(SmallVector& v, Pred pred) {
    T* kept = std::remove_if(v.begin(), v.end(), pred);
    const auto removed = static_cast<std::size_t>(v.end() - kept);
    v.size_ -= static_cast<std::uint32_t>(removed);
    return removed;
  }
  friend std::size_t erase(SmallVector& v, const T& value) {
    return erase_if(v, [&](const T& element) { return element == value; });
  }

 private:
  void Grow() {
    const std::uint32_t capacity = capacity_ * 2;
    T* grown = new T[capacity];
    std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(T));
    if (data_ != inline_) delete[] data_;
    data_ = grown;
    capacity_ = capacity;
  }

  T* data_ = inline_;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  T inline_[N];
};

}  // namespace KOV_CLIENT
