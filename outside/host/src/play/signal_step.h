#pragma once
// The steps that have the UI-main module's frame send one of its signals to
// the stage, with the values the play gives, by the signal's name
// (frame_signals.h tells each signal's values).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/headless_play.h"

namespace headless_host {

// A signal step's values, as the play file gives them: each read by name,
// refused (by an exception of the reader's own) when absent without a
// default or not of its kind.
class SignalValues {
 public:
  virtual std::uint32_t U32(const char* name, std::optional<std::uint32_t> by_default) = 0;
  virtual std::int64_t I64(const char* name, std::optional<std::int64_t> by_default) = 0;
  virtual bool Flag(const char* name) = 0;
  virtual std::string Text(const char* name, std::optional<std::string> by_default) = 0;
  // The text of the file the value names, relative to the play's folder.
  virtual std::string FileText(const char* name) = 0;

 protected:
  ~SignalValues() = default;
};

// The step for the signal of that name, its values read from values; null
// for a name no signal has.
std::unique_ptr<PlayStep> MakeSignalStep(const std::string& name, SignalValues& values, int timeout_ms);
// Every signal's name, between commas.
std::string SignalNames();

}  // namespace headless_host
