/*
 * Settles the argument order and types of the manager's signals in one place, passing them
 * straight to Emit and keeping no state.
 */
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"

namespace download_state {

void EmitEnded(SignalDispatcher& manager, const std::string& name, KOV_CLIENT::a_resource::Outcome result,
               std::uint32_t kind) {
  manager.Emit(kEnded, name, static_cast<std::uint32_t>(result), kind);
}

void EmitStarted(SignalDispatcher& manager, std::uint32_t kind, const std::string& name) {
  manager.Emit(kStarted, kind, name);
}

// Without this overload a const char* would be converted to a temporary std::string and take the
// other one.
void EmitStarted(SignalDispatcher& manager, std::uint32_t kind, const char* name) {
  manager.Emit(kStarted, kind, name);
}

// Both arguments share a type, so a swapped call would still compile: percent leads here, while
// kStarted leads with kind.
void EmitProgress(SignalDispatcher& manager, std::uint32_t percent, std::uint32_t kind) {
  manager.Emit(kProgress, percent, kind);
}

void EmitBusy(SignalDispatcher& manager, bool on) { manager.Emit(kBusy, on); }

void EmitCounters(SignalDispatcher& manager, std::uint32_t first, std::uint32_t second) {
  manager.Emit(kCounters, first, second);
}

void EmitQosValue(SignalDispatcher& manager, std::uint32_t key, std::uint32_t value) {
  manager.Emit(kQosValue, key, value);
}

void EmitQosText(SignalDispatcher& manager, std::uint32_t key, const std::string& text) {
  manager.Emit(kQosText, key, text);
}

void EmitQosReport(SignalDispatcher& manager, std::uint32_t report) { manager.Emit(kQosReport, report); }

}  // namespace download_state
