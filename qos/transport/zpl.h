#pragma once
// The metadata packer. A message lives in memory as a fixed-size structure
// with every array at its maximum; on the wire it is big-endian, its arrays
// are cut to their counts and its strings carry a length prefix. One generic
// walk over a type's description converts between the two, laid out once
// per type as a plan: no message has code of its own.
#include <cstddef>
#include <cstdint>

// Error codes, returned as negative 32-bit values; 0 is success.
constexpr int kZplErrVersion = static_cast<int>(0x82010401u);       // base version above the cut-off
constexpr int kZplErrShortBuffer = static_cast<int>(0x82010402u);   // wire buffer or datagram too short
constexpr int kZplErrReferTooBig = static_cast<int>(0x82010403u);   // a count above the declared maximum
constexpr int kZplErrTooDeep = static_cast<int>(0x82010404u);       // more than kZplMaxDepth levels
constexpr int kZplErrStringLength = static_cast<int>(0x82010406u);  // a string too long, empty or unterminated
constexpr int kZplErrShortHost = static_cast<int>(0x82010407u);     // the structure is too small
constexpr int kZplErrVersionIndicator = static_cast<int>(0x82010408u);

constexpr int kZplMaxDepth = 32;

enum class zpl_base : std::uint8_t {
  smalluint,  // 16-bit unsigned
  int32,      // "int"
  uint32,     // "uint"
  long32,     // "long": 32-bit signed, in memory as on the wire
  ip,         // an IPv4 address as a 32-bit value
  char8,      // a byte, copied as is
  string,     // a 0-terminated text of a declared size
  struct_,
  union_,
};

enum class zpl_kind : std::uint8_t { struct_, union_ };

struct zpl_meta;

// An integer field of the enclosing structure that another field reads: an
// array's actual count or a union's member id.
struct zpl_ref {
  const char* name = nullptr;  // null: none
  std::uint32_t offset = 0;
  std::uint8_t width = 0;
  bool is_signed = false;
};

// Where a part's packed byte count goes: the field's place in memory and on
// the wire, both from the start of the structure that holds the part (for a
// type's own length field, from the type's own start).
struct zpl_length {
  std::uint32_t host_offset = 0;
  std::uint32_t wire_offset = 0;
  std::uint8_t width = 0;  // 0: no length field
};

struct zpl_entry {
  const char* name = nullptr;
  int version = 10;  // the version that added the field
  zpl_base base = zpl_base::int32;
  std::uint32_t offset = 0;              // in the enclosing structure
  std::uint32_t unit = 0;                // bytes of one element in memory (a string's declared size)
  std::int32_t count = 1;                // declared count; the maximum for a variable array
  zpl_ref refer;                         // the actual count of a variable array
  std::uint8_t prefix = 0;               // width of a string's length prefix
  const zpl_meta* meta = nullptr;        // the type of a struct or union field
  zpl_ref selector;                      // the member id of a union field
  std::int32_t id_low = 0, id_high = 0;  // the ids a union member stands for
  zpl_length length;
  std::int64_t default_value = 0;
  const char* default_text = nullptr;
};

struct zpl_meta {
  const char* name;
  zpl_kind kind;
  int base_version;
  int current_version;
  std::uint32_t size;  // bytes in memory
  const zpl_entry* entries;
  int entry_count;  // union members in ascending id order
  zpl_length own_length;
  int version_indicator = -1;  // entry whose value is the version of what follows
};

struct zpl_macro {
  const char* name;  // at most 63 characters
  std::int32_t value;
};

struct zpl_metalib {
  const char* name;
  const zpl_macro* macros;
  int macro_count;
  const zpl_meta* const* index;  // sorted by name, bytes compared unsigned
  int type_count;
};

// The type of that name in lib, or null.
const zpl_meta* zpl_find_meta_by_name(const zpl_metalib* lib, const char* name);

// Packs the structure of host_size bytes at host into out (capacity
// *out_size). Fields newer than cutoff are left out; 0 means the newest. On
// return *out_size holds the bytes written, also those written before an
// error. 0 or an error code.
int zpl_pack(const zpl_meta* meta, void* out, std::size_t* out_size, const void* host, std::size_t host_size,
             int cutoff);

// Unpacks *in_size bytes of in into the structure at host (capacity
// *host_size). Fields newer than cutoff take their defaults. On return
// *host_size holds the structure bytes filled (up to the end of the last one
// written) and *in_size the bytes consumed, also after an error. 0 or an
// error code.
int zpl_unpack(const zpl_meta* meta, void* host, std::size_t* host_size, const void* in, std::size_t* in_size,
               int cutoff);

// zpl_pack and zpl_unpack run a plan made once per type where it gives what
// the walk over the description gives; these take the walk alone, for the
// tests and fuzz target that hold the two to each other.
int zpl_pack_by_walk(const zpl_meta* meta, void* out, std::size_t* out_size, const void* host, std::size_t host_size,
                     int cutoff);
int zpl_unpack_by_walk(const zpl_meta* meta, void* host, std::size_t* host_size, const void* in, std::size_t* in_size,
                       int cutoff);

// The 16-bit characters before the first 0, at most limit.
std::size_t zpl_wcsnlen(const std::uint16_t* text, std::size_t limit);
