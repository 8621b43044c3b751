// make_sample_level: writes a sample level archive as the server sends one,
// a zip of the level's note chart in its text form, so that the download
// server has a level to serve without a file of any origin but this tool.
//
//   make_sample_level <archive path> <level name>
//
// The chart is "<level name>.xml": a few bars of notes in a fixed pattern;
// the bytes depend only on the name, so a rebuild writes the same archive.
#include <cstdio>
#include <filesystem>
#include <string>

#include "music/tools/zip_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample_level <archive path> <level name>\n");
    return 2;
  }
  const std::string level = argv[2];
  std::string chart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<level name=\"" + level + "\" bpm=\"120\">\n";
  for (int beat = 0; beat < 64; ++beat)
    chart += "  <note beat=\"" + std::to_string(beat) + "\" key=\"" + std::to_string(beat * 5 % 8) + "\"/>\n";
  chart += "</level>\n";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(argv[1]).parent_path(), error);
  if (!zip_writer::Write(argv[1], {zip_writer::Member(level + ".xml", chart)})) {
    std::fprintf(stderr, "make_sample_level: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
