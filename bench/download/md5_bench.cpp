// The level file digest with its hex text, as the store computes it after a
// read, beside the same by hand: a bare EVP digest of the same bytes, with a
// context and the fetched algorithm kept as the digest keeps its own, and
// its 32 hex digits written into a string: 64 bytes (a tiny level) and 1 MiB.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/ratio.h"
#include "music/md5_digest.h"

namespace {

void BM_Goal_Md5(benchmark::State& state) {
  const std::vector<unsigned char> bytes(static_cast<std::size_t>(state.range(0)), 0x5a);
  KOV_CLIENT::Md5Digest digest;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  std::string hex, hex_by_hand;
  static constexpr char kDigits[] = "0123456789abcdef";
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
        EVP_DigestInit_ex(context, md5, nullptr);
        EVP_DigestUpdate(context, bytes.data(), bytes.size());
        EVP_DigestFinal_ex(context, bare, &size);
        std::string text(2 * size, '0');
        for (unsigned i = 0; i < size; ++i) {
          text[2 * i] = kDigits[bare[i] >> 4];
          text[2 * i + 1] = kDigits[bare[i] & 15];
        }
        hex_by_hand = std::move(text);
        benchmark::DoNotOptimize(hex_by_hand.data());
      });
  EVP_MD_free(md5);
  EVP_MD_CTX_free(context);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Goal_Md5)->Arg(64)->Arg(1 << 20);

}  // namespace
