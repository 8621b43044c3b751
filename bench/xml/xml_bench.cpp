// The text form's parser beside pugixml's load_buffer on the same bytes (a
// generated resource document of about 5 MB, and the shipped configuration
// files), and the load of the same document from its .xm6 twin in memory
// beside pugixml's parse of the text. The file loads of both forms are
// measured too, without a goal; the text parse and the .xm6 load grow
// with the document (BM_Goal_..Growth).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "xml/bxml/ru_bxml_form.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace {

// Both sides take megabytes per document and give them back. This program
// runs twice: as xml_bench with the C library's allocator as the module
// leaves it (what a client pays: blocks mapped and trimmed afresh), and as
// xml_heap_bench with every block kept on the heap, where the figures show
// the parsers' own work, the same for both (its goals are named ...HeapKept).
#ifdef KOV_XML_BENCH_HEAP_KEPT
[[maybe_unused]] const bool kHeapOnly = [] {
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  return true;
}();
#define KOV_XML_GOAL(name) BENCHMARK(name)->Name(#name "HeapKept")
#else
#define KOV_XML_GOAL(name) BENCHMARK(name)
#endif

// A scene of groups of nodes with a handful of attributes and a short text,
// grown until its printed text reaches about target bytes. The values repeat
// as resource files do, within the binary form's 65,535 strings.
void Generate(RuXmlDocument& document, std::size_t target) {
  RuXmlElement* scene = document.AppendChildElement("scene")->ToElement();
  scene->SetAttribute("name", "bench");
  const std::size_t per_node = 120;  // bytes of text per node, about
  const std::size_t nodes = target / per_node;
  RuXmlElement* group = nullptr;
  for (std::size_t i = 0; i < nodes; ++i) {
    if (i % 50 == 0) {
      group = scene->AppendChildElement("group")->ToElement();
      group->SetIntAttribute("id", static_cast<int>(i / 50 % 5000));
      group->SetAttribute("kind", i % 3 == 0 ? "static" : "animated");
    }
    RuXmlElement* node = group->AppendChildElement("node")->ToElement();
    const int n = static_cast<int>(i);
    node->SetIntAttribute("id", n % 20000);
    node->SetAttribute("type", ("mesh_" + std::to_string(n % 16)).c_str());
    const std::string pos = std::to_string(n % 97) + "," + std::to_string(n / 97 % 13) + "," + std::to_string(n % 11);
    node->SetAttribute("pos", pos.c_str());
    node->SetDoubleAttribute("scale", 0.25 * (n % 8));
    node->SetAttribute("label", ("label & " + std::to_string(n % 3000)).c_str());
    node->AddText(("text of node " + std::to_string(n % 5000)).c_str());
  }
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A document of about bytes in both forms, as files and as bytes.
struct Sample {
  explicit Sample(std::size_t bytes)
      : dir(std::filesystem::temp_directory_path() /
            ("kov_xml_bench_" + std::to_string(::getpid()) + "_" + std::to_string(bytes))) {
    std::filesystem::create_directories(dir);
    for (const int kind : {kXmlKindText, kXmlKindBinary}) {
      RuXmlDocument* document = XmlDocumentFactory::Create(kind);
      Generate(*document, bytes);
      if (!document->SaveFile(kind == kXmlKindText ? text_path.c_str() : xm6_path.c_str()))
        std::fprintf(stderr, "cannot write the sample\n");
      XmlDocumentFactory::Release(document);
    }
    text = Read(text_path);
    xm6 = Read(xm6_path);
  }
  ~Sample() { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string text_path = (dir / "bench.xml").string();
  std::string xm6_path = (dir / "bench.xm6").string();
  std::string text;
  std::string xm6;
};

// The document of 5 MiB unless asked otherwise, made once.
const Sample& TheSample(std::size_t bytes = 5u << 20) {
  static std::map<std::size_t, std::unique_ptr<const Sample>> samples;
  std::unique_ptr<const Sample>& sample = samples[bytes];
  if (sample == nullptr) sample = std::make_unique<const Sample>(bytes);
  return *sample;
}

bool ParseText(const std::string& text) {
  RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
  document->Parse(text.c_str());
  const bool parsed = !document->HasError();
  XmlDocumentFactory::Release(document);
  return parsed;
}

bool ParsePugixml(const std::string& text) {
  pugi::xml_document document;
  return document.load_buffer(text.data(), text.size());
}

void BM_Goal_XmlTextParse(benchmark::State& state) {
  const Sample& sample = TheSample();
  bench::CompareWithAnchor(
      state, 1.5, [&] { benchmark::DoNotOptimize(ParseText(sample.text)); },
      [&] { benchmark::DoNotOptimize(ParsePugixml(sample.text)); });
  state.counters["text_bytes"] = static_cast<double>(sample.text.size());
}
KOV_XML_GOAL(BM_Goal_XmlTextParse)->Unit(benchmark::kMillisecond);

// Every configuration file the project ships, parsed one after the other.
void BM_Goal_XmlConfigParse(benchmark::State& state) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KOV_RESOURCES_DIR))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(Read(entry.path().string()));
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        for (const std::string& file : files) benchmark::DoNotOptimize(ParseText(file));
      },
      [&] {
        for (const std::string& file : files) benchmark::DoNotOptimize(ParsePugixml(file));
      });
  state.counters["files"] = static_cast<double>(files.size());
}
KOV_XML_GOAL(BM_Goal_XmlConfigParse)->Unit(benchmark::kMicrosecond);

void BM_Goal_Xm6Load(benchmark::State& state) {
  const Sample& sample = TheSample();
  const auto* bytes = reinterpret_cast<const unsigned char*>(sample.xm6.data());
  bench::CompareWithAnchor(
      state, 0.7,
      [&] {
        RuBxmlDocumentImpl document;
        if (!document.LoadBytes(bytes, sample.xm6.size())) state.SkipWithError(".xm6 load failed");
      },
      [&] { benchmark::DoNotOptimize(ParsePugixml(sample.text)); });
  state.counters["xm6_bytes"] = static_cast<double>(sample.xm6.size());
}
KOV_XML_GOAL(BM_Goal_Xm6Load)->Unit(benchmark::kMillisecond);

// The text parse and the .xm6 load of documents of 5 and 20 MiB beside the
// same of one of 1 MiB, a unit a byte of text; with the allocator as the
// module leaves it only.
#ifndef KOV_XML_BENCH_HEAP_KEPT
void BM_Goal_XmlTextParseGrowth(benchmark::State& state) {
  const Sample& large = TheSample(static_cast<std::size_t>(state.range(0)) << 20);
  const Sample& small = TheSample(1u << 20);
  bool parsed = true;
  bench::CompareGrowth(
      state, 1.25, static_cast<double>(large.text.size()), static_cast<double>(small.text.size()), [] {},
      [&] { parsed = ParseText(large.text) && parsed; }, [] {}, [&] { parsed = ParseText(small.text) && parsed; },
      false);
  if (!parsed) state.SkipWithError("a parse failed");
}
BENCHMARK(BM_Goal_XmlTextParseGrowth)->Arg(5)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

void BM_Goal_Xm6LoadGrowth(benchmark::State& state) {
  const Sample& large = TheSample(static_cast<std::size_t>(state.range(0)) << 20);
  const Sample& small = TheSample(1u << 20);
  bool loaded = true;
  const auto load = [&](const Sample& sample) {
    RuBxmlDocumentImpl document;
    loaded = document.LoadBytes(reinterpret_cast<const unsigned char*>(sample.xm6.data()), sample.xm6.size()) && loaded;
  };
  bench::CompareGrowth(
      state, 1.25, static_cast<double>(large.text.size()), static_cast<double>(small.text.size()), [] {},
      [&] { load(large); }, [] {}, [&] { load(small); }, false);
  if (!loaded) state.SkipWithError(".xm6 load failed");
}
BENCHMARK(BM_Goal_Xm6LoadGrowth)->Arg(5)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);
#endif

void BM_TextLoadFile(benchmark::State& state) {
  const Sample& sample = TheSample();
  for (auto _ : state) {
    RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
    if (!document->LoadFile(sample.text_path.c_str(), kXmlEncodingDetect)) state.SkipWithError("text load failed");
    XmlDocumentFactory::Release(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.text.size()));
}
BENCHMARK(BM_TextLoadFile)->Unit(benchmark::kMillisecond);

void BM_Xm6LoadFile(benchmark::State& state) {
  const Sample& sample = TheSample();
  for (auto _ : state) {
    RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindBinary);
    if (!document->LoadFile(sample.xm6_path.c_str(), kXmlEncodingDetect)) state.SkipWithError(".xm6 load failed");
    XmlDocumentFactory::Release(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.text.size()));
}
BENCHMARK(BM_Xm6LoadFile)->Unit(benchmark::kMillisecond);

}  // namespace
