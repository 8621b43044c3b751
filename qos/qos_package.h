#pragma once
// The report packages: fixed records filled from the QoS manager's values
// right before a report and flattened into its integer and text lists. The
// server tells the fields apart by position only.
#include <string>
#include <vector>

class PACKGE_BASE {
 public:
  explicit PACKGE_BASE(int type) : type(type) {}
  PACKGE_BASE(const PACKGE_BASE&) = delete;
  PACKGE_BASE& operator=(const PACKGE_BASE&) = delete;

  // Appends integers type, zone id and texts account, client address to the
  // ends of both lists.
  virtual void AppendFields(std::vector<int>& integers, std::vector<std::string>& texts);

  int type;
  int zone_id = 0;
  int running_env = 0;
  char client_address[128] = {};
  char role_name[128] = {};
  char account[128] = {};
  int client_code1 = -1;
  int client_code2 = -1;
};
