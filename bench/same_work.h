#pragma once
// Pieces of the anchors that do a path's work by hand: the log lines a path
// writes, captured from one untimed run of it, written again through the
// logger one call a line, as the path's own writes reach it.
#include <utility>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"

namespace bench {

using LogLines = std::vector<corekit::LoggedLine>;

template <class Block>
LogLines LinesOf(Block&& block) {
  corekit::LogCapture capture;
  std::forward<Block>(block)();
  return capture.Lines();
}

inline void WriteLines(ILogger* logger, const LogLines& lines) {
  for (const corekit::LoggedLine& line : lines) logger->Write(line.category, line.level, 0, 0, line.text.c_str());
}

}  // namespace bench
