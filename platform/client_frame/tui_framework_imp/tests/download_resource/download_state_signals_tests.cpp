/*
 * Checks the exact argument bytes that each emit function sends with its signal. Emitted runs one
 * emit call against a fresh dispatcher with a Capture connected, and the test compares the bytes
 * it returns with a table of expected ones.
 */
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps the raw argument bytes of every signal it sees.
class Capture : public ISignalObserver {
 public:
  void OnSignal(CIStream& in) override {
    const std::uint32_t n = in.Remaining();
    // A signal without arguments leaves p null and n 0, which still records an empty entry, so it
    // counts as seen.
    const std::uint8_t* p = n > 0 ? in.Skip(n) : nullptr;
    seen.emplace_back(p, p + n);
  }
  void Release() override {}
  std::vector<Bytes> seen;
};

// Returns the bytes only if the signal arrived exactly once; none or several give the single byte
// 0xEE, which matches no expected row. Capture lives on the stack, hence its empty Release and the
// disconnect before returning.
Bytes Emitted(int signal, const std::function<void(SignalDispatcher&)>& emit) {
  SignalDispatcher manager;
  Capture capture;
  manager.Connect(signal, &capture);
  emit(manager);
  manager.DisconnectAll();
  return capture.seen.size() == 1 ? capture.seen[0] : Bytes{0xEE};
}

TEST(DownloadStateSignals, ArgumentBytesOfEverySignal) {
  using namespace download_state;
  // Integers are little-endian in 4 bytes: 1500 is 0x5DC, so DC 05 00 00. Texts are length,
  // characters and a closing 0, so "" takes 5 bytes.
  const struct {
    const char* what;
    Bytes bytes;
    Bytes expected;
  } cases[] = {
      {"ended",
       Emitted(kEnded, [](auto& m) { EmitEnded(m, "ab", KOV_CLIENT::a_resource::kEndDone, 2); }),
       {2, 0, 0, 0, 'a', 'b', 0, 1, 0, 0, 0, 2, 0, 0, 0}},
      {"started string",
       Emitted(kStarted, [](auto& m) { EmitStarted(m, 3, std::string("x")); }),
       {3, 0, 0, 0, 1, 0, 0, 0, 'x', 0}},
      {"started array", Emitted(kStarted, [](auto& m) { EmitStarted(m, 3, "x"); }), {3, 0, 0, 0, 1, 0, 0, 0, 'x', 0}},
      {"progress", Emitted(kProgress, [](auto& m) { EmitProgress(m, 100, 4); }), {100, 0, 0, 0, 4, 0, 0, 0}},
      {"busy on", Emitted(kBusy, [](auto& m) { EmitBusy(m, true); }), {1}},
      {"busy off", Emitted(kBusy, [](auto& m) { EmitBusy(m, false); }), {0}},
      {"counters", Emitted(kCounters, [](auto& m) { EmitCounters(m, 0x01020304, 5); }), {4, 3, 2, 1, 5, 0, 0, 0}},
      {"qos value", Emitted(kQosValue, [](auto& m) { EmitQosValue(m, 73, 1500); }), {73, 0, 0, 0, 0xDC, 5, 0, 0}},
      {"qos empty text", Emitted(kQosText, [](auto& m) { EmitQosText(m, 75, ""); }), {75, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"qos report", Emitted(kQosReport, [](auto& m) { EmitQosReport(m, 11); }), {11, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

}  // namespace
