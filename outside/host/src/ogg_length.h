#pragma once
// The play length of an Ogg Vorbis file, as the headless music player needs
// it to know when a song ends.
#include <cstdint>
#include <string>

namespace headless_host {

// The length in milliseconds of the whole, undamaged Ogg Vorbis stream in
// bytes: every byte belongs to a page whose checksum holds, the last page
// ends the stream, and the stream is Vorbis. False (with a reason) for
// anything else: truncated, corrupt or foreign bytes play nothing.
bool OggLengthMs(const std::string& bytes, std::uint64_t* length_ms, std::string* reason);

// The same for the file at path, read whole; files over 64 MiB are refused.
bool OggFileLengthMs(const std::string& path, std::uint64_t* length_ms, std::string* reason);

}  // namespace headless_host
