#pragma once
// Conversion between the system's multibyte code pages and wide text
// (wchar_t in memory), with the calling contract of the Windows functions the
// system was written against: a length of -1 means "up to and including the
// terminating zero"; a destination size of 0 only measures.
#include <string>
#include <string_view>

namespace os {

constexpr unsigned kCodePageGb18030 = 54936;
constexpr unsigned kCodePageUtf8 = 65001;

// Returns the number of bytes written (or needed when dst_size is 0), 0 on
// failure (unknown code page, destination too small). Characters the code
// page cannot hold become '?'.
int WideCharToMultiByte(unsigned code_page, const wchar_t* src, int src_len, char* dst, int dst_size);

// Returns the number of wide characters written (or needed). Bytes that are
// not valid in the code page become U+FFFD, one per byte.
int MultiByteToWideChar(unsigned code_page, const char* src, int src_len, wchar_t* dst, int dst_size);

// Text in the system's narrow encoding (GB18030) as UTF-8, for what a person
// reads (the console, log files). ASCII is copied as it is; bytes that are no
// GB18030 become U+FFFD.
std::string Utf8FromGb18030(std::string_view text);

}  // namespace os
