/*
 * Plays a drawing device without drawing: calls leave journal lines, counters and a DeviceState
 * that can be read back. Renderers enter and leave through Add and Remove while TickRenderers
 * walks the same vector, which is why Remove acts differently during that walk. The batch and
 * state depths are plain numbers that come back to their start when the calls balance.
 * TextureFactory owns the textures it hands out and deletes whatever is left when it goes.
 */
#include "ui_device.h"

#include <algorithm>

#include "wnd_manager.h"

namespace headless_host {
namespace {

// Render target and material calls become journal lines under the texture's own number, such as
// "texture3.BindMaterial" for id 3.
class Texture final : public ZARO::ITexture {
 public:
  Texture(Journal& journal, const Answers& answers, int id) : journal_(journal), answers_(answers), id_(id) {}
  // The factory frees its textures (DestroyTexture); references only count.
  void Acquire() override { ++references_; }
  void Release() override { --references_; }
  bool BeginRenderTarget() override {
    Add("BeginRenderTarget");
    return answers_.render_target;
  }
  void EndRenderTarget() override { Add("EndRenderTarget"); }
  void* BindMaterial(ZARO::IMaterial* material) override {
    Add("BindMaterial");
    return material;  // the material is its own shader object here
  }
  void UnbindMaterial(ZARO::IMaterial*) override { Add("UnbindMaterial"); }
  void* GetHandle() override { return this; }

 private:
  void Add(const char* operation) {
    if (journal_.Enabled()) journal_.Add("texture" + std::to_string(id_) + "." + operation);
  }
  Journal& journal_;
  const Answers& answers_;
  int id_;
  int references_ = 0;
};

}  // namespace

void UIDevice::TickRenderers() {
  ticking_ = true;
  // Indexed, with the size read again each round, because a Tick may call Add and make the vector
  // reallocate; a renderer added that way is ticked in the same pass.
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    if (renderers_[i] == nullptr) continue;
    ++counts_.renderer_ticks;
    renderers_[i]->Tick();
  }
  ticking_ = false;
  std::erase(renderers_, nullptr);
}

std::vector<KOV_CLIENT::IPBufferRender*> UIDevice::renderers() const {
  std::vector<KOV_CLIENT::IPBufferRender*> out;
  for (auto* r : renderers_)
    if (r != nullptr) out.push_back(r);
  return out;
}

void UIDevice::Add(KOV_CLIENT::IPBufferRender* renderer) {
  journal_.Add("device.renderers.Add");
  if (renderer != nullptr && std::find(renderers_.begin(), renderers_.end(), renderer) == renderers_.end())
    renderers_.push_back(renderer);
}

void UIDevice::Remove(KOV_CLIENT::IPBufferRender* renderer) {
  journal_.Add("device.renderers.Remove");
  auto it = std::find(renderers_.begin(), renderers_.end(), renderer);
  // A null argument could match a slot that was nulled earlier in the walk, so it is turned away
  // here.
  if (it == renderers_.end() || renderer == nullptr) return;
  // Erasing during the walk would shift the rest. With A, B and C, A erasing itself at index 0
  // would move B there, and the next index, 1, would be C, so B would miss its tick.
  if (ticking_) {
    *it = nullptr;
  } else {
    renderers_.erase(it);
  }
}

void UIDevice::PushEnvAnimation(KOV_CLIENT::I_UI_Env_Ani* animation) {
  journal_.Add("device.PushEnvAnimation");
  // Null is pushed too: it takes a level, so the matching pop removes it and not the animation
  // below.
  state_.env_stack.push_back(animation);
  if (animation != nullptr) animation->Update();
}

void UIDevice::PopEnvAnimation() {
  journal_.Add("device.PopEnvAnimation");
  if (state_.env_stack.empty()) return;
  KOV_CLIENT::I_UI_Env_Ani* popped = state_.env_stack.back();
  // Off the stack before Reset, so a Reset that calls back into the device finds the stack already
  // without it.
  state_.env_stack.pop_back();
  if (popped != nullptr) popped->Reset();
}

void UIDevice::RemoveEnvAnimation(KOV_CLIENT::I_UI_Env_Ani* animation) {
  journal_.Add("device.RemoveEnvAnimation");
  // Takes out every entry of the animation at whatever depth and, unlike a pop, does not Reset it.
  std::erase(state_.env_stack, animation);
}

void UIDevice::GetOffset(int* x, int* y) {
  if (x != nullptr) *x = state_.offset_x;
  if (y != nullptr) *y = state_.offset_y;
}

void UIDevice::SetScissorRect(int left, int top, int right, int bottom) {
  if (journal_.Enabled()) journal_.Add("device.SetScissorRect(" + FormatValues(left, top, right, bottom) + ")");
  state_.scissor = true;
  state_.scissor_rect[0] = left;
  state_.scissor_rect[1] = top;
  state_.scissor_rect[2] = right;
  state_.scissor_rect[3] = bottom;
}

void UIDevice::ResetScissor() {
  journal_.Add("device.ResetScissor");
  state_.scissor = false;
}

void UIDevice::SetDrawPosition(bool on, int x, int y) {
  if (journal_.Enabled()) journal_.Add("device.SetDrawPosition(" + FormatValues(on, x, y) + ")");
  state_.draw_position = on;
  state_.draw_x = x;
  state_.draw_y = y;
}

void UIDevice::SetDrawModifier(KOV_CLIENT::IDrawModifier* modifier) {
  if (journal_.Enabled())
    journal_.Add("device.SetDrawModifier(" + FormatValue(static_cast<const void*>(modifier)) + ")");
  state_.modifier = modifier;
}

// Counts each call in item_draws, but only an item that passes the checks in items_shown. Five
// calls, one with a null item and one refused by the modifier, give 5 and 3 if the other three are
// enabled and have shaders.
void UIDevice::DrawItem(KOV_CLIENT::UIDrawItem* item, const KOV_CLIENT::UIRect* rect, float opacity) {
  ++counts_.item_draws;
  if (item == nullptr || rect == nullptr || !item->enabled || item->agent == nullptr) return;
  if (state_.modifier != nullptr && !state_.modifier->ShouldDraw(0, rect, 0, 0)) return;
  void* shader = item->agent->GetShader();
  if (shader == nullptr) return;
  ++counts_.items_shown;
  state_.last_shown = {*rect, opacity, item->u_left, item->v_bottom, item->u_right, item->v_top, shader};
}

void UIDevice::MoveOrigin(int dx, int dy) {
  if (journal_.Enabled()) journal_.Add("device.MoveOrigin(" + FormatValues(dx, dy) + ")");
  state_.origin_x += dx;
  state_.origin_y += dy;
}

void UIDevice::AddOffset(int dx, int dy) {
  if (journal_.Enabled()) journal_.Add("device.AddOffset(" + FormatValues(dx, dy) + ")");
  state_.offset_x += dx;
  state_.offset_y += dy;
}

void UIDevice::SetReflectMode(bool on) {
  if (journal_.Enabled()) journal_.Add("device.SetReflectMode(" + FormatValue(on) + ")");
  state_.reflect_mode = on;
}

void UIDevice::BeginBatch() {
  journal_.Add("device.BeginBatch");
  ++state_.batch_depth;
}

void UIDevice::EndBatch() {
  journal_.Add("device.EndBatch");
  --state_.batch_depth;
}

void UIDevice::Push() {
  journal_.Add("device.Push");
  ++state_.state_depth;
}

void UIDevice::Pop(int) {
  journal_.Add("device.Pop");
  --state_.state_depth;
}

void UIDevice::RenderStates::Push() {
  device_.journal_.Add("device.render.Push");
  ++device_.state_.render_state_depth;
}

void UIDevice::RenderStates::Pop() {
  device_.journal_.Add("device.render.Pop");
  --device_.state_.render_state_depth;
}

TextureFactory::~TextureFactory() {
  for (ZARO::ITexture* t : textures_) delete static_cast<Texture*>(t);
}

ZARO::ITexture* TextureFactory::CreateTexture(int width, int height, int flags) {
  if (journal_.Enabled()) journal_.Add("factory.CreateTexture(" + FormatValues(width, height, flags) + ")");
  if (!answers_.create_texture) return nullptr;
  // Shared by all factories of the process, so a second factory does not start again at 1; a
  // refused creation takes no number.
  static int next_id = 1;
  auto* texture = new Texture(journal_, answers_, next_id++);
  textures_.insert(texture);
  return texture;
}

void TextureFactory::DestroyTexture(ZARO::ITexture* texture) {
  journal_.Add("factory.DestroyTexture");
  if (textures_.erase(texture) != 0) delete static_cast<Texture*>(texture);
}

int TextureFactory::LoadImageByName(const char* name) {
  if (journal_.Enabled()) journal_.Add("factory.LoadImageByName(" + FormatValue(name) + ")");
  // Nothing is loaded: the answer is 1 for a name with at least one character and 0 otherwise.
  return name != nullptr && *name != 0 ? 1 : 0;
}

}  // namespace headless_host
