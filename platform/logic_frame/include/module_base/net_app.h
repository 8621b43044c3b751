#pragma once
// The network application of one pipe service: it makes the service's
// network connection, pumps it on a back thread ("BackThread") or through
// the selector, keeps it going with a 1000 ms timer, listens for the server
// roles and reports the accept rate.
#include <cstdint>

#include "corekit/event_selector.h"
#include "corekit/net_connection.h"

class CBasicNetApp {
 public:
  CBasicNetApp();
  // Finalize, then "deleted CBasicNetApp" with the object's address (notice).
  virtual ~CBasicNetApp();
  // Delivers what the connection received; without a back thread it also
  // handles the connection's network work first. Nothing without a connection.
  virtual void Update();
  // "Accept rate=<links accepted per second over the statistics interval>"
  // (SystemLog, level 0), then keeps the new statistics.
  virtual void LogStats();

  // Makes the connection (buffer_size, second_flag: it may listen,
  // first_flag: it relays). With own_thread a back thread pumps it, else the
  // selector (when given) does; with a selector a 1000 ms timer runs Update.
  // A null notifier here and before records the assertion "m_notifier".
  void Start(bool own_thread, int first_flag, int second_flag, int buffer_size, INetNotifier* notifier,
             IEventSelector* selector);
  // Listens on port: security mode 1 and 2 take the registry's connect
  // parameters of those modes, others none. The connection's answer.
  bool Listen(std::uint32_t port, int security_mode, int argument);
  // Removes the timer and releases the connection ("deleting m_netintf" with
  // its address, notice); a second call does nothing.
  void Finalize();

  INetConnection* GetNetConnection() const { return m_netintf; }
  std::uint32_t GetLastListenTick() const { return last_listen_tick_; }

 private:
  static void BackThread(void* connection);

  IEventSelector* selector_ = nullptr;
  std::uint64_t timer_id_ = 0;
  INetConnection* m_netintf = nullptr;
  bool own_thread_ = false;
  INetNotifier* m_notifier = nullptr;
  int first_flag_ = 0;
  int second_flag_ = 0;
  int buffer_size_ = 0;
  std::uint32_t last_listen_tick_;
  std::int32_t stats_interval_ = 0x7FFFFFFF;
  NetStats stats_;
};

// The net application of the client, inner server and outer server pipes.
class CBaseNetClient : public CBasicNetApp {};
// The net application of the transmit pipe and the gateway's two sides.
class CBaseNetServer : public CBasicNetApp {};
