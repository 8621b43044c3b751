#pragma once
// The priorities of actor resources by body-part position, from which an
// actor download request takes the order value of its files: one table for
// avatars, one for pets, each filled from its file on first use and read
// again at every use while it stays empty (a missing or broken file). A
// smaller priority gives a larger order value. Frame thread only.
//
// The file: any root element whose children are the entries, whatever
// their names, in document order; each gives "pos" and "priority" as an
// attribute or a text child. An entry without either is skipped; a text
// that does not begin with a number counts as 0, one with something after
// the number as that number; a later entry of a position replaces an
// earlier one.
#include <cstdint>
#include <map>
#include <string>

class variant;

namespace KOV_CLIENT {

class DownloadPriorityTable {
 public:
  using Entries = std::map<std::uint32_t, std::int32_t>;

  // file: the store's name; what: "actor" or "pet", for the log lines.
  DownloadPriorityTable(std::string file, std::string what);

  // The entries, loaded first while there are none: the log line
  // "$HI_CYAN$load <what> default priority", the file, then one line
  // "$HI_CYAN$pos[<pos>] priority[<priority>]" per entry in position order.
  const Entries& Get();
  // 10000 minus the position's priority, modulo 2^32; 0 without an entry.
  std::uint32_t FirstRequestValue(std::uint32_t position);
  // 5000 minus the priority, likewise (the pets' repeated requests).
  std::uint32_t RepeatValue(std::uint32_t position);

  // The entries of a configuration tree (its root) added to the table.
  void Fill(const variant* root);

 private:
  std::uint32_t ValueFrom(std::uint32_t base, std::uint32_t position);

  std::string m_file;
  std::string m_what;
  Entries m_entries;
};

// The process's tables over the shipped files.
DownloadPriorityTable& ActorDownloadPriorities();
DownloadPriorityTable& PetDownloadPriorities();

}  // namespace KOV_CLIENT
