#pragma once
// Degrees and radians: the one pair of factors every conversion uses, in
// single precision, so that stored angles and the engine's rotations agree
// wherever they are converted.

// 180 / pi as a float one unit in the last place below the nearest one: the
// stored angles were made with it.
inline constexpr float kDegreesPerRadian = 57.2957763671875f;
// pi / 180 as a float.
inline constexpr float kRadiansPerDegree = 0.017453292f;
