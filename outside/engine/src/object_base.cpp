/*
 * Ties an object into the engine and takes it out again. Construction names and lists it, and
 * Holds records a link between two objects on both sides. Released uses those links to tell
 * holders before the object is deleted, and the destructor clears the links this object made
 * itself.
 */
#include "object_base.h"

#include <algorithm>
#include <cmath>

#include "scene_impl.h"
#include "tasks.h"

namespace headless_engine {

ObjectCore::ObjectCore(EngineState& engine, const std::string& form, std::string resource, bool listed)
    : engine_(engine), listed_(listed) {
  state_.name = engine.NewName(form);
  state_.resource = std::move(resource);
  state_.location = Identity();
  if (listed_) engine_.objects.insert(this);
}

ObjectCore::~ObjectCore() {
  if (listed_) engine_.objects.erase(this);
  // Takes this object off the holder list of everything it held, so that a later release does not
  // call into a deleted holder.
  for (const ZARO::IMoveObject* held : holding_) {
    auto it = engine_.holders.find(held);
    if (it == engine_.holders.end()) continue;
    std::erase(it->second, this);
    if (it->second.empty()) engine_.holders.erase(it);
  }
}

void ObjectCore::Holds(const ZARO::IMoveObject* held) {
  if (held == nullptr || std::find(holding_.begin(), holding_.end(), held) != holding_.end()) return;
  holding_.push_back(held);
  engine_.holders[held].push_back(this);
}

void ObjectCore::SetBox(const float* box) {
  std::copy(box, box + 6, box_);
  has_box_ = true;
}

void ObjectCore::Released() {
  Record("Release");
  ZARO::IMoveObject* self = AsMoveObject();
  for (Scene* scene : engine_.scenes) scene->Drop(self);
  if (auto it = engine_.holders.find(self); it != engine_.holders.end()) {
    // The list is moved out and its entry erased before anyone is told, so a Forget that changes
    // engine_.holders cannot disturb this loop.
    const std::vector<ObjectCore*> holders = std::move(it->second);
    engine_.holders.erase(it);
    for (ObjectCore* holder : holders) {
      // Drops the holder's own record too, which lets Holds accept the same address again later.
      std::erase(holder->holding_, self);
      if (holder != this) holder->Forget(self);
    }
  }
  if (engine_.tasks != nullptr) engine_.tasks->ForgetObject(this);
  if (engine_.current_camera != nullptr && engine_.current_camera == dynamic_cast<ZARO::ICamera*>(self))
    engine_.current_camera = nullptr;
}

void ObjectCore::FillBoundingBox(float* out) const {
  // Seven values are written: minimum, maximum and radius. Without a box they all stay 0.
  std::fill(out, out + 7, 0.0f);
  if (!has_box_) return;
  float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  for (int corner = 0; corner < 8; ++corner) {
    const KOVVec3 p{box_[(corner & 1) ? 3 : 0], box_[(corner & 2) ? 4 : 1], box_[(corner & 4) ? 5 : 2]};
    const KOVVec3 q = TransformPoint(state_.location, p);
    const float v[3] = {q.x, q.y, q.z};
    for (int i = 0; i < 3; ++i) {
      low[i] = corner == 0 ? v[i] : std::min(low[i], v[i]);
      high[i] = corner == 0 ? v[i] : std::max(high[i], v[i]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    out[i] = low[i];
    out[3 + i] = high[i];
  }
  const KOVVec3 half{(high[0] - low[0]) * 0.5f, (high[1] - low[1]) * 0.5f, (high[2] - low[2]) * 0.5f};
  // Half the diagonal of the world box: sides 2, 4 and 4 give halves 1, 2 and 2, so the radius is
  // 3.
  out[6] = std::sqrt(Dot(half, half));
}

}  // namespace headless_engine
