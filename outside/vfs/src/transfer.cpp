/*
 * Fetches files over HTTPS into part files and moves them into place once checked. Start opens the
 * part file and adds a curl handle to the shared multi handle; StepAll then drives it: curl calls
 * OnHeader, which judges the head through TakeHead, and OnBytes, which writes, counts and hashes
 * the body. A finished handle goes to End, which restarts it at a redirect through Follow or
 * settles its reason; Commit renames a good part file onto its destination. The multi handle, its
 * map, the limits and the totals are process-wide and take no lock, so calls must not overlap.
 */
#include "transfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "os/tick.h"
#include "store_index.h"
#include "trailing_sha256.h"
#include "vfs/stand_in.h"

namespace VFS {
namespace {

namespace fs = std::filesystem;

constexpr long kConnectTimeoutMs = 10000;
// A body the index gives at least this size is hashed on a thread of its
// own behind the writer (a 20 MB song's SHA-256 was a sixth of its
// download); a smaller one as it comes, where a thread would cost more.
constexpr std::uint64_t kTrailingHashBytes = 1 << 20;

// The map holds plain pointers and owns nothing: End and the destructor erase a transfer's entry,
// because StepAll follows these pointers and a stale one would reach a destroyed Transfer.
struct Multi {
  CURLM* handle = nullptr;
  std::map<CURL*, Transfer*> running;
};

// Never destroyed: transfers may end after the statics. Its idle connections
// are closed at exit by a handler registered after curl's global start, which
// starts the TLS library, so that they close before the TLS library's clean-up.
// The process's, from its start.
TransferTotals& Totals() {
  static TransferTotals totals;
  return totals;
}

Multi& TheMulti() {
  static Multi* multi = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* made = new Multi;
    made->handle = curl_multi_init();
    std::atexit(&Transfer::CloseIdleConnections);
    return made;
  }();
  return *multi;
}

// A number of the environment, or fallback when it holds none.
template <class Number>
Number FromEnvironment(const char* name, Number fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr) return fallback;
  Number value{};
  const std::string_view view(text);
  const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
  // The whole text must be a number that fits: "100k" stops at the k, so the fallback is used
  // rather than 100.
  return ec == std::errc() && end == view.data() + view.size() ? value : fallback;
}

// The environment is read once, at the first use; later changes come through SetTransferLimits.
TransferLimits& Limits() {
  static TransferLimits limits = StartingTransferLimits();
  return limits;
}

// Whether url is https on the host and port of origin.
bool SameHttpsOrigin(const std::string& origin, const std::string& url) {
  struct Parts {
    std::string scheme, host, port;
  };
  const auto parts = [](const std::string& text, Parts* out) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
    for (auto [part, to] : {std::pair{CURLUPART_SCHEME, &out->scheme}, std::pair{CURLUPART_HOST, &out->host},
                            std::pair{CURLUPART_PORT, &out->port}}) {
      // Stays null once an earlier step has failed, which curl_free accepts.
      char* value = nullptr;
      ok = ok && curl_url_get(u, part, &value, CURLU_DEFAULT_PORT) == CURLUE_OK;
      if (value != nullptr) {
        *to = value;
        for (char& c : *to) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      curl_free(value);
    }
    curl_url_cleanup(u);
    return ok;
  };
  Parts a, b;
  return parts(origin, &a) && parts(url, &b) && b.scheme == "https" && a.host == b.host && a.port == b.port;
}

// A location as a whole URL, relative to the URL it came from; "" when
// there is none.
std::string Resolved(const std::string& from, const std::string& location) {
  if (location.empty()) return "";
  CURLU* u = curl_url();
  char* whole = nullptr;
  if (curl_url_set(u, CURLUPART_URL, from.c_str(), 0) == CURLUE_OK &&
      curl_url_set(u, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK)
    curl_url_get(u, CURLUPART_URL, &whole, 0);
  std::string out = whole != nullptr ? whole : "";
  curl_free(whole);
  curl_url_cleanup(u);
  return out;
}

// The TLS and protocol rules of every request to the download server.
void SetRules(CURL* easy, const std::string& url, const RemoteServer& server) {
  // curl takes its own copy of the certificate, so this local blob may go when the function
  // returns.
  curl_blob ca{const_cast<char*>(server.ca_pem.data()), server.ca_pem.size(), CURL_BLOB_COPY};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // curl must not follow redirects by itself: TakeHead has to check the origin and count the hops
  // first.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &ca);
  // Clears curl's default certificate folder, which would otherwise be trusted beside the blob.
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
}

// A new part file, open for writing and for the trailing hash's reads; -1
// when it cannot be made.
int OpenPart(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666); }

// Goes on after a short write and after an interrupting signal. On false, part of the data may be
// in the file already.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, data, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

TransferLimits StartingTransferLimits() {
  TransferLimits limits;
  limits.max_bytes = FromEnvironment("KOV_VFS_MAX_BYTES", limits.max_bytes);
  limits.min_rate = FromEnvironment("KOV_VFS_MIN_RATE", limits.min_rate);
  limits.min_rate_seconds = FromEnvironment("KOV_VFS_MIN_RATE_SECONDS", limits.min_rate_seconds);
  limits.deadline_seconds = FromEnvironment("KOV_VFS_DEADLINE_SECONDS", limits.deadline_seconds);
  return limits;
}

void SetTransferLimits(const TransferLimits& limits) { Limits() = limits; }

TransferLimits CurrentTransferLimits() { return Limits(); }

// What one transfer holds open. The part file's descriptor is shared between OnBytes, which
// writes, and the trailing thread, which reads, so that thread must have ended before the
// descriptor is closed.
struct Transfer::State {
  CURL* easy = nullptr;
  int part = -1;
  EVP_MD_CTX* sha = nullptr;
  // Instead of sha, for a large body.
  std::unique_ptr<TrailingSha256> trailing;
  // curl writes its message here while the handle lives, so the buffer must outlast the handle;
  // the destructor cleans the handle up before the state goes.
  char error[CURL_ERROR_SIZE] = {};

  // Hashing starts again over a new part file.
  void StartHash(bool behind) {
    // Ends a thread left from an earlier answer before another one starts on the new descriptor.
    trailing.reset();
    if (behind) {
      try {
        trailing = std::make_unique<TrailingSha256>(part);
        return;
      } catch (const std::system_error&) {
        // No thread to be had: hashed as it comes.
      }
    }
    EVP_DigestInit_ex(sha, EVP_sha256(), nullptr);
  }
  // The digest of the bytes written, "" when they could not be read back.
  std::string FinishHash(std::uint64_t written) {
    std::string hex;
    // The presence of trailing tells which hash was fed: with it, sha has had no bytes. Finish
    // waits for the thread to read what is left, so this call can block on the disk.
    if (trailing) {
      if (!trailing->Finish(written, &hex)) hex.clear();
      trailing.reset();
      return hex;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned digest_size = 0;
    EVP_DigestFinal_ex(sha, digest, &digest_size);
    return LowerHex(digest, digest_size);
  }
};

// Hands back a transfer even when the part file cannot be opened: that one is done at once, with
// its reason set and no curl handle, so callers look at done() and reason() and not for null.
std::unique_ptr<Transfer> Transfer::Start(const std::string& url, const std::string& destination,
                                          const RemoteServer& server, std::optional<IndexFile> expected) {
  std::unique_ptr<Transfer> transfer(new Transfer);
  transfer->state_ = std::make_unique<State>();
  transfer->destination_ = destination;
  // Each transfer its own part file: two tasks may fetch one name at once.
  static std::uint64_t transfers = 0;
  // The counter makes the name unique within the process: the third transfer, for "ui/a.dds",
  // writes "ui/a.dds.3.part".
  transfer->part_ = destination + "." + std::to_string(++transfers) + ".part";
  transfer->expected_ = std::move(expected);
  transfer->last_activity_ = os::GetTickCount();
  State& state = *transfer->state_;
  std::error_code error;
  // The error is not looked at here, since a folder that could not be made shows up as a failure
  // of OpenPart.
  fs::create_directories(fs::path(destination).parent_path(), error);
  state.part = OpenPart(transfer->part_);
  if (state.part < 0) {
    transfer->write_failed_ = true;
    transfer->done_ = true;
    transfer->reason_ = "cannot write " + transfer->part_;
    return transfer;
  }
  NoteStorePath(transfer->part_, true);
  state.sha = EVP_MD_CTX_new();
  state.StartHash(transfer->TrailingHash());
  state.easy = curl_easy_init();
  SetRules(state.easy, url, server);
  transfer->origin_ = url;
  const TransferLimits& limits = Limits();
  transfer->cap_ = transfer->expected_ ? transfer->expected_->size : limits.max_bytes;
  if (limits.min_rate > 0 && limits.min_rate_seconds > 0) {
    // curl ends the transfer when its speed stays below the limit for that many seconds; the test
    // above needs both values, as one means nothing without the other.
    curl_easy_setopt(state.easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.min_rate));
    curl_easy_setopt(state.easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.min_rate_seconds));
  }
  if (limits.deadline_seconds > 0)
    curl_easy_setopt(state.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.deadline_seconds) * 1000);
  curl_easy_setopt(state.easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  // curl keeps this plain pointer. The object stays at its address when the returned unique_ptr is
  // moved, and the destructor detaches the handle first.
  curl_easy_setopt(state.easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(state.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBytes);
  curl_easy_setopt(state.easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(state.easy, CURLOPT_ERRORBUFFER, state.error);
  Multi& multi = TheMulti();
  // Done last, when the options are set and the callbacks have an object to work on. Nothing is
  // sent until StepAll performs the multi handle.
  curl_multi_add_handle(multi.handle, state.easy);
  multi.running[state.easy] = transfer.get();
  return transfer;
}

// Decided from the index's size alone: 1048576 bytes go to a thread, 1048575 do not, and a file
// without an index entry is hashed as it comes however long it is.
bool Transfer::TrailingHash() const { return expected_ && expected_->size >= kTrailingHashBytes; }

// The order matters: the easy handle leaves the multi handle before it is cleaned up, and the
// trailing thread is joined before its descriptor is closed, or it could read from a number
// already given to another file.
Transfer::~Transfer() {
  if (state_->easy != nullptr) {
    Multi& multi = TheMulti();
    if (multi.running.erase(state_->easy) > 0) curl_multi_remove_handle(multi.handle, state_->easy);
    curl_easy_cleanup(state_->easy);
  }
  state_->trailing.reset();
  if (state_->part >= 0) ::close(state_->part);
  EVP_MD_CTX_free(state_->sha);
  std::error_code error;
  // When End has removed the part file already, remove returns false and the store is not told
  // again.
  if (!committed_ && fs::remove(part_, error)) NoteStorePath(part_, false);
}

std::uint64_t Transfer::total() const {
  if (expected_) return expected_->size;
  // curl leaves -1 here while no length is known, which is reported as 0.
  curl_off_t length = -1;
  if (state_->easy != nullptr) curl_easy_getinfo(state_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

// curl calls this once for each line of a head, the status line and the closing blank line
// included. Returning anything but the line's size makes curl abort, which is how a refused head
// stops its body.
std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  transfer->last_activity_ = os::GetTickCount();
  std::string_view line(data, bytes);
  if (line == "\r\n" || line == "\n") return transfer->TakeHead() ? bytes : 0;
  // Each answer's head starts with its status line.
  if (line.rfind("HTTP/", 0) == 0) transfer->location_.clear();
  static constexpr std::string_view kLocation = "location:";
  // Header names ignore case; lowering the line's side is enough because kLocation is lower-case
  // already.
  if (line.size() > kLocation.size() &&
      std::equal(kLocation.begin(), kLocation.end(), line.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
    // Leaves the bare value: "Location: /b \r\n" becomes "/b".
    line.remove_prefix(kLocation.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    transfer->location_.assign(line);
  }
  return bytes;
}

// Returning false ends the request with a curl write error. By then either reason_ says why or
// redirect_ names the next URL, and End looks at these before curl's code.
bool Transfer::TakeHead() {
  long status = 0;
  curl_easy_getinfo(state_->easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200) return true;  // an interim answer; the real one follows
  if (status >= 300 && status < 400) {
    char* at = nullptr;
    curl_easy_getinfo(state_->easy, CURLINFO_EFFECTIVE_URL, &at);
    // A relative location is resolved against the URL of the current hop, but the origin is
    // compared with the first URL, so a chain of hops cannot drift to another host.
    const std::string location = Resolved(at != nullptr ? at : origin_, location_);
    if (location.empty()) {
      reason_ = "answered " + std::to_string(status) + " without a location";
    } else if (!SameHttpsOrigin(origin_, location)) {
      reason_ = "answered " + std::to_string(status) + " to " + location + ", which is not https on the same host";
    } else if (hops_ >= kMaxRedirects) {
      reason_ =
          "answered " + std::to_string(status) + " to " + location + " after " + std::to_string(hops_) + " redirects";
    } else {
      redirect_ = location;
    }
    return false;
  }
  if (status < 200 || status >= 300) {
    reason_ = "answered " + std::to_string(status);
    return false;
  }
  curl_off_t length = -1;
  curl_easy_getinfo(state_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // Without an announced length this test passes and OnBytes applies the cap as bytes arrive. With
  // a cap of 100, a length of 100 passes and 101 is refused before the body.
  if (cap_ > 0 && length > 0 && static_cast<std::uint64_t>(length) > cap_) {
    reason_ = "its answer announces " + std::to_string(length) + " bytes, more than the " + std::to_string(cap_) +
              " it may have";
    return false;
  }
  return true;
}

// Keeps a fixed order: cap, write, count, hash. Returning 0 for a piece makes curl fail the
// transfer, and End then words the failure.
std::size_t Transfer::OnBytes(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  transfer->last_activity_ = os::GetTickCount();
  // Tested before the write, so the part file does not grow past its cap: at 90 of 100 bytes a
  // piece of 10 is taken and one of 11 refused whole.
  if (transfer->cap_ > 0 && transfer->received_ + bytes > transfer->cap_) {
    transfer->reason_ = transfer->expected_ ? "more bytes than the index has"
                                            : "more than the " + std::to_string(transfer->cap_) + " bytes it may have";
    return 0;
  }
  State& state = *transfer->state_;
  if (!WriteAll(state.part, data, bytes)) {
    transfer->write_failed_ = true;
    return 0;
  }
  transfer->received_ += bytes;
  if (state.trailing) {
    // Reported after WriteAll has returned, since the thread may read these bytes back at once.
    state.trailing->Written(transfer->received_);
  } else {
    EVP_DigestUpdate(state.sha, data, bytes);
  }
  return bytes;
}

// Called when curl has finished with the handle or when StepAll gives up on it. Success leaves
// reason_ empty and the part file waiting for Commit; failure counts it and removes the file.
void Transfer::End(int curl_code, const char* failure) {
  Multi& multi = TheMulti();
  // Taken out first, so that StepAll cannot end it twice and Follow can add the same handle again.
  if (multi.running.erase(state_->easy) > 0) curl_multi_remove_handle(multi.handle, state_->easy);
  if (failure == nullptr && !redirect_.empty()) return Follow();
  done_ = true;
  if (failure != nullptr) reason_ = failure;
  // What was written, read back to its end, before the file closes.
  const std::string sha256 = state_->FinishHash(received_);
  // Some file systems report a failed write only at close, so its result counts as one.
  const bool closed = ::close(state_->part) == 0;
  state_->part = -1;
  // The first cause wins. A refusal by our own callbacks also reaches curl_code as a write error,
  // so it must be looked at before curl's wording; size comes before digest because a short body
  // would fail both.
  if (!reason_.empty()) {
    // Said already: an oversized body, the idle limit.
  } else if (write_failed_ || !closed) {
    write_failed_ = true;
    reason_ = "cannot write " + part_;
  } else if (curl_code != CURLE_OK) {
    reason_ = state_->error[0] != '\0' ? state_->error : curl_easy_strerror(static_cast<CURLcode>(curl_code));
  } else if (expected_ && received_ != expected_->size) {
    reason_ = std::to_string(received_) + " bytes where the index has " + std::to_string(expected_->size);
  } else if (sha256.empty()) {
    reason_ = "cannot read back " + part_;
  } else if (expected_ && sha256 != expected_->sha256) {
    reason_ = "its SHA-256 is not the index's";
  }
  if (!reason_.empty()) {
    ++Totals().failed;
    std::error_code error;
    fs::remove(part_, error);
    NoteStorePath(part_, false);
  }
}

// Reuses the easy handle with its options and callbacks, and so the same cap and origin. The part
// file, hash and received count start again, so nothing of the earlier answer counts towards the
// new one.
void Transfer::Follow() {
  ++hops_;
  // The thread reads through the old descriptor and must end before that is closed.
  state_->trailing.reset();
  ::close(state_->part);
  state_->part = OpenPart(part_);
  if (state_->part < 0) {
    // The handle is in no map now and part stays -1, so the destructor neither detaches the one
    // nor closes the other.
    done_ = write_failed_ = true;
    reason_ = "cannot write " + part_;
    std::error_code error;
    fs::remove(part_, error);
    NoteStorePath(part_, false);
    return;
  }
  state_->StartHash(TrailingHash());
  received_ = 0;
  last_activity_ = os::GetTickCount();
  curl_easy_setopt(state_->easy, CURLOPT_URL, redirect_.c_str());
  // curl has copied the URL. Left set, this would make End follow the same redirect again after a
  // good answer.
  redirect_.clear();
  Multi& multi = TheMulti();
  curl_multi_add_handle(multi.handle, state_->easy);
  multi.running[state_->easy] = this;
}

bool Transfer::Commit() {
  // A second call after success gives true again without another rename or another count.
  if (!ok() || committed_) return ok() && committed_;
  std::error_code error;
  // Both names are in one folder, so the rename replaces the destination in one step: a reader
  // finds the old file or the whole new one.
  fs::rename(part_, destination_, error);
  if (error) {
    fs::remove(part_, error);
    NoteStorePath(part_, false);
    write_failed_ = true;
    // A set reason also turns ok() false from here on.
    reason_ = "cannot move " + part_ + " into place";
    return false;
  }
  NoteStorePath(part_, false);
  NoteStorePath(destination_, true);
  committed_ = true;
  TransferTotals& totals = Totals();
  ++totals.files;
  totals.bytes += received_;
  if (expected_) ++totals.verified;
  return true;
}

// Lets curl move the data, ends the transfers curl has finished, then ends those that have been
// silent too long. Followed redirects go back into the map during the second step and so stay
// running.
void Transfer::StepAll() {
  Multi& multi = TheMulti();
  if (multi.running.empty()) return;
  int still_running = 0;
  curl_multi_perform(multi.handle, &still_running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = multi.running.find(message->easy_handle);
    // The result is read before End runs; removing the handle there makes curl's message invalid.
    if (it != multi.running.end()) it->second->End(message->data.result);
  }
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
  // is 512 ms.
  const std::uint32_t now = os::GetTickCount();
  // Collected first, because End erases from the map that the loop walks.
  std::vector<Transfer*> idle;
  for (const auto& [easy, transfer] : multi.running)
    if (now - transfer->last_activity_ > kIdleLimitMs) idle.push_back(transfer);
  const std::string stalled = "nothing received for " + std::to_string(kIdleLimitMs) + " ms";
  for (Transfer* transfer : idle) transfer->End(CURLE_OK, stalled.c_str());
}

// Other transfers move too while this one is waited for. With ms at 0 it makes a single step and
// returns.
bool Transfer::Wait(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  StepAll();
  while (!done_ && std::chrono::steady_clock::now() < deadline) {
    // Returns early on network activity; the 20 ms bound lets the deadline and the idle limit be
    // looked at on a quiet connection.
    curl_multi_poll(TheMulti().handle, nullptr, 0, 20, nullptr);
    StepAll();
  }
  return done_;
}

void Transfer::CloseIdleConnections() {
  Multi& multi = TheMulti();
  if (!multi.running.empty()) return;
  // The multi handle owns the kept connections, so destroying it closes them; a new one takes its
  // place for later transfers.
  curl_multi_cleanup(multi.handle);
  multi.handle = curl_multi_init();
}

// Runs on an easy handle of its own outside the multi handle, so running transfers make no
// progress until it returns.
bool FetchText(const std::string& url, const RemoteServer& server, std::size_t max_bytes, std::string* text,
               std::string* reason) {
  TheMulti();  // curl's global start
  struct Sink {
    std::string* text;
    std::size_t max;
    bool over = false;
  } sink{text, max_bytes};
  text->clear();
  CURL* easy = curl_easy_init();
  char error[CURL_ERROR_SIZE] = {};
  SetRules(easy, url, server);
  // Makes curl fail on 400 and above; a 3xx still comes back as success and is caught by the
  // status test below.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 30000L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  // The plus turns the lambda into a plain function pointer, which a variadic C call needs.
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* out) {
        auto* to = static_cast<Sink*>(out);
        // A piece that would pass the limit is refused whole, and over marks this as the cause
        // rather than curl's write error.
        if (to->text->size() + size * n > to->max) {
          to->over = true;
          return std::size_t{0};
        }
        to->text->append(data, size * n);
        return size * n;
      });
  const CURLcode code = curl_easy_perform(easy);
  long status = 0;
  // Asked before the clean-up, as the status lives in the handle.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(easy);
  if (sink.over) {
    *reason = "larger than " + std::to_string(max_bytes) + " bytes";
  } else if (code != CURLE_OK) {
    *reason = error[0] != '\0' ? error : curl_easy_strerror(code);
  } else if (status < 200 || status >= 300) {
    // A redirect's or an error page's body is no index.
    *reason = "answered " + std::to_string(status);
    text->clear();
    return false;
  }
  return code == CURLE_OK && !sink.over;
}

TransferTotals CurrentTransferTotals() { return Totals(); }

void ResetTransferTotals() { Totals() = TransferTotals{}; }

}  // namespace VFS
