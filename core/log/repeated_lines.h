#pragma once
// Log lines that repeat. Of one kind from one sender the first is written;
// those of the next second are only counted, and the next one written after
// that says how many were left out ("... (412 more)"), so that a peer
// sending the same bad message 20 000 times writes a line a second, not
// 20 000. At most 256 senders are remembered: the quiet ones are forgotten
// first, and beyond 256 loud ones the rest share one count. Not
// thread-safe: one per thread that writes.
#include <cstdint>
#include <map>
#include <utility>

#include "core/component_user_id.h"

class CRepeatedLines {
 public:
  // Whether a line of kind from this sender is due now; when it is, *more
  // is the number of its lines left out since the last one written.
  bool Due(const ComponentUserID& from, int kind, std::uint32_t* more);

 private:
  struct Entry {
    std::uint32_t written;
    std::uint32_t more;
  };
  std::map<std::pair<ComponentUserID, int>, Entry> entries_;
};
