/*
 * Shares one Image per file name through a map that Load fills and Drop empties. Images count
 * their own references and ask the store to drop them when the last one goes.
 */
#include "textures.h"

#include "descriptor.h"
#include "resources.h"

namespace headless_engine {

Image::Image(TextureStore& store, std::string name, std::string file, int width, int height)
    : store_(store), name_(std::move(name)), file_(std::move(file)), width_(width), height_(height) {}

void Image::Acquire() {
  store_.Journal(name_ + ".Acquire");
  ++references_;
}

void Image::Release() {
  store_.Journal(name_ + ".Release");
  // Drop deletes this image, so nothing may touch a member afterwards. A Release at zero
  // references changes nothing.
  if (references_ > 0 && --references_ == 0) store_.Drop(this);
}

TextureStore::~TextureStore() {
  // Images still alive go with the store, whatever their reference counts.
  for (auto& [file, image] : images_) delete image;
}

ZARO::ITexture* TextureStore::Load(const char* file, int flag) {
  const std::string name = file != nullptr ? file : "";
  Image* image = nullptr;
  std::string error;
  // The name is matched exactly as given. Load adds no reference, so a new image stays at 0 until
  // someone calls Acquire.
  if (const auto it = images_.find(name); it != images_.end()) {
    image = it->second;
  } else if (Descriptor texture; LoadDescriptor(name, DescriptorKind::kTexture, &texture, &error)) {
    image = new Image(*this, engine_.NewName("image"), name, texture.width, texture.height);
    images_[name] = image;
  }
  Journal(Entry("renderer", "LoadTexture", file, flag) + "=" + (image != nullptr ? image->name() : "null"));
  if (image == nullptr) engine_.Failed(name, error);
  return image;
}

int TextureStore::References() const {
  int n = 0;
  for (const auto& [file, image] : images_) n += image->references();
  return n;
}

void TextureStore::Drop(Image* image) {
  // The key is read from the image, so the entry must go before the image does.
  images_.erase(image->file());
  delete image;
}

std::string TextureName(const ZARO::ITexture* texture) {
  if (texture == nullptr) return "null";
  const auto* image = dynamic_cast<const Image*>(texture);
  return image != nullptr ? image->name() : "?";
}

}  // namespace headless_engine
