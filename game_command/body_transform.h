#pragma once
// The body transform of the command events: five reversible byte transforms
// (modes 1 to 5) that rewrite a body in place, keeping its length. The
// result depends only on the bytes, the mode and the 32-bit parameter; they
// allocate nothing. They hide nothing either: the router protection is what
// keeps the frames secret and whole. docs/ARCHITECTURE.md gives each mode
// for a peer to implement.
#include <cstdint>

namespace KOV_CLIENT {

// The sending side's transform of mode with parameter over the n bytes; the
// receiving side's undoes it. Any other mode leaves the bytes alone.
void ApplySendTransform(std::uint32_t mode, std::uint32_t parameter, std::uint8_t* bytes, std::uint32_t n);
void ApplyReceiveTransform(std::uint32_t mode, std::uint32_t parameter, std::uint8_t* bytes, std::uint32_t n);

}  // namespace KOV_CLIENT
