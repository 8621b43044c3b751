// Replays a fuzz target's corpus where libFuzzer is not available (g++
// builds): every file as it is, every truncation of it, and a fixed set of
// byte mutations, so that the target's checks run as an ordinary test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(const std::vector<std::uint8_t>& input) {
  // A copy of exactly the input's size, so that ASan sees any over-read.
  std::vector<std::uint8_t> exact(input);
  LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::is_regular_file(arg)) {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "no corpus files given\n");
    return 1;
  }
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::size_t runs = 0;
  Run({});
  for (const auto& file : files) {
    const std::vector<std::uint8_t> input = ReadFile(file);
    Run(input);
    const std::size_t cuts = input.size() < 4096 ? input.size() : 4096;
    for (std::size_t n = 0; n < cuts; ++n) Run({input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n)});
    for (int m = 0; m < 256 && !input.empty(); ++m) {
      std::vector<std::uint8_t> mutated(input);
      const int flips = 1 + static_cast<int>(next() % 4);
      for (int f = 0; f < flips; ++f) mutated[next() % mutated.size()] = static_cast<std::uint8_t>(next());
      Run(mutated);
    }
    runs += 1 + cuts + 256;
  }
  std::printf("replayed %zu inputs from %zu corpus files\n", runs, files.size());
  return 0;
}
