// A 4 MiB song fetched from a download server of this process through the
// store's URL task and its Update, as the music downloads fetch one, beside
// the same work by hand (a libcurl transfer of the same URL with the same
// TLS setup into a part file, its SHA-256 taken on the way, the file moved
// into place) and beside the limit, a bare libcurl transfer into a file of
// its own. All keep their connection from one transfer to the next.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/ratio.h"
#include "download_server/server.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSongBytes = 4u << 20;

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

fs::path Scratch() {
  std::error_code error;
  const fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return temp / ("kov_url_bench_" + std::to_string(::getpid()));
}

void BM_Goal_UrlDownload(benchmark::State& state) {
  const fs::path base = Scratch();
  fs::remove_all(base);
  fs::create_directories(base / "served" / "songs");
  fs::create_directories(base / "store");
  {
    std::ofstream song(base / "served" / "songs" / "90000001.ogg", std::ios::binary);
    for (std::size_t i = 0; i < kSongBytes; ++i) song.put(static_cast<char>(i * 2654435761u >> 24));
  }
  download_server::Server server({(base / "served").string(), "127.0.0.1", 0, "", {}});
  std::string error;
  if (!server.Start(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  VFS::SetStoreRoot((base / "store").string());
  VFS::SetDownloadServer(server.BaseUrl(), server.CertificatePem());
  VFS::SetUpdatesPerTask(0);
  const std::string url = server.BaseUrl() + "/files/songs/90000001.ogg";
  Done done;
  VFS::IDownLoad* download = VFS::CreateDownload(&done, 1024, 100);

  CURL* bare = curl_easy_init();
  curl_blob ca{const_cast<char*>(server.CertificatePem().data()), server.CertificatePem().size(), CURL_BLOB_COPY};
  curl_easy_setopt(bare, CURLOPT_URL, url.c_str());
  curl_easy_setopt(bare, CURLOPT_CAINFO_BLOB, &ca);
  curl_easy_setopt(bare, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(
      bare, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* file) {
        return std::fwrite(data, size, n, static_cast<std::FILE*>(file));
      });
  const std::string bare_path = (base / "bare.ogg").string();

  // The same transfer whose bytes also go through a digest on their way to
  // a part file, then moved into place.
  struct Digested {
    std::FILE* out;
    EVP_MD_CTX* sha;
  };
  CURL* by_hand = curl_easy_duphandle(bare);
  curl_easy_setopt(
      by_hand, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t n, void* to) {
        auto* digested = static_cast<Digested*>(to);
        EVP_DigestUpdate(digested->sha, data, size * n);
        return std::fwrite(data, size, n, digested->out);
      });
  const fs::path by_hand_path = base / "by_hand.ogg";
  const std::string part_path = by_hand_path.string() + ".1.part";
  Digested digested{nullptr, EVP_MD_CTX_new()};

  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        done.finished = false;
        std::uint32_t id = 0;
        download->AddUrlTask(url.c_str(), "audio/Music/90000001.ogg", &id, 0, 0, 3);
        while (!done.finished) VFS::Update(0, 0);
        if (!done.ok) state.SkipWithError("the URL task failed");
      },
      [&] {
        digested.out = std::fopen(part_path.c_str(), "wb");
        EVP_DigestInit_ex(digested.sha, EVP_sha256(), nullptr);
        curl_easy_setopt(by_hand, CURLOPT_WRITEDATA, &digested);
        if (curl_easy_perform(by_hand) != CURLE_OK) state.SkipWithError("the transfer by hand failed");
        std::fclose(digested.out);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned digest_size = 0;
        EVP_DigestFinal_ex(digested.sha, digest, &digest_size);
        benchmark::DoNotOptimize(digest);
        std::error_code moved;
        fs::rename(part_path, by_hand_path, moved);
      },
      [&] {
        std::FILE* out = std::fopen(bare_path.c_str(), "wb");
        curl_easy_setopt(bare, CURLOPT_WRITEDATA, out);
        if (curl_easy_perform(bare) != CURLE_OK) state.SkipWithError("the bare transfer failed");
        std::fclose(out);
      },
      [&] { fs::remove(base / "store" / "audio" / "Music" / "90000001.ogg"); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSongBytes));
  curl_easy_cleanup(by_hand);
  EVP_MD_CTX_free(digested.sha);
  curl_easy_cleanup(bare);
  download->Release();
  VFS::SetDownloadServer("", "");
  VFS::SetStoreRoot("");
  server.Stop();
  fs::remove_all(base);
}
BENCHMARK(BM_Goal_UrlDownload)->Unit(benchmark::kMillisecond);

}  // namespace
