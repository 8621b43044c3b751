#pragma once
// Test control of os/process_end.h: while recording, EndProcess keeps the
// code and returns, so that a test sees the process end it asked for.
#include <cstdint>
#include <vector>

namespace os {

void RecordProcessEnds(bool on);
// The codes recorded since recording started, in order.
std::vector<std::uint32_t> RecordedProcessEnds();

}  // namespace os
