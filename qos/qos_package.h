#pragma once
// The report packages: fixed records filled from the QoS manager's values
// right before a report and flattened into its integer and text lists. The
// server tells the fields apart by position only.
#include <string>
#include <vector>

#include "qos/package_description.h"

class PACKGE_BASE {
 public:
  explicit PACKGE_BASE(int report_type) : type(report_type) {}
  PACKGE_BASE(const PACKGE_BASE&) = delete;
  PACKGE_BASE& operator=(const PACKGE_BASE&) = delete;
  // The manager owns its packages through their common base.
  virtual ~PACKGE_BASE() = default;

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

// A package whose own fields and lists follow its description: the own
// integer and text fields in the description's order, appended after the
// base's values.
class DescribedPackage : public PACKGE_BASE {
 public:
  void AppendFields(std::vector<int>& integers, std::vector<std::string>& texts) override;

  // AppendFields, also telling for each text appended whether the logs show
  // it masked. The memory figures measured now are stored into their fields.
  void AppendLists(std::vector<int>& integers, std::vector<std::string>& texts, std::vector<bool>* masked);

  const qos::PackageDescription& description() const { return description_; }

  // The own fields, indexed as the description's entries say.
  std::vector<int> int_fields;
  std::vector<std::string> text_fields;

 protected:
  DescribedPackage(int report_type, const qos::PackageDescription& description);

 private:
  const qos::PackageDescription& description_;
};
