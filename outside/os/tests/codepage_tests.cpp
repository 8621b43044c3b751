// The code page conversions against iconv itself: every two-byte GB18030
// code and every character of the basic plane, each alone and between
// ASCII, convert to what iconv makes of them, and so does well-formed
// UTF-8; what iconv refuses still becomes the replacement.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "os/codepage.h"

namespace {

// What iconv makes of in, or nothing when it refuses any of it.
template <class To, class From>
std::optional<std::basic_string<To>> Iconv(const char* to, const char* from, const std::basic_string<From>& in) {
  iconv_t cd = iconv_open(to, from);
  std::basic_string<To> out(in.size() * 4 + 4, To{});
  char* src = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
  size_t src_left = in.size() * sizeof(From);
  char* dst = reinterpret_cast<char*>(out.data());
  size_t dst_left = out.size() * sizeof(To);
  const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dst_left / sizeof(To));
  return out;
}

std::wstring ToWide(unsigned code_page, const std::string& text) {
  const int length = os::MultiByteToWideChar(code_page, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'#');
  EXPECT_EQ(os::MultiByteToWideChar(code_page, text.data(), static_cast<int>(text.size()), wide.data(), length),
            length);
  return wide;
}

std::string ToGb18030(const std::wstring& wide) {
  const int length =
      os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
  std::string narrow(static_cast<std::size_t>(length), '#');
  EXPECT_EQ(
      os::WideCharToMultiByte(os::kCodePageGb18030, wide.data(), static_cast<int>(wide.size()), narrow.data(), length),
      length);
  return narrow;
}

TEST(CodePage, EveryTwoByteCodeReadsAsIconvReadsIt) {
  int compared = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
      const auto expected = Iconv<wchar_t>("WCHAR_T", "GB18030", code);
      ASSERT_TRUE(expected.has_value()) << std::hex << lead << trail;
      const std::wstring alone = ToWide(os::kCodePageGb18030, code);
      ASSERT_EQ(alone, *expected) << std::hex << lead << trail;
      ASSERT_EQ(ToWide(os::kCodePageGb18030, "a" + code + code + "z"), L"a" + *expected + *expected + L"z")
          << std::hex << lead << trail;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 126 * 190);
}

TEST(CodePage, EveryCharacterOfTheBasicPlaneIsWrittenAsIconvWritesIt) {
  int refused = 0;
  for (std::uint32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::wstring wide(1, static_cast<wchar_t>(c));
    const auto expected = Iconv<char>("GB18030", "WCHAR_T", wide);
    // What iconv refuses is written as the code page's replacement.
    const std::string written = expected.value_or("?");
    refused += expected.has_value() ? 0 : 1;
    ASSERT_EQ(ToGb18030(wide), written) << std::hex << c;
    ASSERT_EQ(ToGb18030(L"a" + wide + wide + L"z"), "a" + written + written + "z") << std::hex << c;
    // Read back, a written code is the character again.
    if (expected.has_value()) {
      ASSERT_EQ(ToWide(os::kCodePageGb18030, written), wide) << std::hex << c;
    }
  }
  // The private-use characters GB18030 has no code for are few.
  EXPECT_LT(refused, 100);
}

TEST(CodePage, Utf8ReadsAsIconvReadsIt) {
  // Every character, each of the four lengths of UTF-8.
  for (std::uint32_t c = 1; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 97) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::wstring wide(1, static_cast<wchar_t>(c));
    const auto utf8 = Iconv<char>("UTF-8", "WCHAR_T", wide);
    ASSERT_TRUE(utf8.has_value()) << std::hex << c;
    ASSERT_EQ(ToWide(os::kCodePageUtf8, "<" + *utf8 + ">"), L"<" + wide + L">") << std::hex << c;
  }
  // What is no UTF-8 (overlong forms, surrogates, cut or stray bytes) becomes one replacement a byte.
  const struct {
    const char* bytes;
    const wchar_t* wide;
  } cases[] = {
      {"a\xC0\x80z", L"a\xFFFD\xFFFDz"},
      {"a\xED\xA0\x80z", L"a\xFFFD\xFFFD\xFFFDz"},

      {"a\xE4\xB8", L"a\xFFFD\xFFFD"},
      {"\x80\xE4\xB8\xAD", L"\xFFFD\x4E2D"},
  };
  for (const auto& [bytes, wide] : cases) EXPECT_EQ(ToWide(os::kCodePageUtf8, bytes), wide) << bytes;
}

}  // namespace
