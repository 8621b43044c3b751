// Not a decoder: a signed overflow planted on purpose, at which the fuzz
// build's sanitizers must stop the run and save the input. Its test passes
// only when they do (cmake/expect_sanitizer_stop.cmake).
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  volatile int value = 2147483647;
  if (size > 0) value = value + data[0] + 1;
  return 0;
}
