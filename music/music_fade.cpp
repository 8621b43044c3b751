#include "music/music_fade.h"

#include <climits>
#include <cmath>

namespace KOV_CLIENT {
namespace {

float NonNegative(float value) { return value > 0 ? value : 0; }

// Seconds to whole milliseconds, held within int's range.
std::int32_t DurationMs(float seconds) {
  const float ms = NonNegative(seconds) * 1000.0f;
  return ms >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<std::int32_t>(ms);
}

}  // namespace

CMusicControlFadeInOut::CMusicControlFadeInOut(float seconds, float start_volume, float end_volume,
                                               bool delete_when_empty)
    : m_duration(DurationMs(seconds)),
      m_endVolume(NonNegative(end_volume)),
      m_startVolume(NonNegative(start_volume)),
      m_step(0),
      m_baseVolume(m_startVolume),
      m_deleteWhenEmpty(delete_when_empty) {
  m_step = StepFor(kFadeSquareRoot);
}

CMusicControlFadeInOut::~CMusicControlFadeInOut() { DetachAll(); }

float CMusicControlFadeInOut::StepFor(std::int32_t mode) const {
  // A fade of no duration takes no steps: its first Update sets the end.
  if (m_duration <= 0) return 0;
  const float span = m_endVolume - m_startVolume;
  const float duration = static_cast<float>(m_duration);
  return mode == kFadeLinear ? span / duration : span / std::sqrt(duration);
}

void CMusicControlFadeInOut::SetCurveMode(std::int32_t mode) {
  m_step = StepFor(mode);
  m_curveMode = mode;
  m_baseVolume = m_startVolume;
}

void CMusicControlFadeInOut::RestartAll() {
  for (auto& entry : m_entities) entry.second = 0;
}

// Entities are stepped in a stable order each frame: the one found is moved
// to where it was looked for first, so that the next frame's lookups hit at
// once.
std::ptrdiff_t CMusicControlFadeInOut::Find(IMusicEntity* entity) {
  const std::size_t n = m_entities.size();
  if (n == 0) return -1;
  const std::size_t at = m_cursor < n ? m_cursor : 0;
  if (m_entities[at].first != entity) {
    std::size_t i = at;
    do {
      if (++i == n) i = 0;
    } while (i != at && m_entities[i].first != entity);
    if (i == at) return -1;
    std::swap(m_entities[i], m_entities[at]);
  }
  m_cursor = at + 1 < n ? at + 1 : 0;
  return static_cast<std::ptrdiff_t>(at);
}

void CMusicControlFadeInOut::Attach(IMusicEntity* entity) {
  if (entity == nullptr) return;
  for (const auto& entry : m_entities)
    if (entry.first == entity) return;
  m_entities.emplace_back(entity, 0);
  entity->SetControl(this);
}

void CMusicControlFadeInOut::Remove(std::ptrdiff_t i) {
  IMusicEntity* entity = m_entities[static_cast<std::size_t>(i)].first;
  m_entities.erase(m_entities.begin() + i);
  if (m_cursor > static_cast<std::size_t>(i)) --m_cursor;
  entity->SetControl(nullptr);
  if (m_deleteWhenEmpty && m_entities.empty()) delete this;
}

void CMusicControlFadeInOut::Detach(IMusicEntity* entity) {
  const std::ptrdiff_t i = Find(entity);
  if (i >= 0) Remove(i);
}

void CMusicControlFadeInOut::DetachAll() {
  // Taken first: an entity's SetControl(null) may call back into Detach.
  std::vector<std::pair<IMusicEntity*, std::int32_t>> entities;
  entities.swap(m_entities);
  m_cursor = 0;
  for (const auto& entry : entities) entry.first->SetControl(nullptr);
}

void CMusicControlFadeInOut::Update(IMusicEntity* entity, std::uint32_t elapsed_ms) {
  // A frame's steps come in the order of the entries, so the common step
  // finds its entity at the cursor, stays within the fade and ends with the
  // volume call; everything else goes the whole way.
  const std::size_t at = m_cursor;
  const std::size_t n = m_entities.size();
  if (at < n && m_entities[at].first == entity && m_duration > 0) {
    std::int32_t& elapsed = m_entities[at].second;
    if (elapsed_ms < static_cast<std::uint32_t>(m_duration - elapsed)) {
      m_cursor = at + 1 < n ? at + 1 : 0;
      const float t = static_cast<float>(elapsed);
      elapsed += static_cast<std::int32_t>(elapsed_ms);
      return entity->SetVolume(m_step * (m_curveMode == kFadeLinear ? t : std::sqrt(t)) + m_baseVolume);
    }
  }
  Step(entity, elapsed_ms);
}

void CMusicControlFadeInOut::Step(IMusicEntity* entity, std::uint32_t elapsed_ms) {
  const std::ptrdiff_t i = Find(entity);
  if (i < 0) return;
  std::int32_t& elapsed = m_entities[static_cast<std::size_t>(i)].second;  // 0 to the duration
  bool over = true;                                                        // a fade of no duration
  if (m_duration > 0) {
    const float t = static_cast<float>(elapsed);
    const float volume = m_step * (m_curveMode == kFadeLinear ? t : std::sqrt(t)) + m_baseVolume;
    over = elapsed_ms >= static_cast<std::uint32_t>(m_duration - elapsed);
    elapsed = over ? m_duration : elapsed + static_cast<std::int32_t>(elapsed_ms);
    entity->SetVolume(volume);
  }
  if (!over) return;
  entity->SetVolume(m_endVolume);
  Remove(i);  // may delete this: nothing follows
}

}  // namespace KOV_CLIENT
