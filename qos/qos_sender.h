#pragma once
// The face of the report sender through which the QoS manager reaches the
// report servers.
#include <string>
#include <vector>

class IRQosReponse {
 public:
  // 0 when the transport to the report servers is open.
  [[nodiscard]] virtual int Open(int business_id) = 0;
  virtual int Close() = 0;
  // One report of integers and texts under a qos id: 0 or more when sent,
  // -1 when it could not be.
  virtual int SendReport(const std::vector<int>& integers, const std::vector<std::string>& texts, int qos_id) = 0;

 protected:
  ~IRQosReponse() = default;
};
