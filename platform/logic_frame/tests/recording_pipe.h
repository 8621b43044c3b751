#pragma once
// A pipe that only records the gateway calls made of it, in order.
#include <cstdint>
#include <string>
#include <vector>

#include "module_base/pipe_app.h"

class RecordingPipe final : public CPipeAppBase {
 public:
  RecordingPipe() : CPipeAppBase(2) {}
  void Start() override {}
  void AddGateway(const char* ip, std::uint32_t port) override { calls.push_back("add " + Text(ip, port)); }
  void RemoveGateway(const char* ip, std::uint32_t port) override { calls.push_back("remove " + Text(ip, port)); }

  // The addresses added, "ip:port", in order.
  std::vector<std::string> Added() const {
    std::vector<std::string> added;
    for (const std::string& call : calls)
      if (call.rfind("add ", 0) == 0) added.push_back(call.substr(4));
    return added;
  }

  std::vector<std::string> calls;

 private:
  static std::string Text(const char* ip, std::uint32_t port) { return std::string(ip) + ":" + std::to_string(port); }
};
