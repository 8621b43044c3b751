// A 20 MB song through the whole download path, as a song's archive comes to
// the client: fetched over HTTPS from a download server of this process into
// the store (a task of the store's download and its Update, the body checked
// against the server's index on the way), extracted by the level archive
// extraction and its file's MD5 taken in pieces by the level digest; beside
// a bare libcurl transfer of the same URL into a file and a bare minizip
// loop that inflates the member with the same buffer size. The heap the
// path holds on its thread is reported too: it must stay within what its
// transfer and extraction buffers take, whatever the song's size. Each
// step of the path and of the bare loop has its time too, to show which
// one the ratio comes from.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/download/by_hand.h"
#include "bench/ratio.h"
#include "download_server/server.h"
#include "music/level_archive.h"
#include "music/md5_digest.h"
#include "music/tools/zip_writer.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSongBytes = 20'000'000;
constexpr const char* kArchive = "level/90000001.zip";
// The most the path may hold at once, far below the song's size: curl's and
// the extraction's buffers, the store's part file and the digest's piece.
// (The store's hashing thread, not counted here, holds a 64 KiB piece.)
constexpr std::int64_t kHeapBound = 4 << 20;

// The file's MD5 in pieces of the level store's read size.
std::string FileMd5(const std::string& path, std::vector<char>& piece) {
  KOV_CLIENT::Md5Digest digest;
  digest.Init();
  std::FILE* in = std::fopen(path.c_str(), "rb");
  for (std::size_t read; in != nullptr && (read = std::fread(piece.data(), 1, piece.size(), in)) > 0;)
    digest.Update(piece.data(), read);
  if (in != nullptr) std::fclose(in);
  digest.Final();
  return digest.ToHex();
}

void BareMd5(const std::string& path, std::vector<char>& piece, EVP_MD_CTX* md5, unsigned char* digest) {
  EVP_DigestInit_ex(md5, EVP_md5(), nullptr);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  for (std::size_t read; in != nullptr && (read = std::fread(piece.data(), 1, piece.size(), in)) > 0;)
    EVP_DigestUpdate(md5, piece.data(), read);
  if (in != nullptr) std::fclose(in);
  unsigned size = 0;
  EVP_DigestFinal_ex(md5, digest, &size);
}

// The steps of the blocks, each timed on its own: where the time goes.
class Steps {
 public:
  template <class Step>
  void Time(const char* name, Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    totals_[name] += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    for (const auto& [name, total] : totals_) state.counters[name] = n > 0 ? total / n : 0;
  }

 private:
  std::map<std::string, double> totals_;
};

void BM_Goal_SongDownloadPath(benchmark::State& state) {
  const fs::path base = bench_download::Scratch("song_path_bench");
  fs::remove_all(base);
  fs::create_directories(base / "served" / "level");
  fs::create_directories(base / "store");
  fs::create_directories(base / "ours");
  fs::create_directories(base / "bare");
  fs::create_directories(base / "by_hand");
  {
    // Audio is already compressed: bytes deflate cannot shrink, so that the
    // archive is as large as the song (a multiplicative sequence deflated to
    // 1% of itself, and the transfer carried 200 KB).
    std::string song(kSongBytes, '\0');
    std::uint64_t noise = 0x9e3779b97f4a7c15u;
    for (std::size_t i = 0; i < kSongBytes; ++i) {
      noise ^= noise << 13;
      noise ^= noise >> 7;
      noise ^= noise << 17;
      song[i] = static_cast<char>(noise >> 56);
    }
    if (!zip_writer::Write((base / "served" / kArchive).string(), {zip_writer::Member("90000001.ogg", song)})) {
      state.SkipWithError("cannot write the song's archive");
      return;
    }
    if (fs::file_size(base / "served" / kArchive) < kSongBytes) {
      state.SkipWithError("the song's archive is smaller than the song: the transfer would not carry it");
      return;
    }
  }
  bench_download::ServedStore served(base / "served", base / "store");
  if (!served.started()) {
    state.SkipWithError(served.error().c_str());
    return;
  }
  download_server::Server& server = served.server();
  bench_download::Done done;
  VFS::IDownLoad* download = VFS::CreateDownload(&done, 1024, 100);
  const std::string stored = (base / "store" / kArchive).string();
  const std::string ours = (base / "ours").string() + "/";
  std::vector<char> piece(8192);
  std::string md5;
  const std::string url = server.BaseUrl() + "/files/" + kArchive;

  bench_download::HttpsByHand transfer(url, server.CertificatePem());
  const std::string bare_archive = (base / "bare.zip").string();
  const std::string bare_prefix = (base / "bare").string() + "/";
  const fs::path by_hand_archive = base / "by_hand.zip";
  const std::string by_hand_prefix = (base / "by_hand").string() + "/";
  std::vector<char> bare_buffer(8192);
  EVP_MD_CTX* md5_by_hand = EVP_MD_CTX_new();
  unsigned char digest[EVP_MAX_MD_SIZE];

  std::int64_t peak = -1;
  Steps steps;
  const auto path = [&] {
    ResetThreadHeapPeak();
    steps.Time("step_store_ns", [&] {
      done.finished = false;
      std::uint32_t id = 0;
      if (!download->AddTask(kArchive, &id, 0, 0, 3)) state.SkipWithError("the store took no task");
      while (!done.finished) VFS::Update(0, 0);
      if (!done.ok) state.SkipWithError("the song's archive did not arrive");
    });
    steps.Time("step_extract_ns", [&] {
      if (KOV_CLIENT::g_ExtractArchive(stored.c_str(), ours.c_str()) != KOV_CLIENT::kExtractDone)
        state.SkipWithError("the song's archive did not extract");
    });
    steps.Time("step_md5_ns", [&] { md5 = FileMd5(ours + "90000001.ogg", piece); });
    peak = std::max(peak, ThreadHeapPeak());
  };
  const auto by_hand = [&] {
    if (!transfer.Digested(by_hand_archive, digest)) state.SkipWithError("the transfer by hand failed");
    bench_download::BareExtract(by_hand_archive.string(), by_hand_prefix, bare_buffer);
    BareMd5(by_hand_prefix + "90000001.ogg", piece, md5_by_hand, digest);
    benchmark::DoNotOptimize(digest);
  };
  const auto bare = [&] {
    steps.Time("limit_transfer_ns", [&] {
      if (!transfer.Bare(bare_archive)) state.SkipWithError("the bare transfer failed");
    });
    steps.Time("limit_extract_ns", [&] { bench_download::BareExtract(bare_archive, bare_prefix, bare_buffer); });
  };
  const auto again = [&] {
    // The next pass fetches it again.
    fs::remove(stored);
    VFS::RescanStore();
  };
  // One pass of each untimed: the first one also fetched the index, opened
  // the connection and made the files' pages, and it was the path's.
  path();
  again();
  by_hand();
  bare();
  steps = Steps();
  bench::CompareWithAnchors(state, 1.3, path, by_hand, bare, again);
  benchmark::DoNotOptimize(md5.data());
  steps.Report(state);
  state.counters["heap_peak_kib"] = peak >= 0 ? static_cast<double>(peak) / 1024 : -1;
  state.counters["song_kib"] = static_cast<double>(kSongBytes) / 1024;
  if (peak > kHeapBound) state.SkipWithError("the path held more heap than its buffers take");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSongBytes));
  EVP_MD_CTX_free(md5_by_hand);
  download->Release();
  fs::remove_all(base);
}
BENCHMARK(BM_Goal_SongDownloadPath)->Unit(benchmark::kMillisecond);

}  // namespace
