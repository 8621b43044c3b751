/*
 * Implements the special effect and its sub-objects as objects that remember what they are told.
 * Most calls add a journal entry and then store the value in the effect's EffectState, which
 * EffectStateOf hands out for reading. The constructor makes one EffectPart for each sub-object of
 * the descriptor, with its parameter targets and, where asked, a silhouette; these keep a
 * reference to the effect and write into the same state. The effect owns its parts, follows a
 * parent without owning it, and holds one reference on each bound material.
 */
#include "effect.h"

#include <algorithm>

#include "engine/renderer.h"
#include "engine/skeleton.h"
#include "scene_impl.h"

namespace headless_engine {

namespace {
// The one component type that GetComponent answers, and what the silhouette's GetType returns.
constexpr int kSilhouetteComponent = 3;
constexpr int kTargetsPerPart = 4;
}  // namespace

// What a parameter target of a sub-object is given goes into the effect's state.
class EffectParameter final : public ZARO::IEffectParameter {
 public:
  // The key is made from the sub-object index and the target number. c goes into the value, not
  // the key, so a later SetVector on the same target replaces the earlier one even when c differs.
  EffectParameter(Effect& owner, int a, int b) : owner_(owner), key_(FormatValues(a, b)) {}
  void SetVector(int c, float x, float y, float z, float w) override {
    owner_.effect_state().parameters[key_] = FormatValues(c, x, y, z, w);
  }

 private:
  Effect& owner_;
  std::string key_;
};

// One sub-object's silhouette. Its state is kept in the effect under the sub-object's name, and it
// is updated whether or not the journal is recording.
class Silhouette final : public ZARO::ISilhouetteComponent {
 public:
  Silhouette(EngineState& engine, Effect& owner, std::string sub)
      : engine_(engine), owner_(owner), sub_(std::move(sub)) {
    // Enters the silhouette as inactive, so the state lists it before the first Activate.
    owner_.effect_state().silhouettes[sub_] = false;
  }
  int GetType() override { return kSilhouetteComponent; }
  void AddChild(ZARO::IMoveObject*) override {}
  void RemoveChild(ZARO::IMoveObject*) override {}
  void RemoveAllChildren() override {}
  void Activate() override { Set("Activate", true); }
  void Deactivate() override { Set("Deactivate", false); }
  void SetCorners(const float* ru, const float* lu, const float* lb, const float* rb) override {
    // One missing corner drops the whole call: no journal entry, and the earlier corners stay.
    if (ru == nullptr || lu == nullptr || lb == nullptr || rb == nullptr) return;
    std::string corners;
    // Each corner gives three floats; a semicolon goes before each corner but the first, in the
    // order of the arguments.
    for (const float* p : {ru, lu, lb, rb}) corners += (corners.empty() ? "" : ";") + FormatValues(p[0], p[1], p[2]);
    if (engine_.Recording()) engine_.Add(owner_.name() + "." + sub_ + ".silhouette.SetCorners(" + corners + ")");
    owner_.effect_state().silhouette_corners[sub_] = corners;
  }
  void SetSkeletonModel(ZARO::ISkeletonModel* model) override {
    const std::string name = model != nullptr ? ObjectName(model) : "null";
    if (engine_.Recording()) engine_.Add(owner_.name() + "." + sub_ + ".silhouette.SetSkeletonModel(" + name + ")");
    owner_.effect_state().silhouette_models[sub_] = name;
  }

 private:
  void Set(const char* operation, bool active) {
    if (engine_.Recording()) engine_.Add(owner_.name() + "." + sub_ + ".silhouette." + operation);
    owner_.effect_state().silhouettes[sub_] = active;
  }
  EngineState& engine_;
  Effect& owner_;
  std::string sub_;
};

// A named sub-object: not listed, gone with its effect; its own Release
// gives back nothing.
class EffectPart final : public MoveObjectT<ZARO::IMoveObject> {
 public:
  // Runs from Effect's constructor body, when the owner's base and state are ready; both the name
  // and the silhouette need them.
  EffectPart(EngineState& engine, Effect& owner, int index, const std::string& sub, bool silhouette)
      : MoveObjectT(engine, "part", owner.state().resource, false), sub_(sub) {
    state_.name = owner.name() + "." + sub;  // "effect2.glow" in the journal
    // Each target is allocated on its own, so the pointers handed out stay valid for as long as
    // the effect lives.
    for (int b = 0; b < kTargetsPerPart; ++b) targets_.push_back(std::make_unique<EffectParameter>(owner, index, b));
    if (silhouette) silhouette_ = std::make_unique<Silhouette>(engine, owner, sub);
  }
  void Release() override { Record("Release"); }
  // Null for any other type, and also for a part without a silhouette.
  ZARO::IComponent* GetComponent(int type) override {
    return type == kSilhouetteComponent ? silhouette_.get() : nullptr;
  }
  const std::string& sub() const { return sub_; }
  ZARO::IEffectParameter* target(int b) { return b >= 0 && b < kTargetsPerPart ? targets_[b].get() : nullptr; }

 private:
  std::string sub_;
  std::vector<std::unique_ptr<EffectParameter>> targets_;
  std::unique_ptr<Silhouette> silhouette_;
};

// A part's position in the descriptor's list is its index in parts_, and so the a that
// GetParameterTarget takes.
Effect::Effect(EngineState& engine, std::string resource, const Descriptor& effect)
    : MoveObjectT(engine, "effect", std::move(resource)), length_(effect.length) {
  if (effect.has_box) SetBox(effect.box);
  for (std::size_t i = 0; i < effect.sub_objects.size(); ++i) {
    const std::string& sub = effect.sub_objects[i];
    const bool silhouette =
        std::find(effect.silhouettes.begin(), effect.silhouettes.end(), sub) != effect.silhouettes.end();
    parts_.push_back(std::make_unique<EffectPart>(engine, *this, static_cast<int>(i), sub, silhouette));
  }
}

// Gives back the one reference BindMaterial took for each slot. The members go in reverse order
// after this, effect_ before parts_, so a part's destructor must not write into the effect's
// state.
Effect::~Effect() {
  for (auto& [slot, material] : effect_.materials) material->DelRef();
}

// A null link and a link without an object both leave the effect with no parent. A new parent
// replaces the old one without a detach between them.
void Effect::AttachToParent(const ZARO::ParentLink* parent, int mode, int reserved) {
  const ZARO::IMoveObject* object = parent != nullptr ? parent->object : nullptr;
  Record("AttachToParent", ObjectName(object), parent != nullptr ? parent->value : 0, mode, reserved);
  parent_ = object;
  Holds(object);
  state_.parent = object != nullptr ? ObjectName(object) : "";
}

void Effect::DetachFromParent() {
  Record("DetachFromParent");
  parent_ = nullptr;
  state_.parent.clear();
}

// Called with an object that is going away; it must come before parent_ could be used again, as
// that is a plain pointer. Other objects are ignored, and unlike DetachFromParent nothing is
// recorded.
void Effect::Forget(ZARO::IMoveObject* gone) {
  if (gone != parent_ || gone == nullptr) return;
  parent_ = nullptr;
  state_.parent.clear();
}

void Effect::Initialize() {
  Record("Initialize");
  ++effect_.initializations;
}

// Sets the played time back to zero, which Initialize does not do.
void Effect::Restart() {
  Record("Restart");
  ++effect_.restarts;
  effect_.played = 0;
}

// The flag is only kept; the time goes through the base's Update.
void Effect::Update(float seconds, bool flag) {
  MoveObjectT::Update(seconds);
  effect_.last_update_flag = flag;
}

void Effect::SetFlags(std::uint32_t flags) {
  Record("SetFlags", static_cast<unsigned>(flags));
  effect_.flags = flags;
}

void Effect::SetTransparence(float transparence) {
  Record("SetTransparence", transparence);
  effect_.transparence = transparence;
}

void Effect::SetCastShadow(bool on) {
  Record("SetCastShadow", on);
  effect_.cast_shadow = on;
}

void Effect::SetScale(float x, float y, float z) {
  Record("SetScale", x, y, z);
  effect_.scale[0] = x;
  effect_.scale[1] = y;
  effect_.scale[2] = z;
}

void Effect::SetLayerFlag(bool on) {
  Record("SetLayerFlag", on);
  effect_.layer_flag = on;
}

void Effect::SetLodLevel(int level) {
  Record("SetLodLevel", level);
  effect_.lod_level = level;
}

// With two sub-objects, a = 1 and b = 3 gives a target, while a = 2 or b = 4 gives null.
ZARO::IEffectParameter* Effect::GetParameterTarget(int a, int b) {
  return a >= 0 && a < static_cast<int>(parts_.size()) ? parts_[a]->target(b) : nullptr;
}

ZARO::IMoveObject* Effect::FindSubObject(const char* name) {
  // Comparing a std::string with a null pointer is undefined, so null is answered before the loop.
  // BindMaterial relies on this for a null slot.
  if (name == nullptr) return nullptr;
  for (const auto& part : parts_)
    if (part->sub() == name) return part.get();
  return nullptr;
}

void Effect::SetValue(float value) {
  Record("SetValue", value);
  effect_.value = value;
}

void Effect::SetParams7(float a, float b, float c, float d, float e, float f, float g) {
  Record("SetParams7", a, b, c, d, e, f, g);
  const float values[7] = {a, b, c, d, e, f, g};
  std::copy(values, values + 7, effect_.params7);
}

// Records the call before checking the slot, so a refused binding shows in the journal too. A null
// material empties the slot and still returns true.
bool Effect::BindMaterial(const char* slot, ZARO::IMaterial* material) {
  Record("BindMaterial", slot, static_cast<const void*>(material));
  if (FindSubObject(slot) == nullptr) return false;
  // Taken before the old reference is given back: when the same material is bound again and the
  // slot holds its last reference, the count goes 1, 2, 1 and never touches 0.
  if (material != nullptr) material->AddRef();
  const auto bound = effect_.materials.find(slot);
  if (bound != effect_.materials.end()) {
    bound->second->DelRef();
    // The old entry must go, because emplace leaves an existing key as it is.
    effect_.materials.erase(bound);
  }
  if (material != nullptr) effect_.materials.emplace(slot, material);
  return true;
}

// Null for a null pointer and for objects that are not an Effect, its sub-objects included. The
// state belongs to the effect and goes with it.
const EffectState* EffectStateOf(const ZARO::IMoveObject* object) {
  const auto* effect = dynamic_cast<const Effect*>(object);
  return effect != nullptr ? &effect->effect() : nullptr;
}

}  // namespace headless_engine
