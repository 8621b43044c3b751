#pragma once
// The engine renderer as the module reaches it, with the materials and
// render-target textures of render-to-texture. Only what the module calls so
// far is here; the scene entity layer adds the rest.
#include <cstddef>
#include <cstdint>

#include "engine/kov_types.h"

namespace ZARO {

// The graphics adapter and machine description the renderer fills for the
// module's quality-of-service reports. The layout is the contract: 592 bytes,
// texts zero-terminated within their fields.
struct AdapterInfo {
  char adapter_name[128];
  char processor_name[128];
  char extra_text[128];
  std::uint32_t memory_size;
  std::uint32_t reserved1;
  char operating_system[128];
  std::int32_t notebook_status;
  std::int32_t reserved2;
  char screen_resolution[64];
};
static_assert(sizeof(AdapterInfo) == 592);
static_assert(offsetof(AdapterInfo, processor_name) == 128 && offsetof(AdapterInfo, extra_text) == 256);
static_assert(offsetof(AdapterInfo, memory_size) == 384 && offsetof(AdapterInfo, operating_system) == 392);
static_assert(offsetof(AdapterInfo, notebook_status) == 520 && offsetof(AdapterInfo, screen_resolution) == 528);

// A material made by the renderer. It starts with no reference: the caller
// takes one with AddRef, and gives it back with DelRef, then Destroy.
class IMaterial {
 public:
  virtual void Destroy() = 0;
  virtual void AddRef() = 0;
  virtual void DelRef() = 0;

 protected:
  ~IMaterial() = default;
};

// A texture that can be rendered into; made and freed by the host's texture
// factory.
class ITexture {
 public:
  // Makes the texture the render target; false when it cannot.
  virtual bool BeginRenderTarget() = 0;
  // Rendering goes back to the previous target.
  virtual void EndRenderTarget() = 0;
  // Sets material up to sample this texture; the shader object to draw with,
  // null when material is null.
  virtual void* BindMaterial(IMaterial* material) = 0;
  virtual void UnbindMaterial(IMaterial* material) = 0;
  // The texture as other materials take it.
  virtual void* GetHandle() = 0;

 protected:
  ~ITexture() = default;
};

class IRenderer {
 public:
  // Fills the fields it knows and leaves the others as the caller preset
  // them; false when the adapter cannot be described.
  virtual bool GetAdapterInfo(AdapterInfo* info) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void SetProjection(const KOVMat4* projection) = 0;
  virtual void SetView(const KOVMat4* view) = 0;
  // A setting the caller saves and restores around material creation.
  virtual void SetCreateFlags(int flags) = 0;
  virtual int GetCreateFlags() = 0;
  // The orthographic projection of that box into out (row-major, as
  // KOVMat4 is everywhere).
  virtual void BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far,
                          KOVMat4* out) = 0;
  // Null when it cannot be made.
  virtual IMaterial* CreateMaterial(const char* file, const char* technique) = 0;
  // What the next Clear clears: 2, then 1, in the callers' use.
  virtual void SetClearMode(int mode) = 0;
  virtual void Clear() = 0;
  virtual void SetClearColour(const KOVColor* colour) = 0;

 protected:
  ~IRenderer() = default;
};

}  // namespace ZARO
