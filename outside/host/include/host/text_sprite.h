#pragma once
// The host's text sprites: a short wide text that the host lays out into a
// texture of its own, which the module draws as a textured quad.
namespace KOV_CLIENT {

// The texture a text object is drawn with; the module hands it to the
// renderer's SetTexture as it is.
class IUITextTexture {
 public:
  virtual void SetAlpha(float alpha) = 0;

 protected:
  ~IUITextTexture() = default;
};

class IUITextDrawable {
 public:
  // Null while the host has no texture for the text.
  virtual IUITextTexture* GetTexture() = 0;

 protected:
  ~IUITextDrawable() = default;
};

// What the host holds for a text object; Release(1) gives it back.
class IUITextInner {
 public:
  virtual void Release(int flag) = 0;

 protected:
  ~IUITextInner() = default;
};

// A text object. Its members are read where they stand (the layout is the
// host's): the drawable, two of the host's own, the inner object, the
// texture rectangle (s0, t0, s1, t1, texture coordinates of the text's
// corners), and the flag its user sets once it released the inner object.
// The object itself stays the host's.
struct UITextObject {
  IUITextDrawable* drawable = nullptr;
  void* reserved[2] = {nullptr, nullptr};
  IUITextInner* inner = nullptr;
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
  bool released = false;
};

class IUITextSpriteService {
 public:
  // A text object of text; null when the host makes none.
  virtual UITextObject* CreateTextObject(const wchar_t* text) = 0;

 protected:
  ~IUITextSpriteService() = default;
};

}  // namespace KOV_CLIENT
