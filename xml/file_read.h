#pragma once
// Reading a whole file the way both forms load one: from the packed store,
// or from an open file of the local file system.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum class PackedRead { kNotOpened, kTooSmall, kTooLarge, kReadFailed, kRead };

// Opens path in the packed store and reads it whole into bytes with one
// read. kTooSmall when the file has fewer than min_size bytes, kTooLarge
// (nothing read) when it has more than max_size. spare bytes of room are
// kept after the bytes read, for what the caller appends.
PackedRead ReadPackedFile(const char* path, std::size_t min_size, std::string& bytes, std::size_t max_size = SIZE_MAX,
                          std::size_t spare = 0);

enum class LocalRead { kNotOpened, kEmpty, kReadFailed, kRead };

// Reads the regular file at path of the local file system whole into bytes:
// one open, one size query and one read, where a C stream would seek and
// read in buffer-sized steps. kEmpty for a file of no bytes; kReadFailed
// for one that is not a regular file or that reads short. spare as above.
LocalRead ReadLocalFile(const char* path, std::string& bytes, std::size_t spare = 0);

// The size of an open file found by seeking to its end and back to its
// start; -1 when the file cannot be seeked.
long OpenFileSize(FILE* file);
