#pragma once
// How a dyed item takes its colours, as its dress info defines them: the
// process entries (each a material channel and the row selector of its
// colour matrix, in file order) listed by key, and the process groups that
// send a bottle's process to the entries of several body parts. The
// player's bottles themselves are ExquisiteProcessParam records.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One process: its id and its (channel name, row selector) pairs.
struct ExquisiteProcessEntry {
  std::int32_t id = 0;
  std::vector<std::pair<std::string, std::string>> channels;
};

// A process group's (target position, process entry id) pairs.
using ExquisiteProcessGroup = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct ExquisiteProcessDefinition {
  std::map<std::int32_t, std::vector<ExquisiteProcessEntry>> processes;
  // By process id.
  std::map<std::int32_t, ExquisiteProcessGroup> groups;
};

// The first entry of that id, the keys ascending and each list in order;
// null when none has it. It lives as long as the definition.
const ExquisiteProcessEntry* FindProcessEntry(const ExquisiteProcessDefinition& definition, std::int32_t id);
// The group of that key; null without one.
const ExquisiteProcessGroup* GetProcessList(const ExquisiteProcessDefinition& definition, std::int32_t key);
