// The dyes of a player's items: each dyed item's bottles turned into colour
// matrices by its exquisite process definition, and its first plain colour,
// handed to the avatar part by part.
#include "appearance/exquisite_colour_applier.h"

#include <algorithm>

#include "actor/human_actor_ex.h"
#include "appearance/appearance_build_record.h"
#include "core/log/log.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "records/appearance_records.h"
#include "records/exquisite_process.h"

namespace KOV_CLIENT {
namespace {

// The row a selector sets (0 to 3), or -1 for a text that is none of the four.
int SelectedRow(const std::string& selector) {
  static constexpr const char* kSelectors[4] = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1"};
  for (int row = 0; row < 4; ++row)
    if (selector == kSelectors[row]) return row;
  return -1;
}

// A process entry's selectors by channel, in entry order.
ExquisiteChannelMap ChannelMapOf(const ExquisiteProcessEntry& entry) {
  ExquisiteChannelMap channels;
  for (const auto& [channel, selector] : entry.channels) channels[channel].push_back(selector);
  return channels;
}

// What every step of a dyed item needs: the item services' entry of the
// item and its dress info. Empty (dress null) when any is missing.
class DyedItem {
 public:
  DyedItem(IWellknown* wellknown, std::int64_t id) : m_items(wellknown) {
    IZkResMng* resMng = m_items ? m_items->GetResMng() : nullptr;
    const IItem* item = resMng != nullptr ? resMng->GetItemConfig(static_cast<std::uint64_t>(id)) : nullptr;
    m_dress = item != nullptr ? item->GetDressInfo() : nullptr;
  }
  const IDressInfo* dress() const { return m_dress; }

 private:
  InterfacePtr<IZkItemPlayer> m_items;
  const IDressInfo* m_dress = nullptr;
};

}  // namespace

void ExquisiteColourApplier::ApplyChangedExquisiteColours(const PlayerFullInfo& info) {
  AppearanceBuildRecord record;
  record = info;
  ApplyExquisiteColours(record);
}

void ExquisiteColourApplier::ApplyExquisiteColours(const AppearanceBuildRecord& record) {
  for (std::int32_t position = 0; position < kBodyPartPositions; ++position) {
    const long long id = record.Items()[position];
    if (id == 0) continue;
    ResetPartColours(position, id);
    const auto found = record.m_exquisite_params.find(id);
    if (found != record.m_exquisite_params.end()) ApplyPartColours(position, id, found->second);
  }
}

void ExquisiteColourApplier::ResetPartColours(std::int32_t position, std::int64_t id) {
  if (m_avatar == nullptr) return;
  const DyedItem dyed(m_wellknown, id);
  const ExquisiteProcessDefinition* definition =
      dyed.dress() != nullptr ? dyed.dress()->GetExquisiteDefinition() : nullptr;
  if (definition != nullptr) {
    // A suit dyed at its main position had its colours on every part it wears.
    if (!definition->groups.empty() && dyed.dress()->GetMainPosition() == position) {
      for (const DressResource& resource : dyed.dress()->GetResourceList())
        m_avatar->clearDressColor(EngineBodyPartIndex(resource.position), "");
    } else {
      m_avatar->clearDressColor(EngineBodyPartIndex(position), "");
    }
  }
  m_avatar->clearPartShade(EngineBodyPartIndex(position), "");
}

void ExquisiteColourApplier::ApplyPartColours(std::int32_t position, std::int64_t id,
                                              const ExquisiteProcessParam& param) {
  if (m_avatar == nullptr) return;
  const DyedItem dyed(m_wellknown, id);
  const IDressInfo* dress = dyed.dress();
  if (dress == nullptr) return;

  if (const ExquisiteProcessDefinition* definition = dress->GetExquisiteDefinition()) {
    const bool grouped = !definition->groups.empty();
    const std::int32_t mainPosition = dress->GetMainPosition();
    const std::int32_t partKey = grouped && mainPosition != position ? mainPosition : position;
    const auto bottles = param.dye_bottles.find(partKey);
    if (bottles != param.dye_bottles.end()) {
      std::map<std::int32_t, ExquisiteColourMap> byTarget;
      ExquisiteColourMap single;
      for (const auto& [area, bottle] : bottles->second.bottles) {
        const std::uint64_t colourItem = static_cast<std::uint64_t>(bottle.dye_bottle_id);
        if (grouped) {
          const ExquisiteProcessGroup* group = GetProcessList(*definition, bottle.paint_area_id);
          if (group == nullptr) continue;
          for (const auto& [target, entryId] : *group) {
            const ExquisiteProcessEntry* entry = FindProcessEntry(*definition, entryId);
            if (entry == nullptr) continue;
            ExquisiteColourMap computed;
            ComputeExquisiteColours(colourItem, ChannelMapOf(*entry), computed);
            const auto [at, added] = byTarget.try_emplace(target, std::move(computed));
            if (!added) MergeExquisiteColours(at->second, computed);
          }
        } else {
          const ExquisiteProcessEntry* entry = FindProcessEntry(*definition, bottle.paint_area_id);
          if (entry == nullptr) continue;
          ExquisiteColourMap computed;
          ComputeExquisiteColours(colourItem, ChannelMapOf(*entry), computed);
          MergeExquisiteColours(single, computed);
        }
      }
      if (!byTarget.empty()) {
        for (const auto& [target, colours] : byTarget) {
          if (mainPosition != position && target != position) continue;
          for (const auto& [channel, c] : colours)
            m_avatar->setDressColor(EngineBodyPartIndex(target), channel.c_str(), c.rows[0], c.rows[1], c.rows[2],
                                    c.rows[3], c.rows[4]);
        }
      } else {
        for (const auto& [channel, c] : single)
          m_avatar->setDressColor(EngineBodyPartIndex(position), channel.c_str(), c.rows[0], c.rows[1], c.rows[2],
                                  c.rows[3], c.rows[4]);
      }
    }
  }

  // The plain colour: the first colour item given, whether or not it is one.
  const auto* plain = dress->GetPlainColourChannels();
  if (plain == nullptr) return;
  const auto channels = plain->find(position);
  if (channels == plain->end()) return;
  const std::int32_t part = EngineBodyPartIndex(position);
  m_avatar->clearPartShade(part, "");
  for (const auto& [key, colourItem] : param.glow_bottles) {
    if (colourItem <= 0) continue;
    InterfacePtr<IZkItemPlayer> items(m_wellknown);
    IZkResMng* resMng = items ? items->GetResMng() : nullptr;
    const IItem* item = resMng != nullptr ? resMng->GetItemConfig(static_cast<std::uint64_t>(colourItem)) : nullptr;
    if (const IColourInfo* colour = item != nullptr ? item->GetColourInfo() : nullptr) {
      const float r = colour->GetRed(), g = colour->GetGreen(), b = colour->GetBlue(), a = colour->GetAlpha();
      for (const ExquisiteProcessEntry& entry : channels->second)
        for (const auto& [channel, selectors] : ChannelMapOf(entry))
          m_avatar->setPartShade(part, channel.c_str(), r, g, b, a);
    }
    break;
  }
}

void ExquisiteColourApplier::ComputeExquisiteColours(std::uint64_t colourItem, const ExquisiteChannelMap& channels,
                                                     ExquisiteColourMap& out) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  IZkResMng* resMng = items ? items->GetResMng() : nullptr;
  const IItem* item = resMng != nullptr ? resMng->GetItemConfig(colourItem) : nullptr;
  const IColourInfo* info = item != nullptr ? item->GetColourInfo() : nullptr;
  if (info == nullptr) return;
  std::vector<float> values;
  info->GetColourValues(values);
  values.resize(4, 0.0f);  // a shorter list reads 0 for what it lacks
  const float strength = info->GetColourStrength();
  for (const auto& [channel, selectors] : channels) {
    float rows[5][4] = {};
    for (const std::string& selector : selectors) {
      const int row = SelectedRow(selector);
      if (row < 0) {
        g_Log<LogCat::SystemLog, LogLevel::error>("[SetExquisiteColor]", "channel errror:", selector);
        continue;
      }
      for (int c = 0; c < 4; ++c) rows[row][c] = values[c] * strength;
      rows[4][row] = std::min(rows[4][row] + 1.0f, 1.0f);
    }
    out.try_emplace(channel, channel, rows);
  }
}

void MergeExquisiteColours(ExquisiteColourMap& into, const ExquisiteColourMap& from) {
  for (const auto& [channel, colour] : from) {
    const auto [at, added] = into.try_emplace(channel, colour);
    if (!added) at->second += colour;
  }
}

}  // namespace KOV_CLIENT
