// The service as its pipe's router (corekit/pipe_router.h): notices to and
// from the far ends of its links, and the client's view of its server.
#include <algorithm>
#include <cstring>

#include "net/net_log.h"
#include "net/service.h"

namespace corekit::net {

IPipeRouter* NetworkService::GetRouter() { return this; }

void NetworkService::AddListener(IPipeRouterListener* listener) {
  if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void NetworkService::RemoveListener(IPipeRouterListener* listener) { std::erase(listeners_, listener); }

bool NetworkService::GetServerAddress(char* text, std::uint32_t size, std::uint32_t* port) {
  if (text != nullptr && size > 0) text[0] = '\0';
  if (port != nullptr) *port = 0;
  for (const Address& a : addresses_) {
    auto it = a.link != 0 ? links_.find(a.link) : links_.end();
    if (it == links_.end() || !it->second.hello || it->second.closing) continue;
    if (text != nullptr && size > 0) {
      const std::size_t length = std::min<std::size_t>(it->second.address.size(), size - 1);
      std::memcpy(text, it->second.address.data(), length);
      text[length] = '\0';
    }
    if (port != nullptr) *port = it->second.port;
    return true;
  }
  return false;
}

IPipeConnectRouter* NetworkService::GetConnectRouter() { return addresses_.empty() ? nullptr : this; }

const char* NetworkService::GetConnectText() {
  connect_text_.clear();
  for (const Address& a : addresses_) {
    if (!connect_text_.empty()) connect_text_ += ';';
    connect_text_ += a.host + ":" + std::to_string(a.port);
  }
  return connect_text_.c_str();
}

std::int32_t NetworkService::NotifyConnectionLost() {
  LogNet(LogLevel::info, "the connection is lost, the client says: every link closed");
  ServiceHookB();
  return 0;
}

void NetworkService::RefuseLinks(std::int32_t error) {
  refuse_error_ = error;
  LogNet(LogLevel::info, error != 0 ? "new links refused with router error " + std::to_string(error)
                                    : std::string("new links taken again"));
}

bool NetworkService::NotifyPeer(const ComponentUserID& peer, std::int32_t error, const char* text) {
  auto it = peers_.find(KeyOf(peer));
  if (it == peers_.end()) return false;
  const std::uint32_t link = RouteOf(it->second);
  if (link == 0) return false;
  SendNotice(link, it->second.wire, error, text != nullptr ? text : "");
  return true;
}

void NetworkService::ReportBadMessage(const ComponentUserID& peer, const char* why) {
  auto it = peers_.find(KeyOf(peer));
  if (it == peers_.end() || it->second.link == 0) return;
  LinkState* state = FindLink(it->second.link);
  if (state == nullptr || state->closing) return;
  CountBad(it->second.link, *state, why != nullptr && *why != '\0' ? why : "a bad message");
}

void NetworkService::SendNotice(std::uint32_t link, const ComponentUserID& to, std::int32_t error,
                                const std::string& text) {
  std::uint8_t body[kNoticeHeadSize + kMaxRouterText];
  const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), kMaxRouterText));
  Put32(body, static_cast<std::uint32_t>(error));
  Put32(body + 4, length);
  std::memcpy(body + kNoticeHeadSize, text.data(), length);
  SendControl(link, kNotice, to, body, kNoticeHeadSize + length);
}

bool NetworkService::TakeNotice(std::uint32_t link, LinkState& state, const PacketHeader& h, const std::uint8_t* body) {
  // Only a server tells its clients.
  if (!state.dialled) {
    Bad(link, state, "notice", "a notice from a link this end accepted");
    return false;
  }
  const std::uint32_t length = Get32(body + 4);
  if (h.payload_length != kNoticeHeadSize + length) {
    Bad(link, state, "notice", "a notice whose text length does not match its size");
    return false;
  }
  const auto error = static_cast<std::int32_t>(Get32(body));
  const std::string text(reinterpret_cast<const char*>(body + kNoticeHeadSize), length);
  LogBounded(LogLevel::warning, "the router of " + state.address + ":" + std::to_string(state.port) + " says" +
                                    (error != 0 ? " error " + std::to_string(error) : std::string()) +
                                    (length != 0 ? " \"" + text + "\"" : std::string()));
  if (error != 0) TellError(error);
  if (length != 0) TellText(text);
  return true;
}

void NetworkService::TellError(std::int32_t error) {
  // A listener may remove itself while it is told.
  const std::vector<IPipeRouterListener*> listeners = listeners_;
  for (IPipeRouterListener* listener : listeners) listener->OnRouterError(error);
}

void NetworkService::TellText(const std::string& text) {
  const std::vector<IPipeRouterListener*> listeners = listeners_;
  for (IPipeRouterListener* listener : listeners) listener->OnRouterText(text.c_str());
}

void NetworkService::CloseRefused(std::uint32_t now) {
  for (auto& [link, state] : links_)
    if (state.refused && !state.closing && now - state.refused_at >= config_.pipe_conn_update &&
        static_cast<std::int32_t>(now - state.refused_at) >= 0)
      Drop(link, state, "links refused with router error " + std::to_string(state.refused_error));
}

}  // namespace corekit::net
