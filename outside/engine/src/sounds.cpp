/*
 * Keeps a model's sounds as state alone: the calls here change flags, counters and a position, and
 * write a journal entry while the engine records. SoundEvents owns each Sound and also enters a
 * bare pointer to it in the model's own list, so both must change together.
 */
#include "sounds.h"

#include <algorithm>

#include "resources.h"

namespace headless_engine {

void Sound::Play() {
  if (engine_.Recording()) engine_.Add(state_.name + ".Play");
  // The position is left alone here and in Stop, so playing again goes on from where the sound
  // stopped.
  state_.playing = true;
  ++state_.plays;
}

void Sound::Stop() {
  if (engine_.Recording()) engine_.Add(state_.name + ".Stop");
  state_.playing = false;
  ++state_.stops;
}

void Sound::SetPosition(std::int32_t ms) {
  if (engine_.Recording()) engine_.Add(Entry(state_.name, "SetPosition", ms));
  state_.position_ms = ms;
  ++state_.seeks;
}

ZARO::ISoundEvent* SoundEvents::CreateSoundEvent(const char* event, const char* music, int a, int b) {
  const std::string event_name = event != nullptr ? event : "";
  const std::string music_name = music != nullptr ? music : "";
  Sound* made = nullptr;
  // Without music that exists the answer is null, and no "sound" name is used up.
  if (!music_name.empty() && ResourceExists(music_name)) {
    SoundState state;
    state.name = engine_.NewName("sound");
    state.event = event_name;
    state.music = music_name;
    state.a = a;
    state.b = b;
    made = sounds_.emplace_back(std::make_unique<Sound>(engine_, std::move(state))).get();
    listed_.push_back(made);
  }
  if (engine_.Recording())
    engine_.Add(Entry(owner_, "CreateSoundEvent", event_name, music_name, a, b) + "=" +
                (made != nullptr ? made->state().name : "null"));
  return made;
}

void SoundEvents::ReleaseSoundEvent(ZARO::ISoundEvent* sound) {
  const auto it = std::find_if(sounds_.begin(), sounds_.end(),
                               [sound](const std::unique_ptr<Sound>& ours) { return ours.get() == sound; });
  if (it == sounds_.end()) return;
  if (engine_.Recording()) engine_.Add(Entry(owner_, "ReleaseSoundEvent", (*it)->state().name));
  // The bare pointer leaves the model's list first, since erasing the owner destroys the sound.
  listed_.erase(std::find(listed_.begin(), listed_.end(), sound));
  sounds_.erase(it);
}

const SoundState* SoundOf(const ZARO::ISoundEvent* sound) {
  const auto* ours = dynamic_cast<const Sound*>(sound);
  return ours != nullptr ? &ours->state() : nullptr;
}

void SetSoundPosition(ZARO::ISoundEvent* sound, double ms) {
  // Unlike SetPosition this writes no journal entry, counts no seek and keeps fractions of a
  // millisecond.
  if (auto* ours = dynamic_cast<Sound*>(sound)) ours->set_position(ms);
}

}  // namespace headless_engine
