#pragma once
// What the loading operations copy from the entity that makes them.
#include <string>

namespace KOV_CLIENT {

class CSkeletonModelEntity;

// An action on one of a skeleton model's four channels.
struct ActionRecord {
  int channel = 0;
  std::string actionName;
  bool loop = false;
  int engineParam = 0;  // 0 for humans, 1 for pets
  bool male = false;
  CSkeletonModelEntity* entity = nullptr;
};

// A body part of an avatar (pet 0) or a pet (pet 1).
struct BodypartRecord {
  int pet = 0;
  int position = 0;
  int lodLevel = 0;
  CSkeletonModelEntity* entity = nullptr;
};

// Where an adornment sits on its wearer: six values and whether they hold.
struct AdornmentOffset {
  float values[6] = {0, 0, 0, 0, 0, 0};
  bool valid = false;
};

struct AdornmentOperationRecord {
  int lodLevel = 0;
  int index = 0;
  CSkeletonModelEntity* entity = nullptr;
  AdornmentOffset offset;
};

struct CosmeticRecord {
  int lodLevel = 0;
  int index = 0;  // 0 to 3
  std::string secondName;
  std::string resourceName;
  CSkeletonModelEntity* entity = nullptr;
};

}  // namespace KOV_CLIENT
