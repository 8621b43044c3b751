#include "overlay_objects.h"

#include <algorithm>

#include "vfs/vfs.h"

namespace headless_host {
namespace {

// A wide text as a journal value: ASCII as it is, anything else '?'.
std::string Narrow(const wchar_t* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) out += *text > 0 && *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

// "<who>.<operation>(<values>)".
template <class... A>
std::string Call(const std::string& who, const char* operation, const A&... values) {
  return who + "." + operation + "(" + headless_engine::FormatValues(values...) + ")";
}

}  // namespace

// One entry plays all three interface roles, and its object holds pointers back to it. An entry
// must therefore stay at the address where it was built.
class TextObjects::Entry final : public KOV_CLIENT::IUITextDrawable,
                                 public KOV_CLIENT::IUITextTexture,
                                 public KOV_CLIENT::IUITextInner {
 public:
  Entry(TextObjects& owner, std::string name, const wchar_t* text) : owner_(owner) {
    state.name = std::move(name);
    state.text = text != nullptr ? text : L"";
    object.drawable = this;
    object.inner = this;
  }
  // The answer is read at each call, not at creation, so changing it also affects text objects
  // already handed out.
  KOV_CLIENT::IUITextTexture* GetTexture() override { return owner_.answers_.text_textures ? this : nullptr; }
  // The alpha is kept even with the journal off; the shared counter moves only while it is on.
  void SetAlpha(float alpha) override {
    state.alpha = alpha;
    if (owner_.journal_.Enabled()) ++owner_.counts_.text_alpha_sets;
  }
  void Release(int flag) override {
    owner_.journal_.Add(Call(state.name, "Release", flag));
    ++state.releases;
  }

  KOV_CLIENT::UITextObject object;
  TextObjectState state;

 private:
  TextObjects& owner_;
};

TextObjects::TextObjects(Journal& journal, const Answers& answers, UICounts& counts)
    : journal_(journal), answers_(answers), counts_(counts) {}
// Defined here, where Entry is complete, because the header only declares it and unique_ptr needs
// the full type to delete it.
TextObjects::~TextObjects() = default;

KOV_CLIENT::UITextObject* TextObjects::CreateTextObject(const wchar_t* text) {
  if (!answers_.text_objects) {
    journal_.Add("wm.text.CreateTextObject(" + Narrow(text) + ")=null");
    return nullptr;
  }
  // Entries are not erased, so size plus one gives a fresh name each time: text1, then text2.
  // Erasing one would let a name repeat.
  auto entry = std::make_unique<Entry>(*this, "text" + std::to_string(entries_.size() + 1), text);
  const float* rect = answers_.text_rect;
  entry->object.s0 = rect[0];
  entry->object.t0 = rect[1];
  entry->object.s1 = rect[2];
  entry->object.t1 = rect[3];
  // Must come before the move below, which leaves entry null.
  journal_.Add("wm.text.CreateTextObject(" + Narrow(text) + ")=" + entry->state.name);
  entries_.push_back(std::move(entry));
  return &entries_.back()->object;
}

// Compares addresses without following the pointer, so a null or foreign one simply gives null.
const TextObjectState* TextObjects::StateOf(const KOV_CLIENT::UITextObject* object) const {
  for (const auto& e : entries_)
    if (&e->object == object) return &e->state;
  return nullptr;
}

int TextObjects::Live() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->state.releases == 0; }));
}

class ImageObjects::Entry final : public KOV_CLIENT::IUIImageObject {
 public:
  Entry(ImageObjects& owner, std::string name, std::string file) : owner_(owner) {
    state.name = std::move(name);
    state.file = std::move(file);
  }
  std::uint32_t GetFlags() override { return state.flags; }
  void SetFlags(std::uint32_t flags) override { state.flags = flags; }
  // Remembers whether the flag was clear at the moment of the latest reset; a later SetFlags does
  // not alter that record.
  void Reset() override {
    Record("Reset");
    ++state.resets;
    state.reset_flag_clear = (state.flags & kResetFlag) == 0;
  }
  void SetScale(float x, float y, float z) override {
    Record("SetScale", x, y, z);
    state.scale = {x, y, z};
  }
  void SetAlpha(float alpha) override {
    state.alpha = alpha;
    if (owner_.journal_.Enabled()) ++owner_.counts_.image_alpha_sets;
  }
  // Journalled as well as counted: its place among the renderer's batch
  // calls is what callers' tests read.
  void Render(int pass) override {
    // With the journal off nothing is captured, so the render fields keep what the last journalled
    // render left there.
    if (!owner_.journal_.Enabled()) return;
    ++owner_.counts_.image_renders;
    Record("Render", pass);
    ZARO::IRenderer* renderer = owner_.engine_.renderer();
    // The matrices and alpha are taken as they stand during this call, since the renderer and
    // SetAlpha may change them before a test looks.
    state.render_view = *renderer->GetViewMatrix();
    state.render_projection = *renderer->GetProjectionMatrix();
    state.render_alpha = state.alpha;
  }
  void Advance(float seconds, int) override {
    // Time passed while the journal is off is not added to the total.
    if (!owner_.journal_.Enabled()) return;
    ++owner_.counts_.image_advances;
    state.seconds += seconds;
  }

  ImageObjectState state;

 private:
  template <class... A>
  void Record(const char* operation, const A&... values) {
    if (owner_.journal_.Enabled()) owner_.journal_.Add(Call(state.name, operation, values...));
  }
  ImageObjects& owner_;
};

ImageObjects::ImageObjects(Journal& journal, const Answers& answers, UICounts& counts, headless_engine::Engine& engine)
    : journal_(journal), answers_(answers), counts_(counts), engine_(engine) {}
ImageObjects::~ImageObjects() = default;

// An image loads when the store has its file.
KOV_CLIENT::IUIImageObject* ImageObjects::Load(const char* file) {
  const std::string path = file != nullptr ? file : "";
  // The store is asked only when images are enabled and the path is not empty. Opening serves as
  // an existence test: the file is closed again unread.
  VFS::IFile* opened = answers_.image_objects && !path.empty() ? VFS::Hfopen(path.c_str(), "rb", nullptr) : nullptr;
  if (opened == nullptr) {
    journal_.Add("engine.LoadImageObject(" + path + ")=null");
    return nullptr;
  }
  VFS::Hfclose(opened);
  auto entry = std::make_unique<Entry>(*this, "uiimage" + std::to_string(entries_.size() + 1), path);
  journal_.Add("engine.LoadImageObject(" + path + ")=" + entry->state.name);
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

// A pointer that is not one of these entries is journalled as "null" and marks nothing.
void ImageObjects::Release(KOV_CLIENT::IUIImageObject* object) {
  Entry* entry = Find(object);
  journal_.Add("engine.ReleaseImageObject(" + (entry != nullptr ? entry->state.name : std::string("null")) + ")");
  if (entry != nullptr) ++entry->state.releases;
}

ImageObjects::Entry* ImageObjects::Find(const KOV_CLIENT::IUIImageObject* object) const {
  for (const auto& e : entries_)
    if (e.get() == object) return e.get();
  return nullptr;
}

const ImageObjectState* ImageObjects::StateOf(const KOV_CLIENT::IUIImageObject* object) const {
  const Entry* entry = Find(object);
  return entry != nullptr ? &entry->state : nullptr;
}

int ImageObjects::Live() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->state.releases == 0; }));
}

}  // namespace headless_host
