#pragma once
// The gateway pipe (kind 4): an inner server pipe plus two linked listening
// sides, A (service kind 2, towards the clients) and B (service kind 1,
// towards the servers); the network layer passes messages between them.
#include "module_base/net_app.h"
#include "module_base/pipe_single.h"

class CPipeGateway final : public CPipeInnerServer {
 public:
  // Releases both sides' services; their net applications are finalised
  // (B, then A) before the inner server pipe goes.
  ~CPipeGateway() override;
  // Side A's Listen (port_a, 0, 0), then side B's (port_b, 0, 0).
  void ListenPair(std::uint32_t port_a, std::uint32_t port_b) override;
  // Side A's service update, side B's, then the channel's.
  void Update() override;
  // The inner part, side A, side B, then the two sides linked both ways.
  void Start() override;

  // The service of side A (0) or side B (1).
  INetworkService* GetSideService(int side) const { return side == 0 ? side_a_service_ : side_b_service_; }

 private:
  INetworkService* side_a_service_ = nullptr;
  CBaseNetServer side_a_app_;
  INetworkService* side_b_service_ = nullptr;
  CBaseNetServer side_b_app_;
};
