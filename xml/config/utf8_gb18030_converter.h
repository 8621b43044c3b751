#pragma once
// A text converted between UTF-8 and GB18030 through wide text. Both
// pointers first refer to the given text; the one of the other encoding is
// then replaced by the converted copy, which the converter owns and frees.
// Keep the converter while its texts are used.

class Utf8Gb18030Converter {
 public:
  // utf8_to_gb18030: the direction. A null text leaves both pointers null.
  Utf8Gb18030Converter(const char* text, bool utf8_to_gb18030);
  ~Utf8Gb18030Converter();
  Utf8Gb18030Converter(const Utf8Gb18030Converter&) = delete;
  Utf8Gb18030Converter& operator=(const Utf8Gb18030Converter&) = delete;

  const char* gb18030() const { return gb18030_; }
  const char* utf8() const { return utf8_; }

 private:
  bool utf8_to_gb18030_;
  char* gb18030_;
  char* utf8_;
};
