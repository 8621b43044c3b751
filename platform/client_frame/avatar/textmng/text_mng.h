#pragma once
// DancerTextMng: what is shown over one dancer's head, following the model
// entity it is bound to: text labels (the player name under kPlayerNameId
// and others) that engine fonts draw, text sprites (short texts the host
// makes into textures, one quad each) and images (small animated host
// objects from a file), with per-name alpha fades.
//
// The actor that makes it owns it, steps it every frame with its own frame
// time (update), passes every visibility change to setEnabled and deletes it
// with itself. The scene that shows the dancer draws it each frame: for each
// dancer setCameraAxes, buildTextBatches and buildSpriteBatches (which write
// the labels' glyphs and the sprites' quads into the host's shared vertex
// batch), then, farthest first, drawTextItems and drawOverlays.
//
// Overlays are placed in pixels relative to the head anchor (getHeadAnchor)
// and mapped to device coordinates at the anchor's projection, shrunk with
// depth by the distance scale while it is on. In mode 1 only the label
// kPlayerNameId is drawn, and no sprite or image.
//
// Absent names are ignored. Ids, names and groups are C strings. Frame
// thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/kov_types.h"

namespace ZARO {
class IFont;
class IRenderer;
class IVertexBatch;
}  // namespace ZARO

namespace KOV_CLIENT {

class CGraphicsResMng;
class CSkeletonModelEntity;
class HostUI;
class IUIImageObject;
struct UITextObject;

// The label of the player's name, the one mode 1 shows.
inline constexpr const char* kPlayerNameId = "PlayerName";

// A label; callers fill one and hand it to setTextItem, which copies it.
struct DancerTextItem {
  std::string text;             // GB18030
  ZARO::IFont* font = nullptr;  // not owned; a label without one is not drawn
  // Pixels across, a value of the caller's, pixels up.
  float offset[3] = {0, 0, 0};
  KOVColor colour{1, 1, 1, 1};
  KOVColor outlineColour{0, 0, 0, 1};
  std::string group;
  // Where buildTextBatches put the glyphs this frame (floats, indices).
  std::uint32_t vertexStart = 0;
  std::uint32_t indexStart = 0;
};

// A text sprite. textObject is made by addSprite or setSprite and written
// into the caller's record too; the manager releases it when the sprite
// goes (marking it released, so that it is released once).
struct DancerTextSprite {
  std::string tag;   // the caller's
  std::string text;  // GB18030
  UITextObject* textObject = nullptr;
  // left, top, right, bottom: pixels relative to the anchor.
  std::int32_t rect[4] = {0, 0, 0, 0};
  // Where buildSpriteBatches put the quad this frame (floats, indices).
  std::uint32_t vertexStart = 0;
  std::uint32_t indexStart = 0;
  // Set: only fraction of the width (and of the texture) is drawn.
  std::uint8_t partial = 0;
  float fraction = 0;
  float values[2] = {1.0f, 1.0f};  // the caller's
};

// An image: a host object loaded from file, stored under name.
struct DancerTextImage {
  std::string file;
  std::string name;
  std::int32_t rect[4] = {0, 0, 0, 0};  // left, top, right, bottom, as a sprite's
  // In millionths of device depth, towards the far side.
  std::int32_t depthBias = 0;
  IUIImageObject* object = nullptr;  // filled by addImage
};

// The alpha of one name: a fade-in from floor to 1 over fadeMs, a hold of
// holdMs at 1, a fade-out over fadeMs, then 0. Without successors it starts
// again; with them it stops and they start.
struct DancerTextFade {
  // time starts where alpha lies on the fade-in (before it, negative, when
  // alpha is below floor, which is clamped to [0, 1]).
  DancerTextFade(float alpha, float floor, std::int32_t fadeMs, std::int32_t holdMs, bool active);
  // One frame of dt ms; nothing while inactive. Alpha never passes 1.
  void step(std::int32_t dt);

  float alpha;
  double rate;  // alpha a millisecond
  std::uint8_t active;
  std::int32_t fadeInEnd;
  std::int32_t holdEnd;
  std::int32_t fadeOutEnd;
  std::int32_t time;
  float floor;
  std::vector<std::string> successors;
};

class DancerTextMng {
 public:
  // raised: the head anchor stands kRaiseOffset higher (byte 0 of an
  // avatar's look). hostUI gives the screen size, the vertex batch, the
  // text sprites and, as its engine object, the image objects; without it
  // none of those are made or drawn.
  DancerTextMng(CGraphicsResMng* graphics, CSkeletonModelEntity* target, HostUI* hostUI, std::uint8_t raised);
  // The labels go, the sprites' text objects and the images are released.
  virtual ~DancerTextMng();
  DancerTextMng(const DancerTextMng&) = delete;
  DancerTextMng& operator=(const DancerTextMng&) = delete;

  // When the actor replaces its model entity.
  virtual void bindTarget(CSkeletonModelEntity* target);
  // A null id is a caller error: asserted, nothing stored.
  virtual void setTextItem(const char* id, const DancerTextItem& item);
  virtual void setItemText(const char* id, const char* text);
  virtual void removeTextItem(const char* id);
  // Null: every label.
  virtual void removeTextGroup(const char* group);
  // Steps the fades (starting the successors of those that stopped) and
  // advances the images.
  virtual void update(float frameMs);
  // The actor's per-frame render preparation; nothing is done with it.
  virtual void noOperation(std::intptr_t value);
  // The labels' 3D text draws at the anchor ((x, y, z) when useGivenPos),
  // with value as the fonts take it. The renderer and the fourth value are
  // not used.
  virtual void drawTextItems(float value, HostUI* hostUI, ZARO::IRenderer* renderer, int ignored, bool useGivenPos,
                             float x, float y, float z);
  // The labels' glyphs into hostUI's vertex batch, in colours with their
  // fades' alpha; nothing while neither enabled nor always shown.
  virtual void buildTextBatches(float ignored, HostUI* hostUI, ZARO::IRenderer* renderer, int ignored2);
  virtual void setEnabled(bool on);
  virtual bool isEnabled();
  // Labels in the manager's own colour, whose alpha follows their fades.
  virtual void setUseOwnColour(bool on);
  virtual void setExtraColour(float r, float g, float b, float a);
  virtual int getItemCount();
  // Makes the text object and stores a copy of def unless name has a sprite.
  virtual void addSprite(const char* name, DancerTextSprite& def);
  // Makes the text object and stores a copy, replacing (and releasing) a
  // sprite of that name.
  virtual void setSprite(const char* name, DancerTextSprite& def);
  virtual void removeSprite(const char* name);
  virtual void clearSprites();
  // Without an effect context the images stay.
  virtual void clearImages();
  // The sprites' quads into the host's vertex batch; a sprite without room
  // is not drawn this frame.
  virtual void buildSpriteBatches(ZARO::IRenderer* ignored);
  // Sprites, then images, at the anchor ((x, y, z) when useGivenPos).
  virtual void drawOverlays(ZARO::IRenderer* renderer, bool useGivenPos, float x, float y, float z);
  // Sprites and images at (x, y, z), whether or not the head shows. An
  // anchor that projects to w 0 draws nothing.
  virtual void drawOverlaysAt(ZARO::IRenderer* renderer, float x, float y, float z);
  // The overlays are scaled from nearScale at depth nearDist to farScale
  // from farDist on; switches the scaling on.
  virtual void setDistanceScale(float nearScale, float farScale, float nearDist, float farDist);
  virtual void enableDistanceScale(bool on);
  // Kept normalised.
  virtual void setCameraAxes(const KOVVec3& up, const KOVVec3& direction);
  virtual void setHeightOffset(float offset);
  virtual void setMode(int mode);
  virtual void setHeightScale(float scale);
  // Loads the image's object through the host's effect context and stores
  // it unless its name has one; an image that does not load is not stored.
  virtual void addImage(const DancerTextImage& def);
  virtual void removeImage(const char* name);
  // addImage again, for the callers of its second entry.
  virtual void addImageEx(const DancerTextImage& def);
  // Overlays show even while the model is hidden or loading.
  virtual void setAlwaysShow(bool on);
  // A constant alpha in place of the name's fade.
  virtual void setItemAlpha(const char* name, float alpha);
  // Keeps an existing fade of name.
  virtual void addFade(const char* name, const DancerTextFade& fade);
  virtual void removeFade(const char* name);
  virtual void drawSprites(ZARO::IRenderer* renderer, bool useGivenPos, float x, float y, float z);
  virtual void drawImages(ZARO::IRenderer* renderer, bool useGivenPos, float x, float y, float z);
  // The highest pixel the overlays reach above the anchor; -1 with none.
  virtual std::int32_t getOverlayExtent();
  // The head bone's position, raised; false (out unchanged) while the head
  // does not show.
  [[nodiscard]] virtual bool getHeadAnchor(KOVVec3* out);

  // Whether the head has a bone and shows (always, while always shown).
  bool isHeadVisible() const;
  // True while (floats, indices) stay within the vertex batch.
  static bool batchHasRoom(std::uint64_t floats, std::uint64_t indices);
  // Scales x and y by the distance scale at depth w about (px, py).
  static KOVMat4 distanceScaleMatrix(float nearScale, float farScale, float nearDist, float farDist, float px, float py,
                                     float pz, float w);

  CGraphicsResMng* getGraphics() const { return m_graphics; }
  CSkeletonModelEntity* getTarget() const { return m_target; }
  HostUI* getHostUI() const { return m_hostUI; }
  bool isRaised() const { return m_raised != 0; }
  // What the stores hold, for the callers' checks.
  const DancerTextItem* findTextItem(const char* id) const;
  const DancerTextSprite* findSprite(const char* name) const;
  const DancerTextImage* findImage(const char* name) const;
  const DancerTextFade* findFade(const char* name) const;
  const KOVColor& getExtraColour() const { return m_extraColour; }
  const KOVVec3& getCameraUp() const { return m_cameraUp; }
  const KOVVec3& getCameraDirection() const { return m_cameraDirection; }

 private:
  // A label and its text as the fonts take it, converted when it changes.
  struct Label {
    DancerTextItem item;
    std::wstring wide;
  };
  static void setLabelText(Label& label, std::string text);
  void releaseTextObject(UITextObject* object);
  UITextObject* makeTextObject(const std::string& text);
  ZARO::IVertexBatch* vertexBatch(HostUI* hostUI) const;
  // The head bone's matrix while the head shows, else null.
  const KOVMat4* visibleHead() const;
  KOVVec3 anchorAt(const KOVMat4& head) const;
  // The head must show; the anchor is (x, y, z) when useGivenPos.
  bool anchorOf(bool useGivenPos, float x, float y, float z, KOVVec3* anchor) const;
  bool shownInMode(const std::string& id) const;
  void drawAt(ZARO::IRenderer* renderer, const KOVVec3& anchor, bool sprites, bool images);
  float fadeAlpha(const std::string& name, float otherwise) const;

  CGraphicsResMng* m_graphics;
  std::uint8_t m_raised;
  std::uint8_t m_alwaysShow = 0;
  CSkeletonModelEntity* m_target;  // not owned
  std::map<std::string, Label, std::less<>> m_labels;
  std::uint8_t m_enabled = 1;
  KOVColor m_extraColour{0, 0, 0, 1};
  std::map<std::string, DancerTextSprite, std::less<>> m_sprites;
  std::map<std::string, DancerTextImage, std::less<>> m_images;
  std::map<std::string, DancerTextFade, std::less<>> m_fades;
  std::uint8_t m_useOwnColour = 0;
  KOVColor m_ownColour{0.6f, 0.6f, 0.6f, 1.0f};
  HostUI* m_hostUI;  // not owned
  // near scale, far scale, near distance, far distance
  float m_distanceScale[4] = {1.0f, 0.5f, 0.0f, 100.0f};
  std::uint8_t m_distanceScaleOn = 1;
  KOVVec3 m_cameraUp{0, 0, 0};
  KOVVec3 m_cameraDirection{0, 0, 0};
  float m_heightOffset = 0;
  std::int32_t m_mode = 0;
  float m_heightScale = 1.0f;
};

}  // namespace KOV_CLIENT
