// Random bytes as a server configuration file: the gateway list through
// pugixml and the record lists through the typed reader. A read that fails
// leaves its list as it was; one that succeeds holds sound records.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "module_base/config_records.h"
#include "xml/config/xml_config_reader.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Setup {
  Setup()
      : path((std::filesystem::temp_directory_path() / ("fuzz_config_lists_" + std::to_string(::getpid()) + ".xml"))
                 .string()) {
    // Every load logs a line; the fuzzer would spend its time writing them.
    g_GetRumoRegistry()->ObtainLogger()->SetLevel(10, 300);
    g_RegisterConfigRecords();
  }
  ~Setup() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Setup setup;
  std::ofstream(setup.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::vector<GatewayInfo> gateways(1);
  if (!LoadGatewayList(setup.path.c_str(), gateways)) Check(gateways.size() == 1);

  if (XmlConfigReaderPtr reader{CreateXmlConfigReader(setup.path.c_str())}) {
    for (const char* name : {"Transmit", "CrossAreaTransmit", "Gateway", ""}) {
      std::vector<Server> servers{Server{}};
      const int result = ReadRecordList(servers, name, reader.get());
      Check(result == 0 || result == -1 || result == 1 || result == 3 || result == 4);
      if (result != 0) Check(servers.size() == 1 && servers[0].ID == -1);
    }
    std::vector<LogConfig> levels;
    if (ReadRecordList(levels, "System", reader.get()) != 0) Check(levels.empty());
  }
  return 0;
}
