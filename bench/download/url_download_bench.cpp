// A 4 MiB song fetched from a download server of this process through the
// store's URL task and its Update, as the music downloads fetch one, beside
// the same work by hand (a libcurl transfer of the same URL with the same
// TLS setup into a part file, its SHA-256 taken on the way, the file moved
// into place) and beside the limit, a bare libcurl transfer into a file of
// its own. All keep their connection from one transfer to the next.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/download/by_hand.h"
#include "bench/ratio.h"
#include "download_server/server.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSongBytes = 4u << 20;

void BM_Goal_UrlDownload(benchmark::State& state) {
  const fs::path base = bench_download::Scratch("url_bench");
  fs::remove_all(base);
  fs::create_directories(base / "served" / "songs");
  fs::create_directories(base / "store");
  {
    std::ofstream song(base / "served" / "songs" / "90000001.ogg", std::ios::binary);
    for (std::size_t i = 0; i < kSongBytes; ++i) song.put(static_cast<char>(i * 2654435761u >> 24));
  }
  bench_download::ServedStore served(base / "served", base / "store");
  if (!served.started()) {
    state.SkipWithError(served.error().c_str());
    return;
  }
  download_server::Server& server = served.server();
  const std::string url = server.BaseUrl() + "/files/songs/90000001.ogg";
  bench_download::Done done;
  VFS::IDownLoad* download = VFS::CreateDownload(&done, 1024, 100);

  bench_download::HttpsByHand by_hand(url, server.CertificatePem());
  const std::string bare_path = (base / "bare.ogg").string();
  const fs::path by_hand_path = base / "by_hand.ogg";
  unsigned char digest[EVP_MAX_MD_SIZE];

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
        if (!by_hand.Digested(by_hand_path, digest)) state.SkipWithError("the transfer by hand failed");
        benchmark::DoNotOptimize(digest);
      },
      [&] {
        if (!by_hand.Bare(bare_path)) state.SkipWithError("the bare transfer failed");
      },
      [&] { fs::remove(base / "store" / "audio" / "Music" / "90000001.ogg"); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSongBytes));
  download->Release();
  fs::remove_all(base);
}
BENCHMARK(BM_Goal_UrlDownload)->Unit(benchmark::kMillisecond);

}  // namespace
