// Still minimal: the issue of the appearance's late steps grows it.
#include "appearance/exquisite_colour_applier.h"

namespace KOV_CLIENT {

void ExquisiteColourApplier::ApplyChangedExquisiteColours(const PlayerFullInfo&) {}
void ExquisiteColourApplier::ApplyExquisiteColours(const AppearanceBuildRecord&) {}
void ExquisiteColourApplier::ResetPartColours(std::int32_t, std::int64_t) {}
void ExquisiteColourApplier::ApplyPartColours(std::int32_t, std::int64_t, const ExquisiteProcessParam&) {}
void ExquisiteColourApplier::ComputeExquisiteColours(std::uint64_t, const ExquisiteChannelMap&, ExquisiteColourMap&) {}

void MergeExquisiteColours(ExquisiteColourMap&, const ExquisiteColourMap&) {}

}  // namespace KOV_CLIENT
