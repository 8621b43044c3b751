#pragma once
// ExquisiteColourApplier: puts a player's dyes on an avatar, body part by
// body part: the exquisite colour matrices of every dyed item and its plain
// colours, through the avatar's colour operations. The appearance builder
// keeps one for its avatar; the change-appearance listener makes one a call.
// An applier is used by one thread at a time (it keeps scratch space).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/avatar_pieces.h"

class ExquisiteProcessParam;
class IDressInfo;
struct ExquisiteProcessEntry;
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
  // One channel's matrix of the part being dyed; the name is the process
  // entry's own.
  struct TintedChannel {
    std::int32_t target;
    const std::string* channel;
    float rows[5][4];
  };
  void ResetPartColours(std::int32_t position, const IDressInfo& dress);
  void ApplyPartColours(std::int32_t position, const IDressInfo& dress, const ExquisiteProcessParam& param);
  void ApplyExquisiteBottles(std::int32_t position, const IDressInfo& dress, const ExquisiteProcessParam& param);
  // A bottle's colour item's colour, times its strength; false for an item
  // that is no colour. Each is asked for once a pass (m_bottles).
  bool BottleColour(std::uint64_t id, float (&colour)[4]);
  // The common case of TintEntry, when the entry's channels are, in their
  // order, the first ones kept for target: each is added where it stands
  // (they are then in name order, each name once). False, with nothing
  // done, for any other entry.
  bool TintKnownChannels(std::int32_t target, const ExquisiteProcessEntry& entry, const float (&colour)[4]);
  // The entry's channels coloured by colour, added to m_tinted under target.
  void TintEntry(std::int32_t target, const ExquisiteProcessEntry& entry, const float (&colour)[4]);
  struct OrderedChannel {
    std::uint32_t index;  // in the entry's channels
    bool sameAsBefore;    // its name is the one before's
  };
  // The entry's channels ordered by name, equal names in entry order.
  const std::vector<OrderedChannel>& ChannelOrder(const ExquisiteProcessEntry& entry);

  CHumanActorEx* m_avatar;  // not owned
  IWellknown* m_wellknown;  // not owned
  // Scratch of one ApplyPartColours, kept so that dyeing allocates nothing
  // once warm. m_tinted is ordered by target then channel name.
  std::vector<TintedChannel> m_tinted;
  std::vector<OrderedChannel> m_order;
  std::vector<float> m_values;
  struct KnownBottle {
    std::uint64_t id;
    bool isColour;
    float colour[4];
  };
  std::vector<KnownBottle> m_bottles;
};

// Channels into lacks are copied; the others are added to.
void MergeExquisiteColours(ExquisiteColourMap& into, const ExquisiteColourMap& from);

}  // namespace KOV_CLIENT
