#pragma once
// One file fetched over HTTPS into "<destination>.<n>.part", on the process's
// one curl multi handle, which only StepAll and Wait move: nothing happens
// between the calls. TLS trusts the server's certificate alone, only https
// is spoken and no redirect is followed. A transfer that receives nothing
// for kIdleLimitMs on the tick count fails.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "download_index.h"
#include "remote.h"

namespace VFS {

inline constexpr std::uint32_t kIdleLimitMs = 30000;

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
  // failure: why it failed whatever curl says, or null.
  void End(int curl_code, const char* failure = nullptr);

  struct State;
  std::unique_ptr<State> state_;
  std::string destination_;
  std::string part_;
  std::optional<IndexFile> expected_;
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
