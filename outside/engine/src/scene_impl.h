/*
 * Declares the scene that stands behind ZARO::IScene, with its recorded state and an index into
 * its object list. Calls come in through the interface, are journalled by Record while the engine
 * is recording, and leave their values in state_. Callers that know the concrete type read those
 * values through state() and use Drop to take out an object that is going away.
 */
#pragma once
// An engine scene: its objects by layer and what it was told.
#include <list>
#include <string>
#include <unordered_map>

#include "engine/scene.h"
#include "engine_state.h"

namespace headless_engine {

class Scene final : public ZARO::IScene {
 public:
  Scene(EngineState& engine, const char* name);
  ~Scene();
  // A copy would be registered nowhere, would hold map iterators into the first scene's list and
  // would release the same camera twice.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Release() override;
  // The name is set only in the constructor, so the pointer stays good until the scene is
  // destroyed. A scene created with a null name answers "".
  const char* GetName() override { return state_.name.c_str(); }
  void AddObject(ZARO::IMoveObject* object, int layer) override;
  void RemoveObject(ZARO::IMoveObject* object) override;
  void RefreshObject(ZARO::IMoveObject* object) override;
  void SetAmbientColor(const KOVColor* colour) override;
  void SetAmbientActorColor(const KOVColor* colour) override;
  void SetShadowScope(const float* scope) override;
  void SetLightmapColorFactors(const KOVColor* factor_a, const KOVColor* factor_b) override;
  int CommandA(int a, int b) override;
  int CommandB(int a, float b) override;
  int CommandC(const char* text) override;
  void SetSmallFeature(int level) override;
  void SetTransConfig(const float* config) override;
  void FinishLoading() override;
  void AddOcclusionBox(const KOVVec3& position, const KOVVec3& size, const KOVVec4& rotation) override;
  void AddPortal(const KOVVec3& position, const KOVVec3& size, const KOVVec4& rotation) override;
  void SetPerspective(float fov_degrees, float ratio, float z_near, float z_far, int flag) override;
  void SetLookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) override;
  void UpdateCamera() override;
  void AddPostProcess(const char* file) override;
  void RemovePostProcess(const char* file) override;
  void SetPostProcessParam(const char* name, const void* value, int count) override;
  void RefreshPostProcess(float value) override;
  int GetViewSetting() override { return state_.view_setting; }
  void SetViewSetting(int value) override;
  ZARO::IMoveObject* CreateObjectFromFile(const char* name, const char* file) override;
  void SetOverlayProjection(const KOVMat4* projection, const KOVMat4* view) override;
  // The four pass calls leave a journal line and no state, so while nothing is recording they have
  // no effect.
  void PassCallB() override { Record("PassCallB"); }
  void PassCallA() override { Record("PassCallA"); }
  void PassSetupA(int mode) override { Record("PassSetupA", mode); }
  void PassSetupB() override { Record("PassSetupB"); }
  void SetViewport(const std::uint16_t* viewport) override;
  void GetViewport(std::uint16_t* out) override;
  void SetProjectionMatrix(const KOVMat4* projection) override;
  void SetViewMatrix(const KOVMat4* view) override;
  ZARO::ICamera* GetCamera() override;
  void BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far, KOVMat4* out) override;
  void EnterViewportGuard() override;
  void LeaveViewportGuard() override;

  // A live view: the reference follows later calls and ends with the scene.
  const SceneState& state() const { return state_; }
  // An object released: the scene no longer holds it.
  void Drop(ZARO::IMoveObject* object);

 private:
  template <class... A>
  void Record(const char* operation, const A&... values);

  // The object's entry leaves; false when it has none.
  bool Forget(ZARO::IMoveObject* object);

  // Must outlive the scene, whose destructor still takes itself out of the engine's list.
  EngineState& engine_;
  // Its object list and entries_ describe the same set. Whatever adds to or erases from one must
  // do so to the other, or an iterator is left pointing at an erased entry.
  SceneState state_;
  // Each object's entry in state_.objects: a stage adds and removes hundreds.
  std::unordered_map<ZARO::IMoveObject*, std::list<SceneEntry>::iterator> entries_;
  ZARO::ICamera* camera_ = nullptr;  // made at the first GetCamera
};

// An object's journal name, "?" for an object of no headless engine.
std::string ObjectName(const ZARO::IMoveObject* object);

}  // namespace headless_engine
