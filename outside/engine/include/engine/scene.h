#pragma once
// An engine scene: the objects drawn in one 3D view, each in a render layer,
// with the scene's own lighting and camera values.
#include <cstdint>

#include "engine/objects.h"

namespace ZARO {

class ZARO_API IScene {
 public:
  // Gives the scene back; the objects in it stay the module's.
  virtual void Release() = 0;
  virtual const char* GetName() = 0;
  // An object is in a scene once, in the layer of its last adding.
  virtual void AddObject(IMoveObject* object, int layer) = 0;
  // Nothing for an object that is not in the scene.
  virtual void RemoveObject(IMoveObject* object) = 0;
  // Takes up the object's changed state.
  virtual void RefreshObject(IMoveObject* object) = 0;
  virtual void SetAmbientColor(const KOVColor* colour) = 0;
  virtual void SetAmbientActorColor(const KOVColor* colour) = 0;
  virtual void SetShadowScope(const float* scope) = 0;
  // The two colour factors of the scene's light map, in that order.
  virtual void SetLightmapColorFactors(const KOVColor* factor_a, const KOVColor* factor_b) = 0;
  // Commands the engine keeps for its own tools; each answers 0.
  virtual int CommandA(int a, int b) = 0;
  virtual int CommandB(int a, float b) = 0;
  virtual int CommandC(const char* text) = 0;
  // The level of small details the scene draws, and its four-value
  // transparency configuration (a null pointer changes nothing).
  virtual void SetSmallFeature(int level) = 0;
  virtual void SetTransConfig(const float* config) = 0;
  // Every object of a stage has been added.
  virtual void FinishLoading() = 0;
  // Boxes that hide what lies behind them, and openings between the parts of
  // a scene: centre, size and rotation (a quaternion x, y, z, w).
  virtual void AddOcclusionBox(const KOVVec3& position, const KOVVec3& size, const KOVVec4& rotation) = 0;
  virtual void AddPortal(const KOVVec3& position, const KOVVec3& size, const KOVVec4& rotation) = 0;
  // The scene's own camera values, as the renderer's (IRenderer); the last
  // value of the perspective is a flag whose meaning is the engine's, and
  // UpdateCamera commits what was set.
  virtual void SetPerspective(float fov_degrees, float ratio, float z_near, float z_far, int flag) = 0;
  virtual void SetLookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) = 0;
  virtual void UpdateCamera() = 0;
  // Post-process preset files by their full path ("../data/..."); a file
  // added again keeps its place, and a null path removes every one. What a
  // file holds is the engine's: nothing is checked here.
  virtual void AddPostProcess(const char* file) = 0;
  virtual void RemovePostProcess(const char* file) = 0;
  // A parameter of the presets: count bytes at value (one or four floats,
  // or a texture's path text without its terminating 0).
  virtual void SetPostProcessParam(const char* name, const void* value, int count) = 0;
  // Takes up the presets and their parameters with that value.
  virtual void RefreshPostProcess(float value) = 0;

  // A view setting the scene's file-made objects are made under; 1 at
  // first. What it means is the engine's.
  virtual int GetViewSetting() = 0;
  virtual void SetViewSetting(int value) = 0;
  // A model made from file under name and held by the scene (layer 0); null
  // when the file gives none. Released through its Release.
  virtual IMoveObject* CreateObjectFromFile(const char* name, const char* file) = 0;
  // The 2D overlay camera's projection and view (null changes nothing).
  virtual void SetOverlayProjection(const KOVMat4* projection, const KOVMat4* view) = 0;

  // The scene as a view that a window draws itself. Each window pass makes
  // the two pass calls A then B and the two set-up calls (the first with a
  // mode); what they do is the engine's.
  virtual void PassCallB() = 0;
  virtual void PassCallA() = 0;
  virtual void PassSetupA(int mode) = 0;
  virtual void PassSetupB() = 0;
  // The view's viewport: x, y, width, height in pixels; 0, 0 and the host's
  // render size at first.
  virtual void SetViewport(const std::uint16_t* viewport) = 0;
  virtual void GetViewport(std::uint16_t* out) = 0;
  // The view's matrices given whole (null changes nothing).
  virtual void SetProjectionMatrix(const KOVMat4* projection) = 0;
  virtual void SetViewMatrix(const KOVMat4* view) = 0;
  // The scene's camera object, made with the scene and gone with it: the
  // view's linked camera, and a stage's engine camera for the stage's scene.
  virtual ICamera* GetCamera() = 0;
  // The orthographic projection of the box into out (row-major, depth 0 at
  // z_near and 1 at z_far).
  virtual void BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far,
                          KOVMat4* out) = 0;
  // Around the time a window's own viewport is in use: entered before,
  // left after.
  virtual void EnterViewportGuard() = 0;
  virtual void LeaveViewportGuard() = 0;

 protected:
  ~IScene() = default;
};

}  // namespace ZARO
