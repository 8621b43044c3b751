// Random bytes as a message cut at random points, and as hex texts: feeding
// the pieces gives the whole message's digest, and FromHex and g_ParseHex
// read nothing past the text's terminator (the text is a copy of exactly its
// size, so that ASan sees an over-read).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "music/md5_digest.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KOV_CLIENT::Md5Digest whole;
  whole.Compute(data, size);
  const std::string hex = whole.ToHex();
  Check(hex.size() == 32 && hex.find_first_not_of("0123456789abcdef") == std::string::npos);

  // Up to three cuts, taken from the first bytes.
  KOV_CLIENT::Md5Digest pieces;
  pieces.Init();
  std::size_t at = 0;
  for (std::size_t i = 0; i < 3 && i < size; ++i) {
    const std::size_t cut = at + (size - at == 0 ? 0 : data[i] % (size - at + 1));
    pieces.Update(data + at, cut - at);
    at = cut;
  }
  pieces.Update(data + at, size - at);
  pieces.Final();
  Check(pieces.ToHex() == hex);

  KOV_CLIENT::Md5Digest back;
  back.FromHex(hex.c_str());
  Check(back.ToHex() == hex);

  const std::unique_ptr<char[]> text(new char[size + 1]);
  if (size > 0) std::memcpy(text.get(), data, size);
  text[size] = '\0';
  back.FromHex(text.get());
  // Each byte comes from a pair of the text, before its terminator.
  const std::size_t length = std::strlen(text.get());
  for (std::size_t i = std::min<std::size_t>(length / 2, 16); i < 16; ++i) Check(back.Bytes()[i] == 0);
  const std::uint32_t value = KOV_CLIENT::g_ParseHex(text.get());
  if (length == 0) Check(value == 0);
  return 0;
}
