#pragma once
// What a connection holds its links to, taken from its service's
// configuration record, and the record's defaults.
#include <algorithm>
#include <cstdint>

#include "corekit/network_service.h"

namespace corekit::net {

// The record of a fresh service.
PipeConfig DefaultPipeConfig();

struct LinkBudgets {
  static LinkBudgets Of(const PipeConfig& config) {
    return {config.pipe_max_links,         config.pipe_unproved_share, config.pipe_prove_timeout,
            config.pipe_unproved_frame,    config.pipe_frame_timeout,  config.pipe_link_send_queue,
            config.pipe_link_send_timeout, config.pipe_buffer_total,   config.pipe_accept_retry_min,
            config.pipe_accept_retry_max};
  }
  std::uint32_t max_links;
  std::uint32_t unproved_share;  // percent of max_links
  std::uint32_t prove_timeout;
  std::uint32_t unproved_frame;
  std::uint32_t frame_timeout;
  std::uint32_t send_queue;
  std::uint32_t send_timeout;
  std::uint32_t buffer_total;
  std::uint32_t accept_retry_min;
  std::uint32_t accept_retry_max;

  // The slots that accepted links may hold while they have not proved
  // themselves (at least one).
  std::uint32_t UnprovedSlots() const {
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::uint64_t{max_links} * unproved_share / 100));
  }
  // What may wait to be written on a link that has not proved itself: a few
  // of its longest frames.
  std::uint64_t UnprovedQueue() const { return std::uint64_t{kUnprovedFrames} * unproved_frame; }
  static constexpr std::uint32_t kUnprovedFrames = 16;
};

}  // namespace corekit::net
