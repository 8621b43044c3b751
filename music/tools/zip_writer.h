#pragma once
// Writes zip archives with minizip's zip side, for the sample level tool, the
// tests and the benchmark. A member may declare a size and checksum of its
// own (its bytes deflated as they are), so that archives that lie can be made.
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zip_writer {

struct Member {
  Member(std::string member_name = {}, std::string member_bytes = {})
      : name(std::move(member_name)), bytes(std::move(member_bytes)) {}
  std::string name;
  std::string bytes;
  std::uint32_t dos_date_time = (44u << 25) | (5u << 21) | (6u << 16) | (12u << 11) | (34u << 5) | 28u;
  bool stored = false;  // no compression
  std::optional<std::uint64_t> declared_size;
  std::optional<std::uint32_t> declared_crc;
};

inline std::uint32_t Crc(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Raw deflate of bytes, as a zip member holds it.
inline std::string Deflate(const std::string& bytes) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// True when the archive was written whole to path.
inline bool Write(const std::string& path, const std::vector<Member>& members) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const Member& m : members) {
    zip_fileinfo info{};
    info.dosDate = m.dos_date_time;
    const bool raw = m.declared_size.has_value() || m.declared_crc.has_value();
    const int method = m.stored ? 0 : Z_DEFLATED;
    ok = ok && zipOpenNewFileInZip2_64(zip, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                       Z_DEFAULT_COMPRESSION, raw ? 1 : 0, 0) == ZIP_OK;
    const std::string body = raw && !m.stored ? Deflate(m.bytes) : m.bytes;
    ok = ok && zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())) == ZIP_OK;
    if (raw) {
      ok = ok && zipCloseFileInZipRaw64(zip, m.declared_size.value_or(m.bytes.size()),
                                        m.declared_crc.value_or(Crc(m.bytes))) == ZIP_OK;
    } else {
      ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace zip_writer
