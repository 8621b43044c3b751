#include "os/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "os/codepage.h"

namespace os {

ConsoleHandle GetStdInputHandle() { return STDIN_FILENO; }

std::uint32_t ReadConsoleBytes(ConsoleHandle handle, void* buffer, std::uint32_t size) {
  ssize_t n;
  do {
    n = ::read(static_cast<int>(handle), buffer, size);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}

void PrintConsoleLine(const char* text) {
  if (text == nullptr) text = "";
  const int wide_length = MultiByteToWideChar(kCodePageGb18030, text, -1, nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(wide_length > 0 ? wide_length : 1), L'\0');
  if (wide_length > 0) MultiByteToWideChar(kCodePageGb18030, text, -1, wide.data(), wide_length);
  const int length = WideCharToMultiByte(kCodePageUtf8, wide.data(), -1, nullptr, 0);
  std::vector<char> utf8(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (length > 0) WideCharToMultiByte(kCodePageUtf8, wide.data(), -1, utf8.data(), length);
  std::printf("%s\n", utf8.data());
  std::fflush(stdout);
}

}  // namespace os
