// Random bytes as the host's action-table file of a run: no crash, no leak;
// the tables it takes stay within the file's bounds, each entry's id as
// written, and a refused text says why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/action_table_file.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  headless_host::ActionTableSet tables;
  std::string error;
  if (!headless_host::ParseActionTables(text, &tables, &error)) {
    Check(!error.empty());
    return 0;
  }
  Check(tables.size() <= headless_host::kMaxActionTables);
  std::size_t entries = 0;
  for (const auto& [type, list] : tables) {
    Check(type.first >= 0 && type.first <= 255 && type.second >= 0 && type.second <= 255);
    entries += list.size();
  }
  Check(entries <= headless_host::kMaxActionEntries);
  return 0;
}
