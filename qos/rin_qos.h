#pragma once
// The report sender: opens the UDP transport to the report servers and turns
// each report (integers, texts and a qos id) into one report datagram in the
// common form. The host comes from the named setting "Qos.ReportServer"; the
// directory's port is 8000 unless "Qos.ReportServerPort" names another.
#include <string>
#include <vector>

#include "qos/qos_sender.h"

struct rqos_protohandle;

constexpr const char* kQosReportServerSetting = "Qos.ReportServer";
constexpr const char* kQosReportServerPortSetting = "Qos.ReportServerPort";
constexpr int kQosDirectoryPort = 8000;

class CRinQos final : public IRQosReponse {
 public:
  CRinQos() = default;
  ~CRinQos();
  CRinQos(const CRinQos&) = delete;
  CRinQos& operator=(const CRinQos&) = delete;

  // 0 when open; -1 when the host is not set, not resolvable or its port
  // setting is no port; -2 when the transport does not open.
  int Open(int business_id) override;
  // The transport's close result, 0 when nothing was open.
  int Close() override;
  // -1 when not open; else the transport's send result. At most the first 30
  // integers and 10 texts go, each text cut to 127 bytes.
  int SendReport(const std::vector<int>& integers, const std::vector<std::string>& texts, int qos_id) override;

 private:
  bool opened_ = false;
  rqos_protohandle* handle_ = nullptr;
  int business_id_ = -1;
};
