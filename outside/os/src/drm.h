#pragma once
// The graphics devices as sysfs shows them (class/drm): what the management
// service's video controllers and the screen size are read from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace os {

struct DrmMode {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct DrmCard {
  std::string driver;  // empty when the device has none bound
  std::string vendor;  // the PCI ids in hexadecimal without "0x"; empty when unknown
  std::string device;
  std::optional<std::uint64_t> memory_bytes;  // where the driver reports it
  std::optional<DrmMode> mode;                // of the first connected, enabled connector
};

// The cards ("card<N>" entries, connectors and render nodes left out) in the
// order of their numbers.
std::vector<DrmCard> ReadDrmCards();

// The folder read ("/sys/class/drm" unless a test gave another).
void SetDrmFolder(std::string folder);

}  // namespace os
