#pragma once
// A model's shaders: one per sub-mesh, named after the mesh's shader, with
// variables the caller sets and reads back by name and type, and the four
// parameters of its wave form.
#include <cstdint>

#include "engine/api.h"
#include "engine/kov_types.h"

namespace ZARO {

// The wave-form parameters, as the stage's property files number them.
enum WaveFormParam : std::int32_t { WFP_FREQ = 0, WFP_RANGE = 1, WFP_OFFSET = 2, WFP_RANGEOFFSET = 3 };

class ZARO_API INewShader {
 public:
  virtual const char* GetName() = 0;
  // Each setter answers non-zero when the shader took the value (a null
  // variable name it does not). A variable holds one value of one type; a
  // later set of another type replaces it.
  virtual int SetMatrix(const char* variable, const KOVMat4* value) = 0;
  virtual int SetString(const char* variable, const char* value) = 0;
  virtual int SetVector(const char* variable, float x, float y, float z, float w) = 0;
  virtual int SetFloat(const char* variable, float value) = 0;
  virtual int SetInt(const char* variable, int value) = 0;
  // Each getter answers non-zero and writes its outputs only when the
  // variable holds a value of its type.
  virtual int GetMatrix(const char* variable, KOVMat4* out) = 0;
  // The text, which holds until the variable changes; null when there is none.
  virtual const char* GetString(const char* variable) = 0;
  virtual int GetVector(const char* variable, float* x, float* y, float* z, float* w) = 0;
  virtual int GetFloat(const char* variable, float* out) = 0;
  virtual int GetInt(const char* variable, int* out) = 0;
  // A parameter of the wave form by number, two values at once, and by name.
  virtual void SetWaveFormPair(int parameter, float a, float b) = 0;
  virtual void SetWaveForm(WaveFormParam parameter, float value) = 0;

 protected:
  ~INewShader() = default;
};

}  // namespace ZARO
