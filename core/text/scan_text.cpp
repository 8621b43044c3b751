/*
 * Walks format and text side by side in one template, which the float and the int reader share,
 * each with its own conversion letter; the answer is how many fields were stored before the first
 * misfit.
 */
#include "core/text/scan_text.h"

#include <cstring>

#include "core/text/str_to_number.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class T>
int Scan(const char* text, const char* format, char conversion, T* out, int count) {
  if (text == nullptr || format == nullptr) return 0;
  const char* p = text;
  const char* const text_end = text + std::strlen(text);
  int stored = 0;
  for (const char* f = format; *f != '\0'; ++f) {
    if (IsBlank(*f)) {
      while (IsBlank(*p)) ++p;
      continue;
    }
    if (f[0] == '%' && f[1] == conversion) {
      if (stored >= count) return stored;
      const char* end = p;
      T value{};
      if (!g_ParseLeadingNumberIn(p, text_end, value, &end)) return stored;
      out[stored++] = value;
      p = end;
      ++f;
      continue;
    }
    // A text that ends early stops here too, since its closing 0 equals no format character: "(1"
    // read by "(%f,%f)" stores 1 and answers one field.
    if (*p != *f) return stored;
    ++p;
  }
  return stored;
}

}  // namespace

int ScanFloats(const char* text, const char* format, float* out, int count) {
  return Scan(text, format, 'f', out, count);
}

int ScanInts(const char* text, const char* format, int* out, int count) { return Scan(text, format, 'd', out, count); }
