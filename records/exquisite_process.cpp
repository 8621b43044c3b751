/*
 * Answers two lookups on a dye definition, a scan of the entry lists by id and a map search by
 * group key, returning pointers into the definition itself.
 */
#include "records/exquisite_process.h"

const ExquisiteProcessEntry* FindProcessEntry(const ExquisiteProcessDefinition& definition, std::int32_t id) {
  // The map key is not the entry id, so a miss costs a walk through all lists.
  for (const auto& [key, entries] : definition.processes)
    for (const ExquisiteProcessEntry& entry : entries)
      if (entry.id == id) return &entry;
  return nullptr;
}

const ExquisiteProcessGroup* GetProcessList(const ExquisiteProcessDefinition& definition, std::int32_t key) {
  const auto found = definition.groups.find(key);
  return found != definition.groups.end() ? &found->second : nullptr;
}
