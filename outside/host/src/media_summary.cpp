/*
 * Condenses what a run fetched, played and staged into three lines of text, in the fixed order
 * downloads, music, stage. Two of them are parsed from journal entries by prefix and commas, and
 * entries of another shape are passed over. Each line has a wording for a run without such events,
 * so the result keeps its length.
 */
#include "media_summary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kvzk2_game {
namespace {

// Only exactly 1 takes the singular: 0 gives "0 files".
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
    // The last comma is the one before the count, so an archive name may contain commas itself.
    const std::size_t comma = line.rfind(',');
    if (comma == std::string::npos) continue;
    ++archives;
    // The number ends at the closing bracket, where strtol stops: "SongBook.Extracted(a,12)" adds
    // 12.
    files += std::strtol(line.c_str() + comma + 1, nullptr, 10);
  }
  char megabytes[32];
  // Decimal megabytes: 2500000 bytes print as "2.5 MB".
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
  // The stem drops the directory and the last extension, and the division drops part seconds:
  // "songs/12.mp3" at 61999 ms gives "song 12 played 61 s".
  return "music: song " + std::filesystem::path(music.file).stem().string() + " played " +
         std::to_string(music.played_ms / 1000) + " s";
}

// "HomeScene.Stage(<name>,<objects>,<lights>,<lod>)", the home page's
// stage as its scene loaded it.
std::string StageLine(const std::vector<std::string>& ui_main) {
  static constexpr char kStage[] = "HomeScene.Stage(";
  for (const std::string& line : ui_main) {
    // The prefix test comes first and guarantees a non-empty line for back().
    if (line.rfind(kStage, 0) != 0 || line.back() != ')') continue;
    std::vector<std::string> fields;
    // sizeof counts the terminating zero too, hence the 1 taken off to land just behind the
    // bracket.
    std::size_t from = sizeof kStage - 1;
    // Takes the fields that end in a comma: "HomeScene.Stage(hall,12,3,1)" yields hall, 12 and 3
    // here.
    for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
      fields.push_back(line.substr(from, comma - from));
    // The last field, 1 in that example, runs up to the closing bracket, which is left out.
    fields.push_back(line.substr(from, line.size() - 1 - from));
    // A comma inside the name would make five fields, and the entry is skipped; the first entry
    // with four is the one reported.
    if (fields.size() != 4) continue;
    return "stage: " + fields[0] + ", " + Plural(std::strtol(fields[1].c_str(), nullptr, 10), "object", "objects") +
           ", " + Plural(std::strtol(fields[2].c_str(), nullptr, 10), "light", "lights") + ", LOD " + fields[3];
  }
  return "stage: none loaded";
}

}  // namespace

std::vector<std::string> MediaSummary(const std::vector<std::string>& ui_main_journal,
                                      const VFS::TransferTotals& downloads, const headless_host::MusicPlayed& music) {
  return {Downloads(ui_main_journal, downloads), Music(music), StageLine(ui_main_journal)};
}

}  // namespace kvzk2_game
