// make_sample_level: writes a song's sample level as the download server
// holds it, so that the server has a level to serve without a file of any
// origin but this tool.
//
//   make_sample_level chart <chart path> <song id>
//     the song's note chart in its text form: a few bars of notes in a fixed
//     pattern; the bytes depend only on the id, so a rebuild writes the same
//   make_sample_level archive <archive path> <member file>...
//     a zip of the member files (under their file names) and, beside it,
//     "<archive stem>.md5": each member's MD5 and name, a line each, as
//     md5sum writes them
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "music/tools/zip_writer.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::fprintf(stderr,
               "usage: make_sample_level chart <chart path> <song id>\n"
               "       make_sample_level archive <archive path> <member file>...\n");
  return 2;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

std::string Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < size; ++i) {
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

int Chart(const fs::path& path, const std::string& song) {
  std::string chart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level name=\"" + song + "\" bpm=\"120\">\n";
  for (int beat = 0; beat < 64; ++beat)
    chart += "  <note beat=\"" + std::to_string(beat) + "\" key=\"" + std::to_string(beat * 5 % 8) + "\"/>\n";
  chart += "</level>\n";
  if (WriteFile(path, chart)) return 0;
  std::fprintf(stderr, "make_sample_level: cannot write %s\n", path.c_str());
  return 1;
}

int Archive(const fs::path& archive, const std::vector<fs::path>& files) {
  std::vector<zip_writer::Member> members;
  std::string digests;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "make_sample_level: cannot read %s\n", file.c_str());
      return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    digests += Md5Hex(bytes) + "  " + file.filename().string() + "\n";
    members.emplace_back(file.filename().string(), std::move(bytes));
  }
  std::error_code error;
  fs::create_directories(archive.parent_path(), error);
  fs::path list = archive;
  list.replace_extension(".md5");
  if (!zip_writer::Write(archive.string(), members) || !WriteFile(list, digests)) {
    std::fprintf(stderr, "make_sample_level: cannot write %s or %s\n", archive.c_str(), list.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "chart") return Chart(args[1], args[2]);
  if (args.size() >= 3 && args[0] == "archive") return Archive(args[1], {args.begin() + 2, args.end()});
  return Usage();
}
