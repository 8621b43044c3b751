// Random and mutated level script files, in text and in .xm6 form, read
// into a script that is then walked as a level plays it (next with its
// seamless follower, to the end), sorted, walked again and saved; a saved
// script whose names are plain text reads back with the same items. No
// crash, no leak, no document left in the cache.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/script/animation_script.h"
#include "xml/xml_document_cache.h"

namespace {

using namespace KOV_CLIENT;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Files {
  Files() {
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("fuzz_level_script_" + std::to_string(::getpid()))).string();
    text = stem + "_t.xml";
    binaryTwin = stem + "_b.xm6";
    binary = stem + "_b.xml";
    saved = stem + "_s.xml";
  }
  ~Files() {
    std::error_code ignored;
    for (const std::string* file : {&text, &binaryTwin, &saved}) std::filesystem::remove(*file, ignored);
  }
  std::string text, binaryTwin, binary, saved;
};

// Every item once, in list order; each seamless follower is an item of the
// script at or after the one walked.
void Walk(AnimationScript& script) {
  script.reset();
  std::size_t walked = 0;
  ScriptItem* seamless = nullptr;
  while (ScriptItem* item = script.next(&seamless)) {
    Check(item == script.items()[walked].get());
    if (seamless != nullptr) {
      bool later = false;
      for (std::size_t i = walked; i < script.items().size(); ++i) later |= script.items()[i].get() == seamless;
      Check(later && seamless->type == 0);
    }
    ++walked;
  }
  Check(walked == script.items().size() && script.current() == nullptr);
}

bool PlainText(const std::string& text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

void Run(Files& files, const std::string& path) {
  AnimationScript script;
  script.load(path.c_str());
  Check(FindCachedXmlDocument(path.c_str(), false) == nullptr);
  Walk(script);
  script.sort();
  for (std::size_t i = 1; i < script.items().size(); ++i)
    Check(!(script.items()[i]->begin < script.items()[i - 1]->begin));
  Walk(script);
  std::filesystem::remove(files.saved);
  bool plain = true;
  for (const auto& item : script.items()) plain &= PlainText(item->name);
  if (script.save(files.saved.c_str()) && plain) {
    AnimationScript back;
    Check(back.load(files.saved.c_str()));
    Check(back.items().size() == script.items().size());
    for (std::size_t i = 0; i < back.items().size(); ++i) {
      Check(back.items()[i]->name == script.items()[i]->name);
      Check(back.items()[i]->type == script.items()[i]->type);
      Check(back.items()[i]->is_loop == script.items()[i]->is_loop);
    }
  }
  ReleaseCachedXmlDocuments();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Files files;
  // Text starts with '<'; anything else is also tried as the binary form.
  const bool text = size > 0 && data[0] == '<';
  for (const std::string* file : {&files.text, &files.binaryTwin}) {
    if (text && file == &files.binaryTwin) continue;
    std::ofstream(*file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Run(files, files.text);
  if (!text) Run(files, files.binary);
  return 0;
}
