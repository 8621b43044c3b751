/*
 * Registers the descriptions through which the global community records get their generic stream
 * forms. Each chain names a record, lists its members as text and member pointer, and ends with
 * Creator. The single function has no result of its own; what it leaves behind is the registered
 * descriptions.
 */
#include "records/global_community_records.h"

#include "core/reflection/register.h"
#include "records/declarations.h"

namespace records_detail {

void DeclareGlobalCommunityRecords() {
  using oxa::reflection::Record;
  // This is the element type of EnterGlobalCommResult's m_entries, which is why it needs a
  // description of its own although it is a plain struct.
  Record<NamedItemEntry>("NamedItemEntry")
      .Field("m_name", &NamedItemEntry::m_name)
      .Field("m_value", &NamedItemEntry::m_value)
      .Creator();
  Record<EnterGlobalCommResult>("EnterGlobalCommResult")
      .Field("m_entries", &EnterGlobalCommResult::m_entries)
      .Field("m_component_1", &EnterGlobalCommResult::m_component_1)
      .Field("m_component_2", &EnterGlobalCommResult::m_component_2)
      .Field("m_value_1", &EnterGlobalCommResult::m_value_1)
      .Field("m_value_2", &EnterGlobalCommResult::m_value_2)
      .Field("m_names", &EnterGlobalCommResult::m_names)
      .Creator();
  Record<EnterGlobalCommParam>("EnterGlobalCommParam")
      .Field("m_server", &EnterGlobalCommParam::m_server)
      .Field("m_channel", &EnterGlobalCommParam::m_channel)
      .Field("m_texts", &EnterGlobalCommParam::m_texts)
      .Creator();
  // These are the result's fields without m_entries, in the same order, so a change to the shared
  // ones belongs in both chains.
  Record<EnterGCommChannelParam>("EnterGCommChannelParam")
      .Field("m_component_1", &EnterGCommChannelParam::m_component_1)
      .Field("m_component_2", &EnterGCommChannelParam::m_component_2)
      .Field("m_value_1", &EnterGCommChannelParam::m_value_1)
      .Field("m_value_2", &EnterGCommChannelParam::m_value_2)
      .Field("m_names", &EnterGCommChannelParam::m_names)
      .Creator();
  Record<EnterInteractParam>("EnterInteractParam")
      .Field("m_kind", &EnterInteractParam::m_kind)
      .Field("m_value", &EnterInteractParam::m_value)
      .Creator();
}

}  // namespace records_detail
