// The dyes of a player's items: each dyed item's bottles turned into colour
// matrices by its exquisite process definition, and its first plain colour,
// handed to the avatar part by part.
#include "appearance/exquisite_colour_applier.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "actor/human_actor_ex.h"
#include "appearance/appearance_build_record.h"
#include "core/log/log.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "records/appearance_records.h"
#include "records/exquisite_process.h"

namespace KOV_CLIENT {
namespace {

[[gnu::noinline]] unsigned NoSelector(const std::string& selector) {
  g_Log<LogCat::SystemLog, LogLevel::error>("[SetExquisiteColor]", "channel errror:", selector);
  return 0;
}

// The bit of the row a selector sets (rows 0 to 3); none, said as an
// error, for a text that is none of the four.
inline unsigned SelectedRowBit(const std::string& selector) {
  static constexpr char kSelectors[4][8] = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1"};
  if (selector.size() == 7)
    for (unsigned row = 0; row < 4; ++row)
      if (std::memcmp(selector.data(), kSelectors[row], 7) == 0) return 1u << row;
  return NoSelector(selector);
}

// A channel's matrix from the rows its selectors set: each takes the
// colour and is marked once in row 4; the others are 0. Added to rows, or
// put in them. Without branches: which rows a channel sets follows no
// pattern a processor could guess.
template <bool kAdd>
[[gnu::always_inline]] inline void TintRows(unsigned rowBits, const float (&colour)[4], float (&rows)[5][4]) {
  // Row 4 of every set of rows, read whole (built a value at a time it
  // would stall the read that adds it).
  static constexpr auto kMarks = [] {
    std::array<std::array<float, 4>, 16> marks{};
    for (unsigned bits = 0; bits < 16; ++bits)
      for (unsigned row = 0; row < 4; ++row) marks[bits][row] = (bits >> row) & 1u ? 1.0f : 0.0f;
    return marks;
  }();
  std::uint32_t bits[4];
  std::memcpy(bits, colour, sizeof bits);
  for (unsigned row = 0; row < 4; ++row) {
    const std::uint32_t keep = 0u - ((rowBits >> row) & 1u);
    for (int c = 0; c < 4; ++c) {
      const float value = std::bit_cast<float>(bits[c] & keep);
      rows[row][c] = kAdd ? rows[row][c] + value : value;
    }
  }
  float marks[4];  // a copy, which rows cannot alias: the four go at once
  std::memcpy(marks, kMarks[rowBits & 15u].data(), sizeof marks);
  for (int c = 0; c < 4; ++c) rows[4][c] = kAdd ? rows[4][c] + marks[c] : marks[c];
}

// std::string's order, eight letters at a time and without a call: the
// names are short.
[[gnu::always_inline]] inline int CompareNames(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const char* x = a.data();
  const char* y = b.data();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t u, v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    if (u == v) continue;
    if constexpr (std::endian::native == std::endian::little) {
      u = __builtin_bswap64(u);
      v = __builtin_bswap64(v);
    }
    return u < v ? -1 : 1;
  }
  for (; i < n; ++i)
    if (x[i] != y[i]) return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]) ? -1 : 1;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Equal names, the same way.
[[gnu::always_inline]] inline bool SameName(const std::string& a, const std::string& b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t u, v;
    std::memcpy(&u, a.data() + i, 8);
    std::memcpy(&v, b.data() + i, 8);
    if (u != v) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

const IItem* ItemOf(IWellknown* wellknown, std::uint64_t id) {
  InterfacePtr<IZkItemPlayer> items(wellknown);
  IZkResMng* resMng = items ? items->GetResMng() : nullptr;
  return resMng != nullptr ? resMng->GetItemConfig(id) : nullptr;
}

const IDressInfo* DressOf(IWellknown* wellknown, std::int64_t id) {
  const IItem* item = ItemOf(wellknown, static_cast<std::uint64_t>(id));
  return item != nullptr ? item->GetDressInfo() : nullptr;
}

// A colour item's four values (0 for those it lacks) times its strength;
// false when the item is no colour. values is scratch.
bool ScaledColour(IWellknown* wellknown, std::uint64_t id, std::vector<float>& values, float (&out)[4]) {
  const IItem* item = ItemOf(wellknown, id);
  const IColourInfo* info = item != nullptr ? item->GetColourInfo() : nullptr;
  if (info == nullptr) return false;
  info->GetColourValues(values);
  values.resize(4, 0.0f);
  const float strength = info->GetColourStrength();
  for (int c = 0; c < 4; ++c) out[c] = values[c] * strength;
  return true;
}

}  // namespace

void ExquisiteColourApplier::ApplyChangedExquisiteColours(const PlayerFullInfo& info) {
  AppearanceBuildRecord record;
  record = info;
  ApplyExquisiteColours(record);
}

void ExquisiteColourApplier::ApplyExquisiteColours(const AppearanceBuildRecord& record) {
  if (m_avatar == nullptr) return;
  m_bottles.clear();
  for (std::int32_t position = 0; position < kBodyPartPositions; ++position) {
    const long long id = record.Items()[position];
    if (id == 0) continue;
    const IDressInfo* dress = DressOf(m_wellknown, id);
    if (dress == nullptr) {
      m_avatar->clearPartShade(EngineBodyPartIndex(position), "");
      continue;
    }
    ResetPartColours(position, *dress);
    const auto found = record.m_exquisite_params.find(id);
    if (found != record.m_exquisite_params.end()) ApplyPartColours(position, *dress, found->second);
  }
}

void ExquisiteColourApplier::ResetPartColours(std::int32_t position, std::int64_t id) {
  if (m_avatar == nullptr) return;
  if (const IDressInfo* dress = DressOf(m_wellknown, id)) {
    ResetPartColours(position, *dress);
  } else {
    m_avatar->clearPartShade(EngineBodyPartIndex(position), "");
  }
}

void ExquisiteColourApplier::ResetPartColours(std::int32_t position, const IDressInfo& dress) {
  if (const ExquisiteProcessDefinition* definition = dress.GetExquisiteDefinition()) {
    // A suit dyed at its main position had its colours on every part it wears.
    if (!definition->groups.empty() && dress.GetMainPosition() == position) {
      for (const DressResource& resource : dress.GetResourceList())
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
  m_bottles.clear();
  if (const IDressInfo* dress = DressOf(m_wellknown, id)) ApplyPartColours(position, *dress, param);
}

void ExquisiteColourApplier::ApplyPartColours(std::int32_t position, const IDressInfo& dress,
                                              const ExquisiteProcessParam& param) {
  ApplyExquisiteBottles(position, dress, param);

  // The plain colour: the first colour item given, whether or not it is one.
  const auto* plain = dress.GetPlainColourChannels();
  if (plain == nullptr) return;
  const auto channels = plain->find(position);
  if (channels == plain->end()) return;
  const std::int32_t part = EngineBodyPartIndex(position);
  m_avatar->clearPartShade(part, "");
  for (const auto& [key, colourItem] : param.glow_bottles) {
    if (colourItem <= 0) continue;
    const IItem* item = ItemOf(m_wellknown, static_cast<std::uint64_t>(colourItem));
    if (const IColourInfo* colour = item != nullptr ? item->GetColourInfo() : nullptr) {
      const float r = colour->GetRed(), g = colour->GetGreen(), b = colour->GetBlue(), a = colour->GetAlpha();
      // Each channel named once an entry, by name.
      for (const ExquisiteProcessEntry& entry : channels->second) {
        for (const OrderedChannel& ordered : ChannelOrder(entry))
          if (!ordered.sameAsBefore)
            m_avatar->setPartShade(part, entry.channels[ordered.index].first.c_str(), r, g, b, a);
      }
    }
    break;
  }
}

void ExquisiteColourApplier::ApplyExquisiteBottles(std::int32_t position, const IDressInfo& dress,
                                                   const ExquisiteProcessParam& param) {
  const ExquisiteProcessDefinition* definition = dress.GetExquisiteDefinition();
  if (definition == nullptr) return;
  const bool grouped = !definition->groups.empty();
  const std::int32_t mainPosition = dress.GetMainPosition();
  const std::int32_t partKey = grouped && mainPosition != position ? mainPosition : position;
  const auto bottles = param.dye_bottles.find(partKey);
  if (bottles == param.dye_bottles.end()) return;

  // Every bottle's channels summed by target and channel: a suit's groups
  // send them to several parts, a plain dress to its own.
  m_tinted.clear();
  for (const auto& [area, bottle] : bottles->second.bottles) {
    const ExquisiteProcessGroup* group = grouped ? GetProcessList(*definition, bottle.paint_area_id) : nullptr;
    const ExquisiteProcessEntry* entry = grouped ? nullptr : FindProcessEntry(*definition, bottle.paint_area_id);
    if (group == nullptr && entry == nullptr) continue;
    float colour[4];
    if (!BottleColour(static_cast<std::uint64_t>(bottle.dye_bottle_id), colour)) continue;
    if (entry != nullptr) {
      TintEntry(position, *entry, colour);
      continue;
    }
    for (const auto& [target, entryId] : *group)
      if (const ExquisiteProcessEntry* targetEntry = FindProcessEntry(*definition, entryId))
        TintEntry(target, *targetEntry, colour);
  }
  for (const TintedChannel& tinted : m_tinted) {
    if (grouped && mainPosition != position && tinted.target != position) continue;
    const auto& c = tinted.rows;
    m_avatar->setDressColor(EngineBodyPartIndex(tinted.target), tinted.channel->c_str(), c[0], c[1], c[2], c[3], c[4]);
  }
}

bool ExquisiteColourApplier::TintKnownChannels(std::int32_t target, const ExquisiteProcessEntry& entry,
                                               const float (&colour)[4]) {
  const auto first =
      std::partition_point(m_tinted.begin(), m_tinted.end(), [&](const TintedChannel& t) { return t.target < target; });
  const auto& channels = entry.channels;
  if (channels.empty() || static_cast<std::size_t>(m_tinted.end() - first) < channels.size()) return false;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    const TintedChannel& known = first[static_cast<std::ptrdiff_t>(i)];
    if (known.target != target || !SameName(*known.channel, channels[i].first)) return false;
  }
  for (std::size_t i = 0; i < channels.size(); ++i)
    TintRows<true>(SelectedRowBit(channels[i].second), colour, first[static_cast<std::ptrdiff_t>(i)].rows);
  return true;
}

void ExquisiteColourApplier::TintEntry(std::int32_t target, const ExquisiteProcessEntry& entry,
                                       const float (&colour)[4]) {
  if (TintKnownChannels(target, entry, colour)) return;
  const std::vector<OrderedChannel>& order = ChannelOrder(entry);
  // Bottles of one item mostly name the same channels in the same order:
  // the place after the last one found is tried first (what lies before it
  // is less than every channel still to come).
  std::size_t hint = 0;
  for (std::size_t i = 0; i < order.size();) {
    const std::string& channel = entry.channels[order[i].index].first;
    unsigned rowBits = 0;
    do {
      rowBits |= SelectedRowBit(entry.channels[order[i].index].second);
    } while (++i < order.size() && order[i].sameAsBefore);

    const auto side = [&](const TintedChannel& t) {
      return t.target != target ? (t.target < target ? -1 : 1) : CompareNames(*t.channel, channel);
    };
    auto at = m_tinted.begin() + static_cast<std::ptrdiff_t>(std::min(hint, m_tinted.size()));
    int found = at != m_tinted.end() ? side(*at) : 1;
    if (found < 0) {
      at = std::partition_point(at, m_tinted.end(), [&](const TintedChannel& t) { return side(t) < 0; });
      found = at != m_tinted.end() ? side(*at) : 1;
    }
    if (found == 0) {
      TintRows<true>(rowBits, colour, at->rows);
    } else {
      TintedChannel added;
      added.target = target;
      added.channel = &channel;
      TintRows<false>(rowBits, colour, added.rows);
      at = m_tinted.insert(at, added);
    }
    hint = static_cast<std::size_t>(at - m_tinted.begin()) + 1;
  }
}

const std::vector<ExquisiteColourApplier::OrderedChannel>& ExquisiteColourApplier::ChannelOrder(
    const ExquisiteProcessEntry& entry) {
  m_order.clear();
  for (std::uint32_t i = 0; i < entry.channels.size(); ++i) {
    // An insertion sort: a handful of channels, mostly in order already,
    // and stable, as a map of the names with lists in entry order is.
    const std::string& channel = entry.channels[i].first;
    std::size_t at = m_order.size();
    m_order.push_back({i, false});
    int side = 1;
    while (at > 0 && (side = CompareNames(channel, entry.channels[m_order[at - 1].index].first)) < 0) {
      m_order[at] = m_order[at - 1];
      --at;
    }
    // What it shifted was greater than the one now before it, so their
    // marks hold.
    m_order[at] = {i, at > 0 && side == 0};
  }
  return m_order;
}

bool ExquisiteColourApplier::BottleColour(std::uint64_t id, float (&colour)[4]) {
  for (const KnownBottle& known : m_bottles)
    if (known.id == id) {
      std::memcpy(colour, known.colour, sizeof colour);
      return known.isColour;
    }
  KnownBottle& known = m_bottles.emplace_back();
  known.id = id;
  known.isColour = ScaledColour(m_wellknown, id, m_values, known.colour);
  std::memcpy(colour, known.colour, sizeof colour);
  return known.isColour;
}

void ExquisiteColourApplier::ComputeExquisiteColours(std::uint64_t colourItem, const ExquisiteChannelMap& channels,
                                                     ExquisiteColourMap& out) {
  float colour[4];
  if (!ScaledColour(m_wellknown, colourItem, m_values, colour)) return;
  for (const auto& [channel, selectors] : channels) {
    unsigned rowBits = 0;
    for (const std::string& selector : selectors) rowBits |= SelectedRowBit(selector);
    float rows[5][4];
    TintRows<false>(rowBits, colour, rows);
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
