/*
 * Draws name labels, text sprites and image overlays above a skeleton model's head, keeping each
 * kind in a map keyed by name. Text and sprites take two passes: a build method writes geometry
 * into the renderer's shared vertex batch and notes where it starts, and a later draw method uses
 * those offsets, so building has to come first in a frame. Images bypass the batch and render
 * themselves. Fades sit in a map of their own and meet a label, sprite or image only through an
 * equal name; update advances them. Where an overlay goes, and whether it shows, comes from the
 * head bone's matrix and the show flags.
 */
#include "platform/client_frame/avatar/textmng/text_mng.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/assert.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/saturate.h"
#include "core/text/text_convert.h"
#include "engine/overlay.h"
#include "engine/renderer.h"
#include "host/effect_context.h"
#include "host/host_ui.h"
#include "host/text_sprite.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kSourceFile = "platform/client_frame/avatar/textmng/text_mng.cpp";
const std::string kHeadBone = "Bip01 Head";
// The anchor's height above the head bone.
constexpr float kHeadHeight = 0.51f;
// An image's scale is its height over this many pixels.
constexpr float kImagePixels = 80.0f;
// Depth shift for one unit of an image's bias, after the perspective divide: a bias of 50 moves z
// by 0.00005.
constexpr double kDepthBiasUnit = 0.000001;
// Flattens and flips an image's own depth, so that 10 units of it become -0.001 around the
// anchor's z.
constexpr float kImageDepthScale = -0.0001f;
constexpr std::uint32_t kSpriteFloats = 4 * ZARO::IVertexBatch::kFloatsPerVertex;
constexpr std::uint32_t kSpriteIndices = 4;
// A sprite the batch had no room for this frame: no draw passes the room
// check with it, so that it is not drawn with another one's quad.
constexpr std::uint32_t kNoRoom = ZARO::IVertexBatch::kFloatCapacity;

// A null name counts as not found, so callers need one test only. Looking up by string_view builds
// no temporary string.
template <class Map>
auto findName(Map& map, const char* name) {
  return name != nullptr ? map.find(std::string_view(name)) : map.end();
}

// Row-major, with the translation in elements 3, 7 and 11. On a column vector it scales first and
// then moves: x becomes sx * x + tx.
KOVMat4 translationScale(float tx, float ty, float tz, float sx, float sy, float sz) {
  KOVMat4 m;
  m.m[0] = sx;
  m.m[3] = tx;
  m.m[5] = sy;
  m.m[7] = ty;
  m.m[10] = sz;
  m.m[11] = tz;
  m.m[15] = 1.0f;
  return m;
}

KOVMat4 identity() { return translationScale(0, 0, 0, 1, 1, 1); }

// P x V x (p, 1) as a column vector.
void project(const KOVMat4& p, const KOVMat4& v, const KOVVec3& point, float clip[4]) {
  // Row r, column c is element 4 * r + c. The point's fourth component is 1, which is why the last
  // column is added unscaled.
  float eye[4];
  for (int r = 0; r < 4; ++r)
    eye[r] = v.m[4 * r] * point.x + v.m[4 * r + 1] * point.y + v.m[4 * r + 2] * point.z + v.m[4 * r + 3];
  for (int r = 0; r < 4; ++r)
    clip[r] = p.m[4 * r] * eye[0] + p.m[4 * r + 1] * eye[1] + p.m[4 * r + 2] * eye[2] + p.m[4 * r + 3] * eye[3];
}

KOVVec3 normalised(const KOVVec3& v) {
  const float k = FastInvSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x * k, v.y * k, v.z * k};
}

// 2 x top - bottom + 1 of a rectangle, without overflowing.
std::int32_t rectExtent(const std::int32_t (&rect)[4]) {
  // With a top of 30 and a bottom of 10 this is 60 - 10 + 1 = 51. Doubling the top in 32 bits
  // could overflow, hence the double.
  return TruncateToInt32(2.0 * rect[1] - static_cast<double>(rect[3]) + 1.0);
}

// Callers add in 64 bits and clamp afterwards, so a time of 2147483647 plus 16 stays at 2147483647
// and does not wrap to a negative value.
std::int32_t saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The three ends are absolute times on one line: a fade of 500 ms and a hold of 1000 ms give 500,
// 1500 and 2000. Rising and falling take equally long.
DancerTextFade::DancerTextFade(float alpha_in, float floor_in, std::int32_t fadeMs, std::int32_t holdMs, bool active_in)
    : alpha(alpha_in),
      rate(0),
      active(active_in ? 1 : 0),
      fadeInEnd(fadeMs),
      holdEnd(saturated(std::int64_t{fadeMs} + holdMs)),
      fadeOutEnd(saturated(std::int64_t{holdMs} + 2 * std::int64_t{fadeMs})),
      time(0),
      floor(std::clamp(floor_in, 0.0f, 1.0f)) {
  // Clamping cannot bring a NaN into range, so it is replaced before the rate is derived from it.
  if (std::isnan(floor_in)) floor = 0;
  // Alpha gained per millisecond: a floor of 0.5 and a fade of 1000 ms give 0.0005. The lower
  // bound of 1 keeps a zero or negative duration from dividing badly.
  rate = (1.0 - floor) / std::max(fadeMs, 1);
  // A floor of 1 leaves no span to cross and gives a rate of 0, which the next line would divide
  // by.
  if (!(rate > 0)) rate = 1.0;
  // Starts the clock where the given alpha lies on the rising ramp. With floor 0.5 and rate
  // 0.0005, an alpha of 0.75 starts at about 500 ms.
  time = TruncateToInt32((alpha - floor) / rate);
}

// Alpha is carried forward by dt * rate from its last value, not worked out anew from the time;
// the time only picks the phase. An inactive fade keeps its alpha.
void DancerTextFade::step(std::int32_t dt) {
  if (active == 0) return;
  time = saturated(std::int64_t{time} + dt);
  if (time >= 0 && time < fadeInEnd) {
    // The floor matters after a restart, when alpha is 0: the first step then climbs from the
    // floor and not from zero.
    alpha = static_cast<float>(std::max(floor, alpha) + dt * rate);
  } else if (time >= fadeInEnd && time < holdEnd) {
    // Set outright, so that rounding left over from the rise is gone before the fall starts
    // subtracting.
    alpha = 1.0f;
  } else if (time >= holdEnd && time < fadeOutEnd) {
    alpha = static_cast<float>(alpha - dt * rate);
  } else {
    // The cycle is over. Without successors the fade stays active and loops from time 0; with them
    // it stops, which update reads as the sign to start them.
    alpha = 0.0f;
    time = 0;
    active = successors.empty() ? 1 : 0;
  }
  // The last step of the rise can overshoot, for instance 0.99 plus 0.032.
  alpha = std::min(alpha, 1.0f);
}

DancerTextMng::DancerTextMng(CGraphicsResMng* graphics, CSkeletonModelEntity* target, HostUI* hostUI,
                             std::uint8_t raised)
    : m_graphics(graphics), m_raised(raised), m_target(target), m_hostUI(hostUI) {}

// Text and image objects have to be handed back explicitly, while labels just go. Images are
// released through m_hostUI, so the host must still be alive here.
DancerTextMng::~DancerTextMng() {
  removeTextGroup(nullptr);
  clearSprites();
  clearImages();
}

void DancerTextMng::bindTarget(CSkeletonModelEntity* target) { m_target = target; }

// The one place where a label's text changes, so that the wide form used for measuring and drawing
// stays in step with it. A failed conversion leaves an empty wide text, which buildTextBatches
// skips.
void DancerTextMng::setLabelText(Label& label, std::string text) {
  label.item.text = std::move(text);
  const MultiByteToWide wide(label.item.text.c_str());
  label.wide = wide.wide() != nullptr ? wide.wide() : L"";
}

// Adds the label or overwrites it. The item is copied whole, batch offsets included, so
// buildTextBatches has to run before the label is next drawn.
void DancerTextMng::setTextItem(const char* id, const DancerTextItem& item) {
  if (id == nullptr) {
    g_WriteAssertFailure(kSourceFile, __LINE__, "id");
    return;
  }
  Label& label = m_labels[id];
  label.item = item;
  setLabelText(label, item.text);
}

// Keeps the label's font, colours and offsets. A null text empties the label without removing it,
// and an unknown id adds nothing.
void DancerTextMng::setItemText(const char* id, const char* text) {
  const auto it = findName(m_labels, id);
  if (it == m_labels.end()) return;
  setLabelText(it->second, text != nullptr ? text : "");
}

void DancerTextMng::removeTextItem(const char* id) {
  const auto it = findName(m_labels, id);
  if (it != m_labels.end()) m_labels.erase(it);
}

// A null group means all labels. Fades under the same names are left in place and apply again if a
// label of that name returns.
void DancerTextMng::removeTextGroup(const char* group) {
  if (group == nullptr) {
    m_labels.clear();
    return;
  }
  std::erase_if(m_labels, [group](const auto& entry) { return entry.second.item.group == group; });
}

void DancerTextMng::update(float frameMs) {
  // Fades run on whole milliseconds: a frame of 16.7 counts as 16 here, while images below get the
  // full 0.0167 seconds.
  const std::int32_t dt = TruncateToInt32(frameMs);
  for (auto& [name, fade] : m_fades) {
    fade.step(dt);
    // An inactive fade switches its successors on in each update, even if it was added inactive. A
    // successor later in the iteration already takes a step in this same update; an earlier one
    // waits for the next.
    if (fade.active != 0) continue;
    for (const std::string& next : fade.successors) {
      const auto it = m_fades.find(next);
      if (it != m_fades.end()) it->second.active = 1;
    }
  }
  const float seconds = static_cast<float>(frameMs / 1000.0);
  for (auto& [name, image] : m_images)
    if (image.object != nullptr) image.object->Advance(seconds, 1);
}

void DancerTextMng::noOperation(std::intptr_t) {}

void DancerTextMng::setEnabled(bool on) { m_enabled = on ? 1 : 0; }

bool DancerTextMng::isEnabled() { return m_enabled != 0; }

void DancerTextMng::setUseOwnColour(bool on) { m_useOwnColour = on ? 1 : 0; }

void DancerTextMng::setExtraColour(float r, float g, float b, float a) { m_extraColour = {r, g, b, a}; }

int DancerTextMng::getItemCount() { return static_cast<int>(m_labels.size()); }

// Returns null without a host or text service. The sprite is stored all the same, and the build
// and draw loops pass over it.
UITextObject* DancerTextMng::makeTextObject(const std::string& text) {
  IUITextSpriteService* service = m_hostUI != nullptr ? m_hostUI->GetTextSpriteService() : nullptr;
  if (service == nullptr) return nullptr;
  const MultiByteToWide wide(text.c_str());
  return service->CreateTextObject(wide.wide() != nullptr ? wide.wide() : L"");
}

// Copies of a sprite definition share one object, so the flag lives on the object and keeps it
// from being released twice.
void DancerTextMng::releaseTextObject(UITextObject* object) {
  if (object == nullptr || object->inner == nullptr || object->released) return;
  // Marked before the release, so that the object is not touched afterwards.
  object->released = true;
  object->inner->Release(1);
}

// The first sprite of a name wins, and the test comes before the object is made so that none is
// created without a holder. The new object is also written back into the caller's def, but this
// class releases it.
void DancerTextMng::addSprite(const char* name, DancerTextSprite& def) {
  if (name == nullptr || m_sprites.find(std::string_view(name)) != m_sprites.end()) return;
  def.textObject = makeTextObject(def.text);
  m_sprites.emplace(name, def);
}

void DancerTextMng::setSprite(const char* name, DancerTextSprite& def) {
  if (name == nullptr) return;
  def.textObject = makeTextObject(def.text);
  const auto it = m_sprites.find(std::string_view(name));
  if (it == m_sprites.end()) {
    m_sprites.emplace(name, def);
    return;
  }
  // The replaced object would otherwise be held by no one.
  if (it->second.textObject != def.textObject) releaseTextObject(it->second.textObject);
  it->second = def;
}

void DancerTextMng::removeSprite(const char* name) {
  const auto it = findName(m_sprites, name);
  if (it == m_sprites.end()) return;
  releaseTextObject(it->second.textObject);
  m_sprites.erase(it);
}

void DancerTextMng::clearSprites() {
  for (auto& [name, sprite] : m_sprites) releaseTextObject(sprite.textObject);
  m_sprites.clear();
}

void DancerTextMng::clearImages() {
  IEffectContext* context = m_hostUI != nullptr ? m_hostUI->GetEngine() : nullptr;
  // Without an engine there is nothing to hand the objects back to, so the entries stay and their
  // pointers are not lost.
  if (context == nullptr) return;
  for (auto& [name, image] : m_images)
    if (image.object != nullptr) context->ReleaseImageObject(image.object);
  m_images.clear();
}

// Also switches the scaling on. The array order matters: drawTextItems passes the array on as it
// is, and drawAt spreads it over distanceScaleMatrix's first four parameters.
void DancerTextMng::setDistanceScale(float nearScale, float farScale, float nearDist, float farDist) {
  m_distanceScale[0] = nearScale;
  m_distanceScale[1] = farScale;
  m_distanceScale[2] = nearDist;
  m_distanceScale[3] = farDist;
  m_distanceScaleOn = 1;
}

void DancerTextMng::enableDistanceScale(bool on) { m_distanceScaleOn = on ? 1 : 0; }

void DancerTextMng::setCameraAxes(const KOVVec3& up, const KOVVec3& direction) {
  m_cameraUp = normalised(up);
  m_cameraDirection = normalised(direction);
}

void DancerTextMng::setHeightOffset(float offset) { m_heightOffset = offset; }

void DancerTextMng::setMode(int mode) { m_mode = mode; }

void DancerTextMng::setHeightScale(float scale) { m_heightScale = scale; }

// An existing name is kept as it is, and nothing is stored if the engine is absent or loading
// fails, so a stored image has a loaded object.
void DancerTextMng::addImage(const DancerTextImage& def) {
  if (m_images.find(def.name) != m_images.end()) return;
  IEffectContext* context = m_hostUI != nullptr ? m_hostUI->GetEngine() : nullptr;
  if (context == nullptr) return;
  DancerTextImage copy = def;
  IUIImageObject* object = context->LoadImageObject(copy.file.c_str());
  if (object == nullptr) return;
  // The flag is down while Reset runs and up afterwards, whatever its state was before.
  object->SetFlags(object->GetFlags() & ~IUIImageObject::kResetFlag);
  object->Reset();
  object->SetFlags(object->GetFlags() | IUIImageObject::kResetFlag);
  // Top minus bottom, subtracted in 64 bits: a top of 120 and a bottom of 80 give 40 / 80 = 0.5.
  const float s = static_cast<float>(std::int64_t{copy.rect[1]} - copy.rect[3]) / kImagePixels;
  object->SetScale(s, s, s);
  copy.object = object;
  // The name is read and the image moved in one call; this works because the pair builds its key
  // before its value.
  m_images.emplace(copy.name, std::move(copy));
}

void DancerTextMng::removeImage(const char* name) {
  const auto it = findName(m_images, name);
  if (it == m_images.end()) return;
  IEffectContext* context = m_hostUI != nullptr ? m_hostUI->GetEngine() : nullptr;
  if (context != nullptr && it->second.object != nullptr) context->ReleaseImageObject(it->second.object);
  m_images.erase(it);
}

void DancerTextMng::addImageEx(const DancerTextImage& def) { addImage(def); }

void DancerTextMng::setAlwaysShow(bool on) { m_alwaysShow = on ? 1 : 0; }

// A fixed alpha is a fade that is never started: step leaves an inactive one alone, so 0.4 stays
// 0.4 unless another fade names it as successor. The old fade must go first, since addFade does
// not replace.
void DancerTextMng::setItemAlpha(const char* name, float alpha) {
  removeFade(name);
  addFade(name, DancerTextFade(alpha, alpha, 0, 0, false));
}

void DancerTextMng::addFade(const char* name, const DancerTextFade& fade) {
  if (name != nullptr && m_fades.find(std::string_view(name)) == m_fades.end()) m_fades.emplace(name, fade);
}

void DancerTextMng::removeFade(const char* name) {
  const auto it = findName(m_fades, name);
  if (it != m_fades.end()) m_fades.erase(it);
}

// The highest reach among all overlays, shown or not, or -1 if there are none. A label of height
// 20 with a vertical offset of 30 reaches 2 * 20 + 30 = 70.
std::int32_t DancerTextMng::getOverlayExtent() {
  std::int32_t extent = -1;
  for (const auto& [id, label] : m_labels) {
    if (label.item.font == nullptr) continue;
    int width = 0, height = 0;
    label.item.font->MeasureText(label.wide.c_str(), &width, &height);
    extent = std::max(extent, TruncateToInt32(2.0f * static_cast<float>(height) + label.item.offset[2]));
  }
  for (const auto& [name, sprite] : m_sprites) extent = std::max(extent, rectExtent(sprite.rect));
  for (const auto& [name, image] : m_images) extent = std::max(extent, rectExtent(image.rect));
  return extent;
}

// The bone is looked up once an operation: a frame asks for every dancer.
const KOVMat4* DancerTextMng::visibleHead() const {
  const KOVMat4* head = m_target != nullptr ? m_target->GetBoneMatrixByName(kHeadBone) : nullptr;
  // Always-show skips the enabled, visible and ready tests, but it cannot do without a head bone.
  // Past this line m_target is not null, because the head came from it.
  if (head == nullptr || m_alwaysShow != 0) return head;
  if (m_enabled == 0 || !m_target->IsVisible()) return nullptr;
  return m_target->IsReady() ? head : nullptr;
}

bool DancerTextMng::isHeadVisible() const { return visibleHead() != nullptr; }

KOVVec3 DancerTextMng::anchorAt(const KOVMat4& head) const {
  const float raise = m_raised != 0 ? kRaiseOffset : 0.0f;
  return {head.m[3], head.m[7], head.m[11] + m_heightScale * (m_heightOffset + kHeadHeight + raise)};
}

// Callers that only need the visibility answer may pass null.
bool DancerTextMng::getHeadAnchor(KOVVec3* out) {
  const KOVMat4* head = visibleHead();
  if (head == nullptr) return false;
  if (out != nullptr) *out = anchorAt(*head);
  return true;
}

// Takes end positions, not sizes. They come in 64 bits so that a start near the 32-bit limit
// cannot wrap round and pass.
bool DancerTextMng::batchHasRoom(std::uint64_t floats, std::uint64_t indices) {
  return floats <= ZARO::IVertexBatch::kFloatCapacity && indices <= ZARO::IVertexBatch::kIndexCapacity;
}

// Blends two scales by the anchor's clip w. With scale 1 at distance 5 and 0.5 at 25, a w of 15
// gives t = 0.5 and s = 0.75; outside that span the nearer end's scale holds.
KOVMat4 DancerTextMng::distanceScaleMatrix(float nearScale, float farScale, float nearDist, float farDist, float px,
                                           float py, float, float w) {
  float t = (w - nearDist) / (farDist - nearDist);
  t = t > 0 ? std::min(t, 1.0f) : 0.0f;  // NaN too: a zero span
  const float s = (1 - t) * nearScale + t * farScale;
  // Scales about (px, py): px maps to s * px + px - s * px = px, so the overlay shrinks towards
  // that point and not towards the screen's centre. Depth is unchanged.
  return translationScale(px - s * px, py - s * py, 0, s, s, 1);
}

ZARO::IVertexBatch* DancerTextMng::vertexBatch(HostUI* hostUI) const {
  IHostRenderer* renderer = hostUI != nullptr ? hostUI->GetRenderer() : nullptr;
  ZARO::IRenderer* device = renderer != nullptr ? renderer->GetDevice() : nullptr;
  return device != nullptr ? device->GetVertexBatch() : nullptr;
}

// Mode 1 leaves just the player name; the sprite and image paths test for that mode themselves.
bool DancerTextMng::shownInMode(const std::string& id) const { return m_mode != 1 || id == kPlayerNameId; }

float DancerTextMng::fadeAlpha(const std::string& name, float otherwise) const {
  const auto it = m_fades.find(name);
  return it != m_fades.end() ? it->second.alpha : otherwise;
}

// A given position replaces only the place. The head must still pass the visibility test, so a
// hidden target draws nothing there either.
bool DancerTextMng::anchorOf(bool useGivenPos, float x, float y, float z, KOVVec3* anchor) const {
  const KOVMat4* head = visibleHead();
  if (head == nullptr) return false;
  *anchor = useGivenPos ? KOVVec3{x, y, z} : anchorAt(*head);
  return true;
}

void DancerTextMng::buildTextBatches(float, HostUI* hostUI, ZARO::IRenderer*, int) {
  if (m_enabled == 0 && m_alwaysShow == 0) return;
  KOVVec3 anchor;
  // Only the visibility answer counts here; the position is applied when the text is drawn.
  if (!getHeadAnchor(&anchor)) return;
  ZARO::IVertexBatch* batch = vertexBatch(hostUI);
  for (auto& [id, label] : m_labels) {
    DancerTextItem& item = label.item;
    if (!shownInMode(id) || item.font == nullptr) continue;
    float alpha = 1.0f;
    const auto fade = m_fades.find(id);
    if (fade != m_fades.end()) {
      alpha = fade->second.alpha;
      // Written into the stored item, so the last alpha remains there after the fade is removed.
      item.colour.a = alpha;
      item.outlineColour.a = alpha;
      m_ownColour.a = alpha;
    }
    const KOVColor& colour = m_useOwnColour != 0 ? m_ownColour : item.colour;
    const KOVColor outline = m_useOwnColour != 0 ? KOVColor{0, 0, 0, alpha} : item.outlineColour;
    if (label.wide.empty() || batch == nullptr) continue;
    float* vertices = nullptr;
    std::uint16_t* indices = nullptr;
    std::uint32_t floats = 0, indexCount = 0;
    // Locked once per label: the counts that come back say how full the batch is, and that is
    // where this label begins.
    batch->Lock(&vertices, &indices, &floats, &indexCount);
    item.vertexStart = floats;
    item.indexStart = indexCount;
    // Moves both counts past the new glyphs; Commit then makes that the start for whatever is
    // written next.
    item.font->AppendGlyphs(label.wide.c_str(), vertices, indices, &floats, &indexCount, 1, colour, outline, 0);
    batch->Commit(floats, indexCount);
  }
}

void DancerTextMng::drawTextItems(float value, HostUI* hostUI, ZARO::IRenderer*, int, bool useGivenPos, float x,
                                  float y, float z) {
  KOVVec3 anchor;
  if (!anchorOf(useGivenPos, x, y, z, &anchor)) return;
  const int width = hostUI != nullptr ? hostUI->GetScreenWidth() : 0;
  const int height = hostUI != nullptr ? hostUI->GetScreenHeight() : 0;
  // A null scale tells the font to leave distance scaling out.
  const float* scale = m_distanceScaleOn != 0 ? m_distanceScale : nullptr;
  for (const auto& [id, label] : m_labels) {
    const DancerTextItem& item = label.item;
    if (!shownInMode(id) || item.font == nullptr) continue;
    // Mode 1 drops the vertical offset; otherwise it is cut to whole units, so 12.7 becomes 12.
    const float vOff = m_mode == 1 ? 0.0f : static_cast<float>(TruncateToInt32(item.offset[2]));
    item.font->Draw3DText(item.offset[0], vOff, anchor.x, anchor.y, anchor.z, label.wide.c_str(), width, height, value,
                          item.vertexStart, item.indexStart, scale, 0);
  }
}

void DancerTextMng::buildSpriteBatches(ZARO::IRenderer*) {
  if (m_mode == 1 || !isHeadVisible()) return;
  ZARO::IVertexBatch* batch = vertexBatch(m_hostUI);
  if (batch == nullptr) return;
  float* vertices = nullptr;
  std::uint16_t* indices = nullptr;
  std::uint32_t floats = 0, indexCount = 0;
  // One lock covers all sprites, so the counts are advanced by hand below and committed once at
  // the end.
  batch->Lock(&vertices, &indices, &floats, &indexCount);
  for (auto& [name, sprite] : m_sprites) {
    const UITextObject* text = sprite.textObject;
    if (text == nullptr) continue;
    if (!batchHasRoom(std::uint64_t{floats} + kSpriteFloats, std::uint64_t{indexCount} + kSpriteIndices)) {
      // The loop goes on instead of stopping, so that each remaining sprite loses its offsets from
      // an earlier frame too.
      sprite.vertexStart = kNoRoom;
      sprite.indexStart = 0;
      continue;
    }
    sprite.vertexStart = floats;
    sprite.indexStart = indexCount;
    const float l = static_cast<float>(sprite.rect[0]), t = static_cast<float>(sprite.rect[1]);
    const float r = static_cast<float>(sprite.rect[2]), b = static_cast<float>(sprite.rect[3]);
    float x1 = r, s1 = text->s1;
    // Position and texture are cut by the same fraction, which crops the picture instead of
    // squeezing it. For 0 to 100 pixels, s from 0 to 0.8 and a fraction of 0.25, the right edge is
    // 25 and s ends at 0.2.
    if (sprite.partial != 0) {
      x1 = l + (r - l) * sprite.fraction;
      s1 = text->s0 + (text->s1 - text->s0) * sprite.fraction;
    }
    // Written where they go: a frame writes four quads a dancer.
    const float s0 = text->s0, top = 1 - text->t1, bottom = 1 - text->t0;
    // Left pair first, then right pair, top before bottom; the indices below rely on this order.
    // The vertical texture coordinate is flipped as 1 - t.
    const float corners[4][4] = {{l, t, s0, top}, {l, b, s0, bottom}, {x1, t, s1, top}, {x1, b, s1, bottom}};
    float* v = vertices + floats;
    for (const auto& c : corners) {
      v[0] = c[0];
      v[1] = c[1];
      v[2] = 0;
      // The colour stays at full value: a sprite's fade is set on its texture in drawAt, not
      // stored in the vertices.
      v[3] = v[4] = v[5] = v[6] = 1;
      v[7] = c[2];
      v[8] = c[3];
      v += ZARO::IVertexBatch::kFloatsPerVertex;
    }
    // Counted from the quad's own first corner, not from the batch's start, because the draw call
    // passes the vertex offset separately.
    for (std::uint16_t k = 0; k < kSpriteIndices; ++k) indices[indexCount + k] = k;
    floats += kSpriteFloats;
    indexCount += kSpriteIndices;
  }
  batch->Commit(floats, indexCount);
}

// Places overlays in screen space around the projected anchor, borrowing the view matrix for
// placement and the projection matrix for distance scaling. Neither mode nor visibility is tested
// here.
void DancerTextMng::drawAt(ZARO::IRenderer* renderer, const KOVVec3& anchor, bool sprites, bool images) {
  if (renderer == nullptr || m_hostUI == nullptr) return;
  const KOVMat4* view = renderer->GetViewMatrix();
  const KOVMat4* projection = renderer->GetProjectionMatrix();
  if (view == nullptr || projection == nullptr) return;
  // Copied by value, since both matrices are replaced below and must be put back at the end.
  const KOVMat4 v0 = *view, p0 = *projection;
  float clip[4];
  project(p0, v0, anchor, clip);
  const float w = clip[3];
  // The anchor lies in the camera's plane and has no screen position; dividing would give
  // infinities.
  if (w == 0) return;
  const KOVVec3 ndc{clip[0] / w, clip[1] / w, clip[2] / w};
  const float width = static_cast<float>(m_hostUI->GetScreenWidth());
  const float height = static_cast<float>(m_hostUI->GetScreenHeight());
  const float* d = m_distanceScale;
  const KOVMat4 none = identity();

  if (sprites) {
    // Turns pixels into device units: on a screen 1920 wide, 96 pixels are 96 * 2 / 1920 = 0.1.
    // Overlays therefore keep their pixel size unless distance scaling is on.
    const KOVMat4 spriteView = translationScale(ndc.x, ndc.y, ndc.z, 2 / width, 2 / height, 1);
    const KOVMat4 spriteProjection =
        m_distanceScaleOn != 0 ? distanceScaleMatrix(d[0], d[1], d[2], d[3], ndc.x, ndc.y, ndc.z, w) : none;
    renderer->SetViewMatrix(&spriteView);
    renderer->SetProjectionMatrix(&spriteProjection);
    for (const auto& [name, sprite] : m_sprites) {
      const UITextObject* text = sprite.textObject;
      // The room test filters out sprites that the build pass marked with kNoRoom.
      if (text == nullptr ||
          !batchHasRoom(std::uint64_t{sprite.vertexStart} + kSpriteFloats,
                        std::uint64_t{sprite.indexStart} + kSpriteIndices) ||
          text->drawable == nullptr)
        continue;
      IUITextTexture* texture = text->drawable->GetTexture();
      if (texture == nullptr) continue;
      texture->SetAlpha(fadeAlpha(name, 1.0f));
      renderer->SetTexture(0, texture);
      // Offsets are in bytes here: 4 for a float and 2 for an index, so a start of 72 floats is
      // byte 288.
      renderer->DrawIndexedBatch(4, 4, 4, static_cast<int>(sprite.vertexStart * 4),
                                 static_cast<int>(sprite.indexStart * 2), -1, -1, -1, -1);
    }
  }
  if (images && !m_images.empty()) {
    renderer->SetEffectBatch(true);
    for (const auto& [name, image] : m_images) {
      if (image.object == nullptr) continue;
      // The rectangle's centre, summed in double to avoid overflow and cut to a whole pixel: edges
      // 0 and 25 give 12.
      const std::int32_t cx = TruncateToInt32(0.5 * (static_cast<double>(image.rect[0]) + image.rect[2]));
      const std::int32_t cy = TruncateToInt32(0.5 * (static_cast<double>(image.rect[1]) + image.rect[3]));
      const float tx = ndc.x + 2 * static_cast<float>(cx) / width;
      const float ty = ndc.y + 2 * static_cast<float>(cy) / height;
      float tz = ndc.z;
      if (image.depthBias != 0) tz = static_cast<float>(tz + image.depthBias * kDepthBiasUnit);
      const KOVMat4 imageView = translationScale(tx, ty, tz, 2 / width, 2 / height, kImageDepthScale);
      // Scaled about the image's own centre, whereas sprites scale about the anchor, so an image's
      // distance from the anchor does not shrink.
      const KOVMat4 imageProjection =
          m_distanceScaleOn != 0 ? distanceScaleMatrix(d[0], d[1], d[2], d[3], tx, ty, tz, w) : none;
      renderer->SetViewMatrix(&imageView);
      renderer->SetProjectionMatrix(&imageProjection);
      // Without a fade the object keeps the alpha it has; a sprite in that case goes back to 1.
      const auto fade = m_fades.find(name);
      if (fade != m_fades.end()) image.object->SetAlpha(fade->second.alpha);
      image.object->Render(0);
      // Flushed inside the loop, because the next image sets other matrices.
      renderer->FlushEffects();
    }
    renderer->SetEffectBatch(false);
  }
  // Puts the scene's camera back for whatever is drawn next.
  renderer->SetViewMatrix(&v0);
  renderer->SetProjectionMatrix(&p0);
}

// Draws at the given point without asking for mode or visibility; drawOverlays makes those tests
// first.
void DancerTextMng::drawOverlaysAt(ZARO::IRenderer* renderer, float x, float y, float z) {
  drawAt(renderer, {x, y, z}, true, true);
}

void DancerTextMng::drawOverlays(ZARO::IRenderer* renderer, bool useGivenPos, float x, float y, float z) {
  KOVVec3 anchor;
  if (m_mode != 1 && anchorOf(useGivenPos, x, y, z, &anchor)) drawOverlaysAt(renderer, anchor.x, anchor.y, anchor.z);
}

void DancerTextMng::drawSprites(ZARO::IRenderer* renderer, bool useGivenPos, float x, float y, float z) {
  KOVVec3 anchor;
  if (m_mode != 1 && anchorOf(useGivenPos, x, y, z, &anchor)) drawAt(renderer, anchor, true, false);
}

void DancerTextMng::drawImages(ZARO::IRenderer* renderer, bool useGivenPos, float x, float y, float z) {
  KOVVec3 anchor;
  if (m_mode != 1 && !m_images.empty() && anchorOf(useGivenPos, x, y, z, &anchor))
    drawAt(renderer, anchor, false, true);
}

// The pointer leads into the stored entry, so it must not be kept beyond that entry's removal. The
// same goes for the three lookups below.
const DancerTextItem* DancerTextMng::findTextItem(const char* id) const {
  const auto it = findName(m_labels, id);
  return it != m_labels.end() ? &it->second.item : nullptr;
}

const DancerTextSprite* DancerTextMng::findSprite(const char* name) const {
  const auto it = findName(m_sprites, name);
  return it != m_sprites.end() ? &it->second : nullptr;
}

const DancerTextImage* DancerTextMng::findImage(const char* name) const {
  const auto it = findName(m_images, name);
  return it != m_images.end() ? &it->second : nullptr;
}

const DancerTextFade* DancerTextMng::findFade(const char* name) const {
  const auto it = findName(m_fades, name);
  return it != m_fades.end() ? &it->second : nullptr;
}

}  // namespace KOV_CLIENT
