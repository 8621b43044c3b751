/*
 * Checks how the interface centre finds objects by id and how it counts references to them. The
 * inner blocks end the centre first, so the last check sees what its destructor did to the count.
 */
#include "module_base/interface_center.h"

#include <gtest/gtest.h>

namespace {

// Release only counts and never deletes, so the object can sit on the stack and be read after the
// centre is gone.
class Counted final : public IWellknown {
 public:
  std::int32_t QueryInterface(std::uint32_t, void**) override { return -1; }
  std::int32_t AddRef() override { return ++refs; }
  std::int32_t Release() override { return --refs; }
  int refs = 1;
};

TEST(CInterfaceCenter, AnswersForItselfAndForTheObjectsEnteredUnderTheirIds) {
  Counted object;
  {
    CInterfaceCenter centre;
    void* out = nullptr;
    EXPECT_EQ(centre.QueryInterface(CInterfaceCenter::kInterfaceId, &out), 0);
    EXPECT_EQ(out, static_cast<IInterfaceCenter*>(&centre));
    // Starts non-null to show that a failed query leaves the pointer alone.
    void* untouched = &object;
    EXPECT_EQ(centre.QueryInterface(0x1604, &untouched), kWellknownFail);
    EXPECT_EQ(untouched, &object);
    centre.Register(0x1604, &object);
    centre.Register(0x1604, &object);
    EXPECT_EQ(object.refs, 2);  // one reference, however often entered
    EXPECT_EQ(centre.QueryInterface(0x1604, &out), 0);
    EXPECT_EQ(out, &object);
    EXPECT_EQ(centre.Find(0x1604, &out), 0);
    EXPECT_EQ(object.refs, 2);  // finding takes none
    EXPECT_EQ(centre.AddRef(), 1);
    EXPECT_EQ(centre.Release(), 0);
  }
  EXPECT_EQ(object.refs, 1);  // released once when the centre ended
}

TEST(CInterfaceCenter, AnUnregisteredObjectIsTheCallersAndNotReleasedAgain) {
  Counted object;
  {
    CInterfaceCenter centre;
    centre.Register(3, &object);
    EXPECT_EQ(centre.Unregister(3), &object);
    EXPECT_EQ(centre.Unregister(3), nullptr);
    void* out = nullptr;
    EXPECT_EQ(centre.Find(3, &out), kWellknownFail);
  }
  // One reference of its own plus the one Register took, which Unregister passed to the caller: 1
  // + 1 = 2.
  EXPECT_EQ(object.refs, 2);
}

}  // namespace
