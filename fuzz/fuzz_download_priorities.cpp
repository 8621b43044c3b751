// Random bytes as a download priority file, the actor's when the input's
// length is even and the pet's when odd, then lookups at every position:
// nothing crashes, and each value is its base minus the position's priority
// in 32 bits, or 0 for a position without an entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "actor_download/download_priorities.h"
#include "core/registry/rumo_registry_access.h"
#include "xml/config/xml_value_tree.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300), true);
  (void)quiet;
  variant* root = nullptr;
  if (convert_format_from_xml_text(root, std::string_view(reinterpret_cast<const char*>(data), size)) != 0) return 0;
  const std::unique_ptr<variant> tree(root);
  // Never the shipped file: an empty table stays empty.
  KOV_CLIENT::DownloadPriorityTable table("", size % 2 == 0 ? "actor" : "pet");
  table.Fill(tree.get());
  const KOV_CLIENT::DownloadPriorityTable::Entries entries = table.Get();
  for (std::uint32_t position = 0; position < 70; ++position) {
    const auto it = entries.find(position);
    const std::uint32_t priority = it != entries.end() ? static_cast<std::uint32_t>(it->second) : 0;
    Check(table.FirstRequestValue(position) == (it != entries.end() ? 10000u - priority : 0u));
    Check(table.RepeatValue(position) == (it != entries.end() ? 5000u - priority : 0u));
  }
  Check(table.Get().size() == entries.size());
  return 0;
}
