#pragma once
// Conversion between wide text (wchar_t) and the module's multibyte text:
// GB18030, or UTF-8 when the flag is set. The converter owns the side it
// produced and frees it when destroyed; the side given is only referred to.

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

  Direction direction_;
  char* multibyte_;
  wchar_t* wide_;
};

class MultiByteToWide : public WideToMultiByte {
 public:
  explicit MultiByteToWide(const char* multibyte, bool utf8 = false);
  operator const wchar_t*() const { return wide_; }
};
