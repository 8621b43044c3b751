#pragma once
// The client's place among the servers: one channel of a server, a group of
// channels with its display name, a position (the argument of a channel
// switch) and the target a quick switch chose; and the slot of a global
// community server. Generic stream forms over the descriptions declared in
// channel_records.cpp; the UI data records hold the first two as fields in
// the same form.
#include <cstdint>
#include <string>
#include <vector>

#include "core/component_user_id.h"
#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class ServerChannelInfo;
class ServerChannelGroupInfo;
class ChannelPosition;
class QuickSwitchResult;
KOV_REFLECTED_CLASS(ServerChannelInfo, 210, 20);
KOV_REFLECTED_CLASS(ServerChannelGroupInfo, 210, 60);
KOV_REFLECTED_CLASS(ChannelPosition, 30, 70);
KOV_REFLECTED_CLASS(QuickSwitchResult, 30, 80);

class ServerChannelInfo final : public SharedRecord<ServerChannelInfo, ISerializable> {
 public:
  std::uint16_t m_a = 0;
  std::uint16_t m_b = 0;
  std::string m_name;
  std::uint16_t m_values[7] = {0, 0, 0, 0, 0, 0, 9999};

  friend bool operator==(const ServerChannelInfo&, const ServerChannelInfo&) = default;
};

class ServerChannelGroupInfo final : public SharedRecord<ServerChannelGroupInfo, ISerializable> {
 public:
  std::uint16_t m_a = 0;
  std::uint16_t m_b = 0;
  std::int32_t m_c = 0;
  std::string m_group_name = "channel_group_name";
  std::vector<std::int32_t> m_channels;

  friend bool operator==(const ServerChannelGroupInfo&, const ServerChannelGroupInfo&) = default;
};

class ChannelPosition final : public SharedRecord<ChannelPosition, ISerializable> {
 public:
  // The channel's component; the default id (kind 0xFFFF, this client's zone).
  ComponentUserID m_component;
  std::string m_names[2];
  std::int32_t m_index = -1;
  std::string m_text;
  std::int32_t m_value_1 = 0;
  std::int32_t m_value_2 = 0;
};

class QuickSwitchResult final : public SharedRecord<QuickSwitchResult, ISerializable> {
 public:
  ComponentUserID m_target;
};

// The slot of a global community server component (kind 156): the servers
// "GCOM100", "GCOM200", "GCOM300" and "GCOM400" have slots 0, 2, 1 and 3, a
// value between two of them takes the slot of the next, one above the last
// 0. -1 for an id of another kind.
std::int32_t GetGlobalCommunityIndex(const ComponentUserID& id);
