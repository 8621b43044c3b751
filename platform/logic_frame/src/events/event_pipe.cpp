#include "module_base/event_pipe.h"

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/pipe_app.h"
#include "os/tick.h"

namespace {

template <class... V>
void NetError(const V&... values) {
  g_Log<LogCat::NetLog, LogLevel::error>(values...);
}

// What a sender's messages were dropped for: one line a second of each.
enum DropKind { kNoHeader, kUnknownClass, kBadBody, kSubIdMismatch };

}  // namespace

template <class... V>
void CEventPipeApp::DropLine(const ComponentUserID& from, int kind, const V&... values) {
  std::uint32_t more = 0;
  if (!repeated_.Due(from, kind, &more)) return;
  if (more == 0) {
    NetError(values...);
  } else {
    NetError(values..., " (", more, " more)");
  }
}

CEventPipeApp::CEventPipeApp(const ComponentUserID& own_id, IEventPipeNotifier* notifier, IPipeSender* sender)
    : registry_(g_GetRumoRegistry()->GetEventFactoryRegistry()),
      sender_(sender),
      notifier_(notifier),
      own_id_(own_id) {}

CEventPipeApp::CEventPipeApp(std::int32_t pipe_kind, const ComponentUserID& own_id, IEventPipeNotifier* notifier,
                             IEventSelector* selector)
    : CEventPipeApp(own_id, notifier, nullptr) {
  pipe_ = g_CreateStartedPipe(pipe_kind, own_id, this, selector);
  if (pipe_ != nullptr) sender_ = pipe_->GetSender();
}

CEventPipeApp::~CEventPipeApp() {
  if (registry_ != nullptr) registry_->Shutdown();
  delete pipe_;
}

std::int32_t CEventPipeApp::SendEvent(const ComponentUserID& to, IEvent* event) {
  // Messages that fit stay inside this frame.
  CInlineStreamBuf<128> message;
  COStream out(message);
  out << (event->GetClsid() << 24 | (event->GetSubClsid() & 0xFFFFFF));
  if (event->Save(out) != 0) {
    NetError("SaveStream error ", event->GetName());
    return -2;
  }
  if (sender_ == nullptr) return -1;
  ++sent_;
  return sender_->Send(to, message.Data(), message.Size());
}

void CEventPipeApp::OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) {
  CBorrowedStreamBuf message(bytes, length);
  CIStream in(message);
  std::int16_t clsid = 0;
  std::uint32_t header = 0;
  try {
    in >> header;
    // The top byte as a signed number: 128 and above name no factory.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): the sign is meant
    clsid = static_cast<std::int8_t>(header >> 24);
  } catch (const stream_error&) {
    DropLine(from, kNoHeader, "no clsid or sub_clsid");
  }
  IEvent* event = registry_ != nullptr ? registry_->CreateEvent(static_cast<std::uint32_t>(clsid)) : nullptr;
  if (event == nullptr) {
    DropLine(from, kUnknownClass, "unknown clsid ", clsid);
    ++dropped_;
    return;
  }
  if (const std::int32_t code = event->Load(in); code != 0) {
    DropLine(from, kBadBody, "stream error ", code);
    ++dropped_;
  } else if (const std::uint32_t sub_clsid = event->GetSubClsid() & 0xFFFFFF; sub_clsid != (header & 0xFFFFFF)) {
    // The header routes the message; a body that names another sub id is
    // not the message the header announced.
    DropLine(from, kSubIdMismatch, "sub clsid mismatch ", header & 0xFFFFFF, " ", sub_clsid);
    ++dropped_;
  } else if (notifier_ != nullptr) {
    notifier_->OnEvent(from, event);
  }
  event->Release();
  ++received_;
}

void CEventPipeApp::NotifyReSendConn(const ComponentUserID& peer) {
  if (peer.kind != 52 || (own_id_.kind != 52 && own_id_.kind != 58)) return;
  const std::uint32_t now = os::GetTickCount();
  resend_times_.try_emplace(peer, now - 86400000u).first->second = now;
  g_Log<LogCat::NetLog, LogLevel::info>("NotifyReSendConn ", g_UserIDToString(peer));
}

bool CEventPipeApp::GetReSendTime(const ComponentUserID& peer, std::uint32_t& tick) const {
  auto it = resend_times_.find(peer);
  if (it == resend_times_.end()) return false;
  tick = it->second;
  return true;
}
