/*
 * Reads the action tables of sub types 0 and 1 through the provider and turns their usable entries
 * into lower-case paths. A sub type without a table is passed over, and the other still counts.
 */
#include "backstage_download/dance_action_list_generator.h"

#include <algorithm>
#include <cctype>

#include "core/log/log.h"
#include "host/action_tables.h"

namespace KOV_CLIENT {
namespace {

constexpr int kDancerActorType = 0;
constexpr const char* kActionsFolder = "..\\resources\\art\\role\\actions\\";

}  // namespace

void DanceActionListGenerator::Generate() {
  m_output.clear();
  if (m_provider == nullptr) return;
  for (const int sub_type : {0, 1}) {
    IActionTableReader* table = m_provider->OpenActionTable(kDancerActorType, sub_type);
    if (table == nullptr) continue;
    std::int32_t id = 0;
    const char* file = nullptr;
    while (table->Next(&id, &file)) {
      if (id == 0 || file == nullptr) {
        g_Log<LogCat::SystemLog, LogLevel::error>(
            "[DanceActionListGenerator] saction error, actor_type = ", kDancerActorType, ", sub_type = ", sub_type);
        continue;
      }
      std::string name(file);
      // The unsigned char parameter matters: std::tolower is undefined for negative values, which
      // plain char can give for bytes above 127.
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      // Wave.ani goes under the folder as wave.ani, while .\wave.ani keeps its own path.
      if (!name.empty() && name.front() != '.') name.insert(0, kActionsFolder);
      m_output.push_back(std::move(name));
    }
    table->Release();
  }
}

}  // namespace KOV_CLIENT
