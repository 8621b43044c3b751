#pragma once
// Millisecond tick count of the process, as the system's time-outs read it.
#include <cstdint>

namespace os {

// Milliseconds since an arbitrary start, wrapping at 2^32. Monotonic while the
// real clock is in use; under a manual clock it moves only when told to.
std::uint32_t GetTickCount();
// The same count without the wrap: GetTickCount is its low 32 bits.
std::uint64_t GetTickCount64();

// Wall-clock seconds since 1970, for the registry's clock record.
std::int64_t GetUnixTime();

// The system time in 100-nanosecond units since 1601-01-01 UTC. Under a
// manual clock it moves with the manual clock from where the real time was
// when that clock started.
std::uint64_t GetSystemTimeAsFileTime();
// That time in whole seconds since 1970 (what _time64 gave), so that a
// manual clock moves it as well.
std::int64_t Time64();

// Sleeps ms milliseconds on the tick count (under a manual clock, until the
// clock has moved that far). Nothing queues calls to a thread here, so an
// alertable sleep is a plain one. 0.
std::uint32_t SleepEx(std::uint32_t ms, bool alertable);

// The blocking sleep of the frame thread (Sleep): ms milliseconds on the
// tick count. Under a manual clock it moves the clock itself by ms, since no
// other thread would: a test is never held by it.
void Sleep(std::uint32_t ms);

// The processor clock in milliseconds (clock()); under a manual clock the
// tick count, so that timings in tests come out as the clock was moved.
std::uint32_t ProcessorClockMs();

// Test control: a manual clock makes every reader of GetTickCount and
// GetTickCount64 in the process (the module, the registry, the scheduler)
// see a time that only AdvanceManualClock moves, so that time-outs are
// tested without sleeping. It starts at start_ms and can run past 2^32.
void UseManualClock(std::uint32_t start_ms);
void AdvanceManualClock(std::uint64_t ms);
void UseRealClock();
bool IsManualClock();

}  // namespace os
