#include "qos/qos_package.h"

void PACKGE_BASE::AppendFields(std::vector<int>& integers, std::vector<std::string>& texts) {
  integers.push_back(type);
  integers.push_back(zone_id);
  texts.emplace_back(account);
  texts.emplace_back(client_address);
}
