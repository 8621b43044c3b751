#include "records/channel_records.h"

#include <array>

#include "core/reflection/register.h"
#include "records/declarations.h"

namespace {

constexpr std::uint16_t kGlobalCommunityKind = 156;

struct NamedSlot {
  std::int64_t value;
  std::int32_t slot;
};

std::array<NamedSlot, 4> MakeNamedSlots() {
  const struct {
    const char* name;
    std::int32_t slot;
  } kServers[] = {{"GCOM100", 0}, {"GCOM200", 2}, {"GCOM300", 1}, {"GCOM400", 3}};
  std::array<NamedSlot, 4> slots{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ComponentUserID id(kGlobalCommunityKind, ComponentUserID::GetZoneId(kGlobalCommunityKind), 0);
    id.SetName(kServers[i].name);
    slots[i] = {id.value, kServers[i].slot};
  }
  return slots;
}

}  // namespace

std::int32_t GetGlobalCommunityIndex(const ComponentUserID& id) {
  if (id.kind != kGlobalCommunityKind) return -1;
  static const std::array<NamedSlot, 4> kSlots = MakeNamedSlots();
  for (const NamedSlot& named : kSlots) {
    if (id.value <= named.value) return named.slot;
  }
  return 0;
}

namespace records_detail {

void DeclareChannelRecords() {
  using oxa::reflection::Record;
  Record<ServerChannelInfo>("ServerChannelInfo")
      .Field("m_a", &ServerChannelInfo::m_a)
      .Field("m_b", &ServerChannelInfo::m_b)
      .Field("m_name", &ServerChannelInfo::m_name)
      .Field("m_values", &ServerChannelInfo::m_values)
      .Creator();
  Record<ServerChannelGroupInfo>("ServerChannelGroupInfo")
      .Field("m_a", &ServerChannelGroupInfo::m_a)
      .Field("m_b", &ServerChannelGroupInfo::m_b)
      .Field("m_c", &ServerChannelGroupInfo::m_c)
      .Field("m_group_name", &ServerChannelGroupInfo::m_group_name)
      .Field("m_channels", &ServerChannelGroupInfo::m_channels)
      .Creator();
  Record<ChannelPosition>("ChannelPosition")
      .Field("m_component", &ChannelPosition::m_component)
      .Field("m_names", &ChannelPosition::m_names)
      .Field("m_index", &ChannelPosition::m_index)
      .Field("m_text", &ChannelPosition::m_text)
      .Field("m_value_1", &ChannelPosition::m_value_1)
      .Field("m_value_2", &ChannelPosition::m_value_2)
      .Creator();
  Record<QuickSwitchResult>("QuickSwitchResult").Field("m_target", &QuickSwitchResult::m_target).Creator();
}

}  // namespace records_detail
