#pragma once
// The model side of a model: its shaders (one per sub-mesh), its child
// component, and the sub-mesh boxes a ray is tested against.
#include <map>
#include <string>
#include <vector>

#include "descriptor.h"
#include "engine/objects.h"
#include "engine/stand_in.h"
#include "engine_state.h"

namespace headless_engine {

class Shader final : public ZARO::INewShader {
 public:
  // journal_name "model3.shader0"; the wave form is kept in owner under
  // "shader0.SetWaveForm" and "shader0.SetWaveFormPair".
  Shader(EngineState& engine, ObjectState& owner, std::string journal_name, std::string name);

  const char* GetName() override { return name_.c_str(); }
  int SetMatrix(const char* variable, const KOVMat4* value) override;
  int SetString(const char* variable, const char* value) override;
  int SetVector(const char* variable, float x, float y, float z, float w) override;
  int SetFloat(const char* variable, float value) override;
  int SetInt(const char* variable, int value) override;
  int GetMatrix(const char* variable, KOVMat4* out) override;
  const char* GetString(const char* variable) override;
  int GetVector(const char* variable, float* x, float* y, float* z, float* w) override;
  int GetFloat(const char* variable, float* out) override;
  int GetInt(const char* variable, int* out) override;
  void SetWaveFormPair(int parameter, float a, float b) override;
  void SetWaveForm(ZARO::WaveFormParam parameter, float value) override;

 private:
  enum class Type { kMatrix, kString, kVector, kFloat, kInt };
  struct Value {
    Type type = Type::kInt;
    float numbers[16] = {};
    int integer = 0;
    std::string text;
  };
  // The variable of that type, or null.
  const Value* Find(const char* variable, Type type) const;
  // Stores value (null variable: nothing) and journals "<operation>(<variable>,<values>)".
  int Store(const char* operation, const char* variable, Value value, const std::string& values);
  void Keep(const std::string& operation, const std::string& values);

  EngineState& engine_;
  ObjectState& owner_;
  std::string journal_name_;
  std::string kept_prefix_;  // "shader0."
  std::string name_;
  std::map<std::string, Value> variables_;
};

// A model's component of type 1: the objects drawn with it.
class ChildComponent final : public ZARO::IComponent {
 public:
  ChildComponent(EngineState& engine, ObjectState& owner, ObjectCore& holder)
      : engine_(engine), owner_(owner), holder_(holder) {}
  int GetType() override { return 1; }
  void AddChild(ZARO::IMoveObject* child) override;
  void RemoveChild(ZARO::IMoveObject* child) override;
  void RemoveAllChildren() override;
  // A child released leaves quietly.
  void Forget(ZARO::IMoveObject* gone);

 private:
  void Publish();

  EngineState& engine_;
  ObjectState& owner_;
  ObjectCore& holder_;
  std::vector<ZARO::IMoveObject*> children_;
};

// The hits of a ray on the meshes' boxes (a mesh without a box of its own
// has the model's; none without either) under location, nearest first; at
// most max written, their count answered.
int TestRay(const std::vector<MeshDesc>& meshes, const float* model_box, bool has_model_box, const KOVMat4& location,
            const KOVVec3& origin, const KOVVec3& direction, ZARO::RayHit* hits, int max);

// "<texture>,px,py,sx,sy,r,g,b" as ObjectState::light_maps holds it.
std::string LightMapText(const ZARO::LightMapDesc& desc);

}  // namespace headless_engine
