#pragma once
// The host's effect context as the dancer code reaches it: the effect level
// new effect entities are made at, and the small animated image objects
// drawn over a dancer's head.
#include <cstdint>

namespace KOV_CLIENT {

// An image object of the host's, drawn with the renderer's view and
// projection in force and inside the renderer's effect batch.
class IUIImageObject {
 public:
  // Bit kResetFlag is cleared around Reset by its loader.
  static constexpr std::uint32_t kResetFlag = 0x100;
  virtual std::uint32_t GetFlags() = 0;
  virtual void SetFlags(std::uint32_t flags) = 0;
  // Back to its first frame.
  virtual void Reset() = 0;
  virtual void SetScale(float x, float y, float z) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void Render(int pass) = 0;
  // Its animation moves on by seconds.
  virtual void Advance(float seconds, int flag) = 0;

 protected:
  ~IUIImageObject() = default;
};

class IEffectContext {
 public:
  // The callers ask with (1, 0).
  virtual int QueryEffectLevel(int a, int b) = 0;
  // The image object of file; null when it does not load. Each is given
  // back with ReleaseImageObject.
  virtual IUIImageObject* LoadImageObject(const char* file) = 0;
  virtual void ReleaseImageObject(IUIImageObject* object) = 0;

 protected:
  ~IEffectContext() = default;
};

}  // namespace KOV_CLIENT
