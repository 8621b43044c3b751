#pragma once
// Warnings that repeat. Of one kind from one source (a link; 0 for the
// connection or service itself) the first is written; those of the next
// second are only counted, and the next one written after that says how
// many were left out: "... (412 more)". A peer that sends the same bad frame
// 10 000 times thus writes a line a second, not 10 000. One per thread.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "corekit/logger.h"

namespace corekit::net {

class RepeatLog {
 public:
  // make_text is called only when the line is written.
  template <class MakeText>
  void Warn(std::uint32_t source, const char* kind, MakeText&& make_text, int level = LogLevel::warning) {
    if (Entry* entry = Due(source, kind)) Write(*entry, make_text(), level);
  }
  // Writes what is still counted for source, and forgets it.
  void Forget(std::uint32_t source);
  // Writes what is counted of the kinds whose second has passed.
  void FlushDue();

 private:
  struct Entry {
    std::uint32_t written;  // tick count of the last line
    std::uint32_t more = 0;
    std::string text;  // of the last line
    int level = LogLevel::warning;
  };
  // The entry when a line is due now; null when this one is only counted.
  Entry* Due(std::uint32_t source, const char* kind);
  void Write(Entry& entry, std::string text, int level);

  std::map<std::pair<std::uint32_t, std::string>, Entry> entries_;
};

// The lines that each link of a flood would write (a link up or down, a
// link dropped, an unproved hello, a peer's new session): one process-wide
// RepeatLog, whose kind is the line's text with every run of digits as one,
// so that lines told apart only by an address, a port, an id or a size
// count together. Any thread.
void LogBounded(int level, const std::string& text);
// Writes what the process-wide lines have counted and not yet said, once
// their second has passed.
void FlushBoundedLines();

}  // namespace corekit::net
