#pragma once
// The pieces of a dressed avatar's look as AvatarEntity keeps them and its
// callers hand them over: how many of each kind, colour matrices and
// factors, adornment records, the gradient fade's start and shader vectors.
// Small on purpose: what only names a piece need not see the entity.
#include <string>

#include "scene/operation_records.h"

namespace KOV_CLIENT {

// Body parts at positions 0 to 11 (55 and 56 beside them), adornments,
// cosmetics.
inline constexpr int kAvatarBodyParts = 12;
inline constexpr int kAvatarAdornments = 14;
inline constexpr int kAvatarCosmetics = 4;

// The colour matrix of one material channel: rows 0 to 3 the matrix, row 4
// marks with 1 each of them that was set (a sum of colours counts them).
// The appearance library computes them; the entity keeps and re-sends them.
struct ExquisiteColor {
  ExquisiteColor() = default;
  ExquisiteColor(std::string channelName, const float (&values)[5][4]);

  // The channel becomes other's; all twenty values are added.
  ExquisiteColor& operator+=(const ExquisiteColor& other);

  std::string channel;
  float rows[5][4] = {};
};

struct BodyPartColorPair {
  float factorA[4] = {1, 1, 1, 1};
  float factorB[4] = {0, 0, 0, 1};
};

struct AdornmentRecord {
  std::string resourceName;
  AdornmentOffset offset;
};

// What a gradient fade begins with: a colour of three values or null, two
// values and a name (null for none), all the caller's.
struct GradientDissolveBlock {
  const float* colour = nullptr;
  float first = 0;
  float second = 0;
  const char* name = nullptr;
};

struct ShaderVectorValue {
  std::string variable;
  float x = 0, y = 0, z = 0, w = 0;
};

}  // namespace KOV_CLIENT
