#pragma once
// The event pipe: events to and from pipe messages. A message is a u32
// header, class id << 24 | (sub id & 0xFFFFFF), then the event's body, all
// little-endian; extra bytes after the body are ignored.
#include <cstdint>
#include <map>

#include "core/component_user_id.h"
#include "core/log/repeated_lines.h"
#include "corekit/event_factory_registry.h"
#include "corekit/event_selector.h"
#include "corekit/pipe_channel.h"
#include "module_base/event.h"

class CPipeAppBase;

class IEventPipeSender {
 public:
  // Writes event as one message to the peer. The caller keeps its reference.
  virtual std::int32_t SendEvent(const ComponentUserID& to, IEvent* event) = 0;

 protected:
  ~IEventPipeSender() = default;
};

// Receives every event decoded from the pipe.
class IEventPipeNotifier {
 public:
  // event is valid for the call; a receiver that keeps it takes a reference.
  virtual void OnEvent(const ComponentUserID& from, IEvent* event) = 0;

 protected:
  ~IEventPipeNotifier() = default;
};

// Sits between a pipe and the application: encodes what the application
// sends, decodes what the pipe receives and hands each event on.
class CEventPipeApp final : public IPipeNotifier, public IEventPipeSender {
 public:
  // Takes the event-factory registry from the shared registry, builds the
  // pipe of pipe_kind (g_CreateStartedPipe, with this object as its
  // notifier) and sends through its sending face. An unknown kind leaves it
  // without a pipe.
  CEventPipeApp(std::int32_t pipe_kind, const ComponentUserID& own_id, IEventPipeNotifier* notifier,
                IEventSelector* selector);
  // Over a sending face of somebody else's (not owned; null: none), for an
  // event pipe joined to another in memory.
  CEventPipeApp(const ComponentUserID& own_id, IEventPipeNotifier* notifier, IPipeSender* sender);
  // Tells the event-factory registry to shut down, then destroys the pipe.
  ~CEventPipeApp() override;

  // Header and body into one message, handed to the pipe sender; -2 (after
  // "SaveStream error <name>", NetLog error) when the body cannot be
  // written, -1 without a pipe sender, otherwise the sender's result.
  std::int32_t SendEvent(const ComponentUserID& to, IEvent* event) override;
  // Decodes the message in place and delivers the event, or drops it with
  // a NetLog error line: "no clsid or sub_clsid" (under 4 bytes; read on as
  // class 0), "unknown clsid <id>", "stream error <code>" (the body ends early
  // or is corrupt), "sub clsid mismatch <header's> <body's>" (the low 24 bits
  // of the event's sub id differ from the header's); of each kind from one
  // sender one line a second, the next saying how many were left out. Never
  // reads outside bytes[0, length).
  void OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) override;
  // Records the time of the notice, only for a peer of kind 52 while the own
  // kind is 52 or 58, and logs "NotifyReSendConn <peer>" (NetLog info).
  void NotifyReSendConn(const ComponentUserID& peer) override;

  IEventFactoryRegistry* GetEventFactoryRegistry() const { return registry_; }
  // The pipe it built; null over a foreign sending face.
  CPipeAppBase* GetPipe() const { return pipe_; }
  // Messages handed to the pipe sender.
  std::uint32_t GetSentCount() const { return sent_; }
  // Messages decoded into an event, whether its body was read or not.
  std::uint32_t GetReceivedCount() const { return received_; }
  // Messages not delivered (unknown class, unreadable body, mismatched sub id).
  std::uint32_t GetDroppedCount() const { return dropped_; }
  // The tick count of the last re-send notice of peer; false when none came.
  bool GetReSendTime(const ComponentUserID& peer, std::uint32_t& tick) const;

 private:
  IEventFactoryRegistry* registry_;
  CPipeAppBase* pipe_ = nullptr;
  IPipeSender* sender_;
  IEventPipeNotifier* notifier_;
  ComponentUserID own_id_;
  std::uint32_t sent_ = 0;
  std::uint32_t received_ = 0;
  std::uint32_t dropped_ = 0;
  std::map<ComponentUserID, std::uint32_t> resend_times_;
  CRepeatedLines repeated_;

  template <class... V>
  void DropLine(const ComponentUserID& from, int kind, const V&... values);
};
