#include "qos_server/server.h"

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/steady_timer.hpp>
#include <deque>
#include <optional>

#include "qos_server/codec.h"
#include "record.h"
#include "repeated_lines.h"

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
    std::string error;
    const std::optional<Message> m = Decode(s.buffer.data(), size, &error);
    std::string line;
    const Record r = RecordOf(s, m, error, size, &line);
    Keep(s, r, size, line);
    if (m)
      if (const auto* q = std::get_if<GetRequest>(&m->body)) Answer(s, *q, m->head.seq);
  }

  // The record of a datagram, decoded (or not) as m, and its log line.
  static Record RecordOf(const Socket& s, const std::optional<Message>& m, const std::string& error, std::size_t size,
                         std::string* line) {
    Record r;
    r.listener = Where(s.listener);
    r.role = s.directory ? "directory" : "server";
    if (!m) {
      r.kind = "undecodable";
      r.error = error;
      *line = "an undecodable datagram of " + std::to_string(size) + " bytes: " + error;
      return r;
    }
    r.seq = m->head.seq;
    if (const auto* q = std::get_if<GetRequest>(&m->body)) {
      r.kind = "request";
      r.business_id = q->business_id;
      r.flags = q->flags;
      *line = "request seq=" + std::to_string(r.seq) + " business=" + std::to_string(r.business_id) +
              " flags=" + std::to_string(r.flags);
    } else if (const auto* rep = std::get_if<ReportBody>(&m->body)) {
      r.kind = "report";
      r.business_id = rep->business_id;
      r.client_id = rep->client_id;
      r.server_id = rep->server_id;
      *line = "report seq=" + std::to_string(r.seq) + " business=" + std::to_string(r.business_id);
      for (const ReportEntry& e : rep->entries) {
        RecordedReport kept{e.qos_id, e.value, e.description, e.description == 1 ? e.ad.integers : e.integers,
                            e.description == 1 ? e.ad.texts : e.texts};
        *line += " qos=" + std::to_string(kept.qos_id) + " ints=[" + Join(kept.integers) +
                 "] texts=" + std::to_string(kept.texts.size());
        r.reports.push_back(std::move(kept));
      }
    } else {
      r.kind = "other";
      *line = "command " + std::to_string(m->head.command) + " seq=" + std::to_string(r.seq);
    }
    return r;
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

  // The datagram's bytes in memory, its record line and its log line: of
  // one kind from one sender, a line a second, and undecodable datagrams a
  // record line a second too, each saying how many it stands for.
  void Keep(const Socket& s, Record r, std::size_t size, const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    const std::string key =
        r.listener + " " + r.kind + " from " + s.from.address().to_string() + ":" + std::to_string(s.from.port());
    {
      std::lock_guard lock(mutex);
      kept.push_back({static_cast<std::uint32_t>(IndexOf(s)), {s.buffer.data(), s.buffer.data() + size}});
      kept_bytes += size;
      while (kept.size() > std::max<std::size_t>(config.kept_records, 1) ||
             (kept.size() > 1 && kept_bytes > config.kept_bytes)) {
        kept_bytes -= kept.front().bytes.size();
        kept.pop_front();
      }
    }
    std::uint32_t more = 0;
    if (record_file && (r.kind != "undecodable" || record_lines.Due(key, r, now, &more))) {
      r.more = more;
      record_file->Append(RecordLine(r));
    }
    const std::string text = r.listener + " " + r.role + " " + line;
    if (config.log && log_lines.Due(key, text, now, &more))
      config.log(more == 0 ? text : text + " (" + std::to_string(more) + " more)");
  }

  std::size_t IndexOf(const Socket& s) const {
    for (std::size_t i = 0; i < sockets.size(); ++i)
      if (sockets[i].get() == &s) return i;
    return 0;
  }

  // Says once a second what the repeated lines left out.
  void FlushLines() {
    flush_timer.expires_after(std::chrono::seconds(1));
    flush_timer.async_wait([this](const std::error_code& ec) {
      if (ec) return;
      const auto now = std::chrono::steady_clock::now();
      if (config.log)
        log_lines.FlushDue(now, [this](const std::string& text, std::uint32_t more) {
          config.log(text + " (" + std::to_string(more) + " more)");
        });
      if (record_file)
        record_lines.FlushDue(now, [this](Record r, std::uint32_t more) {
          r.more = more - 1;  // the latest stands for itself and the others
          record_file->Append(RecordLine(r));
        });
      FlushLines();
    });
  }

  // A datagram kept, as it came: 10 000 decoded records of the largest
  // reports would cost 230 MB.
  struct Kept {
    std::uint32_t socket;
    std::vector<std::uint8_t> bytes;
  };

  Config config;
  asio::io_context context;
  asio::steady_timer flush_timer{context};
  std::vector<std::unique_ptr<Socket>> sockets;
  mutable std::mutex mutex;
  std::deque<Kept> kept;
  std::size_t kept_bytes = 0;
  std::optional<RecordFile> record_file;
  RepeatedLines<std::string> log_lines;
  RepeatedLines<Record> record_lines;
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
  s.FlushLines();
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
  std::vector<Record> records;
  std::lock_guard lock(impl_->mutex);
  for (const Impl::Kept& k : impl_->kept) {
    std::string error, line;
    const std::optional<Message> m = Decode(k.bytes.data(), k.bytes.size(), &error);
    records.push_back(Impl::RecordOf(*impl_->sockets[k.socket], m, error, k.bytes.size(), &line));
  }
  return records;
}

}  // namespace qos_server
