#pragma once
// Command events owned by the tests, their body forms and the events loaded
// back from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/released.h"
#include "game_command/command_event.h"

namespace command_tests {

using Bytes = std::vector<std::uint8_t>;

using OwnedEvent = Released<KOV_CLIENT::GLEvent_GameCommand>;

inline Bytes BytesOf(const CBasicStreamBuf& buffer) { return Bytes(buffer.Data(), buffer.Data() + buffer.Size()); }

// What the event's Save writes (its body form, after the pipe's header).
inline Bytes SavedForm(KOV_CLIENT::GLEvent_GameCommand& event) {
  CDynamicStreamBuf saved(64);
  COStream out(saved);
  EXPECT_EQ(event.Save(out), 0);
  return BytesOf(saved);
}

// A new command event that loaded form; Load's result in code.
inline OwnedEvent LoadedEvent(const Bytes& form, std::int32_t& code) {
  OwnedEvent event(KOV_CLIENT::NewGameCommandEvent());
  CBorrowedStreamBuf bytes(form.data(), static_cast<std::uint32_t>(form.size()));
  CIStream in(bytes);
  code = event->Load(in);
  return event;
}

// The body form of a command id, a flag byte and a body.
inline Bytes BodyForm(std::int32_t id, std::uint8_t flag, const Bytes& body) {
  Bytes form(9);
  const auto length = static_cast<std::uint32_t>(body.size());
  std::memcpy(form.data(), &id, 4);
  form[4] = flag;
  std::memcpy(form.data() + 5, &length, 4);
  form.insert(form.end(), body.begin(), body.end());
  return form;
}

}  // namespace command_tests
