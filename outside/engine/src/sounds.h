#pragma once
// The sound events of one skeleton model: the sounds it made, each playing
// or stopped at a position in milliseconds that advances with the model.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton.h"
#include "engine_state.h"

namespace headless_engine {

class Sound final : public ZARO::ISoundEvent {
 public:
  Sound(EngineState& engine, SoundState state) : engine_(engine), state_(std::move(state)) {}
  void Play() override;
  void Stop() override;
  bool IsPlaying() override { return state_.playing; }
  void SetPosition(std::int32_t ms) override;
  // Truncated toward zero.
  std::int32_t GetPosition() override { return static_cast<std::int32_t>(state_.position_ms); }

  const SoundState& state() const { return state_; }
  void set_position(double ms) { state_.position_ms = ms; }
  void Advance(float seconds) {
    if (state_.playing) state_.position_ms += static_cast<double>(seconds) * 1000.0;
  }

 private:
  EngineState& engine_;
  SoundState state_;
};

class SoundEvents final : public ZARO::ISoundEventSet {
 public:
  // owner: the model's journal name; sounds: the model's list of them.
  SoundEvents(EngineState& engine, const std::string& owner, std::vector<ZARO::ISoundEvent*>& sounds)
      : engine_(engine), owner_(owner), listed_(sounds) {}
  SoundEvents(const SoundEvents&) = delete;
  SoundEvents& operator=(const SoundEvents&) = delete;

  ZARO::ISoundEvent* CreateSoundEvent(const char* event, const char* music, int a, int b) override;
  void ReleaseSoundEvent(ZARO::ISoundEvent* sound) override;
  void Advance(float seconds) {
    for (const std::unique_ptr<Sound>& sound : sounds_) sound->Advance(seconds);
  }

 private:
  EngineState& engine_;
  const std::string& owner_;
  std::vector<ZARO::ISoundEvent*>& listed_;
  std::vector<std::unique_ptr<Sound>> sounds_;
};

}  // namespace headless_engine
