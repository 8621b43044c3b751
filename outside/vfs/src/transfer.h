#pragma once
// One file fetched over HTTPS into "<destination>.<n>.part", on the process's
// one curl multi handle, which only StepAll and Wait move: nothing happens
// between the calls. TLS trusts the server's certificate alone and only
// https is spoken. Only a 2xx answer's body is the file: any other answer
// fails with its status, but for a redirect to https on the same host and
// port, followed for kMaxRedirects hops at most. A transfer is held to the
// limits in use when it starts (TransferLimits: its size, before its body
// and as it comes, its rate, its time), and fails when it receives nothing
// for kIdleLimitMs on the tick count.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "download_index.h"
#include "remote.h"

namespace VFS {

inline constexpr std::uint32_t kIdleLimitMs = 30000;
inline constexpr int kMaxRedirects = 3;

class Transfer {
 public:
  // Starts the transfer (its first bytes move at the next StepAll). With
  // expected, the body must have that size and SHA-256.
  static std::unique_ptr<Transfer> Start(const std::string& url, const std::string& destination,
                                         const RemoteServer& server, std::optional<IndexFile> expected);
  // Stops it; the part file goes unless committed.
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  bool done() const { return done_; }
  // Done, complete and verified.
  bool ok() const { return done_ && reason_.empty(); }
  // The part file could not be made or written.
  bool write_failed() const { return write_failed_; }
  const std::string& reason() const { return reason_; }
  std::uint64_t received() const { return received_; }
  // The expected size, else the announced length, else 0.
  std::uint64_t total() const;

  // Renames the verified part file onto the destination; false (the part
  // file removed, reason set) when that fails.
  bool Commit();

  // One step of every transfer without waiting, then the idle limit.
  static void StepAll();
  // Steps this transfer's handle until it is done, at most ms of real time.
  bool Wait(int ms);
  // Closes the connections kept for reuse when no transfer runs, so that a
  // server being stopped has no idle client to wait for.
  static void CloseIdleConnections();

 private:
  Transfer() = default;
  static std::size_t OnBytes(char* data, std::size_t size, std::size_t count, void* self);
  // At the end of an answer's head: whether its body may come (a 2xx within
  // the size cap); a redirect that may be followed is noted for End.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  bool TakeHead();
  // Whether the body is hashed behind the writer (TrailingSha256).
  bool TrailingHash() const;
  // Starts again at the redirect's URL, from nothing.
  void Follow();
  // failure: why it failed whatever curl says, or null.
  void End(int curl_code, const char* failure = nullptr);

  struct State;
  std::unique_ptr<State> state_;
  std::string destination_;
  std::string part_;
  std::optional<IndexFile> expected_;
  std::string origin_;    // the URL asked for
  std::string location_;  // the Location header of the answer being taken
  std::string redirect_;  // where the answer being taken redirects to, when followed
  int hops_ = 0;
  std::uint64_t cap_ = 0;  // the most bytes the file may have; 0: no cap
  std::uint64_t received_ = 0;
  std::uint32_t last_activity_ = 0;
  bool done_ = false;
  bool write_failed_ = false;
  bool committed_ = false;
  std::string reason_;
};

// A blocking GET of a small text (the index) with the same TLS rules; false
// with a reason. At most max_bytes are taken.
bool FetchText(const std::string& url, const RemoteServer& server, std::size_t max_bytes, std::string* text,
               std::string* reason);

}  // namespace VFS
