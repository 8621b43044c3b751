// Random bytes as a configuration file, read through the outside XML DOM:
// untyped into a value tree, typed into a small record, and by the typed
// reader's getters. A read either gives a value or none, never both, and a
// tree never nests deeper than the DOM allows.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/reflection/register.h"
#include "core/registry/rumo_registry_access.h"
#include "xml/config/xml_config_reader.h"
#include "xml/config/xml_value_tree.h"

namespace fuzz_samples {
struct Entry {
  long long ID = 0;
  int Port = 0;
  std::string Name;
  bool On = false;
};
}  // namespace fuzz_samples

KOV_REFLECTED_CLASS(fuzz_samples::Entry, 9620, 10);

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

int Depth(const variant* v) {
  int deepest = 0;
  for (unsigned i = 0; i < v->Count(); ++i) {
    const int depth = Depth(v->ChildAt(static_cast<int>(i)));
    if (depth > deepest) deepest = depth;
  }
  return deepest + 1;
}

struct Setup {
  Setup()
      : path((std::filesystem::temp_directory_path() / ("fuzz_xml_value_tree_" + std::to_string(::getpid()) + ".xml"))
                 .string()) {
    // Every read logs a line; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    using fuzz_samples::Entry;
    oxa::reflection::Record<Entry>("Entry")
        .Field("ID", &Entry::ID)
        .Field("Port", &Entry::Port)
        .Field("Name", &Entry::Name)
        .Field("On", &Entry::On)
        .Creator();
    entry = oxa::reflection::FindClassByName("Entry");
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
  oxa::reflection::Class* entry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  for (oxa::reflection::Class* cls : {static_cast<oxa::reflection::Class*>(nullptr), setup.entry}) {
    variant* out = nullptr;
    const int result = convert_format_from_xml(out, setup.path.c_str(), cls);
    std::unique_ptr<variant> value(out);
    Check((result == 0) == (value != nullptr));
    Check(result == 0 || result == -1 || result == 1 || result == 4);
    if (value != nullptr) Check(Depth(value.get()) <= com::kov::xml::parse::dom::kMaxDepth + 1);
  }
  if (XmlConfigReaderPtr reader{CreateXmlConfigReader(setup.path.c_str())}) {
    for (const char* path : {"", "a", "a.b", "Component.RegisterTimeout", "x.y.z"}) {
      int number = 0;
      std::string text;
      const char* raw = nullptr;
      bool flag = false;
      const int found = reader->GetInt(number, path);
      Check(reader->GetString(text, path) == found);
      if (reader->GetText(raw, path) == 0) Check(found == 0 && raw != nullptr);
      if (reader->GetBool(flag, path) == 0) Check(found == 0);
      reader->SetInt(number, path);
    }
  }
  return 0;
}
