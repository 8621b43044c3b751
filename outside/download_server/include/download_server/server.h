#pragma once
// The stand-in download server: a folder served over HTTPS on a loopback
// address, with an index of its files, and faults that tests ask for. Its
// connections share one thread, each waiting for its client without
// holding up the others, so that clients that never speak cost only their
// sockets until the handshake time limit. Each
// start makes a fresh key and a self-signed certificate for 127.0.0.1 and
// "localhost"; the key never leaves the process, the certificate is what a
// client must trust (CertificatePem, WriteCertificate).
//
//   GET /index               the index (download_server/index.h)
//   GET /files/<store name>  the file at that name below the folder
//
// Every request is logged and recorded (RequestRecord), in memory and, when
// a record path is set, as one JSON object a line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace download_server {

// How the answers of a file go wrong.
enum class Fault {
  kNone,
  kSlow,         // the body in 1 KiB pieces, 5 ms apart
  kStall,        // the headers, then nothing until the client leaves or the server stops
  kShortBody,    // the full length announced, half the body sent, the connection closed
  kCorruptByte,  // the byte in the middle of the body inverted
  kNotFound,     // 404
  kDrop,         // the headers, then the connection closed
  // 302 to the same file's URL with "?hop=1" (a request with a hop is
  // answered as the file): over https on the same host; over http; over
  // https on the server's other name (localhost for 127.0.0.1); or, looping,
  // over https to the next hop for ever.
  kRedirect,
  kRedirectHttp,
  kRedirectHost,
  kRedirectLoop,
  kHuge,     // a length of 2 GiB announced, zero bytes sent until the client leaves
  kEndless,  // no length, zero bytes until the client leaves (4 GiB at most)
  kDrip,     // the body a byte a second
};
// "none", "slow", "stall", "short", "corrupt", "404", "drop", "redirect",
// "redirect-http", "redirect-host", "redirect-loop", "huge", "endless",
// "drip"; false for another name.
bool ParseFault(const std::string& name, Fault* fault);
const char* FaultName(Fault fault);

struct Config {
  std::string root;  // the folder served
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;   // 0: any free port
  std::string record_path;  // "" keeps the record in memory only
  // Takes each log line (without a newline); empty: logs nowhere.
  std::function<void(const std::string&)> log;
  // A connection whose TLS handshake, or whose first request after it, has
  // not come this long after it was accepted is closed.
  std::uint32_t handshake_timeout_ms = 10000;
  // A link's speed and delay, so that a client's progress has steps to
  // show: each connection's bodies go out at most this many bytes a second
  // (0: as fast as they can), and every answer waits this long before its
  // head.
  std::uint32_t bandwidth = 0;
  std::uint32_t latency_ms = 0;
};

struct RequestRecord {
  std::string method;
  std::string path;  // as asked, decoded
  int status = 0;
  std::uint64_t length = 0;  // the body's announced length
  std::uint64_t sent = 0;    // the body bytes written
  std::string fault;         // FaultName of what was applied
};

class Server {
 public:
  explicit Server(Config config);
  // Stops first.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Makes the key and certificate, binds and serves on a thread of its own.
  // False with a message when any of it fails.
  bool Start(std::string* error);
  // Stops serving; the requests still being answered end. Idempotent.
  void Stop();
  bool Running() const;

  std::uint16_t Port() const;
  // "https://127.0.0.1:<port>".
  std::string BaseUrl() const;
  const std::string& CertificatePem() const;
  // Writes the certificate (never the key) to path; false with a message.
  bool WriteCertificate(const std::string& path, std::string* error) const;

  // The fault of one store name's answers, or of every file's when name is
  // "" (a name's own fault comes first). kNone removes it.
  void SetFault(const std::string& name, Fault fault);
  void ClearFaults();
  // After that many more requests the server stops listening (0: never).
  void VanishAfter(int requests);

  std::vector<RequestRecord> Requests() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Parses the command line of kvzk2_download_server (without the program
// name) into config, faults and vanish_after; the certificate goes to
// *ca_out. False with a message for an unknown or malformed option.
struct Faults {
  std::vector<std::pair<std::string, Fault>> by_name;  // "" for every file
  int vanish_after = 0;
};
bool ParseArguments(const std::vector<std::string>& args, Config* config, Faults* faults, std::string* ca_out,
                    std::string* error);
extern const char* const kUsage;

}  // namespace download_server
