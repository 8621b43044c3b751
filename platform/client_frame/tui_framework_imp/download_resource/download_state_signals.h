#pragma once
// The signals by which the download-resource manager tells the UI stage how
// its downloads stand, and the exact arguments each carries. One emitter per
// signal, on the manager's own dispatcher.
#include <cstdint>
#include <string>

#include "core/signal/signal_dispatcher.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"

namespace download_state {

constexpr int kEnded = 0x200000F9;      // name, result (a_resource::Outcome), kind
constexpr int kStarted = 0x200000FB;    // kind, name
constexpr int kProgress = 0x200000FC;   // percent, kind
constexpr int kBusy = 0x200000FF;       // on (queued downloads)
constexpr int kCounters = 0x20000100;   // first counter, second counter
constexpr int kQosValue = 0x2000010E;   // key (qos::kAlistElapsed, qos::kAlistStatus), value
constexpr int kQosText = 0x2000010F;    // key (qos::kAlistName), text
constexpr int kQosReport = 0x20000111;  // report (11)

void EmitEnded(SignalDispatcher& manager, const std::string& name, KOV_CLIENT::a_resource::Outcome result,
               std::uint32_t kind);
void EmitStarted(SignalDispatcher& manager, std::uint32_t kind, const std::string& name);
void EmitStarted(SignalDispatcher& manager, std::uint32_t kind, const char* name);
void EmitProgress(SignalDispatcher& manager, std::uint32_t percent, std::uint32_t kind);
void EmitBusy(SignalDispatcher& manager, bool on);
void EmitCounters(SignalDispatcher& manager, std::uint32_t first, std::uint32_t second);
void EmitQosValue(SignalDispatcher& manager, std::uint32_t key, std::uint32_t value);
void EmitQosText(SignalDispatcher& manager, std::uint32_t key, const std::string& text);
void EmitQosReport(SignalDispatcher& manager, std::uint32_t report);

}  // namespace download_state
