#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "qos_server/server.h"

namespace qos_server {

// One record as its line of the record file, without the line break.
std::string RecordLine(const Record& record);

// The record file, one line per record, held under a size: a line that
// would pass it first drops the older half of the file's lines.
class RecordFile {
 public:
  RecordFile(std::string path, std::uint64_t max_bytes);
  void Append(const std::string& line);

 private:
  void DropOlderHalf();

  std::string path_;
  std::uint64_t max_bytes_;
  std::uint64_t size_ = 0;
  std::ofstream out_;
};

}  // namespace qos_server
