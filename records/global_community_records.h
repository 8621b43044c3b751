#pragma once
// The records of the global community servers: the request to go to one
// and the answer, the channel entry, the argument that says how the player
// enters, and a component's names. All but the last have generic stream
// forms over the descriptions declared in global_community_records.cpp.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/component_user_id.h"
#include "core/reflection/type_code.h"
#include "records/shared_record.h"

struct NamedItemEntry;
class EnterGlobalCommResult;
class EnterGlobalCommParam;
class EnterGCommChannelParam;
class EnterInteractParam;
KOV_REFLECTED_CLASS(NamedItemEntry, 4000, 90);
KOV_REFLECTED_CLASS(EnterGlobalCommResult, 1630, 10);
KOV_REFLECTED_CLASS(EnterGlobalCommParam, 1630, 20);
KOV_REFLECTED_CLASS(EnterGCommChannelParam, 1630, 30);
KOV_REFLECTED_CLASS(EnterInteractParam, 1630, 170);

// An entry that begins with a name (also GameInfo's named items).
struct NamedItemEntry {
  std::string m_name;
  std::int32_t m_value = 0;

  friend bool operator==(const NamedItemEntry&, const NamedItemEntry&) = default;
};

class EnterGlobalCommResult final : public SharedRecord<EnterGlobalCommResult, ISerializable> {
 public:
  std::vector<NamedItemEntry> m_entries;
  // The default ids: kind 0xFFFF, this client's zone.
  ComponentUserID m_component_1;
  ComponentUserID m_component_2;
  std::int32_t m_value_1 = 0;
  std::int32_t m_value_2 = 0;
  std::list<std::string> m_names;

  friend bool operator==(const EnterGlobalCommResult&, const EnterGlobalCommResult&) = default;
};

// Where the player asks to go: the global server, its channel and the
// request's texts.
class EnterGlobalCommParam final : public SharedRecord<EnterGlobalCommParam, ISerializable> {
 public:
  ComponentUserID m_server;
  std::int32_t m_channel = 0;
  std::list<std::string> m_texts;

  friend bool operator==(const EnterGlobalCommParam&, const EnterGlobalCommParam&) = default;
};

// The channel entry: an EnterGlobalCommResult's two ids, two values and
// second list, in this order.
class EnterGCommChannelParam final : public SharedRecord<EnterGCommChannelParam, ISerializable> {
 public:
  ComponentUserID m_component_1;
  ComponentUserID m_component_2;
  std::int32_t m_value_1 = 0;
  std::int32_t m_value_2 = 0;
  std::list<std::string> m_names;

  friend bool operator==(const EnterGCommChannelParam&, const EnterGCommChannelParam&) = default;
};

// How the player enters: for some events kind 2 and a 64-bit id, for others
// two 32-bit values of the event.
class EnterInteractParam final : public SharedRecord<EnterInteractParam, ISerializable> {
 public:
  std::int32_t m_kind = -1;
  long long m_value = 0;

  friend bool operator==(const EnterInteractParam&, const EnterInteractParam&) = default;
};

// A component and its names, beside EnterGlobalCommResult in the global
// community task.
struct ComponentNameList {
  ComponentUserID m_component;
  std::list<std::string> m_names;

  friend bool operator==(const ComponentNameList&, const ComponentNameList&) = default;
};
