#pragma once
// A volume fade for the engine's music objects: each attached entity goes
// from the start volume to the end volume over the duration, along a
// square-root curve (fast at first) or a linear one, and is let go when its
// fade is over. A control made to delete itself when empty ends its own life
// when its last entity is done or detached: after that call nothing may
// touch it (the entity's SetControl(null) comes first).
#include <cstdint>
#include <utility>
#include <vector>

#include "host/music_entity.h"

namespace KOV_CLIENT {

enum MusicFadeCurve : std::int32_t { kFadeSquareRoot = 0, kFadeLinear = 1 };

class CMusicControlFadeInOut final : public I_MusicEntityControl {
 public:
  // Negative (and NaN) seconds and volumes are taken as 0. A duration of 0
  // ends each fade at its first Update, at the end volume. Made with new
  // when delete_when_empty is set.
  CMusicControlFadeInOut(float seconds, float start_volume, float end_volume, bool delete_when_empty);
  ~CMusicControlFadeInOut() override;
  CMusicControlFadeInOut(const CMusicControlFadeInOut&) = delete;
  CMusicControlFadeInOut& operator=(const CMusicControlFadeInOut&) = delete;

  // The volume step * f(t) + start, where f(t) = sqrt(t) or t, t the
  // entity's elapsed milliseconds within the duration, then the elapsed time
  // grows by elapsed_ms; once it reaches the duration the end volume is set
  // and the entity let go. An entity that is not attached is left alone.
  void Update(IMusicEntity* entity, std::uint32_t elapsed_ms) override;
  // Lets go of every entity (SetControl(null)); no self-deletion.
  void DetachAll() override;
  // Lets go of an attached entity, then deletes itself when empty and so made.
  void Detach(IMusicEntity* entity) override;
  // A new, non-null entity starts at elapsed 0 and gets SetControl(this);
  // one attached already is left as it is.
  void Attach(IMusicEntity* entity) override;

  // kFadeLinear, or the square-root curve for any other value; the step is
  // computed again.
  void SetCurveMode(std::int32_t mode);
  // Every attached entity's fade starts again.
  void RestartAll();

  std::size_t AttachedCount() const { return m_entities.size(); }

 private:
  // The entry of entity, or -1. The entries follow the order their entities
  // are stepped in, so that the lookup of a frame's steps is one comparison.
  std::ptrdiff_t Find(IMusicEntity* entity);
  float StepFor(std::int32_t mode) const;
  // Update's whole way: the lookup, the step, and the end of a fade.
  [[gnu::noinline]] void Step(IMusicEntity* entity, std::uint32_t elapsed_ms);
  // Removes entry i and lets its entity go, then deletes the control when
  // it is empty and so made.
  void Remove(std::ptrdiff_t i);

  std::vector<std::pair<IMusicEntity*, std::int32_t>> m_entities;  // entity, elapsed ms
  std::size_t m_cursor = 0;                                        // where the next step is looked for first
  std::int32_t m_duration;                                         // milliseconds
  float m_endVolume;
  float m_startVolume;
  float m_step;
  float m_baseVolume;
  std::int32_t m_curveMode = kFadeSquareRoot;
  bool m_deleteWhenEmpty;
};

}  // namespace KOV_CLIENT
