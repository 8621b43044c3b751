#pragma once
// The composite pipes: two parts, each a single pipe, and a sending face
// that sends through the part the peer's kind chooses. Settings reach the
// first part, then the second; updates the second, then the first.
#include <memory>

#include "module_base/pipe_single.h"

class CPipeComposite : public CPipeAppBase, public IPipeSender {
 public:
  CPipeComposite(CPipeAppBase* first, CPipeAppBase* second);
  ~CPipeComposite() override;

  void SetSelfId(const ComponentUserID& id) override;
  void SetNotifier(IPipeNotifier* notifier) override;
  void SetSelector(IEventSelector* selector) override;
  void SetConnAck(std::int32_t value) override;
  void SetConnTimeout(std::int32_t ms) override;
  IPipeSender* GetSender() override { return this; }
  void Update() override;
  void WatchPeer(const ComponentUserID& peer, IPipeTimeoutHandler* handler) override;
  void UnwatchPeer(const ComponentUserID& peer) override;
  void WatchUser(const ComponentUserID& user, IPipeTimeoutHandler* handler) override;
  void UnwatchUser(const ComponentUserID& user) override;
  INetworkService* GetService() override { return first_->GetService(); }
  // Both parts'.
  void ListenToRouters(CPipeRouterSignals& signals) override;
  void ReportBadMessage(const ComponentUserID& peer, const char* why) override {
    PartOf(peer).ReportBadMessage(peer, why);
  }
  bool QueryService(const ComponentUserID& peer) override;
  void ServiceHookA() override;
  void ServiceHookB() override;
  // Starts the first part, then the second, and keeps their senders.
  void Start() override;
  void UseWrappedService() override;
  void UseMainService() override;
  // Through the part of the peer; 4 when that part has no sender.
  std::int32_t Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override;

  CPipeAppBase& First() { return *first_; }
  CPipeAppBase& Second() { return *second_; }
  // The part a peer's messages and watches go through.
  CPipeAppBase& PartOf(const ComponentUserID& peer) { return BySecond(peer) ? *second_ : *first_; }

 protected:
  // Whether the peer goes through the second part.
  virtual bool BySecond(const ComponentUserID& peer) const = 0;

  std::unique_ptr<CPipeAppBase> first_, second_;
  IPipeSender* first_sender_ = nullptr;
  IPipeSender* second_sender_ = nullptr;
};

// Client pipes A and B: gateways go to A; while single (always, in this
// module) every peer goes through A, else kinds from 83 through B.
class CPipeDualClient final : public CPipeComposite {
 public:
  explicit CPipeDualClient(bool own_threads);
  void AddGateway(const char* ip, std::uint32_t port) override { first_->AddGateway(ip, port); }
  void RemoveGateway(const char* ip, std::uint32_t port) override { first_->RemoveGateway(ip, port); }
  // Refused: "0".
  void AddPeerAddress(const char* ip, std::uint32_t port) override;
  // Both parts, then B's ServiceHookA.
  void Start() override;

 private:
  bool BySecond(const ComponentUserID& peer) const override;
};

// An inner server pipe I and an outer server pipe O: kinds below 4 go
// through O, the others through I.
class CPipeDualServer final : public CPipeComposite {
 public:
  CPipeDualServer();
  void AddGateway(const char* ip, std::uint32_t port) override { second_->AddGateway(ip, port); }
  void RemoveGateway(const char* ip, std::uint32_t port) override { second_->RemoveGateway(ip, port); }
  void AddPeerAddress(const char* ip, std::uint32_t port) override { first_->AddPeerAddress(ip, port); }

 private:
  bool BySecond(const ComponentUserID& peer) const override { return peer.kind < 4; }
};

// Inner server pipes A and B: kinds below 83 through A, the others through B.
class CPipeCrossServer final : public CPipeComposite {
 public:
  CPipeCrossServer();
  // Refused: "0".
  void AddGateway(const char* ip, std::uint32_t port) override;
  void RemoveGateway(const char* ip, std::uint32_t port) override;
  void AddPeerAddress(const char* ip, std::uint32_t port) override { first_->AddPeerAddress(ip, port); }
  // B's AddPeerAddress.
  void AddPeerAddressB(const char* ip, std::uint32_t port) { second_->AddPeerAddress(ip, port); }

 private:
  bool BySecond(const ComponentUserID& peer) const override { return peer.kind >= 83; }
};
