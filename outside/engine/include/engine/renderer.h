#pragma once
// The engine renderer as the module reaches it. Only what the module calls so
// far is here; the scene entity layer adds the rest.
#include <cstddef>
#include <cstdint>

namespace ZARO {

// The graphics adapter and machine description the renderer fills for the
// module's quality-of-service reports. The layout is the contract: 592 bytes,
// texts zero-terminated within their fields.
struct AdapterInfo {
  char adapter_name[128];
  char processor_name[128];
  char extra_text[128];
  std::uint32_t memory_size;
  std::uint32_t reserved1;
  char operating_system[128];
  std::int32_t notebook_status;
  std::int32_t reserved2;
  char screen_resolution[64];
};
static_assert(sizeof(AdapterInfo) == 592);
static_assert(offsetof(AdapterInfo, processor_name) == 128 && offsetof(AdapterInfo, extra_text) == 256);
static_assert(offsetof(AdapterInfo, memory_size) == 384 && offsetof(AdapterInfo, operating_system) == 392);
static_assert(offsetof(AdapterInfo, notebook_status) == 520 && offsetof(AdapterInfo, screen_resolution) == 528);

class IRenderer {
 public:
  // Fills the fields it knows and leaves the others as the caller preset
  // them; false when the adapter cannot be described.
  virtual bool GetAdapterInfo(AdapterInfo* info) = 0;

 protected:
  ~IRenderer() = default;
};

}  // namespace ZARO
