#include "core/cached_cast.h"

#include <gtest/gtest.h>

namespace KOV_CLIENT {
namespace {

struct Base {
  virtual ~Base() = default;
  int base = 0;
};
struct Other {
  virtual ~Other() = default;
  int other = 0;
};
struct Left : Base {
  int left = 1;
};
struct Right : Base {
  int right = 2;
};
// Other sits at a non-zero place, and Base twice (through Left and Right).
struct Both : Left, Other, Right {
  int both = 3;
};
struct Plain : Base {};

// Every answer is dynamic_cast's, whichever classes came before, so a
// repeat taken from the last one must never carry a stale step.
TEST(CachedDynamicCastTest, AnswersAsDynamicCastInEveryOrder) {
  Both both;
  Plain plain;
  Left left;
  Base* viaLeft = static_cast<Left*>(&both);
  Base* viaRight = static_cast<Right*>(&both);
  Base* sequence[] = {viaLeft, viaLeft, viaRight, viaRight, &plain, viaLeft, &left, &left, viaRight, nullptr, &plain};
  for (int round = 0; round < 2; ++round) {
    for (Base* from : sequence) {
      EXPECT_EQ(CachedDynamicCast<Other>(from), dynamic_cast<Other*>(from));
      EXPECT_EQ(CachedDynamicCast<Right>(from), dynamic_cast<Right*>(from));
      EXPECT_EQ(CachedDynamicCast<Left>(from), dynamic_cast<Left*>(from));
      EXPECT_EQ(CachedDynamicCast<Both>(from), dynamic_cast<Both*>(from));
    }
  }
  // The cross cast lands on Other's own part of the whole object.
  EXPECT_EQ(CachedDynamicCast<Other>(viaRight), static_cast<Other*>(&both));
  EXPECT_EQ(CachedDynamicCast<Other>(viaRight)->other, 0);
}

// More classes in turn than the cache keeps: each one comes back after the
// others have pushed it out, and is answered as the first time.
template <int N>
struct Many : Base {
  int many = N;
};

TEST(CachedDynamicCastTest, AnswersAsDynamicCastPastTheClassesItKeeps) {
  Many<0> m0;
  Many<1> m1;
  Many<2> m2;
  Many<3> m3;
  Many<4> m4;
  Many<5> m5;
  Many<6> m6;
  Many<7> m7;
  Many<8> m8;
  Many<9> m9;
  Base* sequence[] = {&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9};
  for (int round = 0; round < 3; ++round) {
    for (Base* from : sequence) {
      EXPECT_EQ(CachedDynamicCast<Many<3>>(from), dynamic_cast<Many<3>*>(from));
      EXPECT_EQ(CachedDynamicCast<Many<9>>(from), dynamic_cast<Many<9>*>(from));
    }
  }
  EXPECT_EQ(CachedDynamicCast<Many<3>>(static_cast<Base*>(&m3))->many, 3);
}

}  // namespace
}  // namespace KOV_CLIENT
