/*
 * Serves a folder's index and files over TLS on one io thread, and spoils chosen answers on
 * purpose according to a fault set per file name. Server::Start prepares the certificate, TLS and
 * the listener, then runs the io thread, where Hub::Accept turns accepted sockets into
 * connections. A connection goes from handshake to ReadRequest, Answer, SendHead or Reply,
 * SendBody and Ended, which records the answer and reads the next request or closes. Faults,
 * records and the vanish count are shared with callers' threads under the hub's mutex. Connections
 * belong to the io thread, so Stop posts its closing work there and joins the thread before it
 * frees anything.
 */
#include "download_server/server.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/read_until.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "certificate.h"
#include "download_server/index.h"

namespace download_server {
namespace {

namespace fs = std::filesystem;
using Tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<Tcp::socket>;

// The largest piece of a body in one write; a bandwidth limit may make pieces smaller.
constexpr std::size_t kPieceBytes = 64 * 1024;
// With the pause below, a slow answer runs at 1 KiB per 5 ms, so at most about 200 KiB/s.
constexpr std::size_t kSlowPieceBytes = 1024;
constexpr auto kSlowPause = std::chrono::milliseconds(5);
constexpr auto kDripPause = std::chrono::seconds(1);
// A stalled answer gives up at last, so that a client that never leaves
// cannot hold its connection for ever.
constexpr auto kLongestStall = std::chrono::seconds(120);
// What one write to a client may take.
constexpr auto kLongestWrite = std::chrono::seconds(30);
// What a client may take to send its next request on a connection kept open.
constexpr auto kKeepAlive = std::chrono::seconds(1);
// The longest head of a request.
constexpr std::size_t kMaxHead = 16 * 1024;
// What the huge answer announces, and what the endless one sends at most.
constexpr std::uint64_t kHugeLength = std::uint64_t{2} << 30;
constexpr std::uint64_t kEndlessLength = std::uint64_t{4} << 30;

// Indexed by the value of Fault, so the order here must follow the enum. The assertion below
// catches a missing or extra name, but not two that are swapped.
constexpr const char* kFaultNames[] = {"none",          "slow", "stall",    "short",         "corrupt",
                                       "404",           "drop", "redirect", "redirect-http", "redirect-host",
                                       "redirect-loop", "huge", "endless",  "drip"};
static_assert(std::size(kFaultNames) == static_cast<std::size_t>(Fault::kDrip) + 1);

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // An escape takes six characters and the closing zero.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  gmtime_r(&now, &fields);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &fields);
  return text;
}

// The file below root that a store name asked for names, or "" when the
// name could leave root: empty segments, "." or "..", a ':' or '\', a link
// out of it.
fs::path FileOf(const std::string& root, const std::string& name) {
  // The name must already be decoded, so that an escaped ".." is met here as "..".
  if (name.empty() || name.find_first_of(":\\") != std::string::npos) return {};
  // The bound is <= so that a trailing slash counts as an empty last segment: for "ui/" the second
  // round starts at 3, the size, finds "" and refuses the name.
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return {};
    start = end + 1;
  }
  std::error_code error;
  // Both paths are resolved through their links before they are compared, which shows a link that
  // points out of the root as a path outside it.
  const fs::path base = fs::weakly_canonical(root, error);
  const fs::path file = fs::weakly_canonical(fs::path(root) / name, error);
  if (error) return {};
  // The slash keeps a sibling with a longer name out: with the root /srv/a, the file /srv/ab/x
  // does not start with /srv/a/.
  const std::string base_text = base.string() + "/";
  if (file.string().compare(0, base_text.size(), base_text) != 0) return {};
  // A folder or a name without a file gives the empty path, which Answer turns into a 404.
  return fs::is_regular_file(file, error) ? file : fs::path();
}

// The value of a hex digit in either case, or -1 for another character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A request's path with its %XX escapes decoded.
std::string Decoded(const std::string& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // An incomplete or malformed escape stays as it was sent. Decoding is done once: "%252e"
    // becomes "%2e", not ".".
    if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 && HexDigit(path[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 0x7f may be, hence the cast
  // to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    default: return "Error";
  }
}

struct Request {
  std::string method;
  std::string target;  // as sent
  std::string path;    // decoded, without the query
  std::string query;
  std::string host;  // of the Host header
  bool keep_alive = true;
};

// The head of a request (up to its blank line); false when it is none.
bool ParseHead(const std::string& head, Request* request) {
  std::size_t line_end = head.find("\r\n");
  const std::string line = head.substr(0, line_end);
  // Without a first space, first + 1 wraps to 0 and the second search finds nothing either, so the
  // check below covers both cases.
  const std::size_t first = line.find(' '), second = line.find(' ', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  request->method = line.substr(0, first);
  request->target = line.substr(first + 1, second - first - 1);
  const std::string version = line.substr(second + 1);
  if (version.rfind("HTTP/1.", 0) != 0 || request->target.empty() || request->target[0] != '/') return false;
  // The default of the version; a Connection header further down overrides it, in either
  // direction.
  request->keep_alive = version != "HTTP/1.0";
  const std::size_t question = request->target.find('?');
  // The query is cut off before decoding, so an escaped question mark (%3F) stays part of the
  // path.
  request->path = Decoded(request->target.substr(0, question));
  if (question != std::string::npos) request->query = request->target.substr(question + 1);
  // The head ends in a blank line. That line is read as an empty header without a colon and
  // skipped, after which line_end + 2 equals the size and the loop ends.
  while (line_end != std::string::npos && line_end + 2 < head.size()) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    const std::string header = head.substr(start, line_end - start);
    const std::size_t colon = header.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = Lower(header.substr(0, colon));
    std::string value = header.substr(colon + 1);
    // Blanks before the value are dropped; a value of blanks alone becomes empty, since erase then
    // takes everything. Of repeated headers the last one counts.
    value.erase(0, value.find_first_not_of(" \t"));
    if (name == "host") request->host = value;
    if (name == "connection") request->keep_alive = Lower(value) != "close";
  }
  return true;
}

// The hop a redirected request names in its query ("hop=N"), 0 for none.
int HopOf(const std::string& query) {
  const std::size_t at = query.find("hop=");
  // atoi stops at the first character that is no digit and gives 0 for text without a number,
  // which then counts as no hop.
  return at == std::string::npos ? 0 : std::atoi(query.c_str() + at + 4);
}

// A served file's bytes in one read of its size (taken character by
// character, the read set a 20 MB answer's pace: 148 ms, 64 ms read whole);
// "" when it cannot be read.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // Opened at its end, the file tells its size at once. A failed open gives 0, and the seek and
  // read below then do nothing.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Cut to what was really read, in case the file shrank after its size was taken.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

}  // namespace

// Finds the exact, case-sensitive name and takes its index as the fault; *fault stays untouched
// when the name is unknown.
bool ParseFault(const std::string& name, Fault* fault) {
  for (std::size_t i = 0; i < std::size(kFaultNames); ++i) {
    if (name == kFaultNames[i]) {
      *fault = static_cast<Fault>(i);
      return true;
    }
  }
  return false;
}

const char* FaultName(Fault fault) { return kFaultNames[static_cast<std::size_t>(fault)]; }

namespace {

// Declared ahead because Hub keeps pointers to connections, while Connection's code needs the
// whole Hub.
class Connection;

// The server's state, shared with its connections.
struct Hub {
  // Set by the constructor and not changed afterwards, so the io thread reads it without a lock.
  Config config;
  Credentials credentials;
  // The acceptor and the connections work on this context. They are declared after it and are
  // therefore destroyed before it.
  std::unique_ptr<asio::io_context> context;
  std::unique_ptr<asio::ssl::context> tls;
  std::unique_ptr<Tcp::acceptor> acceptor;
  std::set<std::shared_ptr<Connection>> connections;  // the io thread's
  std::thread io;
  // Written by the thread that calls Stop and read by handlers on the io thread, hence atomic.
  std::atomic<bool> stopping{false};
  std::atomic<bool> running{false};
  // The port really bound, which differs from the configured one when that is 0.
  int port = 0;

  mutable std::mutex mutex;  // what follows
  // By file name as asked for below the files prefix; the entry "" stands for names without one of
  // their own.
  std::map<std::string, Fault> faults;
  // Answers left until the listener closes; 0 means that no end is set.
  int vanish_after = 0;
  std::vector<RequestRecord> records;
  std::ofstream record_file;

  // The name's own fault wins over the one set for "". Returned by value, so a later SetFault does
  // not touch an answer under way.
  Fault FaultOf(const std::string& name) {
    std::lock_guard lock(mutex);
    if (auto it = faults.find(name); it != faults.end()) return it->second;
    if (auto it = faults.find(""); it != faults.end()) return it->second;
    return Fault::kNone;
  }

  void Record(const RequestRecord& record);
  void Accept();
  // Closes the listener alone: connections already open go on. The acceptor object stays, because
  // the pending accept's handler still asks it whether it is open. Closing twice does no harm, as
  // the error is ignored.
  void StopListening() {
    std::error_code ignored;
    if (acceptor) acceptor->close(ignored);
  }
};

// One client's connection: its TLS handshake, within the handshake time
// limit, then its requests one after the other, each answered as its file's
// fault says. Everything runs on the server's io thread, so that a client
// that never speaks holds up nobody.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // The buffer's limit is what bounds a request's head: when 16 KiB hold no blank line, the read
  // fails and the connection closes.
  Connection(Hub& server, Tcp::socket socket)
      : server_(server),
        stream_(std::move(socket), *server.tls),
        timer_(*server.context),
        write_timer_(*server.context),
        buffer_(kMaxHead) {}

  // Needs a shared_ptr that already owns the connection, since shared_from_this is used at once.
  // The handshake and the first request get the time limit one after the other, so with 500 ms a
  // client may take nearly a second before its first request is complete.
  void Start() {
    Deadline(std::chrono::milliseconds(server_.config.handshake_timeout_ms));
    stream_.async_handshake(asio::ssl::stream_base::server, [self = shared_from_this()](const std::error_code& ec) {
      if (ec) return self->Close();
      self->ReadRequest(std::chrono::milliseconds(self->server_.config.handshake_timeout_ms));
    });
  }

  // May be called more than once and from several handlers; closed_ lets the first call through.
  // Closing the socket aborts the pending reads and writes, whose handlers then find an error or
  // closed_ set.
  void Close() {
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    write_timer_.cancel();
    std::error_code ignored;
    stream_.lowest_layer().shutdown(Tcp::socket::shutdown_both, ignored);
    stream_.lowest_layer().close(ignored);
    // This may drop the last lasting reference, so the temporary shared_ptr, and the one the
    // calling handler holds, keep the object alive until the call is over.
    server_.connections.erase(shared_from_this());
  }

 private:
  // Closes the connection unless something cancels the timer first.
  void Deadline(std::chrono::steady_clock::duration wait) {
    timer_.expires_after(wait);
    timer_.async_wait([weak = weak_from_this()](const std::error_code& ec) {
      if (ec) return;
      if (auto self = weak.lock()) self->Close();
    });
  }

  void ReadRequest(std::chrono::steady_clock::duration wait) {
    Deadline(wait);
    asio::async_read_until(stream_, buffer_, "\r\n\r\n",
                           [self = shared_from_this()](const std::error_code& ec, std::size_t n) {
                             if (ec || self->closed_) return self->Close();
                             // Without this the deadline for reading would go on and cut off a
                             // long answer.
                             self->timer_.cancel();
                             const auto* data = static_cast<const char*>(self->buffer_.data().data());
                             const std::string head(data, n);
                             // Takes out this head alone. The read may have brought more bytes
                             // than that, and those stay in the buffer as the start of the next
                             // request.
                             self->buffer_.consume(n);
                             if (self->server_.config.latency_ms == 0) return self->Answer(head);
                             self->timer_.expires_after(std::chrono::milliseconds(self->server_.config.latency_ms));
                             // The head is copied into the handler, because the local string is
                             // gone when the latency is over.
                             self->timer_.async_wait([self, head](const std::error_code& wait_ec) {
                               if (wait_ec || self->closed_) return self->Close();
                               self->Answer(head);
                             });
                           });
  }

  void Answer(const std::string& head) {
    // State left by the previous request on this connection must not reach this answer or its
    // record.
    request_ = Request{};
    record_ = RequestRecord{"", "", 0, 0, 0, "none"};
    fault_ = Fault::kNone;
    if (!ParseHead(head, &request_)) {
      record_.status = 400;
      return Reply(400, "", false);
    }
    record_.method = request_.method;
    record_.path = request_.path;
    // Answered with a close rather than kept open: a body that follows such a request is not read
    // and would be taken for the next head.
    if (request_.method != "GET") {
      record_.status = 405;
      return Reply(405, "", false);
    }
    if (request_.path == kIndexPath) {
      // The folder is scanned anew for each request, so files added since the start are listed.
      // Faults do not apply, as fault_ is still kNone here.
      body_ = std::make_shared<std::string>(FormatIndex(ScanFolder(server_.config.root)));
      record_.status = 200;
      record_.length = body_->size();
      return SendHead(200, "text/plain", body_->size(), "", [self = shared_from_this()] { self->SendBody(0); });
    }
    const std::string prefix = kFilesPrefix;
    const bool named = request_.path.compare(0, prefix.size(), prefix) == 0;
    // A path without the prefix leaves the file empty and ends in the 404 below, with no fault
    // looked up.
    const std::string name = named ? request_.path.substr(prefix.size()) : std::string();
    const fs::path file = named ? FileOf(server_.config.root, name) : fs::path();
    fault_ = named ? server_.FaultOf(name) : Fault::kNone;
    // A redirected request is answered as the file, unless it loops.
    const int hop = HopOf(request_.query);
    // The hop clears other faults as well: a name set to stall is served plainly when asked for
    // with "?hop=1".
    if (hop > 0 && fault_ != Fault::kRedirectLoop) fault_ = Fault::kNone;
    record_.fault = FaultName(fault_);
    // Checked before the redirects, so a missing file gives 404 whatever its fault is.
    if (file.empty() || fault_ == Fault::kNotFound) {
      record_.status = 404;
      return Reply(404, "", request_.keep_alive);
    }
    if (fault_ == Fault::kRedirect || fault_ == Fault::kRedirectHttp || fault_ == Fault::kRedirectHost ||
        fault_ == Fault::kRedirectLoop) {
      record_.status = 302;
      return Reply(302, Location(hop + 1), request_.keep_alive);
    }
    body_ = std::make_shared<std::string>(ReadWhole(file));
    // Flips all bits of the middle byte, so the length still fits while the content does not. Of
    // 10000 bytes it is the one at 5000; an empty file has none to flip.
    if (fault_ == Fault::kCorruptByte && !body_->empty()) (*body_)[body_->size() / 2] ^= '\xff';
    record_.status = 200;
    // The length goes into the head too. The endless answer records the file's own size but
    // announces none, through the "close" passed below.
    record_.length = fault_ == Fault::kHuge ? kHugeLength : body_->size();
    const bool endless = fault_ == Fault::kEndless;
    SendHead(200, "application/octet-stream", endless ? 0 : record_.length, endless ? "close" : "",
             [self = shared_from_this()] { self->SendBody(0); });
  }

  // Where a redirect of this request points, on its next hop.
  std::string Location(int hop) const {
    // The client's own Host header is preferred, so the redirect leads back by the name and port
    // the client used.
    const std::string own =
        request_.host.empty() ? server_.config.address + ":" + std::to_string(server_.port) : request_.host;
    std::string host = own;
    if (fault_ == Fault::kRedirectHost) {
      // The same server under its other name.
      const std::string port = ":" + std::to_string(server_.port);
      host = (own.rfind("localhost", 0) == 0 ? "127.0.0.1" : "localhost") + port;
    }
    const std::string scheme = fault_ == Fault::kRedirectHttp ? "http://" : "https://";
    // The target is used as sent, with its escapes, and its old query is replaced:
    // "/files/a?hop=4" with hop 5 becomes "/files/a?hop=5".
    return scheme + host + request_.target.substr(0, request_.target.find('?')) + "?hop=" + std::to_string(hop);
  }

  // An answer without a body (or with the redirect's location).
  // A redirect says where to in its body too, as a server's page would.
  void Reply(int status, const std::string& location, bool keep_alive) {
    // Ended reads this to choose between the next request and closing, so it has to agree with the
    // header sent.
    request_.keep_alive = keep_alive;
    const std::string body = location.empty() ? "" : "moved to " + location + "\n";
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    if (!location.empty()) head += "Location: " + location + "\r\n";
    head += keep_alive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    Write(std::move(head) + body, [self = shared_from_this()] { self->Done(); });
  }

  // The head of a 200 answer; length 0 with connection "close" sends none
  // (the body ends with the connection).
  template <class Then>
  void SendHead(int status, const char* type, std::uint64_t length, const char* connection, Then then) {
    std::string head =
        "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\nContent-Type: " + type + "\r\n";
    if (*connection == '\0') {
      head += "Content-Length: " + std::to_string(length) + "\r\n";
      head += request_.keep_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    } else {
      // With no length announced, the client learns the end of the body from the close, so the
      // connection cannot be kept.
      request_.keep_alive = false;
      head += std::string("Connection: ") + connection + "\r\n";
    }
    Write(head + "\r\n", std::move(then));
  }

  // A client that stops reading holds its connection only so long.
  template <class Then>
  void Write(std::string bytes, Then then) {
    // async_write reads from this member until it completes, so a second Write must not begin
    // before then. SendBody keeps to that by going on from the handler of the last one.
    out_ = std::move(bytes);
    // The limit starts anew with each write, so a long body may take longer in all. It has its own
    // timer because timer_ serves the pacing.
    write_timer_.expires_after(kLongestWrite);
    write_timer_.async_wait([weak = weak_from_this()](const std::error_code& ec) {
      if (ec) return;
      if (auto self = weak.lock()) self->Close();
    });
    asio::async_write(stream_, asio::buffer(out_),
                      [self = shared_from_this(), then = std::move(then)](const std::error_code& ec, std::size_t) {
                        self->write_timer_.cancel();
                        // Nothing more is sent after a failure, a close or a stop; then is skipped
                        // and the answer ends as incomplete.
                        if (ec || self->closed_ || self->server_.stopping) return self->Ended(false);
                        then();
                      });
  }

  // The body from offset on, as the fault has it.
  void SendBody(std::uint64_t offset) {
    const std::uint64_t length = record_.length;
    if (fault_ == Fault::kDrop) return Ended(false);
    if (fault_ == Fault::kStall) return Stall();
    std::uint64_t end = fault_ == Fault::kEndless ? kEndlessLength : length;
    // Half of the announced length, rounded down: 3 of 7 bytes.
    if (fault_ == Fault::kShortBody) end = length / 2;
    // The short and the endless body count as incomplete even at their end, which makes Ended
    // close the connection.
    if (offset >= end) return Ended(fault_ != Fault::kShortBody && fault_ != Fault::kEndless);
    const std::uint32_t bandwidth = server_.config.bandwidth;
    // With a bandwidth, a piece is a sixteenth of a second's worth: 32 KiB/s gives 2 KiB. The
    // clamp keeps it at one byte or more, or the offset would not advance.
    std::size_t piece = fault_ == Fault::kSlow   ? kSlowPieceBytes
                        : fault_ == Fault::kDrip ? 1
                        : bandwidth > 0          ? std::clamp<std::size_t>(bandwidth / 16, 1, kPieceBytes)
                                                 : kPieceBytes;
    piece = static_cast<std::size_t>(std::min<std::uint64_t>(piece, end - offset));
    // These two send far more than the file holds, where substr would throw beyond its end.
    const bool zeros = fault_ == Fault::kHuge || fault_ == Fault::kEndless;
    const std::string bytes = zeros ? std::string(piece, '\0') : body_->substr(offset, piece);
    // Counted after the write succeeded, so sent leaves out a piece that failed. The next call
    // comes from a handler, so the stack does not grow with the body.
    const auto next = [self = shared_from_this(), offset, piece] {
      self->record_.sent += piece;
      self->SendBody(offset + piece);
    };
    if (fault_ != Fault::kSlow && fault_ != Fault::kDrip) {
      if (bandwidth == 0) return Write(bytes, next);
      // Each piece goes when the bytes before it have had their time.
      if (offset == 0) body_start_ = std::chrono::steady_clock::now();
      // Due times are reckoned from the body's start, so one late piece does not delay those after
      // it. At 32768 bytes/s the piece at offset 2048 is due after 62500 microseconds. Even at 4
      // GiB the product fits in 64 bits.
      const auto due = body_start_ + std::chrono::microseconds(offset * 1000000 / bandwidth);
      if (due <= std::chrono::steady_clock::now()) return Write(bytes, next);
      timer_.expires_at(due);
      return timer_.async_wait([self = shared_from_this(), bytes, next](const std::error_code& ec) {
        if (ec || self->closed_) return self->Ended(false);
        self->Write(bytes, next);
      });
    }
    // A pause before each piece.
    timer_.expires_after(fault_ == Fault::kSlow ? std::chrono::steady_clock::duration(kSlowPause)
                                                : std::chrono::steady_clock::duration(kDripPause));
    timer_.async_wait([self = shared_from_this(), bytes, next](const std::error_code& ec) {
      if (ec || self->closed_) return self->Ended(false);
      self->Write(bytes, next);
    });
  }

  // The headers went: nothing more until the client leaves, the server
  // stops or the stall gives up.
  void Stall() {
    timer_.expires_after(kLongestStall);
    timer_.async_wait([self = shared_from_this()](const std::error_code&) { self->Ended(false); });
    stream_.lowest_layer().async_wait(Tcp::socket::wait_read,
                                      [self = shared_from_this()](const std::error_code&) { self->timer_.cancel(); });
  }

  // The answer ended: recorded, then the next request or the end.
  void Ended(bool whole) {
    // Keeps one answer from being recorded twice when several handlers find its end.
    if (recorded_) return;
    recorded_ = true;
    // Recorded before the close, so when this answer is the last before vanishing, the listener is
    // shut before the client sees the connection end.
    server_.Record(record_);
    if (!whole || !request_.keep_alive || closed_ || server_.stopping) return Close();
    // Reset only when the connection goes on; after a close it stays set and later calls do
    // nothing.
    recorded_ = false;
    ReadRequest(kKeepAlive);
  }
  void Done() { Ended(true); }

  // A plain reference: the hub has to outlive its connections.
  Hub& server_;
  TlsStream stream_;
  asio::steady_timer timer_;
  asio::steady_timer write_timer_;
  asio::streambuf buffer_;
  Request request_;
  RequestRecord record_;
  Fault fault_ = Fault::kNone;
  std::shared_ptr<std::string> body_;
  std::chrono::steady_clock::time_point body_start_;
  // The bytes of the write under way.
  std::string out_;
  bool closed_ = false;
  bool recorded_ = false;
};

// Runs on the io thread, once for each answer that ended.
void Hub::Record(const RequestRecord& record) {
  std::string line = record.method + " " + record.path + " " + std::to_string(record.status) + " sent " +
                     std::to_string(record.sent) + " of " + std::to_string(record.length);
  if (record.fault != "none") line += " (" + record.fault + ")";
  // Called before the mutex is taken, so the callback may itself call Requests or SetFault without
  // a deadlock.
  if (config.log) config.log(line);
  std::lock_guard lock(mutex);
  records.push_back(record);
  // The last answer before vanishing stops the listener once it is out.
  if (vanish_after > 0 && --vanish_after == 0) StopListening();
  if (record_file.is_open()) {
    // The method and path come from the client and are escaped; the fault is one of the fixed
    // names. The flush lets a reader see each line while the server runs.
    record_file << "{\"time\":\"" << UtcNow() << "\",\"method\":" << JsonText(record.method)
                << ",\"path\":" << JsonText(record.path) << ",\"status\":" << record.status
                << ",\"length\":" << record.length << ",\"sent\":" << record.sent << ",\"fault\":\"" << record.fault
                << "\"}\n"
                << std::flush;
  }
}

// One accept waits at a time, and its handler starts the next. A failed accept other than an abort
// is passed over and the listener goes on.
void Hub::Accept() {
  acceptor->async_accept([this](const std::error_code& ec, Tcp::socket socket) {
    if (ec == asio::error::operation_aborted || stopping || !acceptor->is_open()) return;
    if (!ec) {
      auto connection = std::make_shared<Connection>(*this, std::move(socket));
      // Inserted before its start, so that Stop finds it and Close can take it out of the set
      // again.
      connections.insert(connection);
      connection->Start();
    }
    Accept();
  });
}

}  // namespace

struct Server::Impl : Hub {};

Server::Server(Config config) : impl_(std::make_unique<Impl>()) { impl_->config = std::move(config); }

// A thread still joinable when destroyed ends the program, so the io thread must be joined first.
Server::~Server() { Stop(); }

// Returns true at once when already running. Everything the io thread uses is set up before that
// thread exists, so no lock is needed here.
bool Server::Start(std::string* error) {
  Impl& impl = *impl_;
  if (impl.running) return true;
  if (!MakeCredentials(&impl.credentials, error)) return false;
  if (!impl.config.record_path.empty()) {
    // Appends, so records of earlier runs stay in the file.
    impl.record_file.open(impl.config.record_path, std::ios::app);
    if (!impl.record_file) {
      *error = "cannot write the record " + impl.config.record_path;
      return false;
    }
  }
  // The 1 tells asio that a single thread runs this context.
  impl.context = std::make_unique<asio::io_context>(1);
  impl.tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
  SSL_CTX* tls = impl.tls->native_handle();
  SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
  // OpenSSL takes its own references to both, so the credentials keep theirs.
  if (SSL_CTX_use_certificate(tls, impl.credentials.certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(tls, impl.credentials.key.get()) != 1) {
    *error = "cannot set up TLS";
    return false;
  }
  std::error_code ec;
  const auto address = asio::ip::make_address(impl.config.address, ec);
  impl.acceptor = std::make_unique<Tcp::acceptor>(*impl.context);
  const Tcp::endpoint at(address, impl.config.port);
  // Each step runs only while ec is clear, so the first failure is the one that is left.
  if (!ec) impl.acceptor->open(at.protocol(), ec);
  if (!ec) impl.acceptor->set_option(Tcp::acceptor::reuse_address(true), ec);
  if (!ec) impl.acceptor->bind(at, ec);
  if (!ec) impl.acceptor->listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    *error = "cannot listen on " + impl.config.address + ":" + std::to_string(impl.config.port);
    impl.acceptor.reset();
    impl.context.reset();
    return false;
  }
  // With port 0 the system has chosen one, and this is where it becomes known.
  impl.port = impl.acceptor->local_endpoint().port();
  impl.stopping = false;
  impl.running = true;
  // Queued before the thread starts, because run() returns at once when it has no work.
  impl.Accept();
  impl.io = std::thread([&impl] { impl.context->run(); });
  return true;
}

void Server::Stop() {
  Impl& impl = *impl_;
  // The exchange lets one caller through; a second Stop, or one without a start, returns at once.
  if (!impl.running.exchange(false)) return;
  impl.stopping = true;
  // The acceptor and the set of connections belong to the io thread, so they are closed there.
  // stopping is set beforehand, so handlers that run in between begin nothing new.
  asio::post(*impl.context, [&impl] {
    impl.StopListening();
    // Each closes itself out of the set.
    const std::set<std::shared_ptr<Connection>> open = impl.connections;
    for (const std::shared_ptr<Connection>& connection : open) connection->Close();
    // run() returns without the handlers still queued, so an answer cut off here leaves no record.
    impl.context->stop();
  });
  // From here on no other thread uses this state, and what works on the context can go before the
  // context itself.
  impl.io.join();
  impl.connections.clear();
  impl.acceptor.reset();
  impl.context.reset();
  impl.tls.reset();
  impl.record_file.close();
}

bool Server::Running() const { return impl_->running; }

std::uint16_t Server::Port() const { return static_cast<std::uint16_t>(impl_->port); }

// Names the loopback address whatever address the server was configured with.
std::string Server::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

// Refers into the server's own state, so copy it if it is needed after the server is gone.
const std::string& Server::CertificatePem() const { return impl_->credentials.certificate_pem; }

bool Server::WriteCertificate(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << impl_->credentials.certificate_pem;
  // Closed before the check, so that an error on writing out the last buffered bytes is seen too.
  out.close();
  if (!out) *error = "cannot write the certificate to " + path;
  return static_cast<bool>(out);
}

void Server::SetFault(const std::string& name, Fault fault) {
  std::lock_guard lock(impl_->mutex);
  // Without its entry the name falls back to the fault set for "", if there is one.
  if (fault == Fault::kNone) {
    impl_->faults.erase(name);
  } else {
    impl_->faults[name] = fault;
  }
}

void Server::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

void Server::VanishAfter(int requests) {
  std::lock_guard lock(impl_->mutex);
  // Zero or less means no end. Counting starts with this call and replaces an earlier count.
  impl_->vanish_after = requests > 0 ? requests : 0;
}

std::vector<RequestRecord> Server::Requests() const {
  std::lock_guard lock(impl_->mutex);
  // Copied under the lock, as the io thread may be adding to the list.
  return impl_->records;
}

}  // namespace download_server
