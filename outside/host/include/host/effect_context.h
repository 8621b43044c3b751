#pragma once
// The host's effect context as the dancer effect code reaches it: the
// effect level new effect entities are made at.
namespace KOV_CLIENT {

class IEffectContext {
 public:
  // The callers ask with (1, 0).
  virtual int QueryEffectLevel(int a, int b) = 0;

 protected:
  ~IEffectContext() = default;
};

}  // namespace KOV_CLIENT
