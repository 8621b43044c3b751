#pragma once
// DanceActionListGenerator: the dance action files of the host's action
// tables (actor type 0, sub types 0 and 1) as the background downloader's
// file list, lower-cased and under the actions folder unless relative to
// the current one.
#include <list>
#include <string>

namespace KOV_CLIENT {

class IActionTableProvider;

class DanceActionListGenerator {
 public:
  // provider is not owned; may be null (the list then stays empty).
  explicit DanceActionListGenerator(IActionTableProvider* provider) : m_provider(provider) {}
  virtual ~DanceActionListGenerator() = default;
  // Refills output(); an entry of id 0 or without file is logged and skipped.
  virtual void Generate();
  const std::list<std::string>& output() const { return m_output; }

 private:
  std::list<std::string> m_output;
  IActionTableProvider* m_provider;
};

}  // namespace KOV_CLIENT
