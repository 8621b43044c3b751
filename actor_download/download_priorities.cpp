/*
 * Turns a body-part position into a download order value by looking its priority up in an XML
 * table that is read on demand. The two value methods share one path: ValueFrom calls Get, Get
 * loads and fills the map while it is empty, and the found priority is subtracted from the base.
 * No load call has to come first, and the accessors at the end keep one table each for the whole
 * process.
 */
#include "actor_download/download_priorities.h"

#include <memory>
#include <utility>

#include "core/log/log.h"
#include "core/variant/variant_getters.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {

DownloadPriorityTable::DownloadPriorityTable(std::string file, std::string what)
    : m_file(std::move(file)), m_what(std::move(what)) {}

const DownloadPriorityTable::Entries& DownloadPriorityTable::Get() {
  if (!m_entries.empty()) return m_entries;
  g_Log<LogCat::SystemLog, LogLevel::info>("$HI_CYAN$", "load ", m_what, " default priority", "\n");
  variant* root = nullptr;
  if (load_xml_file(root, m_file.c_str())) {
    // Owns the loaded tree and deletes it once Fill has copied the numbers out; the table keeps no
    // pointer into it.
    const std::unique_ptr<variant> tree(root);
    Fill(tree.get());
  }
  for (const auto& [position, priority] : m_entries)
    g_Log<LogCat::SystemLog, LogLevel::info>("$HI_CYAN$", "pos[", position, "] priority[", priority, "]", "\n");
  return m_entries;
}

void DownloadPriorityTable::Fill(const variant* root) {
  if (root == nullptr) return;
  for (unsigned i = 0; i < root->Count(); ++i) {
    const variant* entry = root->ChildAt(static_cast<int>(i));
    if (entry == nullptr) continue;
    const variant* pos = entry->ChildByName("pos");
    const variant* priority = entry->ChildByName("priority");
    if (pos == nullptr || priority == nullptr) continue;
    // Either result is ignored: what the reading stored counts.
    std::uint32_t position = 0;
    std::int32_t value = 0;
    (void)ParseVariantText<unsigned int>(pos, &position);
    (void)ParseVariantText<int>(priority, &value);
    m_entries[position] = value;
  }
}

std::uint32_t DownloadPriorityTable::ValueFrom(std::uint32_t base, std::uint32_t position) {
  const Entries& entries = Get();
  const auto it = entries.find(position);
  // The priority is converted to unsigned before the subtraction, so a negative one raises the
  // value: base 10000 with priority 3 gives 9997, with priority -5 it gives 10005.
  return it != entries.end() ? base - static_cast<std::uint32_t>(it->second) : 0;
}

std::uint32_t DownloadPriorityTable::FirstRequestValue(std::uint32_t position) { return ValueFrom(10000, position); }

std::uint32_t DownloadPriorityTable::RepeatValue(std::uint32_t position) { return ValueFrom(5000, position); }

DownloadPriorityTable& ActorDownloadPriorities() {
  static DownloadPriorityTable table("../resources/config/client/backstage_download/avatar_download_priority/actor.xml",
                                     "actor");
  return table;
}

DownloadPriorityTable& PetDownloadPriorities() {
  static DownloadPriorityTable table("../resources/config/client/backstage_download/avatar_download_priority/pet.xml",
                                     "pet");
  return table;
}

}  // namespace KOV_CLIENT
