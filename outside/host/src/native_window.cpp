#include <cstdio>
#include <cwchar>
#include <iterator>

#include "wnd_manager.h"

namespace headless_host {

std::string Utf8(const wchar_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) {
    const auto c = static_cast<std::uint32_t>(*text);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= utf8.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    std::uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(static_cast<wchar_t>(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

void WindowText::Assign(const wchar_t* text) {
  if (text == nullptr) text = L"";
  // The texts of creation records are short: copied as they are measured.
  std::size_t length = 0;
  for (; length < std::size(short_) && text[length] != 0; ++length) short_[length] = text[length];
  if (length < std::size(short_)) {
    short_[length] = 0;
    long_.clear();
  } else {
    long_.assign(text);
  }
}

std::string FormatValue(const wchar_t* text) { return text != nullptr ? Utf8(text) : "null"; }
std::string FormatValue(const KOV_CLIENT::UIRect* r) {
  return r != nullptr ? FormatValues(r->left, r->top, r->right, r->bottom) : "null";
}
std::string FormatValue(const KOV_CLIENT::UIPoint* p) { return p != nullptr ? FormatValues(p->x, p->y) : "null"; }

NativeWindow::NativeWindow(WndManager& manager, int kind, int id, const KOV_CLIENT::WndData& data, NativeWindow* parent)
    : manager_(manager),
      journal_(manager.journal()),
      kind_(kind),
      id_(id),
      parent_(parent),
      visible_(data.visible != 0),
      rect_(data.rect),
      id_text_(data.name),
      caption_(data.caption),
      record_image_(data.resource_id),
      record_font_(data.font_id),
      has_zoom_(manager.answers().zoom_sources) {}

NativeWindow::~NativeWindow() {
  if (animation_ != nullptr) animation_->Release();
  if (env_animation_ != nullptr) env_animation_->Release();
}

KOV_CLIENT::IUIRenderObject* NativeWindow::GetRenderObject() { return kind_ == 0 ? &image_render_ : nullptr; }

ZARO::IMaterial* NativeWindow::ImageRender::GetMaterial() {
  return window_.manager_.answers().image_materials ? this : nullptr;
}

void NativeWindow::Record(const char* operation, const std::string& values) {
  values_.insert_or_assign(operation, values);
  if (journal().Enabled()) journal().Add("wnd" + std::to_string(id_) + "." + operation + "(" + values + ")");
}

const std::string* NativeWindow::Value(const std::string& operation) const {
  auto it = values_.find(operation);
  return it != values_.end() ? &it->second : nullptr;
}

const std::string* NativeWindow::ScreenValue(const std::string& operation, int screen_width, int screen_height) const {
  auto size = screen_values_.find({screen_width, screen_height});
  if (size == screen_values_.end()) return nullptr;
  auto it = size->second.find(operation);
  return it != size->second.end() ? &it->second : nullptr;
}

std::vector<std::pair<int, int>> NativeWindow::ScreenSizes() const {
  std::vector<std::pair<int, int>> sizes;
  for (const auto& [size, values] : screen_values_) sizes.push_back(size);
  return sizes;
}

int NativeWindow::Answer(const std::string& operation) const {
  auto it = answers_.find(operation);
  return it != answers_.end() ? it->second : 0;
}

void NativeWindow::SetZoom(bool has_zoom_source, float zoom) {
  has_zoom_ = has_zoom_source;
  zoom_.zoom = zoom;
}

const std::string_view NativeWindow::kFixedNames[kFixedSlots] = {
    // The creation record's entries.
    "Table1", "Table2", "Table3", "Table4", "Table5", "Table6", "Table7", "Table8",
    // The window's own operations.
    "SetEventDCallback", "SetWebLoadBeginCallback", "SetWebLoadEndCallback", "SetWebLoadProgressCallback",
    "SetMouseEnterCallback", "SetMouseLeaveCallback", "SetEventJCallback"};

int NativeWindow::FixedIndex(std::string_view name) {
  if (name.size() == 6 && name.starts_with("Table")) {
    const char digit = name.back();
    return digit >= '1' && digit <= '8' ? digit - '1' : -1;
  }
  // The window's own operations' names all end so, few of the others do:
  // most names a window is given are told apart here.
  if (!name.ends_with("Callback")) return -1;
  for (int i = kTableSlots; i < kFixedSlots; ++i)
    if (name == kFixedNames[i]) return i;
  return -1;
}

void NativeWindow::Keep(std::string_view name, const Callback& callback) {
  if (const int index = FixedIndex(name); index >= 0) {
    fixed_[index] = callback;
    return;
  }
  for (Registration& r : callbacks_) {
    if (NameOf(r) == name) {
      r.callback = callback;
      return;
    }
  }
  if (callbacks_.empty()) {
    // Room for what creating a window of any kind registers.
    callbacks_.reserve(12);
    callback_names_.reserve(240);
  }
  callbacks_.push_back(
      {static_cast<std::uint32_t>(callback_names_.size()), static_cast<std::uint32_t>(name.size()), callback});
  callback_names_ += name;
}

const NativeWindow::Callback* NativeWindow::FindCallback(std::string_view name) const {
  if (const int index = FixedIndex(name); index >= 0) return fixed_[index].registered ? &fixed_[index] : nullptr;
  for (const Registration& r : callbacks_) {
    if (NameOf(r) == name) return &r.callback;
  }
  return nullptr;
}

bool NativeWindow::HasCallback(const std::string& name) {
  SyncCallbacks();
  const Callback* callback = FindCallback(name);
  return callback != nullptr && callback->function != nullptr;
}

std::intptr_t NativeWindow::CallbackContext(const std::string& name) {
  SyncCallbacks();
  const Callback* callback = FindCallback(name);
  return callback != nullptr ? callback->context : 0;
}

void NativeWindow::Destroy() {
  Told("Destroy");
  manager_.DestroyWindow(this);
}

void NativeWindow::DestroyChild(KOV_CLIENT::IUIWnd* child) {
  auto* native = dynamic_cast<NativeWindow*>(child);
  Told("DestroyChild", native != nullptr ? native->id_ : -1);
  if (native != nullptr && native->parent_ == this && native->alive_) manager_.DestroyWindow(native);
}

void NativeWindow::RepeatShowState() { Told("RepeatShowState"); }

void NativeWindow::SetEventDCallback(void* c, KOV_CLIENT::HostEventCallback f) {
  RegisterFixed(kEventDSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}
void NativeWindow::SetWebLoadBeginCallback(void* c, KOV_CLIENT::HostEventCallback f) {
  RegisterFixed(kWebLoadBeginSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}
void NativeWindow::SetWebLoadEndCallback(void* c, KOV_CLIENT::HostEventCallback f) {
  RegisterFixed(kWebLoadEndSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}
void NativeWindow::SetWebLoadProgressCallback(void* c, KOV_CLIENT::HostIntCallback f) {
  RegisterFixed(kWebLoadProgressSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}
void NativeWindow::SetMouseEnterCallback(void* c, KOV_CLIENT::HostEventCallback f) {
  RegisterFixed(kMouseEnterSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}
void NativeWindow::SetMouseLeaveCallback(void* c, KOV_CLIENT::HostEventCallback f) {
  RegisterFixed(kMouseLeaveSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}
void NativeWindow::SetEventJCallback(void* c, KOV_CLIENT::HostEventCallback f) {
  RegisterFixed(kEventJSlot, __func__, reinterpret_cast<std::intptr_t>(c), f);
}

void NativeWindow::PlaySound(const char* path, int mode) { Told(__func__, path, mode); }

void NativeWindow::SetAnimation(KOV_CLIENT::I_UI_Animation_Ani* animation) {
  Told(__func__, static_cast<const void*>(animation));
  ++animation_generation_;
  if (animation_ == animation) return;
  KOV_CLIENT::I_UI_Animation_Ani* held = animation_;
  animation_ = animation;
  if (held != nullptr) held->Release();
}

void NativeWindow::AttachAnimation(KOV_CLIENT::I_UI_Env_Ani* animation) {
  Told(__func__, static_cast<const void*>(animation));
  if (env_animation_ == animation) return;
  KOV_CLIENT::I_UI_Env_Ani* held = env_animation_;
  env_animation_ = animation;
  if (held != nullptr) held->Release();
}

bool NativeWindow::Type(const std::wstring&) { return false; }

bool NativeWindow::Click() { return false; }

void NativeWindow::MoveTo(const KOV_CLIENT::UIPoint* p) {
  Told(__func__, p);
  if (p != nullptr) position_ = *p;
}

void NativeWindow::SetRect(const KOV_CLIENT::UIRect* r) {
  Told(__func__, r);
  if (r != nullptr) rect_ = *r;
}

void NativeWindow::CopyRect(KOV_CLIENT::UIRect* out) {
  if (out != nullptr) *out = rect_;
}

void NativeWindow::CopyPosition(KOV_CLIENT::UIPoint* out) {
  if (out == nullptr) return;
  *out = {};
  for (NativeWindow* w = this; w != nullptr; w = w->parent_) {
    out->x += w->position_.x;
    out->y += w->position_.y;
  }
}

void NativeWindow::Show(bool show) {
  Told(__func__, show);
  visible_ = show;
}

void NativeWindow::SetID(const wchar_t* id) {
  Told(__func__, id);
  id_text_.Assign(id);
}

void NativeWindow::SetLayoutPosition(int x, int y) {
  Told(__func__, x, y);
  position_ = {x, y};
}

void NativeWindow::SetLayoutRect(const KOV_CLIENT::UIRect* r, bool narrow) {
  Told(__func__, r, narrow);
  if (r != nullptr) rect_ = *r;
}

void NativeWindow::SetResourceID(const wchar_t* id) { Told(__func__, id); }
void NativeWindow::SetSkin(const wchar_t* skin) { Told(__func__, skin); }

KOV_CLIENT::I_Zoom* NativeWindow::GetZoomSource() { return has_zoom_ ? &zoom_ : nullptr; }

void NativeWindow::Refresh() { Told(__func__); }

int NativeWindow::GetHostValue(int) { return Answer(__func__); }
int NativeWindow::GetHostValue2(int) { return Answer(__func__); }
int NativeWindow::GetHostValue3(int) { return Answer(__func__); }

void NativeWindow::SetWindowMode(int mode) { Told(__func__, mode); }

void NativeWindow::CopyPoint(KOV_CLIENT::UIPoint* out) {
  if (out != nullptr) *out = position_;
}

void NativeWindow::CopyArea(KOV_CLIENT::UIRect* out) {
  if (out != nullptr) *out = rect_;
}

const wchar_t* NativeWindow::GetZoomText1(int) { return zoom_text1_.c_str(); }
const wchar_t* NativeWindow::GetZoomText2(int) { return zoom_text2_.c_str(); }

KOV_CLIENT::TaskHost* NativeWindow::GetTaskHost() { return manager_.task_host(); }

void NativeWindow::DrawWindow(int) {
  ++draw_count_;
  ++manager_.counts().window_draws;
}

void NativeWindow::SetTextOffset(int x, int y) { Told(__func__, x, y); }
void NativeWindow::SetTileSize(int a, int b) { Told(__func__, a, b); }
void NativeWindow::SetCharInterval(float f) { Told(__func__, f); }
void NativeWindow::SetRotateDegree(float f) { Told(__func__, f); }

void NativeWindow::SetCaption(const wchar_t* caption) {
  Told(__func__, caption);
  caption_.Assign(caption);
}

bool NativeWindow::SetFont(const wchar_t* font) {
  Told(__func__, font);
  return font != nullptr && *font != 0;
}

void NativeWindow::SetCursorName(const wchar_t* name) { Told(__func__, name); }
void NativeWindow::SetToolTips(const wchar_t* text, int width, bool flag) { Told(__func__, text, width, flag); }
void NativeWindow::SetClickSound1(int v) { Told(__func__, v); }
void NativeWindow::SetClickSound2(int v) { Told(__func__, v); }
void NativeWindow::SetMouseInSound(int v) { Told(__func__, v); }
void NativeWindow::SetWndShowSound(int v) { Told(__func__, v); }
void NativeWindow::SetWndHideSound(int v) { Told(__func__, v); }
void NativeWindow::SetToolTipsWidth(int v) { Told(__func__, v); }
void NativeWindow::SetAlign(int a, int b) { Told(__func__, a, b); }
void NativeWindow::SetZLevel(int v) { Told(__func__, v); }
void NativeWindow::SetThroughEvent(bool v) { Told(__func__, v); }
void NativeWindow::SetCanChangeSize(bool v) { Told(__func__, v); }
void NativeWindow::SetTileModeAdv(int v) { Told(__func__, v); }
void NativeWindow::SetPositionZoomMode(int v) { Told(__func__, v); }
void NativeWindow::SetMRPosition(int w, int h, int x, int y) { ToldForScreen(__func__, w, h, x, y); }
void NativeWindow::SetZoomMode(int v) { Told(__func__, v); }
void NativeWindow::SetMRRect(int w, int h, const KOV_CLIENT::UIRect* r) { ToldForScreen(__func__, w, h, r); }
void NativeWindow::SetTextVertical(bool v) { Told(__func__, v); }
void NativeWindow::EnableCustomFunc(bool v) { Told(__func__, v); }
void NativeWindow::OnDialogOpen(int v) { Told(__func__, v); }
void NativeWindow::OnDialogClose(int v) { Told(__func__, v); }
void NativeWindow::SetLayer(int v) { Told(__func__, v); }
void NativeWindow::SetHostWindowValue(int v) { Told(__func__, v); }

}  // namespace headless_host
