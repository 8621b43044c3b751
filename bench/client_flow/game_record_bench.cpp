// A recorded round read as the stage reads it (the XML text into the value
// tree, then the version and the GameInfo), beside the same work by hand
// (pugixml's parse, then every element's attributes and texts read into
// plain values: numbers where they are numbers, the rest copied) and beside
// the limit, pugixml's parse alone: the eight-player sample against the
// goal, and records of 1 to 16 players without one, to show the cost per
// byte and per player.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bench/ratio.h"
#include "game_record/game_record.h"
#include "xml/config/xml_value_tree.h"

namespace {

// Both sides take and give back blocks of a few hundred kilobytes per
// record. Left to itself, the allocator hands some of them back to the
// system and faults them in afresh; kept on the heap, they show the work
// of the two paths, the same for both.
[[maybe_unused]] const bool kHeapOnly = [] {
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  return true;
}();

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& EightPlayers() {
  static const std::string text = Read(KOV_RESOURCES_DIR "/samples/game_record/eight_players.xml");
  return text;
}

// The eight-player sample with its player list cut or repeated to players.
std::string WithPlayers(int players) {
  const std::string& text = EightPlayers();
  const std::size_t list = text.find("<PlayerList>") + std::string("<PlayerList>").size();
  const std::size_t end = text.find("</PlayerList>");
  std::vector<std::string> elements;
  for (std::size_t at = text.find("<Player ", list); at < end; at = text.find("<Player ", at + 1)) {
    const std::size_t close = text.find("</Player>", at) + std::string("</Player>").size();
    elements.push_back(text.substr(at, close - at));
  }
  std::string body;
  for (int i = 0; i < players; ++i) body += elements[static_cast<std::size_t>(i) % elements.size()];
  return text.substr(0, list) + body + text.substr(end);
}

// What the stage does with the text before the playback rule.
bool ReadRecord(const std::string& text) {
  variant* out = nullptr;
  if (convert_format_from_xml_text(out, text) != 0) return false;
  const std::unique_ptr<variant> tree(out);
  int version = -1;
  KOV_CLIENT::g_ReadRecordVersion(tree.get(), version);
  GameInfo record;
  KOV_CLIENT::g_ReadGameInfo(tree.get(), record);
  benchmark::DoNotOptimize(record);
  return record.m_players.size() > 0;
}

bool ParsePugixml(const std::string& text) {
  pugi::xml_document document;
  return document.load_buffer(text.data(), text.size());
}

// The record's values as plain numbers and texts.
struct PlainRecord {
  std::vector<long long> numbers;
  std::vector<std::string> texts;
  void Take(const char* value) {
    long long number = 0;
    const char* end = value + std::strlen(value);
    const auto [last, error] = std::from_chars(value, end, number);
    if (error == std::errc() && last == end) {
      numbers.push_back(number);
    } else {
      texts.emplace_back(value, end);
    }
  }
  void Read(const pugi::xml_node& node) {
    for (const pugi::xml_attribute attribute : node.attributes()) Take(attribute.value());
    for (const pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) {
        Read(child);
      } else if (child.type() == pugi::node_pcdata) {
        Take(child.value());
      }
    }
  }
};

bool ReadByHand(const std::string& text, PlainRecord& record) {
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return false;
  record.numbers.clear();
  record.texts.clear();
  record.Read(document.document_element());
  return !record.numbers.empty();
}

void BM_Goal_GameRecordRead(benchmark::State& state) {
  const std::string& text = EightPlayers();
  if (!ReadRecord(text)) state.SkipWithError("the sample gives no players");
  PlainRecord plain;
  bench::CompareWithAnchors(
      state, 2.0, [&] { benchmark::DoNotOptimize(ReadRecord(text)); },
      [&] { benchmark::DoNotOptimize(ReadByHand(text, plain)); },
      [&] { benchmark::DoNotOptimize(ParsePugixml(text)); });
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Goal_GameRecordRead)->Unit(benchmark::kMicrosecond);

void BM_GameRecordReadPlayers(benchmark::State& state) {
  const std::string text = WithPlayers(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ReadRecord(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["per_player"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameRecordReadPlayers)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
