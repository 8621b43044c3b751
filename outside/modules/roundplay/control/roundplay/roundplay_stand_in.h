#pragma once
// The test exports of the in-round module's stand-in, which tests look up by
// name in the loaded module (the client never calls them).
#include <cstdint>

// Every call the module received, one line each in call order, pointers in
// full ("0x" and hexadecimal digits, "null" for none): "create_ingame_instance
// engine=P host_window=V reserved=V login=P -> P", "init engine=P
// host_window=V login=P" (what the instance kept), "uninit",
// "release", "set_frame_interface P", "SetTransCenter P", "SetNotifier P",
// "StartRound song=N level=N mode=N players=N", "TickRound F", "EndRound",
// "companion SetTransCenter P",
// and what it told the notifier ("notify OnRoundProgress A B", "notify
// OnRoundEnd A B"). Valid until the next call into the module.
using RoundPlayJournalProc = const char* (*)();
inline constexpr const char* kRoundPlayJournalExport = "RoundPlayJournal";

// Forgets the journal.
using RoundPlayForgetProc = void (*)();
inline constexpr const char* kRoundPlayForgetExport = "RoundPlayForget";

// From now on a started round plays this many ticks, then ends itself
// (OnRoundEnd with how 0). 0, the default: it plays for its stage's length
// in frame values (milliseconds), or until EndRound when its stage did not
// load or has none.
using RoundPlaySetLengthProc = void (*)(std::int32_t ticks);
inline constexpr const char* kRoundPlaySetLengthExport = "RoundPlaySetLength";

// Instances made and not yet released.
using RoundPlayLiveProc = std::int32_t (*)();
inline constexpr const char* kRoundPlayLiveExport = "RoundPlayLive";
