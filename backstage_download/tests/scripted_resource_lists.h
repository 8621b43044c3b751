#pragma once
// A download-resource manager that only answers resource lists, from a map
// the test fills; every other request is refused.
#include <map>
#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/download_resource/null_download_resource_manager.h"

namespace backstage_test {

class ScriptedResourceLists final : public kit_test::NullDownloadResourceManager {
 public:
  std::map<std::string, std::vector<std::string>> lists;
  std::vector<std::string> asked;  // list names in order

  void CollectResources(const std::string& name, std::vector<std::string>* out, const char*, const char*) override {
    asked.push_back(name);
    if (auto found = lists.find(name); found != lists.end())
      out->insert(out->end(), found->second.begin(), found->second.end());
  }
};

}  // namespace backstage_test
