/*
 * Holds shader variables, keeps a model's list of children and picks meshes with a ray. Shader
 * setters go through Store, which journals the call and then keeps a typed value that the getters
 * read back through Find. ChildComponent edits its pointer list and republishes the names into the
 * owner's state after a change. TestRay turns each mesh's box into a world box with WorldBox, asks
 * Enter where the ray meets it and sorts the hits into the caller's array.
 */
#include "model_parts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "matrix.h"
#include "object_base.h"
#include "scene_impl.h"
#include "textures.h"

namespace headless_engine {

Shader::Shader(EngineState& engine, ObjectState& owner, std::string journal_name, std::string name)
    : engine_(engine), owner_(owner), journal_name_(std::move(journal_name)), name_(std::move(name)) {
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name becomes the prefix.
  kept_prefix_ = journal_name_.substr(journal_name_.rfind('.') + 1) + ".";
}

const Shader::Value* Shader::Find(const char* variable, Type type) const {
  if (variable == nullptr) return nullptr;
  const auto it = variables_.find(variable);
  // The type must match as well: a variable last set by SetFloat is not found by GetInt, and no
  // conversion is made.
  return it != variables_.end() && it->second.type == type ? &it->second : nullptr;
}

int Shader::Store(const char* operation, const char* variable, Value value, const std::string& values) {
  // The call is journalled even when the null variable below makes it fail with 0.
  if (engine_.Recording())
    engine_.Add(journal_name_ + "." + operation + "(" + FormatValues(variable) + "," + values + ")");
  if (variable == nullptr) return 0;
  // One name has one slot, so setting it again with another type replaces the earlier value and
  // its type.
  variables_[variable] = std::move(value);
  return 1;
}

void Shader::Keep(const std::string& operation, const std::string& values) {
  if (engine_.Recording()) engine_.Add(journal_name_ + "." + operation + "(" + values + ")");
  // Kept whether or not the engine records; a later call of the same operation overwrites the
  // values.
  owner_.kept[kept_prefix_ + operation] = values;
}

int Shader::SetMatrix(const char* variable, const KOVMat4* value) {
  Value v;
  v.type = Type::kMatrix;
  // A null matrix leaves the sixteen zeros of a fresh Value, which are stored and answered with 1
  // like any other matrix.
  if (value != nullptr) std::copy(value->m, value->m + 16, v.numbers);
  std::string text;
  for (int i = 0; i < 16; ++i) text += (i != 0 ? " " : "") + FormatValue(v.numbers[i]);
  return Store("SetMatrix", variable, v, "[" + text + "]");
}

int Shader::SetString(const char* variable, const char* value) {
  Value v;
  v.type = Type::kString;
  v.text = value != nullptr ? value : "";
  // The journal text is made from the pointer as given, while the stored text has already turned
  // null into "".
  return Store("SetString", variable, v, FormatValue(value));
}

int Shader::SetVector(const char* variable, float x, float y, float z, float w) {
  Value v;
  v.type = Type::kVector;
  v.numbers[0] = x;
  v.numbers[1] = y;
  v.numbers[2] = z;
  v.numbers[3] = w;
  return Store("SetVector", variable, v, FormatValues(x, y, z, w));
}

int Shader::SetFloat(const char* variable, float value) {
  Value v;
  v.type = Type::kFloat;
  v.numbers[0] = value;
  return Store("SetFloat", variable, v, FormatValue(value));
}

int Shader::SetInt(const char* variable, int value) {
  Value v;
  v.type = Type::kInt;
  v.integer = value;
  return Store("SetInt", variable, v, FormatValue(value));
}

int Shader::GetMatrix(const char* variable, KOVMat4* out) {
  const Value* v = Find(variable, Type::kMatrix);
  if (v == nullptr || out == nullptr) return 0;
  std::copy(v->numbers, v->numbers + 16, out->m);
  return 1;
}

const char* Shader::GetString(const char* variable) {
  const Value* v = Find(variable, Type::kString);
  // The text belongs to the stored variable, so the pointer holds only until that variable is set
  // again or the shader goes.
  return v != nullptr ? v->text.c_str() : nullptr;
}

int Shader::GetVector(const char* variable, float* x, float* y, float* z, float* w) {
  const Value* v = Find(variable, Type::kVector);
  if (v == nullptr) return 0;
  float* out[4] = {x, y, z, w};
  // Each output is optional; a null one is skipped and the call still succeeds.
  for (int i = 0; i < 4; ++i)
    if (out[i] != nullptr) *out[i] = v->numbers[i];
  return 1;
}

int Shader::GetFloat(const char* variable, float* out) {
  const Value* v = Find(variable, Type::kFloat);
  if (v == nullptr || out == nullptr) return 0;
  *out = v->numbers[0];
  return 1;
}

int Shader::GetInt(const char* variable, int* out) {
  const Value* v = Find(variable, Type::kInt);
  if (v == nullptr || out == nullptr) return 0;
  *out = v->integer;
  return 1;
}

void Shader::SetWaveFormPair(int parameter, float a, float b) {
  Keep("SetWaveFormPair", FormatValues(parameter, a, b));
}

void Shader::SetWaveForm(ZARO::WaveFormParam parameter, float value) {
  Keep("SetWaveForm", FormatValues(static_cast<int>(parameter), value));
}

void ChildComponent::AddChild(ZARO::IMoveObject* child) {
  if (engine_.Recording()) engine_.Add(owner_.name + ".children.AddChild(" + ObjectName(child) + ")");
  // A null or repeated child is journalled but changes nothing, so children_ has no duplicates.
  if (child == nullptr || std::find(children_.begin(), children_.end(), child) != children_.end()) return;
  children_.push_back(child);
  // Registers the holder with the engine, so that releasing the child calls the holder's Forget.
  holder_.Holds(child);
  Publish();
}

void ChildComponent::RemoveChild(ZARO::IMoveObject* child) {
  if (engine_.Recording()) engine_.Add(owner_.name + ".children.RemoveChild(" + ObjectName(child) + ")");
  Forget(child);
}

void ChildComponent::RemoveAllChildren() {
  if (engine_.Recording()) engine_.Add(owner_.name + ".children.RemoveAllChildren");
  children_.clear();
  Publish();
}

void ChildComponent::Forget(ZARO::IMoveObject* gone) {
  // Names are rebuilt only if the child was in the list; an unknown one costs nothing more.
  if (std::erase(children_, gone) != 0) Publish();
}

void ChildComponent::Publish() {
  // Rebuilt from scratch, so the published names keep the order of children_.
  owner_.children.clear();
  for (ZARO::IMoveObject* child : children_) owner_.children.push_back(ObjectName(child));
}

namespace {

// The box under location as the smallest box along the axes around its corners.
void WorldBox(const float* box, const KOVMat4& location, float* low, float* high) {
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of corner choose maximum or minimum in x, y and z: corner 5 is maximum x,
    // minimum y, maximum z. A rotation can make any corner the extreme one, so all eight are
    // tried.
    const KOVVec3 q =
        TransformPoint(location, {box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]});
    const float v[3] = {q.x, q.y, q.z};
    for (int i = 0; i < 3; ++i) {
      // The first corner seeds both bounds, so the caller may pass uninitialised arrays.
      low[i] = corner == 0 ? v[i] : std::min(low[i], v[i]);
      high[i] = corner == 0 ? v[i] : std::max(high[i], v[i]);
    }
  }
}

// The ray's parameter where it enters the box (0 from inside); false on a miss.
bool Enter(const float* low, const float* high, const float* o, const float* d, float* t) {
  // Starting near at 0 rejects boxes wholly behind the origin and gives 0 from inside.
  float near = 0, far = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
    // them, and otherwise the axis sets no limit. This also avoids dividing by zero.
    if (d[i] == 0) {
      if (o[i] < low[i] || o[i] > high[i]) return false;
      continue;
    }
    float a = (low[i] - o[i]) / d[i], b = (high[i] - o[i]) / d[i];
    // A negative direction meets the high face first: from 6 along -1 through [2, 4], a is 4 and b
    // is 2 until swapped.
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
    if (near > far) return false;
  }
  *t = near;
  return true;
}

}  // namespace

int TestRay(const std::vector<MeshDesc>& meshes, const float* model_box, bool has_model_box, const KOVMat4& location,
            const KOVVec3& origin, const KOVVec3& direction, ZARO::RayHit* hits, int max) {
  if (hits == nullptr || max <= 0) return 0;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
  const float length = std::sqrt(Dot(direction, direction));
  if (length == 0) return 0;
  // The nearest max hits in order, nearer first and equal ones in mesh
  // order, kept in the caller's records (a pick allocates nothing).
  int count = 0;
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    // The mesh's own box wins over the model's.
    const float* box = meshes[i].has_box ? meshes[i].box : has_model_box ? model_box : nullptr;
    if (box == nullptr) continue;
    float low[3], high[3], t = 0;
    WorldBox(box, location, low, high);
    if (!Enter(low, high, o, d, &t)) continue;
    ZARO::RayHit hit;
    hit.mesh = static_cast<std::int32_t>(i);
    for (int k = 0; k < 3; ++k) hit.point[k] = o[k] + d[k] * t;
    // t counts in lengths of direction, which need not be a unit vector: t = 3 with length 2 is a
    // distance of 6.
    hit.distance = t * length;
    // Walks back past strictly farther hits only, so an equal one stays behind the earlier mesh.
    int at = count;
    while (at > 0 && hits[at - 1].distance > hit.distance) --at;
    if (at >= max) continue;
    // Shifts farther hits back and lets the last fall off when full: with max 2 and distances 3
    // and 7, a new 5 replaces the 7.
    for (int k = std::min(count, max - 1); k > at; --k) hits[k] = hits[k - 1];
    hits[at] = hit;
    count = std::min(count + 1, max);
  }
  return count;
}

std::string LightMapText(const ZARO::LightMapDesc& desc) {
  return FormatValues(TextureName(desc.texture), desc.position[0], desc.position[1], desc.scale[0], desc.scale[1],
                      desc.colour_scale[0], desc.colour_scale[1], desc.colour_scale[2]);
}

}  // namespace headless_engine
