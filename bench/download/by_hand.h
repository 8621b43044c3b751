#pragma once
// What the download benchmarks measure the store beside, by hand: a bare
// libcurl transfer of a URL into a file, and the same transfer as the store
// does it, its bytes through a SHA-256 on their way to a part file that then
// moves into place (both trust the server's certificate alone and keep their
// connection from one transfer to the next); a bare minizip loop that
// inflates every member of an archive into its file, with no checks. Also
// the scratch folder, the served store and the download notifier they
// share.
#include <curl/curl.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <unzip.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "download_server/server.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace bench_download {

// In memory where the machine has /dev/shm, so that the disk does not
// decide the times; one folder per process.
inline std::filesystem::path Scratch(const std::string& name) {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  return temp / ("kov_" + name + "_" + std::to_string(::getpid()));
}

// A download server of this process over served, and the store at store
// fetching from it unpaced (each Update steps the transfers without waiting,
// as a frame's does, so a caller runs Update until its task ends); undone
// when it goes.
class ServedStore {
 public:
  ServedStore(const std::filesystem::path& served, const std::filesystem::path& store)
      : server_({served.string(), "127.0.0.1", 0, "", {}}) {
    started_ = server_.Start(&error_);
    if (!started_) return;
    VFS::SetStoreRoot(store.string());
    VFS::SetDownloadServer(server_.BaseUrl(), server_.CertificatePem());
    VFS::SetUpdatesPerTask(0);
  }
  ~ServedStore() {
    if (!started_) return;
    VFS::SetDownloadServer("", "");
    VFS::SetStoreRoot("");
    server_.Stop();
  }
  ServedStore(const ServedStore&) = delete;
  ServedStore& operator=(const ServedStore&) = delete;

  bool started() const { return started_; }
  const std::string& error() const { return error_; }
  download_server::Server& server() { return server_; }

 private:
  download_server::Server server_;
  std::string error_;
  bool started_ = false;
};

// The end of one task.
class Done final : public VFS::IDownloadNotifier {
 public:
  void OnProgress(std::uint32_t, std::uint32_t) override {}
  void OnFinished(std::uint32_t, bool success) override {
    finished = true;
    ok = success;
  }
  void OnReport(std::uint32_t, std::uint32_t) override {}
  void OnError(std::uint32_t, int, int) override {}
  bool finished = false;
  bool ok = false;
};

class HttpsByHand {
 public:
  HttpsByHand(const std::string& url, const std::string& certificate_pem)
      : pem_(certificate_pem), bare_(curl_easy_init()), sha_(EVP_MD_CTX_new()) {
    curl_blob ca{pem_.data(), pem_.size(), CURL_BLOB_COPY};
    curl_easy_setopt(bare_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(bare_, CURLOPT_CAINFO_BLOB, &ca);
    curl_easy_setopt(bare_, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(
        bare_, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* file) {
          return std::fwrite(data, size, n, static_cast<std::FILE*>(file));
        });
    by_hand_ = curl_easy_duphandle(bare_);
    curl_easy_setopt(
        by_hand_, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* to) {
          auto* self = static_cast<HttpsByHand*>(to);
          EVP_DigestUpdate(self->sha_, data, size * n);
          return std::fwrite(data, size, n, self->out_);
        });
  }
  ~HttpsByHand() {
    curl_easy_cleanup(by_hand_);
    curl_easy_cleanup(bare_);
    EVP_MD_CTX_free(sha_);
  }
  HttpsByHand(const HttpsByHand&) = delete;
  HttpsByHand& operator=(const HttpsByHand&) = delete;

  bool Bare(const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    curl_easy_setopt(bare_, CURLOPT_WRITEDATA, out);
    const bool ok = curl_easy_perform(bare_) == CURLE_OK;
    std::fclose(out);
    return ok;
  }

  // digest gets the body's SHA-256 (EVP_MAX_MD_SIZE bytes at most).
  bool Digested(const std::filesystem::path& path, unsigned char* digest) {
    const std::string part = path.string() + ".1.part";
    out_ = std::fopen(part.c_str(), "wb");
    EVP_DigestInit_ex(sha_, EVP_sha256(), nullptr);
    curl_easy_setopt(by_hand_, CURLOPT_WRITEDATA, this);
    const bool ok = curl_easy_perform(by_hand_) == CURLE_OK;
    std::fclose(out_);
    unsigned digest_size = 0;
    EVP_DigestFinal_ex(sha_, digest, &digest_size);
    std::error_code moved;
    std::filesystem::rename(part, path, moved);
    return ok && !moved;
  }

 private:
  std::string pem_;
  CURL* bare_;
  CURL* by_hand_ = nullptr;
  EVP_MD_CTX* sha_;
  std::FILE* out_ = nullptr;
};

// Each member into prefix + its name, through buffer.
inline void BareExtract(const std::string& archive, const std::string& prefix, std::vector<char>& buffer) {
  unzFile zip = unzOpen64(archive.c_str());
  char name[256];
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
    unzOpenCurrentFile(zip);
    std::FILE* out = std::fopen((prefix + name).c_str(), "wb");
    for (int read; (read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
      std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out);
    std::fclose(out);
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
}

}  // namespace bench_download
