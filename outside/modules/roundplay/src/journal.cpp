/*
 * Keeps the journal as one growing string, a newline after each line, and formats pointers and
 * values for it.
 */
#include "journal.h"

#include <cstdio>

namespace roundplay {
namespace {

std::string& Lines() {
  static std::string lines;
  return lines;
}

}  // namespace

void Record(const std::string& line) {
  Lines() += line;
  Lines() += '\n';
}

const std::string& Journal() { return Lines(); }

void Forget() { Lines().clear(); }

std::string PointerText(const void* pointer) {
  if (pointer == nullptr) return "null";
  // "0x", up to 16 digits for a 64-bit value and the terminator need 19 bytes.
  char text[24];
  std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(pointer)));
  return text;
}

std::string ValueText(std::intptr_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(static_cast<std::uintptr_t>(value)));
  return text;
}

}  // namespace roundplay
