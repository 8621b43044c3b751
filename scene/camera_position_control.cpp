/*
 * Turns a followed target's positions, sampled call by call, into one offset.
 * CameraPositionControl::GetOffset reads the target, feeds the position to the calculator and asks
 * it for the offset in the same call. The averaging calculator keeps a list of samples spaced by
 * accumulated time; the on-enter one holds its first sample. SetSmoothType swaps the calculator,
 * and the samples and settings go with the old one.
 */
#include "scene/camera_position_control.h"

#include "scene/camera_target.h"

namespace KOV_CLIENT {
namespace {

KOVVec3 Sum(const std::list<KOVVec3>& samples) {
  KOVVec3 sum{0, 0, 0};
  for (const KOVVec3& p : samples) sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
  return sum;
}

}  // namespace

bool COffsetCalculator::AddSample(int, const KOVVec3&) { return false; }

void COffsetCalculator::GetOffset(KOVVec3& out) { out = {0, 0, 0}; }

bool CAverageOffsetCalculator::AddSample(int time, const KOVVec3& position) {
  if (m_samples.empty()) {
    m_samples.push_back(position);
    m_elapsed = 0;
    m_nextSampleTime = 0;
    return true;
  }
  // With the interval at 50 and steps of 20, the totals 20 and 40 take nothing, 60 takes a sample
  // and moves m_nextSampleTime to 50, and 100 takes the next.
  m_elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_elapsed) + static_cast<std::uint32_t>(time));
  const auto due =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(m_elapsed) - static_cast<std::uint32_t>(m_nextSampleTime));
  if (due < m_sampleInterval) return false;
  m_samples.push_back(position);
  while (m_samples.size() > m_maxSamples) m_samples.pop_front();
  m_nextSampleTime = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nextSampleTime) +
                                               static_cast<std::uint32_t>(m_sampleInterval));
  return true;
}

void CAverageOffsetCalculator::GetOffset(KOVVec3& out) {
  out = Sum(m_samples);
  // One sample's sum is the sample itself and an empty list's is zero, so neither is divided.
  if (m_samples.size() < 2) return;
  const auto count = static_cast<float>(m_samples.size());
  out = {out.x / count, out.y / count, out.z / count};
}

bool CFirstCuttingOffsetCalculator::AddSample(int, const KOVVec3& position) {
  if (m_samples.empty()) m_samples.push_back(position);
  return true;
}

void CFirstCuttingOffsetCalculator::GetOffset(KOVVec3& out) { out = Sum(m_samples); }

CameraPositionControl::CameraPositionControl() : m_calculator(std::make_unique<CAverageOffsetCalculator>()) {}

CameraPositionControl::~CameraPositionControl() = default;

void CameraPositionControl::SetMaxSamples(int count) {
  if (m_calculator != nullptr) m_calculator->SetMaxSamples(count);
}

void CameraPositionControl::SetSampleInterval(int interval) {
  if (m_calculator != nullptr) m_calculator->SetSampleInterval(interval);
}

// A pointer taken from GetCalculator earlier dangles after this, as the old calculator is
// destroyed.
void CameraPositionControl::SetSmoothType(SmoothType type) {
  if (type == SmoothType_ON_ENTER) {
    m_calculator = std::make_unique<CFirstCuttingOffsetCalculator>();
  } else {
    m_calculator = std::make_unique<CAverageOffsetCalculator>();
  }
}

KOVVec3 CameraPositionControl::GetOffset(int time, ITargetPosition* target) {
  KOVVec3 offset{0, 0, 0};
  if (target == nullptr) return offset;
  const KOVVec3 position = target->GetPosition();
  if (m_calculator == nullptr) return offset;
  // The answer is not needed: between two samples the offset still comes from those held.
  m_calculator->AddSample(time, position);
  m_calculator->GetOffset(offset);
  return offset;
}

}  // namespace KOV_CLIENT
