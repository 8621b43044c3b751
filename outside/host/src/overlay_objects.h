#pragma once
// The host's objects drawn over a dancer's head: text objects of the text
// sprite service and image objects of the effect context. The host keeps
// each until it goes; releasing one only marks it, so that a second release
// or a use after it shows in the states tests read.
#include <memory>
#include <string>
#include <vector>

#include "host/effect_context.h"
#include "host/headless_host.h"
#include "host/text_sprite.h"

namespace headless_host {

class TextObjects final : public KOV_CLIENT::IUITextSpriteService {
 public:
  TextObjects(Journal& journal, const Answers& answers, UICounts& counts);
  ~TextObjects();
  KOV_CLIENT::UITextObject* CreateTextObject(const wchar_t* text) override;
  const TextObjectState* StateOf(const KOV_CLIENT::UITextObject* object) const;
  int Live() const;

 private:
  class Entry;
  Journal& journal_;
  const Answers& answers_;
  UICounts& counts_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

class ImageObjects {
 public:
  ImageObjects(Journal& journal, const Answers& answers, UICounts& counts, headless_engine::Engine& engine);
  ~ImageObjects();
  KOV_CLIENT::IUIImageObject* Load(const char* file);
  void Release(KOV_CLIENT::IUIImageObject* object);
  const ImageObjectState* StateOf(const KOV_CLIENT::IUIImageObject* object) const;
  int Live() const;

 private:
  class Entry;
  Entry* Find(const KOV_CLIENT::IUIImageObject* object) const;
  Journal& journal_;
  const Answers& answers_;
  UICounts& counts_;
  headless_engine::Engine& engine_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace headless_host
