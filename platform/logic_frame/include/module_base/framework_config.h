#pragma once
// The framework's configuration files as the logic service reads and keeps
// them: component settings, the transmit, cross-area and gateway lists, the
// server identity and the log levels. A missing file is read as one
// without any key; the files are re-read when their write time changes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/registry/application.h"
#include "module_base/config_records.h"

class CPipeAppBase;
class ILogSink;
class SignalDispatcher;

namespace config_file {
constexpr const char* kVersion = "version";
constexpr const char* kOperationsLogCore = "../resources/config/server/halvoro/plog_core.xml";
constexpr const char* kOperationsLogInfo = "../resources/config/server/halvoro/plog_info.xml";
constexpr const char* kOperationsLogChat = "../resources/config/server/halvoro/plog_chat.xml";
constexpr const char* kGlobals = "../resources/config/shared/globals.xml";
constexpr const char* kNoAck = "../resources/config/shared/no_ack.ini";
constexpr const char* kServerGlobals = "../resources/config/server/server_globals.xml";
constexpr const char* kGlobalServer = "../resources/config/server/op/global_server.xml";
constexpr const char* kClient = "../resources/config/client/client.xml";
}  // namespace config_file

// Emitted on the service's signals after a reload replaced a gateway list,
// with the service's address as a 64-bit argument.
namespace config_signal {
constexpr int kServerGlobalsGateways = 0xFF0003;
constexpr int kGlobalServerGateways = 0xFF0004;
}  // namespace config_signal

// Seconds since 1970 (UTC) of the file's last write; 0 when it cannot be
// opened or its time read.
std::int64_t g_GetFileWriteTime(const char* path);

// Prints the first line of the working directory's "version" file (at most
// 9 characters) between two lines of thirty hyphens, after
// " Binary version : "; nothing when the file is missing or empty.
void g_PrintBinaryVersion();

class CFrameworkConfig {
 public:
  // The files of the two gateway lists, in the order of gateways below.
  enum ServerFile { kServerGlobalsFile = 0, kGlobalServerFile = 1 };

  // Reads everything at the logic service's construction: the version
  // print; the operations-log sinks (categories 210, 220, 200) when asked
  // and not done yet in this process; the "Operation" sink of category 250
  // likewise; the log levels when asked; globals.xml's component settings
  // and the no_ack.ini marker; the lists of the two server files (a list
  // that fails records an assertion failure and keeps what it held), their
  // write times, the server identity unless told to skip it; and publishes
  // the named settings "zone_idx" and "global_zone_id".
  void ReadAtStart(bool operations_logs, bool operation_log, bool reload_log_levels, bool skip_server_globals);

  // When globals.xml's write time changed (remembered before reading, so a
  // bad file is tried again only when it changes again): its System list
  // replaces log_configs and each record's level is set on the registry's
  // logger; a missing list logs "Load log config fail".
  void ReloadLogConfig();

  // For each server file whose write time changed: when its gateway list
  // loads, the time is remembered, the file's override replaces every
  // INNER_IP, the gateway pipe (when given: the service's inner-ports flag
  // is set) is updated from the list in force for own_kind, the list is
  // replaced and the file's signal emitted on signals with argument. A list
  // that fails to load changes nothing and is tried again at the next call.
  void ReloadServerLists(std::uint16_t own_kind, CPipeAppBase* pipe, SignalDispatcher& signals, std::int64_t argument);

  // The list in force: the second gateway list for a cross-area kind.
  const std::vector<GatewayInfo>& ActiveGatewayList(std::uint16_t own_kind) const;

  ApplicationConfig settings;
  // "Transmit" of server_globals.xml, "Transmit" of op/global_server.xml,
  // "CrossAreaTransmit".
  std::vector<Server> transmit[2];
  std::vector<Server> cross_area_transmit;
  std::vector<GatewayInfo> gateways[2];
  // Replaces the INNER_IP of every entry of a file's gateway list; empty: none.
  std::string gateway_override[2];
  std::int32_t zone_id = -1;
  std::int32_t global_zone_id = -1;
  std::int32_t world_id = -1;
  std::vector<LogConfig> log_configs;
  std::int64_t globals_time = -1;
  std::int64_t server_file_time[2] = {0, 0};
  // The "Operation" sink, when this configuration made it.
  ILogSink* operation_sink = nullptr;

 private:
  void ReadComponentSettings();
  void ReadServerFiles(bool skip_server_globals);
};
