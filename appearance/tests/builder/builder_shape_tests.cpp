// The builder's handle, its starting state and its position classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/avatar_appearance_helper.h"
#include "items/stand_in.h"
#include "os/console_stand_in.h"

namespace {

using namespace KOV_CLIENT;

// Returns the text after the marker in each captured console line, in output order, and skips
// lines without it. The offset 12 is the length of the marker, including its trailing space.
std::vector<std::string> AssertedExpressions() {
  std::vector<std::string> expressions;
  for (const std::string& line : os::LastConsoleLines()) {
    const auto at = line.find("expression: ");
    if (at != std::string::npos) expressions.push_back(line.substr(at + 12));
  }
  return expressions;
}

// Each row leaves out some of the three contexts and lists the expressions expected in the
// console, in the order the constructor checks them. The pointers must be stored as given, null or
// not.
TEST(AppearanceBuilderShape, EachMissingContextWritesItsAssertionLineAndTheBuilderIsStillMade) {
  items::StandIn services;
  // An arbitrary non-null address is enough, because the test only compares the pointer.
  auto* avatar = reinterpret_cast<CHumanActorEx*>(0x10);  // never touched by the constructor
  auto* wndMng = reinterpret_cast<HostUI*>(0x20);
  const struct {
    CHumanActorEx* avatar;
    IWellknown* wellknown;
    HostUI* wndMng;
    std::vector<std::string> expressions;
  } cases[] = {
      {avatar, services.Player(), wndMng, {}},
      {nullptr, services.Player(), wndMng, {"avatar"}},
      {avatar, nullptr, wndMng, {"iwellknown"}},
      {avatar, services.Player(), nullptr, {"pWndMng"}},
      {nullptr, nullptr, nullptr, {"avatar", "iwellknown", "pWndMng"}},
  };
  for (const auto& c : cases) {
    // Lines from the previous row would otherwise count towards this one.
    os::ClearConsoleLines();
    AvatarAppearanceHelperEx handle(c.avatar, c.wellknown, c.wndMng, 1, 99);
    EXPECT_EQ(AssertedExpressions(), c.expressions);
    // Stops the test here if there is no implementation, since the next checks read through it.
    ASSERT_NE(handle.m_pImpl, nullptr);
    EXPECT_EQ(handle.m_pImpl->m_avatar, c.avatar);
    EXPECT_EQ(handle.m_pImpl->m_wellknown, c.wellknown);
    EXPECT_EQ(handle.m_pImpl->m_wndMng, c.wndMng);
  }
  EXPECT_EQ(services.OpenReferences(), 0) << "the constructor asks the services nothing";
}

TEST(AppearanceBuilderShape, ANewBuilderHoldsTheStartingValues) {
  // Null contexts are allowed at construction, so the starting values can be checked without an
  // avatar or services.
  AvatarAppearanceHelperImpl builder(nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(builder.m_male, 1);
  EXPECT_EQ(builder.m_sync, 0);
  EXPECT_EQ(builder.m_immediateDownloads, 1);
  EXPECT_EQ(builder.m_exclusiveMask, 0u);
  EXPECT_TRUE(builder.m_pendingPositions.empty());
  EXPECT_TRUE(builder.m_appliedIds.empty());
  EXPECT_EQ(builder.m_cosmeticsAllowed, 1);
  EXPECT_TRUE(builder.m_noBrowFace.empty());
  EXPECT_EQ(builder.m_exceptOnly, 0);
  EXPECT_TRUE(builder.m_exceptIds.empty());
  EXPECT_TRUE(builder.m_colourLayers.empty());
  EXPECT_EQ(builder.m_resetPartColour, 0);
  // The colour applier exists from the start, unlike m_initCloth, which is still null after
  // construction.
  ASSERT_NE(builder.m_colourApplier, nullptr) << "made with the builder";
  EXPECT_EQ(builder.m_initCloth, nullptr);
  EXPECT_EQ(builder.m_underwearVariant55, 1u);
  EXPECT_EQ(builder.m_underwearVariant56, 1u);
  EXPECT_EQ(builder.m_complexionId, -1);
}

TEST(AppearanceBuilderShape, EveryPositionHasExactlyOneClass) {
  // One letter per position, grouped by range: 0-9, 10-22, 23-33, 34-40 with the effect position
  // 36 among body parts, 41-47, 48-50, 51-54, 55-57 and 58-63.
  const std::string expected =  // b body part, s sub-part, e effect adornment, h holder, c cosmetic, u underwear
      "bbbbbbbbbb"
      "sssssssssssss"
      "eeeeeeeeeee"
      "bbebbbb"
      "hhhhhhh"
      "eee"
      "cccc"
      "uus"
      "eeeebb";
  // Guards the indexing by position in the loop below.
  ASSERT_EQ(expected.size(), 64u);
  // Runs one step past both ends, so -1 and 64 must belong to no class.
  for (int position = -1; position <= 64; ++position) {
    // Each matching predicate adds its letter. A position in two classes gives two letters and one
    // in none gives an empty string, so both cases fail the comparison.
    std::string classes;
    if (IsBodyPartPosition(position)) classes += 'b';
    if (IsSubPartPosition(position)) classes += 's';
    if (IsEffectAdornmentPosition(position)) classes += 'e';
    if (IsResourceHolderPosition(position)) classes += 'h';
    if (IsCosmeticPosition(position)) classes += 'c';
    if (IsUnderwearPosition(position)) classes += 'u';
    const bool inside = position >= 0 && position < 64;
    EXPECT_EQ(classes, inside ? std::string(1, expected[position]) : "") << "position " << position;
    // Sub-part positions count from 10, so 12 gives 2 and 22 gives 12. Position 57 is tested first
    // because it takes the next index, 13, and not 47.
    EXPECT_EQ(SubPartIndex(position), position == 57 ? 13 : classes == "s" ? position - 10 : -1) << position;
  }
}

}  // namespace
