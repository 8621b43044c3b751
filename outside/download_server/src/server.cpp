#include "download_server/server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "certificate.h"
#include "download_server/index.h"

namespace download_server {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPieceBytes = 64 * 1024;
constexpr std::size_t kSlowPieceBytes = 1024;
constexpr auto kSlowPause = std::chrono::milliseconds(5);
// A stalled answer gives up at last, so that a client that never leaves
// cannot hold a worker for ever.
constexpr auto kLongestStall = std::chrono::seconds(120);

constexpr const char* kFaultNames[] = {"none", "slow", "stall", "short", "corrupt", "404", "drop"};

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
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
  if (name.empty() || name.find_first_of(":\\") != std::string::npos) return {};
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return {};
    start = end + 1;
  }
  std::error_code error;
  const fs::path base = fs::weakly_canonical(root, error);
  const fs::path file = fs::weakly_canonical(fs::path(root) / name, error);
  if (error) return {};
  const std::string base_text = base.string() + "/";
  if (file.string().compare(0, base_text.size(), base_text) != 0) return {};
  return fs::is_regular_file(file, error) ? file : fs::path();
}

}  // namespace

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

struct Server::Impl {
  Config config;
  Credentials credentials;
  std::unique_ptr<httplib::SSLServer> http;
  std::thread listener;
  std::atomic<bool> stopping{false};
  std::atomic<bool> running{false};
  std::atomic<bool> listen_ended{false};
  int port = 0;

  mutable std::mutex mutex;  // what follows
  std::map<std::string, Fault> faults;
  int vanish_after = 0;
  std::vector<RequestRecord> records;
  std::ofstream record_file;

  Fault FaultOf(const std::string& name) {
    std::lock_guard lock(mutex);
    if (auto it = faults.find(name); it != faults.end()) return it->second;
    if (auto it = faults.find(""); it != faults.end()) return it->second;
    return Fault::kNone;
  }

  void Record(const RequestRecord& record) {
    std::string line = record.method + " " + record.path + " " + std::to_string(record.status) + " sent " +
                       std::to_string(record.sent) + " of " + std::to_string(record.length);
    if (record.fault != "none") line += " (" + record.fault + ")";
    if (config.log) config.log(line);
    std::lock_guard lock(mutex);
    records.push_back(record);
    // The last answer before vanishing stops the listener once it is out.
    if (vanish_after > 0 && --vanish_after == 0 && http) http->stop();
    if (record_file.is_open()) {
      record_file << "{\"time\":\"" << UtcNow() << "\",\"method\":" << JsonText(record.method)
                  << ",\"path\":" << JsonText(record.path) << ",\"status\":" << record.status
                  << ",\"length\":" << record.length << ",\"sent\":" << record.sent << ",\"fault\":\"" << record.fault
                  << "\"}\n"
                  << std::flush;
    }
  }

  void Handle(const httplib::Request& request, httplib::Response& response) {
    RequestRecord record{request.method, request.path, 0, 0, 0, "none"};
    if (request.path == kIndexPath) {
      const std::string index = FormatIndex(ScanFolder(config.root));
      response.set_content(index, "text/plain");
      record.status = 200;
      record.length = record.sent = index.size();
      Record(record);
      return;
    }
    const std::string prefix = kFilesPrefix;
    const bool named = request.path.compare(0, prefix.size(), prefix) == 0;
    const std::string name = named ? request.path.substr(prefix.size()) : std::string();
    const fs::path file = named ? FileOf(config.root, name) : fs::path();
    const Fault fault = named ? FaultOf(name) : Fault::kNone;
    if (file.empty() || fault == Fault::kNotFound) {
      response.status = 404;
      record.status = 404;
      record.fault = FaultName(fault);
      Record(record);
      return;
    }
    std::ifstream in(file, std::ios::binary);
    auto body = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fault == Fault::kCorruptByte && !body->empty()) (*body)[body->size() / 2] ^= '\xff';
    record.status = 200;
    record.length = body->size();
    record.fault = FaultName(fault);
    if (body->empty() && fault != Fault::kStall && fault != Fault::kDrop) {
      response.set_content("", "application/octet-stream");
      Record(record);
      return;
    }
    auto sent = std::make_shared<std::uint64_t>(0);
    const auto started = std::chrono::steady_clock::now();
    response.set_content_provider(
        body->size(), "application/octet-stream",
        [this, body, sent, fault, started](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          if (fault == Fault::kDrop) return false;
          if (fault == Fault::kStall) {
            while (!stopping && std::chrono::steady_clock::now() - started < kLongestStall)
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return false;
          }
          std::size_t piece = std::min(length, fault == Fault::kSlow ? kSlowPieceBytes : kPieceBytes);
          if (fault == Fault::kShortBody) {
            const std::size_t half = body->size() / 2;
            if (offset >= half) return false;
            piece = std::min(piece, half - offset);
          }
          if (fault == Fault::kSlow) std::this_thread::sleep_for(kSlowPause);
          if (stopping || !sink.write(body->data() + offset, piece)) return false;
          *sent += piece;
          return true;
        },
        [this, record, sent](bool) mutable {
          record.sent = *sent;
          Record(record);
        });
  }
};

Server::Server(Config config) : impl_(std::make_unique<Impl>()) { impl_->config = std::move(config); }

Server::~Server() { Stop(); }

bool Server::Start(std::string* error) {
  Impl& impl = *impl_;
  if (impl.running) return true;
  if (!MakeCredentials(&impl.credentials, error)) return false;
  if (!impl.config.record_path.empty()) {
    impl.record_file.open(impl.config.record_path, std::ios::app);
    if (!impl.record_file) {
      *error = "cannot write the record " + impl.config.record_path;
      return false;
    }
  }
  impl.http = std::make_unique<httplib::SSLServer>(impl.credentials.certificate.get(), impl.credentials.key.get());
  if (!impl.http->is_valid()) {
    *error = "cannot set up TLS";
    return false;
  }
  // Few workers: the clients are a test or one game. A short keep-alive, so
  // that a stop does not wait on idle connections.
  impl.http->new_task_queue = [] { return new httplib::ThreadPool(8); };
  impl.http->set_keep_alive_timeout(1);
  impl.http->Get(
      ".*", [&impl](const httplib::Request& request, httplib::Response& response) { impl.Handle(request, response); });
  if (impl.config.port == 0) {
    impl.port = impl.http->bind_to_any_port(impl.config.address);
  } else {
    impl.port = impl.http->bind_to_port(impl.config.address, impl.config.port) ? impl.config.port : -1;
  }
  if (impl.port <= 0) {
    *error = "cannot listen on " + impl.config.address + ":" + std::to_string(impl.config.port);
    impl.http.reset();
    return false;
  }
  impl.stopping = false;
  impl.running = true;
  impl.listen_ended = false;
  impl.listener = std::thread([&impl] {
    impl.http->listen_after_bind();
    impl.listen_ended = true;
  });
  // A stop before the listener runs would not reach it, and its accept
  // would wait for ever: the server counts as started once it listens.
  while (!impl.http->is_running() && !impl.listen_ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void Server::Stop() {
  Impl& impl = *impl_;
  if (!impl.running.exchange(false)) return;
  impl.stopping = true;
  impl.http->stop();
  impl.listener.join();
  impl.http.reset();
  impl.record_file.close();
}

bool Server::Running() const { return impl_->running; }

std::uint16_t Server::Port() const { return static_cast<std::uint16_t>(impl_->port); }

std::string Server::BaseUrl() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

const std::string& Server::CertificatePem() const { return impl_->credentials.certificate_pem; }

bool Server::WriteCertificate(const std::string& path, std::string* error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << impl_->credentials.certificate_pem;
  out.close();
  if (!out) *error = "cannot write the certificate to " + path;
  return static_cast<bool>(out);
}

void Server::SetFault(const std::string& name, Fault fault) {
  std::lock_guard lock(impl_->mutex);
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
  impl_->vanish_after = requests > 0 ? requests : 0;
}

std::vector<RequestRecord> Server::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->records;
}

}  // namespace download_server
