// Parsing one generated resource document of about 1 MB and 10 MB: the text
// form's parser beside pugixml on the same bytes, and the load of the same
// document from its .xm6 twin. MB/s count the document's XML text in every
// case, so the figures compare per document.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "xml/ru_xml.h"
#include "xml/xml_document_factory.h"

namespace {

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

struct Sample {
  std::string text;     // the XML text
  std::string text_path;
  std::string xm6_path;
  std::size_t xm6_size = 0;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Samples {
 public:
  ~Samples() { std::filesystem::remove_all(dir_); }

  const Sample& Get(std::size_t megabytes) {
    auto [it, added] = samples_.try_emplace(megabytes);
    if (!added) return it->second;
    Sample& sample = it->second;
    std::filesystem::create_directories(dir_);
    const std::string stem = (dir_ / ("bench_" + std::to_string(megabytes))).string();
    sample.text_path = stem + ".xml";
    sample.xm6_path = stem + ".xm6";
    // One generator, both forms: the same tree saved as text and as .xm6.
    for (const int kind : {kXmlKindText, kXmlKindBinary}) {
      RuXmlDocument* document = XmlDocumentFactory::Create(kind);
      Generate(*document, megabytes << 20);
      const bool saved = document->SaveFile(kind == kXmlKindText ? sample.text_path.c_str() : sample.xm6_path.c_str());
      XmlDocumentFactory::Release(document);
      if (!saved) std::fprintf(stderr, "cannot write the %zu MB sample\n", megabytes);
    }
    sample.text = Read(sample.text_path);
    sample.xm6_size = std::filesystem::file_size(sample.xm6_path);
    return sample;
  }

 private:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("kov_xml_bench_" + std::to_string(::getpid()));
  std::map<std::size_t, Sample> samples_;
};

Samples& TheSamples() {
  static Samples samples;
  return samples;
}

void Report(benchmark::State& state, const Sample& sample) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.text.size()));
  state.counters["text_bytes"] = static_cast<double>(sample.text.size());
  state.counters["xm6_bytes"] = static_cast<double>(sample.xm6_size);
}

void BM_TextParse(benchmark::State& state) {
  const Sample& sample = TheSamples().Get(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
    document->Parse(sample.text.c_str());
    if (document->HasError()) state.SkipWithError(document->ErrorText());
    XmlDocumentFactory::Release(document);
  }
  Report(state, sample);
}

void BM_PugixmlParse(benchmark::State& state) {
  const Sample& sample = TheSamples().Get(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(sample.text.data(), sample.text.size());
    if (!result) state.SkipWithError(result.description());
  }
  Report(state, sample);
}

void BM_TextLoadFile(benchmark::State& state) {
  const Sample& sample = TheSamples().Get(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindText);
    if (!document->LoadFile(sample.text_path.c_str(), kXmlEncodingDetect)) state.SkipWithError("text load failed");
    XmlDocumentFactory::Release(document);
  }
  Report(state, sample);
}

void BM_Xm6LoadFile(benchmark::State& state) {
  const Sample& sample = TheSamples().Get(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    RuXmlDocument* document = XmlDocumentFactory::Create(kXmlKindBinary);
    if (!document->LoadFile(sample.xm6_path.c_str(), kXmlEncodingDetect)) state.SkipWithError(".xm6 load failed");
    XmlDocumentFactory::Release(document);
  }
  Report(state, sample);
}

BENCHMARK(BM_TextParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLoadFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Xm6LoadFile)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
