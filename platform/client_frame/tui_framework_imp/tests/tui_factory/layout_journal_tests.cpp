// Every layout the project ships (the fuzz corpus's and one that sets every
// key on a widget of its class) loads to the host calls and controls kept
// beside it in layouts/<name>.journal: the windows made, in order, and every
// property they were given. A change to the key tables, the setters or the
// load that changes what a layout does shows here as a changed line.
// KOV_UPDATE_JOURNALS=1 writes the files anew instead.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/tui_factory/factory_fixture.h"

namespace kit_test {
namespace {

namespace fs = std::filesystem;

const fs::path kJournals =
    fs::path(KOV_SOURCE_DIR) / "platform/client_frame/tui_framework_imp/tests/tui_factory/layouts";

std::vector<fs::path> ShippedLayouts() {
  std::vector<fs::path> layouts = {kJournals / "every_key.xml"};
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KOV_SOURCE_DIR) / "fuzz/corpus/layout"))
    if (entry.path().extension() == ".xml") layouts.push_back(entry.path());
  std::sort(layouts.begin(), layouts.end());
  return layouts;
}

std::string ClassOf(const KOV_CLIENT::TUIWnd* window) {
  if (window == nullptr) return "null";
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : typeid(*window).name();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LayoutJournalTest : public FactoryTest {
 protected:
  // The host's calls during the load, then each recorded control's id and
  // reflected class.
  std::string LoadJournal(const fs::path& path) {
    const std::size_t from = journal().Entries().size();
    layouts.emplace_back(std::make_unique<KOV_CLIENT::TUILayout>());
    factory.Load(path.c_str(), &parent, &controls, layouts.back().get());
    std::string text;
    const std::vector<std::string> entries(journal().Entries().begin() + static_cast<std::ptrdiff_t>(from),
                                           journal().Entries().end());
    for (const std::string& entry : WithoutIds(entries)) text += entry + "\n";
    for (const auto& [id, record] : controls) text += "control " + id + " " + ClassOf(record->control) + "\n";
    return text;
  }
};

TEST_F(LayoutJournalTest, EveryShippedLayoutLoadsAsItsJournalSays) {
  const bool update = std::getenv("KOV_UPDATE_JOURNALS") != nullptr;
  const std::vector<fs::path> shipped = ShippedLayouts();
  ASSERT_GE(shipped.size(), 2u);
  for (const fs::path& layout : shipped) {
    SCOPED_TRACE(layout.string());
    const std::string loaded = LoadJournal(layout);
    const fs::path kept = kJournals / (layout.stem().string() + ".journal");
    if (update) std::ofstream(kept, std::ios::binary) << loaded;
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(loaded, ReadFile(kept));
    DeleteLayoutWindows(parent);
    controls.clear();
  }
}

}  // namespace
}  // namespace kit_test
