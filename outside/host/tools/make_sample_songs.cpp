// make_sample_songs: writes silent Ogg Vorbis songs of known lengths, so that
// the headless host's music player has real files to play without audio of
// any origin but this tool.
//
//   make_sample_songs <folder> <name>=<seconds> ...
//
// Each name is written into the folder (created when missing) as a mono
// 8 kHz stream of that many seconds of silence. The bytes depend only on the
// name and the length, so a rebuild writes the same files.
#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr long kRate = 8000;
constexpr int kBlock = 1024;

// An Ogg page comes as two separate buffers, so the header goes out first and the body follows it.
// A failed write leaves the stream in a failed state, so one test at the end covers both.
bool WritePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  return static_cast<bool>(out);
}

// XORs in each byte, then multiplies, so the same file name gives the same stream serial on every
// run. The cast keeps bytes above 127 from being sign-extended, and the mask keeps the result
// non-negative.
int SerialOf(const std::string& name) {
  unsigned hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<int>(hash & 0x7FFFFFFF);
}

bool WriteSilence(const std::filesystem::path& path, double seconds) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  // On failure only info has been set up, so it is all there is to clear.
  if (vorbis_encode_init_vbr(&info, 1, kRate, 0.0f) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  // The title drops the extension while the serial uses the full file name: "a.ogg" is titled "a".
  vorbis_comment_add_tag(&comment, "TITLE", path.stem().string().c_str());
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, SerialOf(path.filename().string()));

  bool ok = true;
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  // A Vorbis decoder needs these three packets first and in this order.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Flushing forces the headers out even though the page isn't full, so that audio starts on a
  // fresh page.
  ogg_page page;
  while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(out, page);

  // Rounds to the nearest sample: 1.5 seconds gives 12000.
  long left = static_cast<long>(seconds * kRate + 0.5);
  bool finished = false;
  // Each pass hands over one block or the end mark, then drains what the encoder has ready. One
  // second takes seven blocks of 1024, one of 832 and a ninth pass for the end.
  while (ok && !finished) {
    if (left > 0) {
      const int n = static_cast<int>(left < kBlock ? left : kBlock);
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int i = 0; i < n; ++i) buffer[0][i] = 0.0f;
      vorbis_analysis_wrote(&dsp, n);
      left -= n;
    } else {
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
      finished = true;
    }
    while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is taken here because the bitrate manager hands them out below.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ok && ogg_stream_pageout(&stream, &page) != 0) ok = WritePage(out, page);
      }
    }
  }
  while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(out, page);

  // Write failures also arrive here, since ok only ends the loops. The encoder state refers to
  // info, so info is cleared last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return ok;
}

}  // namespace

// Returns 2 for bad arguments and 1 for file errors. Songs written before a bad argument stay on
// disk.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_sample_songs <folder> <name>=<seconds> ...\n");
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_sample_songs: cannot make %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string song(argv[i]);
    const auto eq = song.find('=');
    char* end = nullptr;
    const double seconds = eq == std::string::npos ? -1 : std::strtod(song.c_str() + eq + 1, &end);
    const std::string name = song.substr(0, eq);
    // "a=" parses as 0 and fails the range test, "a=3x" leaves end on the x, and the negated range
    // also rejects NaN.
    if (eq == std::string::npos || end == nullptr || *end != '\0' || !(seconds > 0 && seconds <= 3600) ||
        name.empty() || name.find('/') != std::string::npos) {
      std::fprintf(stderr, "make_sample_songs: not <name>=<seconds up to 3600>: %s\n", argv[i]);
      return 2;
    }
    if (!WriteSilence(folder / name, seconds)) {
      std::fprintf(stderr, "make_sample_songs: cannot write %s\n", (folder / name).string().c_str());
      return 1;
    }
  }
  return 0;
}
