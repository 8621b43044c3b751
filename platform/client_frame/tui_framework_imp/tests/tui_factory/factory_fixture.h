#pragma once
// The layout factory over the recording kit: the widget classes registered,
// a top-level window receiving the root controls, layouts written to
// files, and every window a layout made deleted again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/layout_windows.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"

namespace kit_test {

// The text written to a file of its own (UTF-8 in, as layout files are);
// the file goes with the object.
class LayoutFile {
 public:
  explicit LayoutFile(std::u8string_view text) : path_(NewPath()) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(text.data()), text.size());
  }
  ~LayoutFile() { std::remove(path_.c_str()); }
  LayoutFile(const LayoutFile&) = delete;
  LayoutFile& operator=(const LayoutFile&) = delete;
  const char* path() const { return path_.c_str(); }

 private:
  static std::string NewPath() {
    static std::atomic<int> counter{0};
    return ::testing::TempDir() + "layout_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".xml";
  }
  std::string path_;
};

// A layout document: the widget tree and the property groups.
inline std::u8string Layout(std::u8string_view widgets, std::u8string_view groups) {
  return std::u8string(u8"<Layout><Widgets>") + std::u8string(widgets) + u8"</Widgets><Groups>" +
         std::u8string(groups) + u8"</Groups></Layout>";
}

class FactoryTest : public KitTest {
 protected:
  FactoryTest() {
    KOV_CLIENT::InitTUIWidgetReflection();
    parent.CreateTopLevel(ui);
  }
  ~FactoryTest() override { DeleteLayoutWindows(parent); }

  // Loads text into the fixture's map and a layout of its own.
  KOV_CLIENT::TUILayout& Load(std::u8string_view text) {
    const LayoutFile file(text);
    layouts.emplace_back(std::make_unique<KOV_CLIENT::TUILayout>());
    factory.Load(file.path(), &parent, &controls, layouts.back().get());
    return *layouts.back();
  }
  // The control recorded under id, or null.
  KOV_CLIENT::TUIWnd* Control(const std::string& id) {
    auto it = controls.find(id);
    return it != controls.end() ? it->second->control : nullptr;
  }
  headless_host::NativeWindow* NativeOf(const std::string& id) {
    KOV_CLIENT::TUIWnd* window = Control(id);
    return window != nullptr ? Native(*window) : nullptr;
  }

  PlainWnd parent;
  KOV_CLIENT::TUIFactory factory;
  KOV_CLIENT::TUIControlMap controls;
  std::vector<std::unique_ptr<KOV_CLIENT::TUILayout>> layouts;
};

}  // namespace kit_test
