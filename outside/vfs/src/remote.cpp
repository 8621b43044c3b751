/*
 * Settles which server downloads use and keeps that answer, with the server's index, in one shared
 * state. CurrentIndex asks CurrentServer, which runs Resolve on first use. Failures are kept like
 * successes, so nothing is tried again until ForgetServer drops the state.
 */
#include "remote.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "download_server/index.h"
#include "download_server/server.h"
#include "transfer.h"
#include "vfs/stand_in.h"
#include "vfs_log.h"

namespace VFS {
namespace {

// ForgetServer drops everything but set, which is the caller's choice and not derived from
// anything.
struct Remote {
  std::optional<RemoteServer> set;  // by SetDownloadServer
  std::optional<RemoteServer> resolved;
  std::optional<DownloadIndex> index;
  std::unique_ptr<download_server::Server> own;  // over RemoteRoot
};

// Never destroyed (downloads may be used after the statics); the server of
// this process is stopped at exit by StopOwnServer below.
Remote& State() {
  static Remote* remote = new Remote;
  return *remote;
}

// Registered once the server has started, so after the TLS library's own
// clean-up and therefore run before it: the server's thread ends while its
// TLS state can still be released.
void StopOwnServer() { State().own.reset(); }

bool IsHttps(const std::string& url) {
  static constexpr char kScheme[] = "https://";
  if (url.size() <= sizeof kScheme - 1) return false;
  for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

// The first source present decides, with no falling back: a set server with a bad address gives an
// error, not the server of this process.
RemoteServer Resolve() {
  Remote& remote = State();
  RemoteServer server;
  if (remote.set) {
    server = *remote.set;
  } else if (const char* url = std::getenv("KOV_VFS_SERVER"); url != nullptr && *url != '\0') {
    server.base_url = url;
    const char* ca = std::getenv("KOV_VFS_SERVER_CA");
    // With the variable unset the empty path opens nothing, ca_pem stays empty and the error below
    // is set.
    std::ifstream in(ca != nullptr ? ca : "", std::ios::binary);
    server.ca_pem.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (server.ca_pem.empty()) server.error = "KOV_VFS_SERVER_CA names no certificate";
  } else {
    download_server::Config config;
    config.root = RemoteRoot();
    remote.own = std::make_unique<download_server::Server>(config);
    std::string error;
    if (remote.own->Start(&error)) {
      // A static is initialised once, so servers started again after ForgetServer add no further
      // exit handlers; the one handler stops whichever server is held then.
      static const bool registered = std::atexit(&StopOwnServer) == 0;
      (void)registered;
      server.base_url = remote.own->BaseUrl();
      server.ca_pem = remote.own->CertificatePem();
    } else {
      server.error = "cannot serve " + config.root + ": " + error;
      remote.own.reset();
    }
  }
  while (!server.base_url.empty() && server.base_url.back() == '/') server.base_url.pop_back();
  // An earlier error is kept, as it tells more than the empty address that a failed start leaves.
  if (server.error.empty() && !IsHttps(server.base_url)) server.error = server.base_url + " is no https address";
  return server;
}

}  // namespace

const RemoteServer& CurrentServer() {
  Remote& remote = State();
  if (!remote.resolved) {
    remote.resolved = Resolve();
    if (!remote.resolved->error.empty()) LogError("download server: " + remote.resolved->error);
  }
  return *remote.resolved;
}

const DownloadIndex& CurrentIndex() {
  Remote& remote = State();
  if (remote.index) return *remote.index;
  const RemoteServer& server = CurrentServer();
  // Filled before the fetch, so that a failure leaves an empty index with its error and later
  // calls return that instead of fetching again.
  remote.index.emplace();
  // Not logged here, since CurrentServer has already done so.
  if (!server.error.empty()) {
    remote.index->error = server.error;
    return *remote.index;
  }
  const std::string url = server.base_url + download_server::kIndexPath;
  std::string text, reason;
  if (!FetchText(url, server, kMaxIndexBytes, &text, &reason)) {
    remote.index->error = reason;
    LogError("download index " + url + ": " + reason);
    return *remote.index;
  }
  *remote.index = ParseDownloadIndex(text);
  if (!remote.index->error.empty()) LogError("download index " + url + ": " + remote.index->error);
  for (const std::string& skipped : remote.index->skipped)
    LogError("download index " + url + ": " + skipped + ", skipped");
  // Only the first reasons are kept: with 25 bad lines, 20 are logged one by one and then the
  // total of 25.
  if (remote.index->skipped_count > remote.index->skipped.size())
    LogError("download index " + url + ": " + std::to_string(remote.index->skipped_count) + " lines skipped in all");
  return *remote.index;
}

// References handed out by CurrentServer and CurrentIndex are dead after this, so callers must ask
// again.
void ForgetServer() {
  Remote& remote = State();
  Transfer::CloseIdleConnections();
  remote.own.reset();
  remote.resolved.reset();
  remote.index.reset();
}

// An empty base_url goes back to the environment or the server of this process. The address is not
// checked here; a bad one shows up as an error at the next use.
void SetDownloadServer(const std::string& base_url, const std::string& ca_pem) {
  ForgetServer();
  Remote& remote = State();
  remote.set.reset();
  if (base_url.empty()) return;
  remote.set.emplace();
  remote.set->base_url = base_url;
  remote.set->ca_pem = ca_pem;
}

// May start the server of this process; "" when that start fails.
std::string DownloadServerUrl() { return CurrentServer().base_url; }

}  // namespace VFS
