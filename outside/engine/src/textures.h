#pragma once
// Textures the renderer loads from their files: one per file while it
// lives, given back to the engine by the last Release of one acquired.
#include <map>
#include <string>

#include "engine/renderer.h"
#include "engine_state.h"

namespace headless_engine {

class TextureStore;

class Image final : public ZARO::ITexture {
 public:
  Image(TextureStore& store, std::string name, std::string file, int width, int height);
  void Acquire() override;
  void Release() override;
  // Nothing renders into a loaded texture.
  bool BeginRenderTarget() override { return false; }
  void EndRenderTarget() override {}
  void* BindMaterial(ZARO::IMaterial*) override { return nullptr; }
  void UnbindMaterial(ZARO::IMaterial*) override {}
  void* GetHandle() override { return this; }

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int references() const { return references_; }

 private:
  TextureStore& store_;
  std::string name_;  // "image1"
  std::string file_;
  int width_, height_;
  int references_ = 0;
};

class TextureStore {
 public:
  explicit TextureStore(EngineState& engine) : engine_(engine) {}
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // The file's texture, read on the first call; null (with a failure line)
  // when the file does not load.
  ZARO::ITexture* Load(const char* file, int flag);
  int Live() const { return static_cast<int>(images_.size()); }
  int References() const;

 private:
  friend class Image;
  void Journal(const std::string& entry) {
    if (engine_.Recording()) engine_.Add(entry);
  }
  void Drop(Image* image);

  EngineState& engine_;
  std::map<std::string, Image*> images_;  // by file
};

// A texture's journal name: "image1", "null", "?" for a texture of no engine.
std::string TextureName(const ZARO::ITexture* texture);

}  // namespace headless_engine
