#pragma once
// The Bxml file: a 20-byte header, a string table and a node stream, all
// integers little-endian. The tree refers to its names and texts by 16-bit
// index into the string table.
//
//   header  u16 magic 0x4258 ("XB"), u8 0, u8 header size 20,
//           u32 string-table size S, u32 node-stream size N, u32 0, u32 0
//   table   u32 count, then per entry u32 id, u32 length L, L bytes (the
//           text and its zero byte)
//   stream  'D' element* 'Z'; element = 'e' u16 name item* 'z';
//           item = element | 'a' u16 name value | value (the element's text);
//           value = 'x' u16 index | 'b' u8 | 'w' i16 | 'd' i32 | 'f' f32 | '0'..'9'
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class RuBxmlDocumentImpl;

struct BxmlHeader {
  std::uint16_t magic = 0x4258;
  std::uint8_t reserved = 0;
  std::uint8_t header_size = 20;
  std::uint32_t string_table_size = 0;
  std::uint32_t node_stream_size = 0;
  std::uint32_t reserved1 = 0;
  std::uint32_t reserved2 = 0;
};

constexpr std::size_t kBxmlHeaderSize = 20;
constexpr std::uint32_t kBxmlMaxStringTableSize = 8388480;
constexpr std::size_t kBxmlMaxNodeStreamSize = 8388608;
// Ids run from 0 to 65534, so that the index 0xFFFF names no string.
constexpr std::size_t kBxmlMaxStrings = 65535;

void EncodeBxmlHeader(const BxmlHeader& header, unsigned char out[kBxmlHeaderSize]);
BxmlHeader DecodeBxmlHeader(const unsigned char in[kBxmlHeaderSize]);

// Whether a file of size bytes holds the string table and node stream the
// header announces, with a string table of at most kBxmlMaxStringTableSize.
bool BxmlSizesFit(const BxmlHeader& header, std::size_t size);

// A file's string table and node stream, once the header's sizes are found
// to fit the file (only S and N are checked).
struct BxmlParts {
  BxmlHeader header;
  std::span<const unsigned char> string_table;
  std::span<const unsigned char> node_stream;
};
bool SplitBxmlFile(const unsigned char* data, std::size_t size, BxmlParts& parts);

// The texts by id. Each text ends at its zero byte or at its entry's end.
// False when the table is malformed: an entry past its end, or an id that
// is out of range or repeated.
[[nodiscard]] bool ReadBxmlStringTable(std::span<const unsigned char> table, std::vector<std::string_view>& strings);

// Appends the stream's elements to document; false when the stream is
// malformed or nests deeper than kXmlMaxDepth (what was read stays).
[[nodiscard]] bool ReadBxmlNodeStream(std::span<const unsigned char> stream,
                                      const std::vector<std::string_view>& strings, RuBxmlDocumentImpl& document);
