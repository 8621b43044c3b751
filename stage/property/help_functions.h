#pragma once
// The free functions that some properties bind in place of a member
// operation of their entity (applier.h's HelpFunc kinds). The entity is
// never null here: the appliers call only with one.
#include <string>

#include "engine/kov_types.h"
#include "stage/curve/kov_vec3_2.h"

namespace ZARO {
class INewShader;
}  // namespace ZARO

namespace KOV_CLIENT {

class Actor;
class C3DEntity;
class CModelEntity;

// The whole placement from one value: row 0 the position, row 1 three
// rotation angles in radians, row 2 the scale.
void SetEntityLocationFromMat3(C3DEntity* entity, const KOVMat3& value);
void SetActorLocationFromMat3(Actor* actor, const KOVMat3& value);

// Moves the entity, keeping the rotation and scale of its location.
void SetLocationPosition(C3DEntity* entity, const KOVVec3& position);

// Places the actor at the value's point and turns it to face along the
// value's direction, keeping its scale. A zero direction, or one straight
// up or down (no turning axis), keeps the actor's rotation.
void SetActorPathPosition(Actor* actor, const KOVVec3_2& value);

// One variable of one of the model's shaders (a shader or variable the
// engine refuses stays as it was).
void SetModelShaderInt(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable, int value);
void SetModelShaderFloat(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable, float value);
void SetModelShaderString(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                          const std::string& value);
void SetModelShaderMat4(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                        const KOVMat4& value);
void SetModelShaderVec4(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                        const KOVVec4& value);

}  // namespace KOV_CLIENT
