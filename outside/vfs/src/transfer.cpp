#include "transfer.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "os/tick.h"
#include "store_index.h"

namespace VFS {
namespace {

namespace fs = std::filesystem;

constexpr long kConnectTimeoutMs = 10000;

struct Multi {
  CURLM* handle = nullptr;
  std::map<CURL*, Transfer*> running;
};

std::atomic<Multi*> g_made_multi{nullptr};

// Never destroyed: transfers may end after the statics.
Multi& TheMulti() {
  static Multi* multi = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* made = new Multi;
    made->handle = curl_multi_init();
    g_made_multi.store(made);
    return made;
  }();
  return *multi;
}

// The TLS and protocol rules of every request to the download server.
void SetRules(CURL* easy, const std::string& url, const RemoteServer& server) {
  curl_blob ca{const_cast<char*>(server.ca_pem.data()), server.ca_pem.size(), CURL_BLOB_COPY};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &ca);
  curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
}

std::string Hex(const unsigned char* bytes, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

struct Transfer::State {
  CURL* easy = nullptr;
  std::FILE* part = nullptr;
  EVP_MD_CTX* sha = nullptr;
  char error[CURL_ERROR_SIZE] = {};
};

std::unique_ptr<Transfer> Transfer::Start(const std::string& url, const std::string& destination,
                                          const RemoteServer& server, std::optional<IndexFile> expected) {
  std::unique_ptr<Transfer> transfer(new Transfer);
  transfer->state_ = std::make_unique<State>();
  transfer->destination_ = destination;
  // Each transfer its own part file: two tasks may fetch one name at once.
  static std::uint64_t transfers = 0;
  transfer->part_ = destination + "." + std::to_string(++transfers) + ".part";
  transfer->expected_ = std::move(expected);
  transfer->last_activity_ = os::GetTickCount();
  State& state = *transfer->state_;
  std::error_code error;
  fs::create_directories(fs::path(destination).parent_path(), error);
  state.part = std::fopen(transfer->part_.c_str(), "wb");
  if (state.part == nullptr) {
    transfer->write_failed_ = true;
    transfer->done_ = true;
    transfer->reason_ = "cannot write " + transfer->part_;
    return transfer;
  }
  NoteStorePath(transfer->part_, true);
  state.sha = EVP_MD_CTX_new();
  EVP_DigestInit_ex(state.sha, EVP_sha256(), nullptr);
  state.easy = curl_easy_init();
  SetRules(state.easy, url, server);
  curl_easy_setopt(state.easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBytes);
  curl_easy_setopt(state.easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(state.easy, CURLOPT_ERRORBUFFER, state.error);
  if (transfer->expected_) {
    curl_easy_setopt(state.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->expected_->size));
  }
  Multi& multi = TheMulti();
  curl_multi_add_handle(multi.handle, state.easy);
  multi.running[state.easy] = transfer.get();
  return transfer;
}

Transfer::~Transfer() {
  if (state_->easy != nullptr) {
    Multi& multi = TheMulti();
    if (multi.running.erase(state_->easy) > 0) curl_multi_remove_handle(multi.handle, state_->easy);
    curl_easy_cleanup(state_->easy);
  }
  if (state_->part != nullptr) std::fclose(state_->part);
  EVP_MD_CTX_free(state_->sha);
  std::error_code error;
  if (!committed_ && fs::remove(part_, error)) NoteStorePath(part_, false);
}

std::uint64_t Transfer::total() const {
  if (expected_) return expected_->size;
  curl_off_t length = -1;
  if (state_->easy != nullptr) curl_easy_getinfo(state_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length > 0 ? static_cast<std::uint64_t>(length) : 0;
}

std::size_t Transfer::OnBytes(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  const std::size_t bytes = size * count;
  transfer->last_activity_ = os::GetTickCount();
  if (transfer->expected_ && transfer->received_ + bytes > transfer->expected_->size) {
    transfer->reason_ = "more bytes than the index has";
    return 0;
  }
  if (std::fwrite(data, 1, bytes, transfer->state_->part) != bytes) {
    transfer->write_failed_ = true;
    return 0;
  }
  EVP_DigestUpdate(transfer->state_->sha, data, bytes);
  transfer->received_ += bytes;
  return bytes;
}

void Transfer::End(int curl_code, const char* failure) {
  done_ = true;
  if (failure != nullptr) reason_ = failure;
  Multi& multi = TheMulti();
  if (multi.running.erase(state_->easy) > 0) curl_multi_remove_handle(multi.handle, state_->easy);
  const bool closed = std::fclose(state_->part) == 0;
  state_->part = nullptr;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned digest_size = 0;
  EVP_DigestFinal_ex(state_->sha, digest, &digest_size);
  if (!reason_.empty()) {
    // Said already: an oversized body, the idle limit.
  } else if (write_failed_ || !closed) {
    write_failed_ = true;
    reason_ = "cannot write " + part_;
  } else if (curl_code != CURLE_OK) {
    reason_ = state_->error[0] != '\0' ? state_->error : curl_easy_strerror(static_cast<CURLcode>(curl_code));
  } else if (expected_ && received_ != expected_->size) {
    reason_ = std::to_string(received_) + " bytes where the index has " + std::to_string(expected_->size);
  } else if (expected_ && Hex(digest, digest_size) != expected_->sha256) {
    reason_ = "its SHA-256 is not the index's";
  }
  if (!reason_.empty()) {
    std::error_code error;
    fs::remove(part_, error);
    NoteStorePath(part_, false);
  }
}

bool Transfer::Commit() {
  if (!ok() || committed_) return ok() && committed_;
  std::error_code error;
  fs::rename(part_, destination_, error);
  if (error) {
    fs::remove(part_, error);
    NoteStorePath(part_, false);
    write_failed_ = true;
    reason_ = "cannot move " + part_ + " into place";
    return false;
  }
  NoteStorePath(part_, false);
  NoteStorePath(destination_, true);
  committed_ = true;
  return true;
}

void Transfer::StepAll() {
  Multi& multi = TheMulti();
  if (multi.running.empty()) return;
  int still_running = 0;
  curl_multi_perform(multi.handle, &still_running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.handle, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = multi.running.find(message->easy_handle);
    if (it != multi.running.end()) it->second->End(message->data.result);
  }
  const std::uint32_t now = os::GetTickCount();
  std::vector<Transfer*> idle;
  for (const auto& [easy, transfer] : multi.running)
    if (now - transfer->last_activity_ > kIdleLimitMs) idle.push_back(transfer);
  const std::string stalled = "nothing received for " + std::to_string(kIdleLimitMs) + " ms";
  for (Transfer* transfer : idle) transfer->End(CURLE_OK, stalled.c_str());
}

bool Transfer::Wait(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  StepAll();
  while (!done_ && std::chrono::steady_clock::now() < deadline) {
    curl_multi_poll(TheMulti().handle, nullptr, 0, 20, nullptr);
    StepAll();
  }
  return done_;
}

void Transfer::CloseIdleConnections() {
  // At exit, a process that never transferred has no connection to close, and
  // curl's global start would then run after the TLS library's own clean-up.
  Multi* made = g_made_multi.load();
  if (made == nullptr) return;
  Multi& multi = *made;
  if (!multi.running.empty()) return;
  curl_multi_cleanup(multi.handle);
  multi.handle = curl_multi_init();
}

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
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 30000L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(
      easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* out) {
        auto* to = static_cast<Sink*>(out);
        if (to->text->size() + size * n > to->max) {
          to->over = true;
          return std::size_t{0};
        }
        to->text->append(data, size * n);
        return size * n;
      });
  const CURLcode code = curl_easy_perform(easy);
  curl_easy_cleanup(easy);
  if (sink.over) {
    *reason = "larger than " + std::to_string(max_bytes) + " bytes";
  } else if (code != CURLE_OK) {
    *reason = error[0] != '\0' ? error : curl_easy_strerror(code);
  }
  return code == CURLE_OK && !sink.over;
}

}  // namespace VFS
