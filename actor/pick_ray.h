#pragma once
// The pick ray of a screen point, as the UI scenes' actors pick: the point
// is turned into the camera's pixel (counted from the bottom-left of the
// view), and the renderer of the owner's render system gives the ray.
#include "engine/kov_types.h"

namespace KOV_CLIENT {

class ActorManager;

// Without a view rectangle (left, top, height) x stays and y is counted
// from the bottom of a view viewHeight high; with one, both are taken
// relative to the rectangle.
void ScreenPointToPixel(int x, int y, int viewHeight, const float* view, int* outX, int* outY);

// False (origin and direction untouched) when owner has no renderer. The
// direction is the renderer's, not normalised.
bool MakePickRay(ActorManager* owner, int x, int y, int viewHeight, const float* view, KOVVec3* origin,
                 KOVVec3* direction);

}  // namespace KOV_CLIENT
