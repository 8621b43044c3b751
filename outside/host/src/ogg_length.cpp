#include "ogg_length.h"

#include <ogg/ogg.h>
#include <sys/stat.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace headless_host {
namespace {

constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

// Pages end to end without a gap, the last one closing its stream.
bool PagesAreWhole(const std::string& bytes, std::string* reason) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  if (buffer == nullptr) {
    ogg_sync_clear(&sync);
    *reason = "no memory";
    return false;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  std::uint64_t whole = 0;
  bool last_ends_stream = false;
  bool gap = false;
  ogg_page page;
  for (;;) {
    const long step = ogg_sync_pageseek(&sync, &page);
    if (step == 0) break;
    if (step < 0) {  // bytes skipped: no page there, or its checksum failed
      gap = true;
      break;
    }
    whole += static_cast<std::uint64_t>(step);
    last_ends_stream = ogg_page_eos(&page) != 0;
  }
  ogg_sync_clear(&sync);
  if (gap || whole == 0) {
    *reason = "not an ogg stream";
    return false;
  }
  if (whole != bytes.size() || !last_ends_stream) {
    *reason = "truncated ogg stream";
    return false;
  }
  return true;
}

struct Cursor {
  const std::string* bytes;
  std::size_t at;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
  Cursor& c = *static_cast<Cursor*>(source);
  if (size == 0) return 0;
  const std::size_t left = c.bytes->size() - c.at;
  const std::size_t items = std::min(count, left / size);
  std::memcpy(out, c.bytes->data() + c.at, items * size);
  c.at += items * size;
  return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  Cursor& c = *static_cast<Cursor*>(source);
  const ogg_int64_t size = static_cast<ogg_int64_t>(c.bytes->size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(c.at);
  if (whence == SEEK_END) base = size;
  if (offset > size || offset < -size) return -1;
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > size) return -1;
  c.at = static_cast<std::size_t>(to);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Cursor*>(source)->at); }

}  // namespace

bool OggLengthMs(const std::string& bytes, std::uint64_t* length_ms, std::string* reason) {
  if (!PagesAreWhole(bytes, reason)) return false;
  Cursor cursor{&bytes, 0};
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  OggVorbis_File file;
  if (ov_open_callbacks(&cursor, &file, nullptr, 0, callbacks) != 0) {
    *reason = "not a vorbis stream";
    return false;
  }
  const double seconds = ov_time_total(&file, -1);
  ov_clear(&file);
  if (!(seconds >= 0) || seconds > 1e9) {
    *reason = "no play length";
    return false;
  }
  *length_ms = static_cast<std::uint64_t>(std::llround(seconds * 1000.0));
  return true;
}

bool OggFileLengthMs(const std::string& path, std::uint64_t* length_ms, std::string* reason) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *reason = "no such file";
    return false;
  }
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) {
    *reason = "no such file";
    return false;
  }
  const std::streamoff size = file.tellg();
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
    *reason = size < 0 ? "not readable" : "too large";
    return false;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(bytes.data(), size)) {
    *reason = "not readable";
    return false;
  }
  return OggLengthMs(bytes, length_ms, reason);
}

}  // namespace headless_host
