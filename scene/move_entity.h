#pragma once
// The two faces every 3D entity has (C3DEntity implements both): a place in
// space, and a media clock. Either converts back to the entity
// (dynamic_cast), as the property system and the actors hold entities
// through them.
#include "engine/kov_types.h"

namespace KOV_CLIENT {

class IMoveEntity {
 public:
  virtual ~IMoveEntity() = default;
  virtual void GetPosition(KOVVec3& out) const = 0;
  virtual void SetPosition(const KOVVec3& position) = 0;
  // The local matrix.
  virtual const KOVMat4* GetLocation() const = 0;
  virtual void SetLocation(const KOVMat4& location) = 0;
  // Euler angles in radians, as last given to SetRotation.
  virtual void GetRotation(KOVVec3& out) const = 0;
  virtual void SetRotation(const KOVVec3& angles) = 0;
};

enum class PlayState : int {
  kStopped = 0,
  kPlaying = 1,
  kPaused = 2,
  kFinished = 3,
};

// Times in milliseconds.
class IMediaEntity {
 public:
  virtual ~IMediaEntity() = default;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void Replay() = 0;
  virtual void SetTime(float ms) = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual bool IsLoop() const = 0;
  virtual void SetLength(float ms) = 0;
  virtual float GetLength() const = 0;
  virtual float GetTime() const = 0;
  virtual void SetSpeed(float speed) = 0;
  virtual float GetSpeed() const = 0;
  virtual PlayState GetPlayState() const = 0;
};

}  // namespace KOV_CLIENT
