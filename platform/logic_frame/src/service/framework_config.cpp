#include "module_base/framework_config.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/signal_dispatcher.h"
#include "module_base/gateway_update.h"
#include "module_base/server_globals.h"
#include "os/file_time.h"
#include "xml/config/xml_config_reader.h"

namespace {

constexpr const char* kServerFiles[2] = {config_file::kServerGlobals, config_file::kGlobalServer};
constexpr int kServerFileSignals[2] = {config_signal::kServerGlobalsGateways, config_signal::kGlobalServerGateways};

// The first of every caller in the process.
bool FirstTime(std::atomic<bool>& done) { return !done.exchange(true); }

void AttachOperationsLogs(ILogger& logger) {
  struct Sink {
    const char* file;
    const char* name;
    int category;
  };
  static constexpr Sink kSinks[] = {{config_file::kOperationsLogCore, "core", 210},
                                    {config_file::kOperationsLogInfo, "info", 220},
                                    {config_file::kOperationsLogChat, "chat", 200}};
  for (const Sink& sink : kSinks) {
    logger.AttachSink(sink.category, logger.CreateConfiguredSink(sink.file, 0, sink.name, 0));
  }
}

XmlConfigReaderPtr OpenReader(const char* path) { return XmlConfigReaderPtr(CreateXmlConfigReader(path)); }

}  // namespace

std::int64_t g_GetFileWriteTime(const char* path) {
  std::uint64_t file_time = 0;
  if (!os::GetFileWriteTime(path, &file_time)) return 0;
  return (static_cast<std::int64_t>(file_time) - static_cast<std::int64_t>(os::kFileTimeUnixEpoch)) /
         static_cast<std::int64_t>(os::kFileTimeTicksPerSecond);
}

void g_PrintBinaryVersion() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(config_file::kVersion, "r"), &std::fclose);
  char line[10];
  if (file == nullptr || std::fgets(line, sizeof line, file.get()) == nullptr) return;
  std::printf("------------------------------\n Binary version : %s\n------------------------------\n", line);
  std::fflush(stdout);
}

void CFrameworkConfig::ReadAtStart(bool operations_logs, bool operation_log, bool reload_log_levels,
                                   bool skip_server_globals) {
  static std::atomic<bool> operations_logs_done{false};
  static std::atomic<bool> operation_log_done{false};
  g_PrintBinaryVersion();
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  if (operations_logs && FirstTime(operations_logs_done)) AttachOperationsLogs(*logger);
  if (operation_log && FirstTime(operation_log_done)) {
    operation_sink = logger->CreateSink("Operation");
    operation_sink->Configure(7, 0, 0);
    logger->SetCategoryMode(LogCat::Operation, 0, 1);
    logger->AttachSink(LogCat::Operation, operation_sink);
  }
  if (reload_log_levels) ReloadLogConfig();
  ReadComponentSettings();
  ReadServerFiles(skip_server_globals);
  ISettings* named = g_GetRumoRegistry()->GetSettings();
  named->SetNamedInt64("zone_idx", zone_id);
  named->SetNamedInt64("global_zone_id", global_zone_id);
}

void CFrameworkConfig::ReadComponentSettings() {
  if (XmlConfigReaderPtr reader = OpenReader(config_file::kGlobals)) {
    reader->GetInt(settings.connection_timeout, "Component.Timeout");
    reader->GetInt(settings.register_timeout, "Component.RegisterTimeout");
    reader->GetInt(settings.rmi_timeout, "Component.RMITimeout");
    reader->GetInt(settings.pipe_conn_ack, "Test.pipe_conn_ack");
  }
  if (std::FILE* no_ack = std::fopen(config_file::kNoAck, "r")) {
    settings.pipe_conn_ack = -1;
    std::fclose(no_ack);
  }
}

void CFrameworkConfig::ReadServerFiles(bool skip_server_globals) {
  if (XmlConfigReaderPtr reader = OpenReader(config_file::kServerGlobals)) {
    if (ReadRecordList(transmit[kServerGlobalsFile], "Transmit", reader.get()) != 0) KOV_ASSERT(0);
    if (!LoadGatewayList(config_file::kServerGlobals, gateways[kServerGlobalsFile])) KOV_ASSERT(false);
    if (ReadRecordList(cross_area_transmit, "CrossAreaTransmit", reader.get()) != 0) {
      g_Log<LogCat::SystemLog, LogLevel::warning>("No CrossAreaTransmit");
    }
    if (!skip_server_globals) {
      const ServerGlobals* globals = g_ReadServerGlobals();
      zone_id = globals->zone_id;
      world_id = globals->world_id;
      global_zone_id = globals->global_zone_id;
      if (zone_id <= 0) g_WriteAssertFailure("", 0, "m_zone_id > 0");
      if (world_id <= 0) g_WriteAssertFailure("", 0, "m_world_id > 0");
      if (global_zone_id <= 0) g_WriteAssertFailure("", 0, "m_global_zone_id > 0");
    }
  }
  server_file_time[kServerGlobalsFile] = g_GetFileWriteTime(config_file::kServerGlobals);
  if (XmlConfigReaderPtr reader = OpenReader(config_file::kGlobalServer)) {
    if (ReadRecordList(transmit[kGlobalServerFile], "Transmit", reader.get()) != 0) KOV_ASSERT(0);
    if (!LoadGatewayList(config_file::kGlobalServer, gateways[kGlobalServerFile])) KOV_ASSERT(false);
  }
  server_file_time[kGlobalServerFile] = g_GetFileWriteTime(config_file::kGlobalServer);
}

void CFrameworkConfig::ReloadLogConfig() {
  const std::int64_t time = g_GetFileWriteTime(config_file::kGlobals);
  if (time == globals_time) return;
  globals_time = time;
  XmlConfigReaderPtr reader = OpenReader(config_file::kGlobals);
  if (reader == nullptr) return;
  if (ReadRecordList(log_configs, "System", reader.get()) != 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("Load log config fail");
    return;
  }
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  for (const LogConfig& config : log_configs) {
    logger->SetLevel(g_ParseLogCategory(config.CATEGORY.c_str()), g_ParseLogLevel(config.Priority.c_str()));
  }
}

void CFrameworkConfig::ReloadServerLists(std::uint16_t own_kind, CPipeAppBase* pipe, SignalDispatcher& signals,
                                         std::int64_t argument) {
  for (int file : {kServerGlobalsFile, kGlobalServerFile}) {
    const std::int64_t time = g_GetFileWriteTime(kServerFiles[file]);
    if (time == server_file_time[file]) continue;
    std::vector<GatewayInfo> fresh;
    if (!LoadGatewayList(kServerFiles[file], fresh)) continue;
    server_file_time[file] = time;
    if (!gateway_override[file].empty()) {
      for (GatewayInfo& entry : fresh) entry.INNER_IP = gateway_override[file];
    }
    const bool in_force = g_IsCrossAreaKind(own_kind) == (file == kGlobalServerFile);
    if (pipe != nullptr && in_force) g_UpdateGateways(*pipe, gateways[file], fresh);
    gateways[file] = std::move(fresh);
    signals.Emit(kServerFileSignals[file], argument);
  }
}

const std::vector<GatewayInfo>& CFrameworkConfig::ActiveGatewayList(std::uint16_t own_kind) const {
  return gateways[g_IsCrossAreaKind(own_kind) ? kGlobalServerFile : kServerGlobalsFile];
}
