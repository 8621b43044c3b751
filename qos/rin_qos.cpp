/*
 * Turns the configured host and port into an open transport, and packs each report into one zeroed
 * body for it. The flag opened_ is set only when Open succeeds, and both SendReport and Close
 * return early without it.
 */
#include "qos/rin_qos.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/registry/rumo_registry_access.h"
#include "os/socket.h"
#include "qos/transport/rqos.h"

CRinQos::~CRinQos() { Close(); }

int CRinQos::Open(int business_id) {
  Close();  // a second open would lose the first transport
  business_id_ = business_id;
  IRumoRegistry* registry = g_GetRumoRegistry();
  const char* host = registry != nullptr ? registry->GetSettings()->GetNamedString(kQosReportServerSetting) : nullptr;
  std::uint32_t ip = 0;
  if (host == nullptr || *host == '\0' || !os::ResolveIPv4(host, &ip)) return -1;
  const std::int64_t port_setting = g_GetSharedIntSetting(kQosReportServerPortSetting);
  // Tested before the narrowing to int: 65536 and -1 are refused, while 0 takes the default port.
  if (port_setting < 0 || port_setting > 65535) return -1;
  const int port = port_setting != 0 ? static_cast<int>(port_setting) : kQosDirectoryPort;
  char address[32];
  std::snprintf(address, sizeof address, "%d.%d.%d.%d", static_cast<int>(ip >> 24), static_cast<int>((ip >> 16) & 0xFF),
                static_cast<int>((ip >> 8) & 0xFF), static_cast<int>(ip & 0xFF));
  char error[1024];
  if (rqos_open(&handle_, business_id, address, port, error, sizeof error) < 0) return -2;
  opened_ = true;
  return 0;
}

int CRinQos::Close() {
  if (!opened_) return 0;
  // Cleared before the transport closes, so a repeated Close returns 0 and never passes the same
  // handle twice, even when rqos_close fails.
  opened_ = false;
  return rqos_close(&handle_);
}

int CRinQos::SendReport(const std::vector<int>& integers, const std::vector<std::string>& texts, int qos_id) {
  if (!opened_) return -1;
  // A report body is some 20 KB: kept off the caller's stack.
  auto* body = static_cast<QOSRep*>(std::calloc(1, sizeof(QOSRep)));
  if (body == nullptr) return -1;
  body->BusinessID = business_id_;
  body->QosNum = 1;
  QOSCSQosRep& rep = body->QosList[0];
  rep.QosID = qos_id;
  rep.QosVal = 0;
  rep.AppendDescFlag = QOS_APPEND_DESC_COMM;
  QOSAppendDescComm& comm = rep.AppendDesc.Comm;
  for (const int value : integers) {
    // The count doubles as the next free index, starting at 0 from calloc. Surplus values are
    // dropped without an error.
    if (comm.IntNum == QOS_CS_ADINFO_MAX_INT) break;
    comm.IntList[comm.IntNum++] = value;
  }
  for (const std::string& text : texts) {
    if (comm.StrNum == QOS_CS_ADINFO_MAX_STR) break;
    char* slot = comm.StrList[comm.StrNum++];
    // One byte less than the slot, so the zero left by calloc ends a cut text.
    std::copy_n(text.data(), std::min<std::size_t>(text.size(), QOS_CS_ADINFO_STR_LEN - 1), slot);  // zeroed body
  }
  const int result = rqos_send_report(handle_, nullptr, body);
  std::free(body);
  return result;
}
