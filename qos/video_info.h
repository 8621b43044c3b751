#pragma once
// The graphics adapter query: reads the machine's video controllers once,
// through the management service, when the QoS reporter thread starts, and
// keeps for each its memory, resolution, name, processor and driver version.
// Its progress goes both to the log and to the standard output.
#include <cstdint>
#include <stdexcept>

// A property value that does not convert to the integer it must be: the
// query ends at once.
class VideoInfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VideoAdapterRecord {
  std::int32_t memory_mb;
  std::uint32_t horizontal_resolution;
  std::uint32_t vertical_resolution;
  // 0-terminated, in the system's narrow encoding.
  char description[128];
  char video_processor[128];
  char driver_version[128];
};

class VideoInfo final {
 public:
  static constexpr int kMaxAdapters = 16;

  VideoInfo();

  // Fills one record per controller, at most kMaxAdapters (later ones are
  // ignored). A failing step of the service prints its message and leaves
  // the records as they were. Throws VideoInfoError for a property that does
  // not convert.
  virtual void QueryAdapters();

  VideoAdapterRecord adapters[kMaxAdapters];
  int adapter_count;
};
