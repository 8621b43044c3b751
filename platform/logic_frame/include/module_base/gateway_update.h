#pragma once
// A changed gateway list turned into the pipe's AddGateway and RemoveGateway
// calls. Entries are gateway records (GatewayInfo) with ID (the identity),
// INNER_IP (text) and INNER_PORT.
#include <cstdint>

#include "core/log/log.h"
#include "module_base/pipe_app.h"

// Whether a process whose own id has this kind is cross-area (150 to 161):
// such a process follows the second gateway list.
inline bool g_IsCrossAreaKind(std::uint16_t kind) { return kind >= 150 && kind < 162; }

// Removes each old entry whose ID is gone ("gateway remove <ip>:<port>"),
// then for each new entry: adds it when its ID is new ("gateway add
// <ip>:<port>"); when its address or port changed, adds the new address
// before removing the old ("gateway update from <ip>:<port> to <ip>:<port>");
// else does nothing. Lines at info, SystemLog; lists in their own order.
namespace gateway_detail {
template <class List, class Id>
auto Find(const List& list, const Id& id) -> decltype(&*list.begin()) {
  for (const auto& entry : list)
    if (entry.ID == id) return &entry;
  return nullptr;
}
}  // namespace gateway_detail

template <class List>
void g_UpdateGateways(CPipeAppBase& pipe, const List& old_list, const List& new_list) {
  using gateway_detail::Find;
  for (const auto& old_entry : old_list) {
    if (Find(new_list, old_entry.ID) != nullptr) continue;
    pipe.RemoveGateway(old_entry.INNER_IP.c_str(), old_entry.INNER_PORT);
    g_Log<LogCat::SystemLog, LogLevel::info>("gateway remove ", old_entry.INNER_IP, ":", old_entry.INNER_PORT);
  }
  for (const auto& entry : new_list) {
    const auto* old_entry = Find(old_list, entry.ID);
    if (old_entry == nullptr) {
      pipe.AddGateway(entry.INNER_IP.c_str(), entry.INNER_PORT);
      g_Log<LogCat::SystemLog, LogLevel::info>("gateway add ", entry.INNER_IP, ":", entry.INNER_PORT);
    } else if (old_entry->INNER_IP != entry.INNER_IP || old_entry->INNER_PORT != entry.INNER_PORT) {
      pipe.AddGateway(entry.INNER_IP.c_str(), entry.INNER_PORT);
      pipe.RemoveGateway(old_entry->INNER_IP.c_str(), old_entry->INNER_PORT);
      g_Log<LogCat::SystemLog, LogLevel::info>("gateway update from ", old_entry->INNER_IP, ":", old_entry->INNER_PORT,
                                               " to ", entry.INNER_IP, ":", entry.INNER_PORT);
    }
  }
}
