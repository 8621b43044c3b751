#pragma once
// ISceneLoadProgress: told once before each element that a stage load
// reads, so that its owner can show the load going on.
namespace KOV_CLIENT {

class ISceneLoadProgress {
 public:
  virtual void Notify() = 0;

 protected:
  ~ISceneLoadProgress() = default;
};

}  // namespace KOV_CLIENT
