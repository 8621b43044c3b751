#include "qos_server/server.h"

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <deque>
#include <optional>

#include "qos_server/codec.h"
#include "record.h"

namespace qos_server {
namespace {

using Udp = asio::ip::udp;

constexpr std::uint16_t kFlagScore = 2, kFlagQosList = 4, kFlagGameServers = 8;

std::string Where(const Listener& l) { return l.address + ":" + std::to_string(l.port); }

std::string Join(const std::vector<std::int32_t>& values) {
  std::string out;
  for (const std::int32_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
  return out;
}

}  // namespace

struct Server::Impl {
  struct Socket {
    Socket(asio::io_context& context, Listener l, bool is_directory)
        : listener(std::move(l)), directory(is_directory), socket(context) {}
    Listener listener;
    bool directory;
    Udp::socket socket;
    std::array<std::uint8_t, 65536> buffer;
    Udp::endpoint from;
    int answered = 0;
  };

  explicit Impl(Config c) : config(std::move(c)) {}

  void Receive(Socket& s) {
    s.socket.async_receive_from(asio::buffer(s.buffer), s.from, [this, &s](const std::error_code& ec, std::size_t n) {
      if (ec == asio::error::operation_aborted) return;
      if (!ec) Handle(s, n);
      Receive(s);
    });
  }

  void Handle(Socket& s, std::size_t size) {
    Record r;
    r.listener = Where(s.listener);
    r.role = s.directory ? "directory" : "server";
    std::string error;
    const std::optional<Message> m = Decode(s.buffer.data(), size, &error);
    if (!m) {
      r.kind = "undecodable";
      r.error = error;
      Keep(r, "an undecodable datagram of " + std::to_string(size) + " bytes: " + error);
      return;
    }
    r.seq = m->head.seq;
    if (const auto* q = std::get_if<GetRequest>(&m->body)) {
      r.kind = "request";
      r.business_id = q->business_id;
      r.flags = q->flags;
      Keep(r, "request seq=" + std::to_string(r.seq) + " business=" + std::to_string(r.business_id) +
                  " flags=" + std::to_string(r.flags));
      Answer(s, *q, m->head.seq);
    } else if (const auto* rep = std::get_if<ReportBody>(&m->body)) {
      r.kind = "report";
      r.business_id = rep->business_id;
      r.client_id = rep->client_id;
      r.server_id = rep->server_id;
      std::string line = "report seq=" + std::to_string(r.seq) + " business=" + std::to_string(r.business_id);
      for (const ReportEntry& e : rep->entries) {
        RecordedReport kept{e.qos_id, e.value, e.description, e.description == 1 ? e.ad.integers : e.integers,
                            e.description == 1 ? e.ad.texts : e.texts};
        line += " qos=" + std::to_string(kept.qos_id) + " ints=[" + Join(kept.integers) +
                "] texts=" + std::to_string(kept.texts.size());
        r.reports.push_back(std::move(kept));
      }
      Keep(r, line);
    } else {
      r.kind = "other";
      Keep(r, "command " + std::to_string(m->head.command) + " seq=" + std::to_string(r.seq));
    }
  }

  void Answer(Socket& s, const GetRequest& request, std::uint32_t seq) {
    const Behaviour& b = s.listener.behaviour;
    if (b.silent) return;
    Message m;
    m.head.seq = s.answered++ < b.wrong_seq ? seq + 1 : seq;
    GetAnswer a;
    a.group_id = static_cast<std::uint16_t>(b.group_id);
    a.flags = request.flags;
    if (b.score >= 0) {
      a.flags |= kFlagScore;
      a.score = static_cast<std::uint16_t>(b.score);
    }
    if (b.qos_count > 0) a.flags |= kFlagQosList;
    for (int i = 0; i < b.qos_count; ++i) a.qos.push_back({5300 + i, i, 60});
    if (s.directory) {
      if (config.list_self) a.servers.push_back({s.listener.address, s.listener.port});
      for (const auto& other : sockets)
        if (!other->directory) a.servers.push_back({other->listener.address, other->listener.port});
    }
    a.mask = b.mask;
    if (request.flags & kFlagGameServers)
      for (int i = 0; i < b.game_count; ++i) {
        // Texts of 31 characters, the most the field holds.
        std::string text = "127.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
        text.resize(31, '-');
        a.game_servers.push_back(std::move(text));
      }
    m.body = std::move(a);
    std::vector<std::uint8_t> bytes = Encode(m, b.extra_head);
    if (b.reply == BadReply::kTruncated) bytes.resize(bytes.size() / 2);
    if (b.reply == BadReply::kGarbage) bytes.assign(40, 0xFF);
    std::error_code ec;
    s.socket.send_to(asio::buffer(bytes), s.from, 0, ec);
  }

  void Keep(const Record& r, const std::string& line) {
    std::lock_guard lock(mutex);
    records.push_back(r);
    while (records.size() > std::max<std::size_t>(config.kept_records, 1)) records.pop_front();
    if (record_file) record_file->Append(RecordLine(r));
    if (config.log) config.log(r.listener + " " + r.role + " " + line);
  }

  Config config;
  asio::io_context context;
  std::vector<std::unique_ptr<Socket>> sockets;
  mutable std::mutex mutex;
  std::deque<Record> records;
  std::optional<RecordFile> record_file;
};

Server::Server(Config config) : impl_(std::make_unique<Impl>(std::move(config))) {}

Server::~Server() { Stop(); }

bool Server::Start(std::string* error) {
  Impl& s = *impl_;
  std::vector<Listener> all{s.config.directory};
  all.insert(all.end(), s.config.servers.begin(), s.config.servers.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto socket = std::make_unique<Impl::Socket>(s.context, all[i], i == 0);
    std::error_code ec;
    const auto address = asio::ip::make_address_v4(all[i].address, ec);
    if (!ec) socket->socket.open(Udp::v4(), ec);
    if (!ec) socket->socket.bind(Udp::endpoint(address, all[i].port), ec);
    if (ec) {
      *error = "cannot listen on " + Where(all[i]) + ": " + ec.message();
      return false;
    }
    socket->listener.port = socket->socket.local_endpoint().port();
    s.sockets.push_back(std::move(socket));
  }
  if (!s.config.record_path.empty()) s.record_file.emplace(s.config.record_path, s.config.record_file_bytes);
  for (auto& socket : s.sockets) s.Receive(*socket);
  return true;
}

std::vector<Listener> Server::Bound() const {
  std::vector<Listener> out;
  for (const auto& socket : impl_->sockets) out.push_back(socket->listener);
  return out;
}

void Server::Run() { impl_->context.run(); }

void Server::Stop() { impl_->context.stop(); }

std::vector<Record> Server::Records() const {
  std::lock_guard lock(impl_->mutex);
  return {impl_->records.begin(), impl_->records.end()};
}

}  // namespace qos_server
