#pragma once
// Four float lanes for the transforms' hot loops. Each lane's arithmetic is
// the single-precision arithmetic of one float, so a loop over lanes gives
// the bits an element-by-element loop would.

using Float4 = float __attribute__((vector_size(16)));
