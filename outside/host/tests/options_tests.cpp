// What the headless host hands the registry from its options.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/headless_host.h"

namespace {

class RecordingSettings final : public ISettings {
 public:
  void SetNamedInt64(const char* name, std::int64_t value) override { numbers[name] = value; }
  std::int64_t GetNamedInt64(const char* name) override { return numbers.count(name) != 0 ? numbers[name] : 0; }
  const char* GetNamedString(const char* name) override {
    return texts.count(name) != 0 ? texts[name].c_str() : nullptr;
  }
  void SetNamedString(const char* name, const char* value) override { texts[name] = value; }
  std::map<std::string, std::int64_t> numbers;
  std::map<std::string, std::string> texts;
};

TEST(PublishRegistrySettings, TheShippedOptionsNameTheKeysAndTheReportServer) {
  headless_host::Journal journal;
  headless_host::Options options(journal);
  ASSERT_TRUE(options.LoadFile("../resources/host/options.ini"));
  RecordingSettings settings;
  headless_host::PublishRegistrySettings(options, settings);
  EXPECT_EQ(settings.texts.size(), 4u);
  EXPECT_FALSE(settings.texts["Router.SecurityKey"].empty());
  EXPECT_GE(settings.texts["Account.Secret"].size(), 16u);
  EXPECT_FALSE(settings.texts["Qos.MacKey"].empty());
  EXPECT_EQ(settings.texts["Qos.ReportServer"], "127.0.0.1");
  EXPECT_EQ(settings.numbers, (std::map<std::string, std::int64_t>{{"Qos.ReportServerPort", 8000}}));

  // A command line's --set wins; a port that is no number is not handed on,
  // and an absent option leaves the registry's setting alone.
  options.Set("Qos.ReportServer", "qos.example");
  options.Set("Qos.ReportServerPort", "80x");
  options.Remove("Qos.MacKey");
  RecordingSettings changed;
  changed.texts["Qos.MacKey"] = "earlier";
  headless_host::PublishRegistrySettings(options, changed);
  EXPECT_EQ(changed.texts["Qos.ReportServer"], "qos.example");
  EXPECT_EQ(changed.texts["Qos.MacKey"], "earlier");
  EXPECT_TRUE(changed.numbers.empty());
}

}  // namespace
