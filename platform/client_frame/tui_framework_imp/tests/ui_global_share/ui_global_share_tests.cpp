/*
 * Pins down the contract of the process-wide UI share through the handles that
 * GetUIGlobalSharedInterface gives out. The tests change a status, an id, or a value or request
 * under a text key, often through one handle, and read it back through the same or another. State
 * outlives the handles, so what one test sets is still there for a later test in the same process.
 */
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

#include <gtest/gtest.h>

#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace {

using KOV_CLIENT::UIGlobalSharedInterface;

// Owns one reference for its scope: the pointer comes from GetUIGlobalSharedInterface and goes
// back through Release.
struct Handle {
  Handle() : p(GetUIGlobalSharedInterface()) {}
  ~Handle() {
    if (p != nullptr) p->Release();
  }
  UIGlobalSharedInterface* operator->() const { return p; }
  UIGlobalSharedInterface* p;
};

// The shared state is the process's: this test needs it untouched, as CTest
// runs it in a process of its own.
TEST(UIGlobalShare, StatusStartsAtNullWithNoLastStatus) {
  Handle h;
  EXPECT_EQ(h->GetUIStatus(), KOV_CLIENT::CUS_Null);
  // -1 means no earlier status; the first change makes it CUS_Null, which is a status like the
  // others.
  EXPECT_EQ(h->GetLastUIStatus(), -1);
  EXPECT_EQ(h->SetUIStatus(KOV_CLIENT::CUS_InWorldMap), KOV_CLIENT::CUS_Null);
  EXPECT_EQ(h->GetLastUIStatus(), KOV_CLIENT::CUS_Null);
}

TEST(UIGlobalShare, TheSwitchingStatusIsNeverTheLastStatus) {
  Handle h;
  h->SetUIStatus(KOV_CLIENT::CUS_InWorldMap);
  EXPECT_EQ(h->SetUIStatus(KOV_CLIENT::CUS_Zk2_SWICHING), KOV_CLIENT::CUS_InWorldMap);
  EXPECT_EQ(h->GetLastUIStatus(), KOV_CLIENT::CUS_InWorldMap);
  EXPECT_EQ(h->SetUIStatus(KOV_CLIENT::CUS_InGame), KOV_CLIENT::CUS_Zk2_SWICHING);
  // After world map, switching, game, the last status is still the world map: leaving the
  // switching status does not record it.
  EXPECT_EQ(h->GetLastUIStatus(), KOV_CLIENT::CUS_InWorldMap);
  EXPECT_EQ(h->GetUIStatus(), KOV_CLIENT::CUS_InGame);
}

TEST(UIGlobalShare, HandlesAreDistinctObjectsOverOneState) {
  Handle a;
  {
    Handle b;
    EXPECT_NE(a.p, b.p);
    b->SetUIStatus(KOV_CLIENT::CUS_MINI_Login);
    EXPECT_EQ(a->GetUIStatus(), KOV_CLIENT::CUS_MINI_Login);
    EXPECT_EQ(b->SetSecondId(9), a->GetSecondId());
    EXPECT_EQ(a->GetSecondId(), 9);
    EXPECT_EQ(a->GetTransCenter(), b->GetTransCenter());
  }
  a->SetUIStatus(KOV_CLIENT::CUS_MINI_Hall);
  EXPECT_EQ(a->GetUIStatus(), KOV_CLIENT::CUS_MINI_Hall);
  EXPECT_EQ(a->GetTransCenter(), KOV_CLIENT::CTransCenter::Instance());
}

TEST(UIGlobalShare, ValuesUnderTextKeys) {
  Handle h;
  // 0 alone cannot tell a missing key from a stored zero; FindValue can, as it answers null for a
  // missing key.
  EXPECT_EQ(h->GetValue("never"), 0u);
  EXPECT_EQ(h->FindValue("never"), nullptr);
  h->EraseValue("never");
  EXPECT_EQ(h->FindValue("never"), nullptr);

  // The two halves of each number differ, so the result shows which was read: second holds 3 in
  // its low word and 4 in its high word.
  const std::uint64_t first = 0x0000000200000001ull;
  const std::uint64_t second = 0x0000000400000003ull;
  h->SetValue("key", &first);
  h->SetValue("key", &second);
  EXPECT_EQ(h->GetValue("key"), 3u);  // the first 32-bit word
  std::uint64_t* stored = h->FindValue("key");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, second);
  h->SetValue("Key", &first);  // keys are compared case and all
  EXPECT_EQ(h->GetValue("key"), 3u);
  EXPECT_EQ(h->GetValue("Key"), 1u);
  h->EraseValue("key");
  EXPECT_EQ(h->FindValue("key"), nullptr);
  EXPECT_EQ(h->GetValue("Key"), 1u);
  h->EraseValue("Key");
}

class Request final : public KOV_CLIENT::IUIShareRequest {
 public:
  void OnStatusReached() override { ++told; }
  int told = 0;
};

TEST(UIGlobalShare, AValueKeepsItsRequestWholeUntilTheKeyIsErased) {
  Handle h;
  Handle other;
  Request request;
  const std::uint64_t target = 74;
  EXPECT_EQ(h->FindValueRequest("wait"), nullptr);
  h->SetValue("wait", &target);
  h->SetValueRequest("wait", &request);
  EXPECT_EQ(other->FindValueRequest("wait"), &request);  // the address, all 64 bits
  EXPECT_EQ(other->GetValue("wait"), 74u);
  // Erasing through the other handle drops the value and the request together, since both belong
  // to the key.
  other->EraseValue("wait");
  EXPECT_EQ(h->FindValueRequest("wait"), nullptr);
  EXPECT_EQ(h->FindValue("wait"), nullptr);
  h->SetValueRequest("wait", &request);
  h->SetValueRequest("wait", nullptr);  // null takes it back
  EXPECT_EQ(h->FindValueRequest("wait"), nullptr);
  EXPECT_EQ(request.told, 0);  // the share only keeps it
}

}  // namespace
