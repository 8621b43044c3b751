#pragma once
// What every engine object is: ObjectCore keeps its state and its place in
// the engine; MoveObjectT<Face> gives a form's face the IMoveObject
// operations over it, so that each form only adds its own.
#include <string>
#include <vector>

#include "engine/objects.h"
#include "engine_state.h"
#include "matrix.h"

namespace headless_engine {

class SkeletonParts;

class ObjectCore {
 public:
  // listed: counted among the engine's live objects; a part of another
  // object (an avatar's adornment) is not, and goes with its owner.
  ObjectCore(EngineState& engine, const std::string& form, std::string resource, bool listed = true);
  virtual ~ObjectCore();
  ObjectCore(const ObjectCore&) = delete;
  ObjectCore& operator=(const ObjectCore&) = delete;

  const ObjectState& state() const { return state_; }
  const std::string& name() const { return state_.name; }
  virtual ZARO::IMoveObject* AsMoveObject() = 0;
  // A skeleton model's skeleton side; null for other objects.
  virtual SkeletonParts* skeleton_parts() { return nullptr; }
  // Another object was released: whatever this one holds of it goes. Only
  // an object that said it Holds the other is told.
  virtual void Forget(ZARO::IMoveObject* /*gone*/) {}
  void Holds(const ZARO::IMoveObject* held);
  // A model's shader of that material gone (TakeShaderAway); false for
  // other objects.
  virtual bool DropShader(int /*index*/) { return false; }
  // The resource's box (minimum, maximum) before the location.
  void SetBox(const float* box);
  void set_lod(ZARO::LodPair lod) { state_.lod = lod; }

 protected:
  // "<name>.<operation>(<values>)" into the journal.
  template <class... A>
  void Record(const char* operation, const A&... values) {
    if (engine_.Recording()) engine_.Add(Entry(name(), operation, values...));
  }
  // Keeps an operation's values (ObjectState::kept) and journals the call.
  template <class... A>
  void Keep(const char* operation, const A&... values) {
    std::string text = FormatValues(values...);
    if (engine_.Recording()) engine_.Add(name() + "." + operation + "(" + text + ")");
    state_.kept[operation] = std::move(text);
  }
  void Released();
  void FillBoundingBox(float* out) const;
  // The object's own advance on Update (actions, effects); nothing by default.
  virtual void Advance(float /*seconds*/) {}

  EngineState& engine_;
  bool listed_;
  ObjectState state_;
  float box_[6] = {0, 0, 0, 0, 0, 0};
  bool has_box_ = false;
  std::vector<const ZARO::IMoveObject*> holding_;  // what Holds named, until it is released

  template <class Face>
  friend class MoveObjectT;
};

template <class Face>
class MoveObjectT : public Face, public ObjectCore {
 public:
  using ObjectCore::ObjectCore;
  // Faces that add their own overloads (an effect's timed Update, a light's
  // two-angle SetAngles) keep them visible beside the ones below.
  using Face::SetAngles;
  using Face::Update;
  ZARO::IMoveObject* AsMoveObject() override { return this; }

  void Release() override {
    Released();
    delete this;
  }
  void Update(float seconds) override {
    if (engine_.Recording()) {
      ++engine_.counts.updates;
      ++state_.updates;
      state_.seconds += seconds;
    }
    Advance(seconds);
  }
  void GetBoundingBox(float* out) override {
    if (out != nullptr) FillBoundingBox(out);
  }
  const KOVMat4* GetLocation() override { return &state_.location; }
  void SetLocation(const KOVMat4* location) override {
    if (location == nullptr) return;
    state_.location = *location;
    if (engine_.Recording()) {
      ++engine_.counts.location_sets;
      ++state_.location_sets;
    }
  }
  void Reset(int a, int b) override {
    Record("Reset", a, b);
    ++state_.resets;
    state_.reset_args[0] = a;
    state_.reset_args[1] = b;
  }
  void SetEngineParams(const float* values, int count) override {
    state_.param_count = Clamp(values, count);
    for (int i = 0; i < state_.param_count; ++i) state_.params[i] = values[i];
    state_.params_set = true;
    if (engine_.Recording()) Record("SetEngineParams", Values(state_.params, state_.param_count));
  }
  void SetColorFactors(const float* a, int count_a, const float* b, int count_b, float intensity, bool flag) override {
    state_.count_a = Clamp(a, count_a);
    state_.count_b = Clamp(b, count_b);
    for (int i = 0; i < state_.count_a; ++i) state_.factor_a[i] = a[i];
    for (int i = 0; i < state_.count_b; ++i) state_.factor_b[i] = b[i];
    state_.intensity = intensity;
    state_.factor_flag = flag;
    state_.factors_set = true;
    if (engine_.Recording())
      Record("SetColorFactors", Values(state_.factor_a, state_.count_a), Values(state_.factor_b, state_.count_b),
             intensity, flag);
  }
  void SetClipAreaScale(float scale) override {
    state_.clip_area_scale = scale;
    state_.clip_area_scale_set = true;
    Record("SetClipAreaScale", scale);
  }
  std::uint32_t GetRenderFlags() override { return state_.render_flags; }
  void SetRenderFlags(std::uint32_t flags) override {
    if (engine_.Recording()) engine_.Add(name() + ".SetRenderFlags(" + Hex(flags) + ")");
    state_.render_flags = flags;
  }
  void SetBatchMode(bool on) override {
    Record("SetBatchMode", on);
    state_.batch_mode = on;
  }
  void SetLocationMatrix(const KOVMat4* m) override {
    if (m != nullptr) Keep("SetLocationMatrix", Values(m->m, 16));
  }
  void SetAngles(float a, float b, float c) override { Keep("SetAngles", a, b, c); }
  ZARO::IComponent* GetComponent(int /*type*/) override { return nullptr; }
  void SubObjectCall(int a, int b, int c, int d) override { Keep("SubObjectCall", a, b, c, d); }
  void SetUp() override { Keep("SetUp"); }

 private:
  static int Clamp(const float* values, int count) {
    return values == nullptr || count < 0 ? 0 : count > 4 ? 4 : count;
  }
  // "[a b c]": a count of values as one journal value.
  static std::string Values(const float* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) out += (i != 0 ? " " : "") + FormatValue(values[i]);
    return out + "]";
  }
  static std::string Hex(std::uint32_t flags) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out = "0x";
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
      const unsigned digit = (flags >> shift) & 0xf;
      if (digit != 0 || started || shift == 0) {
        out += kDigits[digit];
        started = true;
      }
    }
    return out;
  }
};

}  // namespace headless_engine
