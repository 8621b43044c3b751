#pragma once
// kvzk2_qos_server as a child process of a QoS test, on a free port, its
// record in a file of the test process's own; while it lives the named
// settings send the report sender to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/registry/rumo_registry_access.h"
#include "os/server_process.h"
#include "qos/rin_qos.h"
#include "qos_server/server.h"

namespace qos_test {

class ChildQosServer {
 public:
  // host is the settings' name of the server's address, 127.0.0.1.
  ChildQosServer(const std::string& host, std::vector<std::string> arguments = {})
      : record_(RecordPath()), process_("kvzk2_qos_server", WithPortAndRecord(std::move(arguments), record_)) {
    const std::uint32_t port = process_.Port();
    EXPECT_NE(port, 0u) << process_.Output();
    Settings()->SetNamedString(kQosReportServerSetting, host.c_str());
    Settings()->SetNamedInt64(kQosReportServerPortSetting, port);
  }
  ~ChildQosServer() {
    Settings()->SetNamedString(kQosReportServerSetting, nullptr);
    Settings()->SetNamedInt64(kQosReportServerPortSetting, 0);
    std::filesystem::remove(record_);
  }
  ChildQosServer(const ChildQosServer&) = delete;
  ChildQosServer& operator=(const ChildQosServer&) = delete;

  os::ServerProcess* operator->() { return &process_; }

  // The record once it holds n datagrams of kind, waited for in real time.
  std::vector<qos_server::Record> RecordWith(const std::string& kind, std::size_t n) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      std::vector<qos_server::Record> of_kind;
      for (auto& r : qos_server::ReadRecordFile(record_))
        if (r.kind == kind) of_kind.push_back(std::move(r));
      if (of_kind.size() >= n || std::chrono::steady_clock::now() > end) return of_kind;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  static ISettings* Settings() { return g_GetRumoRegistry()->GetSettings(); }
  static std::string RecordPath() {
    const auto path = std::filesystem::temp_directory_path() / ("qos_server_" + std::to_string(::getpid()) + ".record");
    std::filesystem::remove(path);
    return path.string();
  }
  static std::vector<std::string> WithPortAndRecord(std::vector<std::string> arguments, const std::string& record) {
    arguments.insert(arguments.end(), {"--port", "0", "--record", record});
    return arguments;
  }

  std::string record_;
  os::ServerProcess process_;
};

}  // namespace qos_test
