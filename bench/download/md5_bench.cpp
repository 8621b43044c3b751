// The level file digest with its hex text, as the store computes it after a
// read, beside a bare EVP digest of the same bytes with a context kept as
// the digest keeps its own: 64 bytes (a tiny level) and 1 MiB.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "bench/ratio.h"
#include "music/md5_digest.h"

namespace {

void BM_Goal_Md5(benchmark::State& state) {
  const std::vector<unsigned char> bytes(static_cast<std::size_t>(state.range(0)), 0x5a);
  KOV_CLIENT::Md5Digest digest;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  std::string hex;
  unsigned char bare[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  bench::CompareWithAnchor(
      state, 1.1,
      [&] {
        digest.Compute(bytes.data(), bytes.size());
        hex = digest.ToHex();
        benchmark::DoNotOptimize(hex.data());
      },
      [&] {
        EVP_DigestInit_ex(context, EVP_md5(), nullptr);
        EVP_DigestUpdate(context, bytes.data(), bytes.size());
        EVP_DigestFinal_ex(context, bare, &size);
        benchmark::DoNotOptimize(bare);
      });
  EVP_MD_CTX_free(context);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Goal_Md5)->Arg(64)->Arg(1 << 20);

}  // namespace
