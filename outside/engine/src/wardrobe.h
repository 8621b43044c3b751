#pragma once
// What an avatar or a pet wears: body parts, adornments by index (each an
// object of its own that goes with the wearer) and, for avatars, cosmetics
// by index. Pieces come from finished piece tasks or from their files at
// once; what is worn is kept in the wearer's state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "descriptor.h"
#include "engine/skeleton.h"
#include "engine_state.h"

namespace headless_engine {

class ObjectCore;

class Wardrobe {
 public:
  Wardrobe(EngineState& engine, ObjectState& state, const std::string& wearer, int adornments, int cosmetics);
  ~Wardrobe();
  Wardrobe(const Wardrobe&) = delete;
  Wardrobe& operator=(const Wardrobe&) = delete;

  bool ApplyBodyPartTask(ZARO::ITask* task);
  bool ApplyAdornmentTask(int index, ZARO::ITask* task);
  bool ApplyCosmeticTask(int index, ZARO::ITask* task);
  bool SetBodyPartResource(const char* resource);
  bool SetAdornmentResource(int index, const char* resource);
  int SetCosmetic(int index, const char* resource, const char* second_name);
  ZARO::IMoveObject* GetAdornmentObject(int index);
  void SetAdornmentHidden(int index, bool hidden);
  // kind "part" or "adornment"; what "colour" or "vector" values a piece keeps.
  void EnableValue(const char* kind, int index, const char* what, const char* name, bool on);
  int SetColorMatrix(const char* kind, int index, const char* channel, const float* const rows[5]);
  int SetShaderVector(const char* kind, int index, const char* variable, const float xyzw[4]);
  void ReleaseResources();
  void RestoreResources();
  void SetAdornmentAnimated(int index, bool animated);
  void RestartAdornment(int index);
  // The meshes of the body parts worn, in the order put on.
  const std::vector<MeshDesc>& BodyPartMeshes() const { return body_part_meshes_; }

 private:
  template <class... A>
  void Record(const char* operation, const A&... values);
  // The piece of a file now; false (with the failure journalled) when it does not load.
  bool LoadPiece(const std::string& file, Descriptor* piece);
  void PutOnAdornment(int index, const std::string& file, const Descriptor& piece);
  void TakeOffAdornment(int index);

  EngineState& engine_;
  ObjectState& state_;
  std::string wearer_;
  int adornments_, cosmetics_;
  std::vector<ObjectCore*> adornment_objects_;  // by index, null: none
  std::vector<MeshDesc> body_part_meshes_;
};

}  // namespace headless_engine
