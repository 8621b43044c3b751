#pragma once
// Conversion between wide text (wchar_t) and the module's multibyte text:
// GB18030, or UTF-8 when the flag is set. The converter owns the side it
// produced and frees it when destroyed; the side given is only referred to.
// A short result lies in the converter itself.
#include <algorithm>

class WideToMultiByte {
 public:
  // A null text leaves both sides null.
  explicit WideToMultiByte(const wchar_t* wide, bool utf8 = false);
  ~WideToMultiByte();
  WideToMultiByte(const WideToMultiByte&) = delete;
  WideToMultiByte& operator=(const WideToMultiByte&) = delete;

  const char* multibyte() const { return multibyte_; }
  const wchar_t* wide() const { return wide_; }
  operator const char*() const { return multibyte_; }

 protected:
  enum Direction { kWideToMultiByte = 0, kMultiByteToWide = 1 };
  WideToMultiByte(Direction direction, const char* multibyte, const wchar_t* wide)
      : direction_(direction), multibyte_(const_cast<char*>(multibyte)), wide_(const_cast<wchar_t*>(wide)) {}

  // Room for size elements of T: the converter's own when they fit.
  template <class T>
  T* Room(int size) {
    static_assert(alignof(T) <= alignof(wchar_t));
    const auto count = static_cast<unsigned>(size > 0 ? size : 1);
    if (count * sizeof(T) > sizeof inline_) return new T[count]();
    T* room = reinterpret_cast<T*>(inline_);
    std::fill_n(room, count, T{});
    return room;
  }
  bool Inline(const void* text) const { return text == inline_; }

  Direction direction_;
  char* multibyte_;
  wchar_t* wide_;
  alignas(wchar_t) char inline_[128];
};

class MultiByteToWide : public WideToMultiByte {
 public:
  explicit MultiByteToWide(const char* multibyte, bool utf8 = false);
  operator const wchar_t*() const { return wide_; }
};
