#pragma once
// The engine's music entity, which its sound manager makes
// (host/host_services.h), and the control the module hangs on it (a volume
// fade). The entity calls its control's Update once per frame step with
// that step's milliseconds.
#include <cstdint>

namespace KOV_CLIENT {

class IMusicEntity;

class I_MusicEntityControl {
 public:
  virtual ~I_MusicEntityControl() = default;
  // One step for entity. The control may let go of the entity here (its
  // SetControl(null)) and may even delete itself: the caller touches the
  // control no more after the call.
  virtual void Update(IMusicEntity* entity, std::uint32_t elapsed_ms) = 0;
  virtual void DetachAll() = 0;
  virtual void Detach(IMusicEntity* entity) = 0;
  virtual void Attach(IMusicEntity* entity) = 0;
};

class IMusicEntity {
 public:
  // 0.0 silent to 1.0 full.
  virtual void SetVolume(float volume) = 0;
  // The control stepped with the entity; null lets go of it (not owned).
  virtual void SetControl(I_MusicEntityControl* control) = 0;
  virtual void SetFlag(bool on) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // Ends it: it is stepped no more and not used again.
  virtual void Release() = 0;

 protected:
  ~IMusicEntity() = default;
};

}  // namespace KOV_CLIENT
