#include "media_summary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kvzk2_game {
namespace {

std::string Plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "SongBook.Extracted(<archive>,<files>)" for each archive the song book
// had extracted.
std::string Downloads(const std::vector<std::string>& ui_main, const VFS::TransferTotals& totals) {
  long archives = 0, files = 0;
  static constexpr char kExtracted[] = "SongBook.Extracted(";
  for (const std::string& line : ui_main) {
    if (line.rfind(kExtracted, 0) != 0) continue;
    const std::size_t comma = line.rfind(',');
    if (comma == std::string::npos) continue;
    ++archives;
    files += std::strtol(line.c_str() + comma + 1, nullptr, 10);
  }
  char megabytes[32];
  std::snprintf(megabytes, sizeof megabytes, "%.1f MB", static_cast<double>(totals.bytes) / 1e6);
  std::string checked = totals.verified == totals.files && totals.failed == 0
                            ? "all verified"
                            : std::to_string(totals.verified) + " verified, " +
                                  Plural(totals.failed, "transfer", "transfers") + " failed";
  return "downloads: " + Plural(totals.files, "file", "files") + ", " + megabytes + " over HTTPS, " + checked + "; " +
         Plural(archives, "archive", "archives") + " extracted (" + Plural(files, "file", "files") + ")";
}

std::string Music(const headless_host::MusicPlayed& music) {
  if (music.file.empty()) return "music: no song played";
  return "music: song " + std::filesystem::path(music.file).stem().string() + " played " +
         std::to_string(music.played_ms / 1000) + " s";
}

}  // namespace

std::vector<std::string> MediaSummary(const std::vector<std::string>& ui_main_journal,
                                      const VFS::TransferTotals& downloads, const headless_host::MusicPlayed& music) {
  return {Downloads(ui_main_journal, downloads), Music(music)};
}

}  // namespace kvzk2_game
