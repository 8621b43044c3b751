// Random bytes as the argument stream of a signal sent to a scene window
// with an action extension installed and one avatar, "girl": the first byte
// picks the signal (the action switch 536896244, the return to idle
// 536896100, the command 536887451) and whether the avatar is hidden; the
// rest is the stream. A stream of the wrong shape reaches no handler; a
// well-formed action switch reaches the extension unless it names the
// hidden avatar, and only the exact command clears its temporary state.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "actor/ui_actor_controller.h"
#include "core/registry/rumo_registry_access.h"
#include "core/stream/stream_buf.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor.h"
#include "ui_scene/action_ext_proxy.h"
#include "ui_scene/tui_scene.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Counts {
  int updates = 0;
  int actions = 0;
  int clears = 0;
};

class CountingExtension final : public KOV_CLIENT::IActionExtension {
 public:
  explicit CountingExtension(Counts* counts) : m_counts(counts) {}
  void Update(float) override { ++m_counts->updates; }
  void OnAvatarAction() override { ++m_counts->actions; }
  void ClearTempInfo() override { ++m_counts->clears; }

 private:
  Counts* m_counts;
};

struct Setup {
  Setup() {
    // Malformed texts log a line each; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    Check(parent.CreateTopLevel(ui) == 0);
    Check(scene.CreateChild(&parent) == 0);
    scene.LoadStage(true);
    Check(scene.InitScene());
    Check(scene.AddAvatarActor("girl", false, KOVVec3{0, 0, 0}) != nullptr);
    scene.m_pActionExtProxy->InstallExtension(new CountingExtension(&counts), 0);
  }
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  KOV_CLIENT::TUIWindow parent;
  KOV_CLIENT::TUIScene scene;
  Counts counts;
};

// The stream's texts as a slot reads them: a 32-bit length, the bytes and a
// 0; false when one is cut short or lacks its 0. Each text is cut at its
// first 0, as the handlers see it.
bool ReadTexts(std::string_view bytes, int count, std::string_view* out) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    if (bytes.size() - at < 4) return false;
    std::uint32_t n = 0;
    std::memcpy(&n, bytes.data() + at, 4);
    at += 4;
    if (bytes.size() - at < static_cast<std::size_t>(n) + 1 || bytes[at + n] != '\0') return false;
    const std::string_view text = bytes.substr(at, n);
    out[i] = text.substr(0, text.find('\0'));
    at += n + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  constexpr int kSignals[] = {KOV_CLIENT::kActionStartedSignal, KOV_CLIENT::kBackToIdleSignal,
                              KOV_CLIENT::kSignalSceneCommand};
  const int signal = kSignals[(data[0] & 0x0f) % 3];
  const bool hidden = (data[0] & 0x10) != 0;
  setup.scene.ApplyAvatarVisible("girl", !hidden);
  const std::string_view arguments(reinterpret_cast<const char*>(data + 1), size - 1);

  const Counts before = setup.counts;
  CDynamicStreamBuf buffer;
  buffer.Write(reinterpret_cast<const std::uint8_t*>(arguments.data()), 0,
               static_cast<std::uint32_t>(arguments.size()));
  setup.scene.Dispatch(signal, buffer);

  int actions = 0, clears = 0;
  std::string_view texts[3];
  if (signal == KOV_CLIENT::kActionStartedSignal && ReadTexts(arguments, 3, texts))
    actions = hidden && texts[1] == "girl" ? 0 : 1;
  if (signal == KOV_CLIENT::kSignalSceneCommand && ReadTexts(arguments, 1, texts))
    clears = texts[0] == "clear_action_tempinfo" ? 1 : 0;
  Check(setup.counts.actions - before.actions == actions);
  Check(setup.counts.clears - before.clears == clears);
  Check(setup.counts.updates == before.updates);
  // The scene's avatar is as the input left it.
  Check(setup.scene.FindAvatarActor("girl") != nullptr && setup.scene.FindAvatarActor("girl")->IsVisible() == !hidden);
  return 0;
}
