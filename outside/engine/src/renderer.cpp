#include "renderer.h"

#include <cstring>
#include <string>

namespace headless_engine {

class Renderer::Material final : public ZARO::IMaterial {
 public:
  Material(Renderer& renderer, int id) : renderer_(renderer), id_(id) {}
  void Destroy() override {
    Add("Destroy");
    renderer_.materials_.erase(this);
    delete this;
  }
  void AddRef() override {
    Add("AddRef");
    ++references;
  }
  void DelRef() override {
    Add("DelRef");
    --references;
  }
  int references = 0;

 private:
  void Add(const char* operation) {
    if (renderer_.journal_.Enabled()) renderer_.journal_.Add("material" + std::to_string(id_) + "." + operation);
  }
  Renderer& renderer_;
  int id_;
};

Renderer::~Renderer() {
  for (Material* m : materials_) delete m;
}

bool Renderer::GetAdapterInfo(ZARO::AdapterInfo* info) {
  journal_.Add("device.GetAdapterInfo");
  if (!answers_.adapter_query || info == nullptr) return false;
  const ZARO::AdapterInfo& a = answers_.adapter;
  std::memcpy(info->adapter_name, a.adapter_name, sizeof a.adapter_name);
  std::memcpy(info->processor_name, a.processor_name, sizeof a.processor_name);
  std::memcpy(info->extra_text, a.extra_text, sizeof a.extra_text);
  std::memcpy(info->operating_system, a.operating_system, sizeof a.operating_system);
  std::memcpy(info->screen_resolution, a.screen_resolution, sizeof a.screen_resolution);
  info->memory_size = a.memory_size;
  info->notebook_status = a.notebook_status;
  return true;
}

void Renderer::BeginScene() { journal_.Add("renderer.BeginScene"); }
void Renderer::EndScene() { journal_.Add("renderer.EndScene"); }
void Renderer::SetProjection(const KOVMat4*) { journal_.Add("renderer.SetProjection"); }
void Renderer::SetView(const KOVMat4*) { journal_.Add("renderer.SetView"); }

void Renderer::SetCreateFlags(int flags) {
  if (journal_.Enabled()) journal_.Add("renderer.SetCreateFlags(" + FormatValue(flags) + ")");
  create_flags_ = flags;
}

// Left-handed, depth 0 to 1, points as row vectors times the matrix.
void Renderer::BuildOrtho(float l, float r, float b, float t, float zn, float zf, KOVMat4* out) {
  if (journal_.Enabled()) journal_.Add("renderer.BuildOrtho(" + FormatValues(l, r, b, t, zn, zf) + ")");
  if (out == nullptr) return;
  *out = KOVMat4{};
  out->m[0] = 2.0f / (r - l);
  out->m[5] = 2.0f / (t - b);
  out->m[10] = 1.0f / (zf - zn);
  out->m[12] = (l + r) / (l - r);
  out->m[13] = (t + b) / (b - t);
  out->m[14] = zn / (zn - zf);
  out->m[15] = 1.0f;
}

ZARO::IMaterial* Renderer::CreateMaterial(const char* file, const char* technique) {
  if (journal_.Enabled()) journal_.Add("renderer.CreateMaterial(" + FormatValues(file, technique) + ")");
  if (!answers_.create_material) return nullptr;
  auto* material = new Material(*this, next_material_++);
  materials_.insert(material);
  return material;
}

void Renderer::SetClearMode(int mode) {
  if (journal_.Enabled()) journal_.Add("renderer.SetClearMode(" + FormatValue(mode) + ")");
}
void Renderer::Clear() { journal_.Add("renderer.Clear"); }
void Renderer::SetClearColour(const KOVColor* c) {
  if (journal_.Enabled() && c != nullptr)
    journal_.Add("renderer.SetClearColour(" + FormatValues(c->r, c->g, c->b, c->a) + ")");
}

int Renderer::material_references() const {
  int n = 0;
  for (const Material* m : materials_) n += m->references;
  return n;
}

}  // namespace headless_engine
