/*
 * Tracks what a model wears: body parts, adornments in numbered slots, cosmetics, and shader
 * values set on pieces. Pieces arrive by two ways, from a finished load task (the Apply methods)
 * or straight from a file (the Set methods), and both end in the same updates. What is worn is
 * written to the shared ObjectState, while the adornment objects and body part meshes are held
 * here. Calls are journaled before their arguments are checked, so refused ones show up too.
 */
#include "wardrobe.h"

#include <algorithm>

#include "forms.h"
#include "resources.h"
#include "tasks.h"

namespace headless_engine {

Wardrobe::Wardrobe(EngineState& engine, ObjectState& state, const std::string& wearer, int adornments, int cosmetics)
    : engine_(engine),
      state_(state),
      wearer_(wearer),
      adornments_(adornments),
      cosmetics_(cosmetics),
      adornment_objects_(static_cast<std::size_t>(std::max(adornments, 0)), nullptr) {}

Wardrobe::~Wardrobe() {
  for (ObjectCore* object : adornment_objects_) delete object;
}

template <class... A>
void Wardrobe::Record(const char* operation, const A&... values) {
  // The arguments are already built when this test runs, which is why the Apply methods test
  // Recording themselves before asking for a task's name.
  if (engine_.Recording()) engine_.Add(Entry(wearer_, operation, values...));
}

bool Wardrobe::LoadPiece(const std::string& file, Descriptor* piece) {
  std::string error;
  if (LoadDescriptor(file, DescriptorKind::kPiece, piece, &error)) return true;
  engine_.Failed(file, error);
  return false;
}

void Wardrobe::PutOnAdornment(int index, const std::string& file, const Descriptor& piece) {
  // The slot's old object is deleted first, as the line below overwrites its pointer. Callers
  // check the index range beforehand.
  TakeOffAdornment(index);
  adornment_objects_[index] = new Model(engine_, "piece", file, piece, false);
  state_.adornments[index] = file;
}

void Wardrobe::TakeOffAdornment(int index) {
  ObjectCore*& object = adornment_objects_[static_cast<std::size_t>(index)];
  delete object;
  object = nullptr;
  // The object and its entry in the state go together, so an empty slot has neither. Emptying an
  // empty slot is harmless.
  state_.adornments.erase(index);
}

bool Wardrobe::ApplyBodyPartTask(ZARO::ITask* task) {
  // PieceOf answers null for a task that is still running, failed, released or of another kind, so
  // all of these are refused alike below.
  const Task* t = engine_.tasks != nullptr ? engine_.tasks->PieceOf(task, TaskKind::kBodyPart) : nullptr;
  if (engine_.Recording())
    Record("ApplyBodyPartTask", engine_.tasks != nullptr ? engine_.tasks->NameOf(task) : std::string("unknown"));
  if (t == nullptr) return false;
  // Body parts only add up: applying the same one twice lists it and its meshes twice, until
  // ReleaseResources clears them.
  state_.body_parts.push_back(t->resource);
  body_part_meshes_.insert(body_part_meshes_.end(), t->piece.meshes.begin(), t->piece.meshes.end());
  return true;
}

bool Wardrobe::ApplyAdornmentTask(int index, ZARO::ITask* task) {
  const Task* t = engine_.tasks != nullptr ? engine_.tasks->PieceOf(task, TaskKind::kAdornment) : nullptr;
  if (engine_.Recording())
    Record("ApplyAdornmentTask", index,
           engine_.tasks != nullptr ? engine_.tasks->NameOf(task) : std::string("unknown"));
  if (t == nullptr || index < 0 || index >= adornments_) return false;
  // The piece is read from the task, which stays live and can be applied again, to another slot
  // for example.
  PutOnAdornment(index, t->resource, t->piece);
  return true;
}

bool Wardrobe::ApplyCosmeticTask(int index, ZARO::ITask* task) {
  const Task* t = engine_.tasks != nullptr ? engine_.tasks->PieceOf(task, TaskKind::kCosmetic) : nullptr;
  if (engine_.Recording())
    Record("ApplyCosmeticTask", index, engine_.tasks != nullptr ? engine_.tasks->NameOf(task) : std::string("unknown"));
  if (t == nullptr || index < 0 || index >= cosmetics_) return false;
  // A cosmetic makes no object; it is kept as text, so "a.dds" with second name "b" becomes
  // "a.dds|b".
  state_.cosmetics[index] = t->resource + "|" + t->second_name;
  return true;
}

bool Wardrobe::SetBodyPartResource(const char* resource) {
  const std::string file = resource != nullptr ? resource : "";
  Record("SetBodyPartResource", file);
  Descriptor piece;
  // An empty name is refused without a failure line, while a file that does not load gets one from
  // LoadPiece.
  if (file.empty() || !LoadPiece(file, &piece)) return false;
  state_.body_parts.push_back(file);
  body_part_meshes_.insert(body_part_meshes_.end(), piece.meshes.begin(), piece.meshes.end());
  return true;
}

bool Wardrobe::SetAdornmentResource(int index, const char* resource) {
  const std::string file = resource != nullptr ? resource : "";
  Record("SetAdornmentResource", index, file);
  if (index < 0 || index >= adornments_) return false;
  // An empty or null resource is the way to clear a slot, and it succeeds even when the slot was
  // empty.
  if (file.empty()) {
    TakeOffAdornment(index);
    return true;
  }
  Descriptor piece;
  // Loading comes before the slot is touched, so a file that fails leaves the old adornment on.
  if (!LoadPiece(file, &piece)) return false;
  PutOnAdornment(index, file, piece);
  return true;
}

int Wardrobe::SetCosmetic(int index, const char* resource, const char* second_name) {
  const std::string file = resource != nullptr ? resource : "";
  const std::string second = second_name != nullptr ? second_name : "";
  Record("SetCosmetic", index, file, second);
  if (index < 0 || index >= cosmetics_) return 0;
  if (file.empty()) {
    state_.cosmetics.erase(index);
    return 1;
  }
  Descriptor piece;
  // The piece is loaded only to learn whether the file is good; its contents are not kept.
  if (!LoadPiece(file, &piece)) return 0;
  state_.cosmetics[index] = file + "|" + second;
  return 1;
}

ZARO::IMoveObject* Wardrobe::GetAdornmentObject(int index) {
  if (index < 0 || index >= adornments_) return nullptr;
  ObjectCore* object = adornment_objects_[static_cast<std::size_t>(index)];
  // The object is lent, not given: it dies when the slot is changed or emptied, or the resources
  // are released.
  return object != nullptr ? object->AsMoveObject() : nullptr;
}

void Wardrobe::SetAdornmentHidden(int index, bool hidden) {
  Record("SetAdornmentHidden", index, hidden);
  if (hidden) {
    // Hiding is noted by index, apart from the piece, so it can come before the piece and outlasts
    // a change of it. The index is not range-checked.
    state_.hidden_adornments.insert(index);
  } else {
    state_.hidden_adornments.erase(index);
  }
}

namespace {

std::string Row(const float* values, int count) {
  std::string out = "[";
  // A null row is written as zeros, so a count of 4 gives "[0 0 0 0]".
  for (int i = 0; i < count; ++i) out += (i != 0 ? " " : "") + (values != nullptr ? FormatValue(values[i]) : "0");
  return out + "]";
}

std::string Key(const char* kind, int index, const char* what, const char* name) {
  // Kind "adornment", index 2, "colour" and name "x" give "adornment 2 colour x", which keeps
  // equal names on different pieces or of different sorts apart.
  return std::string(kind) + " " + std::to_string(index) + " " + what + " " + name;
}

}  // namespace

void Wardrobe::EnableValue(const char* kind, int index, const char* what, const char* name, bool on) {
  // The first letter of what picks the journal's operation name, so "colour" is journaled as a
  // colour matrix and anything else as a shader vector.
  Record(what[0] == 'c' ? "EnableColorMatrix" : "EnableShaderVector", kind, index, name, on);
  if (name == nullptr) return;
  if (on) {
    // Being switched on is kept apart from the value itself, so either may be set first, and
    // switching off does not lose the value.
    state_.piece_values_on.insert(Key(kind, index, what, name));
  } else if (!state_.piece_values_on.empty()) {
    // The test for an empty set above spares building the key when nothing is on.
    state_.piece_values_on.erase(Key(kind, index, what, name));
  }
}

int Wardrobe::SetColorMatrix(const char* kind, int index, const char* channel, const float* const rows[5]) {
  std::string values;
  // Five rows of four values are joined by commas into one string. A single row may be null, but
  // rows itself must not be.
  for (int r = 0; r < 5; ++r) values += (r != 0 ? "," : "") + Row(rows[r], 4);
  Record("SetColorMatrix", kind, index, channel, values);
  if (channel == nullptr) return 0;
  // Setting the same key again replaces the earlier values.
  state_.piece_values[Key(kind, index, "colour", channel)] = values;
  return 1;
}

int Wardrobe::SetShaderVector(const char* kind, int index, const char* variable, const float xyzw[4]) {
  const std::string values = Row(xyzw, 4);
  Record("SetShaderVector", kind, index, variable, values);
  if (variable == nullptr) return 0;
  state_.piece_values[Key(kind, index, "vector", variable)] = values;
  return 1;
}

void Wardrobe::ReleaseResources() {
  Record("ReleaseResources");
  for (ObjectCore*& object : adornment_objects_) {
    delete object;
    // Slots are nulled rather than removed, so the vector keeps its length and later index checks
    // still hold.
    object = nullptr;
  }
  state_.body_parts.clear();
  body_part_meshes_.clear();
  state_.adornments.clear();
  state_.cosmetics.clear();
  // Hidden and animated marks and the piece values are not cleared, so they apply again to pieces
  // put on later.
  state_.resources_released = true;
}

void Wardrobe::RestoreResources() {
  Record("RestoreResources");
  // Only the mark is cleared; the lists emptied by ReleaseResources fill again as pieces are
  // applied or set.
  state_.resources_released = false;
}

void Wardrobe::SetAdornmentAnimated(int index, bool animated) {
  Record("SetAdornmentAnimated", index, animated);
  state_.adornments_animated[index] = animated;
}

void Wardrobe::RestartAdornment(int index) { Record("RestartAdornment", index); }

}  // namespace headless_engine
