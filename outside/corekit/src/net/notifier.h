#pragma once
// What a connection tells its service, on the selector's thread. Every link
// that came up ends with exactly one OnLinkDown, unless the connection was
// released first.
#include <cstdint>
#include <string>

class INetNotifier {
 public:
  // address and port: the far end (the address dialled, or the one accepted).
  virtual void OnLinkUp(std::uint32_t link, bool dialled, const std::string& address, std::uint16_t port) = 0;
  // One sound frame (CheckFrame), without its length.
  virtual void OnLinkFrame(std::uint32_t link, const std::uint8_t* frame, std::uint32_t size) = 0;
  virtual void OnLinkDown(std::uint32_t link, const std::string& reason) = 0;
  // Before the first event of a delivery pass that has any, and at the end
  // of every pass (most have none).
  virtual void OnDelivering() = 0;
  virtual void OnDelivered() = 0;

 protected:
  ~INetNotifier() = default;
};
