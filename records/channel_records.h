#pragma once
// One channel of a server and a group of channels with its display name.
// Generic stream forms: the fields of the class description under the type
// id, in order (nothing without one); the UI data records hold them as
// fields in the same form.
#include <cstdint>
#include <string>
#include <vector>

#include "core/reflection/type_code.h"
#include "records/shared_record.h"

class ServerChannelInfo;
class ServerChannelGroupInfo;
KOV_REFLECTED_CLASS(ServerChannelInfo, 210, 20);
KOV_REFLECTED_CLASS(ServerChannelGroupInfo, 210, 60);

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
  std::uint32_t m_c = 0;
  std::string m_group_name = "channel_group_name";
  std::vector<std::int32_t> m_channels;

  friend bool operator==(const ServerChannelGroupInfo&, const ServerChannelGroupInfo&) = default;
};
