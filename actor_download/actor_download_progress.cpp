// The download display of ActorDownloadHelperImpl: a loading ring and two
// digit effects over the actor, in two groups of its dancer effects.
#include "actor/skeleton_actor_ex.h"
#include "actor_download/actor_download_helper_impl.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

// Placement relative to the actor: the ring stands at x 0, and tens_x is the left digit's x.
struct Offsets {
  float ring_height;
  float tens_x;
  float digit_height;
};
// The units stand 0.15 right of the tens; heights above the actor's origin.
constexpr Offsets kAvatarOffsets{1.6f, -0.08f, 2.03f};
constexpr Offsets kPetOffsets{0.3f, -0.07f, 0.7f};
constexpr float kUnitsShift = 0.15f;

}  // namespace

DancerEffectsMng* ActorDownloadHelperImpl::Effects() const {
  return m_actor != nullptr ? m_actor->getDancerEffects() : nullptr;
}

void ActorDownloadHelperImpl::ComputePercentDigits(std::int32_t* tens, std::int32_t* units) const {
  float ratio = 1.0f;
  // Without requests the ratio stays 1.0, so finished shares matter only beside a live request.
  if (!m_requests.empty()) {
    std::int32_t total = 0;
    std::int32_t done = 0;
    for (const auto& [kind, request] : m_requests) {
      for (const auto& [task, state] : request->states()) {
        total += static_cast<std::int32_t>(state.total);
        done += static_cast<std::int32_t>(state.progress);
      }
    }
    for (const auto& [shareTotal, shareDone] : m_finishedShares) {
      total += static_cast<std::int32_t>(shareTotal);
      done += static_cast<std::int32_t>(shareDone);
    }
    // Requests that are still waiting have no task states; this avoids dividing by zero and gives
    // 0 percent.
    if (total == 0) total = 1;
    ratio = static_cast<float>(done) / static_cast<float>(total);
  }
  // With the weight of 0.8, half the files done and an external fraction of 0.28 give 0.4 + 0.056
  // = 0.456, shown as tens 4 and units 5.
  if (m_blendExternal != 0) ratio = ratio * m_blendWeight + (1.0f - m_blendWeight) * m_externalFraction;
  const auto percent = static_cast<std::int32_t>(ratio * 100.0f);
  *tens = percent / 10;
  *units = percent % 10;
}

void ActorDownloadHelperImpl::ShowProgress(bool force) {
  // Force lifts an earlier HideProgress(true), even if the next check then prevents drawing.
  if (force) m_progressHidden = 0;
  if (m_actor == nullptr || m_progressHidden != 0 || m_queueState != kDownloading) return;
  std::int32_t tens = 0;
  std::int32_t units = 0;
  ComputePercentDigits(&tens, &units);
  const auto tensKeys = m_digitKeys.find(tens);
  const auto unitsKeys = m_digitKeys.find(units);
  // 100 percent (tens 10) has no file: the display stays as it is.
  if (tensKeys == m_digitKeys.end() || unitsKeys == m_digitKeys.end()) return;
  DancerEffectsMng* effects = Effects();
  if (effects == nullptr) return;
  const Offsets& at = IsPet() ? kPetOffsets : kAvatarOffsets;
  // The ring is added once and left running, while the digits below are replaced on every call.
  // HideProgress clears the flag, so the next display adds it again.
  if (m_ringShown == 0) {
    m_ringShown = 1;
    effects->removeEffectGroup(kRingGroup);
    effects->addEffect(kRingFile, kRingGroup, -1.0f, 0, 0, at.ring_height, kRingKey, true, true, true, true, 1.0f, 1.0f,
                       1.0f);
  }
  effects->removeEffectGroup(kNumberGroup);
  effects->addEffect(m_digitFiles.at(tens).c_str(), kNumberGroup, -1.0f, at.tens_x, 0, at.digit_height,
                     tensKeys->second.first.c_str(), true, true, true, true, 1.0f, 1.0f, 1.0f);
  // For an avatar the units land at -0.08 + 0.15 = 0.07, for a pet at -0.07 + 0.15 = 0.08.
  effects->addEffect(m_digitFiles.at(units).c_str(), kNumberGroup, -1.0f, at.tens_x + kUnitsShift, 0, at.digit_height,
                     unitsKeys->second.second.c_str(), true, true, true, true, 1.0f, 1.0f, 1.0f);
}

void ActorDownloadHelperImpl::HideProgress(bool keepHidden) {
  if (m_actor == nullptr) return;
  if (DancerEffectsMng* effects = Effects()) {
    effects->removeEffectGroup(kRingGroup);
    effects->removeEffectGroup(kNumberGroup);
  }
  m_ringShown = 0;
  // When set, later ShowProgress calls draw nothing until one is forced or HideProgress(false)
  // runs.
  m_progressHidden = keepHidden ? 1 : 0;
}

void ActorDownloadHelperImpl::SetExternalProgress(bool done, float fraction) {
  // Both values are stored before the redraw, which reads the fraction. External work that is done
  // hides the display only if no request is left.
  m_externalDone = done ? 1 : 0;
  m_externalFraction = fraction;
  if (!done || !m_requests.empty()) {
    ShowProgress(false);
  } else {
    HideProgress(false);
  }
}

// Nothing is redrawn here; the change shows with the next computed percentage.
void ActorDownloadHelperImpl::SetBlendExternalProgress(bool blend) { m_blendExternal = blend ? 1 : 0; }

}  // namespace KOV_CLIENT
