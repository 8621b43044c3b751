// The once-per-process declaration of the shared records' descriptions.
#include "records/registration.h"

#include <gtest/gtest.h>

#include "core/reflection/register.h"
#include "corekit/stand_in.h"
#include "records/avatar_info.h"
#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;
using oxa::reflection::Class;
using oxa::reflection::FindClassById;

constexpr int kAvatarId = oxa::reflection::ClassType<avatar_info>::id;

// Class records by id, with their field counts.
struct Snapshot {
  // Compared by address, so a second run that replaced the Class would show even if the new one
  // looked the same.
  Class* cls;
  // Copied before the second run, because cls points to the live Class, whose own count would grow
  // along with any repeated field.
  std::size_t fields;
};

TEST(Registration, ASecondRunChangesNothing) {
  RegisterAll();
  const int ids[] = {kAvatarId, 0x04060032, 0x0406003C};
  std::vector<Snapshot> before;
  for (int id : ids) {
    Class* cls = FindClassById(id);
    ASSERT_NE(cls, nullptr) << id;
    before.push_back({cls, cls->Fields().size()});
  }
  // Runs both entry points again after the snapshot is taken.
  g_RegisterSharedRecords();
  RegisterAll();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(FindClassById(ids[i]), before[i].cls);
    EXPECT_EQ(FindClassById(ids[i])->Fields().size(), before[i].fields);
  }
}

TEST(Registration, ADescriptionRegisteredFirstIsKept) {
  // Registration lasts for the whole process, so the test cannot undo what an earlier one
  // registered and skips itself instead.
  if (FindClassById(kAvatarId) != nullptr) GTEST_SKIP() << "needs a process of its own";
  // Another module's list: the version only.
  Class* first = oxa::reflection::Record<avatar_info>("avatar_info").Field("version", &avatar_info::version).Get();
  ASSERT_NE(first, nullptr);
  // And a class of another name under FavoriteInfo's id.
  Class* other = oxa::reflection::RegisterReflectedClass("OtherFavorite", 0x04060032, 8, nullptr,
                                                         &oxa::reflection::NoCast, &oxa::reflection::NoCast);
  ASSERT_NE(other, nullptr);
  // Starts before RegisterAll so that the message about the repeated id falls within the capture.
  corekit::LogCapture log;
  RegisterAll();
  EXPECT_EQ(FindClassById(kAvatarId), first);
  // Still the single version field: the later description is neither swapped in nor merged.
  EXPECT_EQ(first->Fields().size(), 1u);
  EXPECT_EQ(FindClassById(0x04060032), other);
  EXPECT_TRUE(other->Fields().empty());
  // The refused class is not entered under its name either.
  EXPECT_EQ(oxa::reflection::FindClassByName("FavoriteInfo"), nullptr);
  // 67502130 is 0x04060032 in decimal.
  EXPECT_TRUE(log.Contains("REFELCTION_SUPPORT repeat id 67502130 for FavoriteInfo exist OtherFavorite"));
}

}  // namespace
