#include "os/console.h"

#include <unistd.h>

#include <cerrno>

namespace os {

ConsoleHandle GetStdInputHandle() { return STDIN_FILENO; }

std::uint32_t ReadConsoleBytes(ConsoleHandle handle, void* buffer, std::uint32_t size) {
  ssize_t n;
  do {
    n = ::read(static_cast<int>(handle), buffer, size);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? static_cast<std::uint32_t>(n) : 0;
}

}  // namespace os
