#pragma once
// The router of a network service: what the far end of the service's links
// tells it about them (an error of the route, a text), the server the
// client's link reaches, and the client's word that the connection is lost.
// The accepting end tells its dialling peers: a hello whose account proof
// does not hold hears router_error::kProofRefused; a router that refuses
// links (RefuseLinks) tells each new one why and closes it. A message over
// the longest a link carries is refused at the sender, whose router hears a
// text holding kPacketTooLargeText. Every operation runs on the selector's
// thread, as the service's.
#include <cstdint>

#include "corekit/component_user_id.h"

namespace router_error {
// The account proof of the link's hello did not hold (a login that expired).
inline constexpr std::int32_t kProofRefused = 2;
// The server takes no more links now, or no more ever.
inline constexpr std::int32_t kServerBusy = 3;
inline constexpr std::int32_t kServerFull = 4;
}  // namespace router_error

// What every text about an oversized message holds.
inline constexpr const char* kPacketTooLargeText = "packet too large";
// The longest text a notice carries; longer ones are cut.
inline constexpr std::uint32_t kMaxRouterText = 256;

class IPipeRouterListener {
 public:
  virtual void OnRouterError(std::int32_t error) = 0;
  // text is valid for the call.
  virtual void OnRouterText(const char* text) = 0;

 protected:
  ~IPipeRouterListener() = default;
};

// The form of a router that dials its servers.
class IPipeConnectRouter {
 public:
  // The addresses it dials, "host:port" separated by ";" (valid until the
  // next call).
  virtual const char* GetConnectText() = 0;

 protected:
  ~IPipeConnectRouter() = default;
};

class IPipeRouter {
 public:
  // Listeners are kept, not owned, and told in the order they were added.
  virtual void AddListener(IPipeRouterListener* listener) = 0;
  virtual void RemoveListener(IPipeRouterListener* listener) = 0;
  // The numeric address (at most size - 1 characters and a 0) and port of
  // the server the first linked dialled address reaches; false, with an
  // empty text and port 0, while none is linked.
  virtual bool GetServerAddress(char* text, std::uint32_t size, std::uint32_t* port) = 0;
  // Null for a router that dials nothing.
  virtual IPipeConnectRouter* GetConnectRouter() = 0;
  // The client gave the connection up: every link is closed (dialled
  // addresses are dialled again as configured). 0.
  virtual std::int32_t NotifyConnectionLost() = 0;
  // The accepting end: from now on every link whose hello arrives is told
  // the error and closed; 0 takes links again.
  virtual void RefuseLinks(std::int32_t error) = 0;
  // Tells the peer over its link the error (0: none) and the text (null or
  // empty: none); false when no link reaches it.
  virtual bool NotifyPeer(const ComponentUserID& peer, std::int32_t error, const char* text) = 0;
  // The application found a message of peer bad for what it held (why: a
  // call it may not make, say): it counts against the link peer's messages
  // come on as a frame dropped for what it held does, and that link is closed
  // at pipe_conn_max_bad_frames in a row, a frame taken between them ending
  // the row. The reporter writes its own line; nothing when no link reaches
  // peer.
  virtual void ReportBadMessage(const ComponentUserID& peer, const char* why) = 0;

 protected:
  ~IPipeRouter() = default;
};
