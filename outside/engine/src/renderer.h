#pragma once
// The headless renderer: answers the adapter description, records the scene
// calls and hands out materials, counted while they live.
#include <set>

#include "engine/journal.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"

namespace headless_engine {

class Renderer final : public ZARO::IRenderer {
 public:
  Renderer(Journal& journal, const Answers& answers) : journal_(journal), answers_(answers) {}
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool GetAdapterInfo(ZARO::AdapterInfo* info) override;
  void BeginScene() override;
  void EndScene() override;
  void SetProjection(const KOVMat4* projection) override;
  void SetView(const KOVMat4* view) override;
  void SetCreateFlags(int flags) override;
  int GetCreateFlags() override { return create_flags_; }
  void BuildOrtho(float left, float right, float bottom, float top, float z_near, float z_far, KOVMat4* out) override;
  ZARO::IMaterial* CreateMaterial(const char* file, const char* technique) override;
  void SetClearMode(int mode) override;
  void Clear() override;
  void SetClearColour(const KOVColor* colour) override;

  int live_materials() const { return static_cast<int>(materials_.size()); }
  int material_references() const;

 private:
  class Material;
  friend class Material;
  Journal& journal_;
  const Answers& answers_;
  int create_flags_ = 0;
  int next_material_ = 1;
  std::set<Material*> materials_;
};

}  // namespace headless_engine
