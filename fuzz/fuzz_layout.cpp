// Random bytes as a layout file loaded by the layout factory over the
// headless host's recording windows. Nothing crashes or leaks, and every
// control made is an object of the registered widget class its layout node
// names (a node's children only where the node made a control); then the
// groups are applied again by name and every control's parent is looked up.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/reflection/class.h"
#include "core/registry/rumo_registry_access.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/layout_windows.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"
#include "ui_scene/tui_scene_reflection.h"

namespace {

using oxa::reflection::Class;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Setup {
  Setup()
      : path((std::filesystem::temp_directory_path() / ("fuzz_layout_" + std::to_string(::getpid()) + ".xml"))
                 .string()) {
    // Unknown classes log a line each; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    KOV_CLIENT::InitTUIWidgetReflection();
    KOV_CLIENT::InitTUISceneReflection();
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    Check(parent.CreateTopLevel(ui) == 0);
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  KOV_CLIENT::TUIWindow parent;
  KOV_CLIENT::TUIFactory factory;
};

// A class the factory makes: a registered one with a creator whose
// reflected bases lead to TUIWnd.
const Class* MadeClass(const std::string& name) {
  const Class* window = oxa::reflection::FindClassByName("TUIWnd");
  Class* cls = oxa::reflection::FindClassByName(name.c_str());
  if (cls == nullptr || cls->GetCreator() == nullptr) return nullptr;
  for (Class* c = cls; c != nullptr; c = c->GetSuperClass())
    if (c == window) return cls;
  return nullptr;
}

// The class each ID's control must have: the last node of that ID the walk
// creates, depth first, children only below a created node.
void Expect(const KOV_CLIENT::TUILayoutNode& node, std::map<std::string, const Class*>& expected) {
  const Class* cls = MadeClass(node.type);
  if (cls == nullptr) return;
  expected[node.id] = cls;
  for (const auto& child : node.children) Expect(*child, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  KOV_CLIENT::TUIControlMap controls;
  KOV_CLIENT::TUILayout layout;
  setup.factory.Load(setup.path.c_str(), &setup.parent, &controls, &layout);

  std::map<std::string, const Class*> expected;
  Expect(*layout.root, expected);
  Check(controls.size() == expected.size());
  for (const auto& [id, record] : controls) {
    auto it = expected.find(id);
    Check(it != expected.end() && record != nullptr && record->id == id && record->control != nullptr);
    // The class's own cast from its reflected base (every base lies at the
    // start of the object) accepts objects of the class only.
    Check(it->second->CastA()(record->control) == record->control);
    setup.factory.GetParentControl(id.c_str(), &controls, &layout);
  }
  for (const auto& [name, group] : layout.groups)
    setup.factory.ApplyPropertyGroup(name.c_str(), &setup.parent, &layout);

  kit_test::DeleteLayoutWindows(setup.parent);
  return 0;
}
