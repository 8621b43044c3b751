#pragma once
// The window kit over the headless host's native UI: a window manager, its
// controls, a plain window class, and the capture of window signals.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cloudgate/cloudgate_stand_in.h"
#include "host/headless_host.h"
#include "os/module.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace kit_test {

// A window of kind 16 over a plain record.
class PlainWnd : public KOV_CLIENT::TUIWnd {
 public:
  PlainWnd() { SetWndData(std::make_unique<KOV_CLIENT::WndData>()); }
  ~PlainWnd() override { DeleteWndData(); }
  int Create(KOV_CLIENT::IUIWnd* parent) override {
    if (GetNativeWnd() != nullptr) return -1;
    return CreateHostWnd(16, GetWndData(), parent);
  }
  int created = 0;
  void OnCreated() override { ++created; }
};

// Little-endian payload bytes: ints and floats in 4, bools in 1, texts as a
// u32 length, the bytes and a 0.
inline void Put(std::vector<std::uint8_t>& out, int v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
inline void Put(std::vector<std::uint8_t>& out, bool v) { out.push_back(v ? 1 : 0); }
inline void Put(std::vector<std::uint8_t>& out, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Put(out, static_cast<int>(bits));
}
inline void Put(std::vector<std::uint8_t>& out, const char* text) {
  const std::string s(text);
  Put(out, static_cast<int>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}
template <class... A>
std::vector<std::uint8_t> Bytes(A... values) {
  std::vector<std::uint8_t> out;
  (Put(out, values), ...);
  return out;
}

// The journal entries with the process-wide numbers of textures and
// materials dropped ("texture3.BeginRenderTarget" reads "texture.BeginRenderTarget").
inline std::vector<std::string> WithoutIds(const std::vector<std::string>& entries) {
  std::vector<std::string> out;
  for (const std::string& entry : entries) {
    std::string text = entry;
    for (const char* name : {"texture", "material"}) {
      const std::string prefix = name;
      if (text.rfind(prefix, 0) != 0) continue;
      std::size_t end = prefix.size();
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      text.erase(prefix.size(), end - prefix.size());
    }
    out.push_back(text);
  }
  return out;
}

struct Emission {
  int signal;
  std::vector<std::uint8_t> payload;
};

// Keeps every emission of the signals it is connected to, and journals
// "signal 0x<id>" so that tests see its place among the host's calls.
class SignalLog {
 public:
  explicit SignalLog(headless_host::Journal& journal) : journal_(journal) {}
  SignalLog(const SignalLog&) = delete;
  SignalLog& operator=(const SignalLog&) = delete;
  void Watch(SignalDispatcher& emitter, int signal) { emitter.Connect(signal, new Observer(*this, signal)); }
  const std::vector<Emission>& emissions() const { return emissions_; }
  void Clear() { emissions_.clear(); }
  static std::string EntryOf(int signal) {
    char text[32];
    std::snprintf(text, sizeof text, "signal 0x%08X", static_cast<unsigned>(signal));
    return text;
  }

 private:
  class Observer final : public ISignalObserver {
   public:
    Observer(SignalLog& log, int signal) : log_(log), signal_(signal) {}
    void OnSignal(CIStream& in) override {
      const std::uint32_t n = in.Remaining();
      const auto* bytes = static_cast<const std::uint8_t*>(in.Skip(n));
      log_.emissions_.push_back({signal_, std::vector<std::uint8_t>(bytes, bytes + n)});
      log_.journal_.Add(EntryOf(signal_));
    }
    void Release() override { delete this; }

   private:
    SignalLog& log_;
    int signal_;
  };
  headless_host::Journal& journal_;
  std::vector<Emission> emissions_;
};

// What the stand-in cloud bridge received (one line per call), and
// forgetting it; the bridge module is the one the kit loads.
inline std::string BridgeReceived() {
  auto proc = reinterpret_cast<CloudGateReceivedProc>(
      os::GetProcAddress(os::LoadLibrary("cloudgate"), kCloudGateReceivedExport));
  if (proc == nullptr) return "no bridge";
  std::uint32_t length = 0;
  const char* text = proc(&length);
  return std::string(text, length);
}
inline void ForgetBridge() {
  auto proc =
      reinterpret_cast<CloudGateForgetProc>(os::GetProcAddress(os::LoadLibrary("cloudgate"), kCloudGateForgetExport));
  if (proc != nullptr) proc();
}

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    KOV_CLIENT::HostUI* wm = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ui = wm;
    control = headless_host::ControlOf(wm);
  }
  headless_host::Journal& journal() { return host.journal(); }
  headless_host::Answers& answers() { return host.answers(); }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  std::vector<std::string> Entries(const std::string& prefix) { return host.journal().With(prefix); }
  // "enabled" or "disabled" as the window's native control was last told
  // (Enable or Disable), "never" when it was told neither.
  std::string EnableState(KOV_CLIENT::TUIWnd& window) {
    const std::string prefix = "wnd" + std::to_string(Native(window)->id()) + ".";
    const std::vector<std::string>& entries = journal().Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (*it == prefix + "Enable()") return "enabled";
      if (*it == prefix + "Disable()") return "disabled";
    }
    return "never";
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
  SignalLog signals{host.journal()};
};

}  // namespace kit_test
