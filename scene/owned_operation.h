#pragma once
// How an entity's queues and the render system hold an operation
// (scene/operation.h): owned once, ended by its Release (cancelled, then
// deleted) when the handle goes.
#include "core/released.h"

namespace KOV_CLIENT {

class Operation;
using OwnedOperation = Released<Operation>;

}  // namespace KOV_CLIENT
