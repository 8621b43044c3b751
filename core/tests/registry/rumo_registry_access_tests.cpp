/*
 * Runs the registry access functions against a real corekit library: loading it, looking up
 * exports, and reading back what was put into the registry. The registry is one cached object for
 * the whole process, so a setting written by one test is still there for the next. Loader failures
 * are judged by the console lines they print, which the os helpers collect.
 */
#include "core/registry/rumo_registry_access.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/tests/registry/null_application.h"
#include "corekit/stand_in.h"
#include "os/console_stand_in.h"
#include "os/module.h"
#include "os/tick.h"

namespace {

TEST(RumoRegistry, LoadedOnceAndCached) {
  IRumoRegistry* first = g_GetRumoRegistry();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g_GetRumoRegistry(), first);
}

TEST(LoadLibraryProc, FindsExportsOfAModuleBesideTheLoader) {
  void* proc = nullptr;
  // The module is given by its bare name. The loader turns nosuchmodule into libnosuchmodule.so in
  // its own directory, but its messages call it nosuchmodule.dll. On success both the return value
  // and the pointer written through the first argument are non-null.
  EXPECT_NE(g_LoadLibraryProc(&proc, "corekit", "_GetRumoRegistry"), nullptr);
  EXPECT_NE(proc, nullptr);
  // A module that loads but lacks the export gives null without a message.
  EXPECT_EQ(os::ConsoleTextOf([&] { EXPECT_EQ(g_LoadLibraryProc(&proc, "corekit", "NoSuchExport"), nullptr); }), "");
}

// The loader says first which file it looked for and why it failed.
TEST(LoadLibraryProc, MissingOrRefusedModulesPrintTheLoadError) {
  // The directory is found from the address of a function inside the loader's module, so the
  // expected path holds wherever that module lies.
  const std::string beside = os::ModuleDirectoryOf(reinterpret_cast<const void*>(&g_LoadLibraryProc));
  const struct {
    const char* name;
    // The start of the reason, matched as a prefix; the message below it must match the whole
    // line.
    std::string why;
    const char* message;
  } cases[] = {
      {"nosuchmodule", beside + "/libnosuchmodule.so: cannot open shared object file: No such file or directory",
       "Cannot Load Library nosuchmodule.dll, error code=126"},
      // Only bare names are loaded: a path could point anywhere.
      {"../corekit", "refused module name", "Cannot Load Library ../corekit.dll, error code=87"},
      {"/tmp/corekit", "refused module name", "Cannot Load Library /tmp/corekit.dll, error code=87"},
      {"C:corekit", "refused module name", "Cannot Load Library C:corekit.dll, error code=87"},
      {"sub\\corekit", "refused module name", "Cannot Load Library sub\\corekit.dll, error code=87"},
  };
  for (const auto& c : cases) {
    void* proc = reinterpret_cast<void*>(1);
    // Drops the lines of the previous case, since the check below wants exactly two lines: the
    // reason, then the message.
    os::ClearConsoleLines();
    EXPECT_EQ(g_LoadLibraryProc(&proc, c.name, "_GetRumoRegistry"), nullptr);
    EXPECT_THAT(os::LastConsoleLines(),
                testing::ElementsAre(testing::StartsWith("os: cannot load " + std::string(c.name) + ".dll: " + c.why),
                                     c.message))
        << c.name;
  }
}

TEST(RumoRegistry, SharedIntSettingsAndTexts) {
  ISettings* settings = g_GetRumoRegistry()->GetSettings();
  // Too large for 32 bits, whose lowest value is -2147483648, so a setting cut to an int on its
  // way would show.
  settings->SetNamedInt64("Test.Number", -5000000000LL);
  EXPECT_EQ(g_GetSharedIntSetting("Test.Number"), -5000000000LL);
  // An unset number reads as 0, the same as a stored 0, whereas an unset text reads as null and
  // can be told apart.
  EXPECT_EQ(g_GetSharedIntSetting("Test.Unset"), 0);
  EXPECT_EQ(settings->GetNamedString("Test.Text"), nullptr);
  settings->SetNamedString("Test.Text", "value");
  EXPECT_STREQ(settings->GetNamedString("Test.Text"), "value");
}

TEST(RumoRegistry, ClockRecordIsTakenOnce) {
  const ClockRecord* clock = g_GetRumoRegistry()->GetClock();
  ASSERT_NE(clock, nullptr);
  EXPECT_GT(clock->base_time, 1600000000);  // after 2020
  EXPECT_EQ(g_GetRumoRegistry()->GetClock(), clock);
  // The unsigned difference stays right when the tick counter wraps: 0x10 - 0xFFFFFFF0 is 0x20, or
  // 32 ms. A record taken after now would give a huge value and fail the one hour limit.
  EXPECT_LE(static_cast<std::uint32_t>(os::GetTickCount() - clock->tick_count), 3600u * 1000u);
}

TEST(RumoRegistry, SelfUserIdComesFromTheActiveApplication) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  test_support::NullApplication a({1, 0, 42}), b({1, 0, 43});
  registry->RegisterApplication(&a);
  registry->RegisterApplication(&b);
  registry->ActivateApplication(&a);
  EXPECT_EQ(g_GetSelfUserID().value, 42);
  registry->ActivateApplication(&b);
  EXPECT_EQ(g_GetSelfUserID().value, 43);
  // Removing the active application leaves none active. The registry does not fall back to a,
  // although a is still registered.
  registry->UnregisterApplication(&b);
  EXPECT_EQ(registry->GetAppIdentity(), nullptr);
  // The registry was given the address of a local, so it has to be taken back before the test
  // returns.
  registry->UnregisterApplication(&a);
}

TEST(RumoRegistry, ModuleHandlesAndLastCallErrorAreKept) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  int marker = 0;
  registry->RegisterModuleHandle(&marker);
  const auto handles = corekit::RegisteredModuleHandles();
  // New handles go to the end. Others may have been registered earlier, so the check looks at the
  // last one and not at the size.
  EXPECT_EQ(handles.back(), &marker);
  registry->SetLastRemoteCallError(7);
  EXPECT_EQ(registry->GetLastRemoteCallError(), 7);
  registry->ResetLastRemoteCallError();
  EXPECT_EQ(registry->GetLastRemoteCallError(), 0);
}

}  // namespace
