#pragma once
// How a camera follows its target: CameraPositionControl samples the
// target's position each frame and an offset calculator turns the samples
// into the offset the camera adds to its eye and look-at point.
#include <cstdint>
#include <list>
#include <memory>

#include "engine/kov_types.h"
#include "scene/camera_types.h"

namespace KOV_CLIENT {

class ITargetPosition;

// Keeps nothing and offsets nothing; the subclasses decide.
class COffsetCalculator {
 public:
  virtual ~COffsetCalculator() = default;
  // Whether the position was taken as a sample; time is the step since the
  // call before.
  virtual bool AddSample(int time, const KOVVec3& position);
  virtual void GetOffset(KOVVec3& out);

  void SetSampleInterval(int interval) { m_sampleInterval = interval; }
  void SetMaxSamples(int count) { m_maxSamples = static_cast<std::uint32_t>(count); }
  void ClearSamples() { m_samples.clear(); }
  int GetSampleInterval() const { return m_sampleInterval; }
  std::uint32_t GetMaxSamples() const { return m_maxSamples; }
  const std::list<KOVVec3>& GetSamples() const { return m_samples; }

 protected:
  std::list<KOVVec3> m_samples;
  int m_sampleInterval = 50;
  std::uint32_t m_maxSamples = 50;
};

// The mean of the recent positions: one sample per interval of accumulated
// time (a long step is caught up one sample a call), at most the maximum,
// the oldest dropped first.
class CAverageOffsetCalculator : public COffsetCalculator {
 public:
  bool AddSample(int time, const KOVVec3& position) override;
  // The sum of the samples, over their count from two samples up.
  void GetOffset(KOVVec3& out) override;

 private:
  // Accumulated in 32 bits that wrap, as their difference is what counts.
  std::int32_t m_elapsed = 0;
  std::int32_t m_nextSampleTime = 0;
};

// The first position sampled since the list was last emptied.
class CFirstCuttingOffsetCalculator : public COffsetCalculator {
 public:
  bool AddSample(int time, const KOVVec3& position) override;
  void GetOffset(KOVVec3& out) override;
};

class CameraPositionControl {
 public:
  CameraPositionControl();
  virtual ~CameraPositionControl();
  CameraPositionControl(const CameraPositionControl&) = delete;
  CameraPositionControl& operator=(const CameraPositionControl&) = delete;

  virtual void SetMaxSamples(int count);

  void SetSampleInterval(int interval);
  // A new calculator with the defaults: on-enter for SmoothType_ON_ENTER,
  // the average for any other value. An interval set before is not kept.
  void SetSmoothType(SmoothType type);
  // Samples the target and answers the calculator's offset; zero without a
  // target, which takes no sample.
  KOVVec3 GetOffset(int time, ITargetPosition* target);
  COffsetCalculator* GetCalculator() const { return m_calculator.get(); }

 private:
  std::unique_ptr<COffsetCalculator> m_calculator;
};

}  // namespace KOV_CLIENT
