#pragma once
// ExquisiteColourApplier: puts a player's dyes on an avatar, body part by
// body part: the exquisite colour matrices of every dyed item and its plain
// colours, through the avatar's colour operations. The appearance builder
// keeps one for its avatar; the change-appearance listener makes one a call.
//
// Still minimal: every operation takes its arguments and changes nothing;
// the issue of the appearance's late steps grows it in place.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/avatar_entity.h"

class ExquisiteProcessParam;
class IWellknown;
class PlayerFullInfo;

namespace KOV_CLIENT {

class AppearanceBuildRecord;
class CHumanActorEx;

// A material channel's row selectors, in entry order, by channel name.
using ExquisiteChannelMap = std::map<std::string, std::vector<std::string>>;
using ExquisiteColourMap = std::map<std::string, ExquisiteColor>;

class ExquisiteColourApplier {
 public:
  // Neither is owned; either may be null (nothing is then coloured).
  ExquisiteColourApplier(CHumanActorEx* avatar, IWellknown* iwellknown) : m_avatar(avatar), m_wellknown(iwellknown) {}

  // A record made from info, then ApplyExquisiteColours on it.
  void ApplyChangedExquisiteColours(const PlayerFullInfo& info);
  // Every worn position reset, then dyed when the record holds its item's
  // parameters.
  void ApplyExquisiteColours(const AppearanceBuildRecord& record);
  void ResetPartColours(std::int32_t position, std::int64_t id);
  void ApplyPartColours(std::int32_t position, std::int64_t id, const ExquisiteProcessParam& param);
  // One colour per channel of channels, added to out.
  void ComputeExquisiteColours(std::uint64_t colourItem, const ExquisiteChannelMap& channels, ExquisiteColourMap& out);

  CHumanActorEx* avatar() const { return m_avatar; }
  IWellknown* wellknown() const { return m_wellknown; }

 private:
  CHumanActorEx* m_avatar;  // not owned
  IWellknown* m_wellknown;  // not owned
};

// Channels into lacks are copied; the others are added to.
void MergeExquisiteColours(ExquisiteColourMap& into, const ExquisiteColourMap& from);

}  // namespace KOV_CLIENT
