// The host's UILock record driven by the module's operations.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;

// Each test drives the host's own lock and compares three records: the lock's public fields, the
// journal of host calls and the captured log lines. The filters below keep only the entries that
// concern the lock.
class UILockTest : public KitTest {
 protected:
  // The journal is emptied here so that the calls made while the kit was set up do not count as
  // the lock's.
  UILockTest() : lock(*ui->GetUILock()) { journal().Clear(); }
  // The host's input calls, in order.
  std::vector<std::string> InputCalls() {
    std::vector<std::string> out;
    for (const std::string& e : journal().Entries())
      if (e.rfind("wm.SetCursor", 0) == 0 || e.rfind("wm.SetInputBlocked", 0) == 0 || e.rfind("wm.LockHook", 0) == 0)
        out.push_back(e);
    return out;
  }
  // The lock's lines among those of other threads (the QoS reporter's).
  std::vector<std::string> LockLines() const {
    // Chosen by the prefix the lock's lines begin with, in the order they were logged.
    std::vector<std::string> out;
    for (const std::string& text : capture.Texts())
      if (text.rfind("$HI_GREEN$UIKEY", 0) == 0) out.push_back(text);
    return out;
  }
  // The same choice as LockLines, but with the whole record kept, so that a test can check the
  // level as well.
  std::vector<corekit::LoggedLine> LockLogged() const {
    std::vector<corekit::LoggedLine> out;
    for (const corekit::LoggedLine& line : capture.Lines())
      if (line.text.rfind("$HI_GREEN$UIKEY", 0) == 0) out.push_back(line);
    return out;
  }
  KOV_CLIENT::UILock& lock;
  corekit::LogCapture capture;
};

// The order counts: blocking changes the cursor before the input, unblocking frees the input
// before it restores the cursor.
const std::vector<std::string> kBlock = {"wm.SetCursor(LoadingCursor,0)", "wm.SetInputBlocked(1)"};
const std::vector<std::string> kUnblock = {"wm.SetInputBlocked(0)", "wm.SetCursor(NormalCursor,0)"};

// Taking A blocks the input and taking B only adds a key. Releasing A leaves B held, so the input
// stays blocked until B goes too.
TEST_F(UILockTest, OverlappingKeysBlockOnceAndTheLastReleaseUnblocks) {
  lock.Lock("A", 0);
  lock.Lock("B", 0);
  lock.Unlock("A");
  EXPECT_TRUE(lock.locked);
  EXPECT_EQ(InputCalls(), kBlock);
  lock.Unlock("B");
  EXPECT_FALSE(lock.locked);
  EXPECT_EQ(control->Cursor(), L"NormalCursor");
  EXPECT_FALSE(control->InputBlocked());
  std::vector<std::string> both = kBlock;
  both.insert(both.end(), kUnblock.begin(), kUnblock.end());
  EXPECT_EQ(InputCalls(), both);
  // Four calls give six lines: one for each call, plus a TRULY line at the first take and at the
  // last release, where the state really changes.
  EXPECT_EQ(LockLines(),
            (std::vector<std::string>{"$HI_GREEN$UIKEY: use A lock", "$HI_GREEN$UIKEY: TRULY LOCK UI...",
                                      "$HI_GREEN$UIKEY: use B lock", "$HI_GREEN$UIKEY: use A unlock",
                                      "$HI_GREEN$UIKEY: use B unlock", "$HI_GREEN$UIKEY: TRULY UNLOCK UI..."}));
  ASSERT_EQ(LockLogged().size(), 6u);
  EXPECT_EQ(LockLogged()[0].level, 100);
  EXPECT_EQ(LockLogged()[1].level, 700);
}

// Keys form a set, not a count: two takes of A are undone by one release.
TEST_F(UILockTest, AKeyTakenTwiceCountsOnce) {
  lock.Lock("A", 0);
  lock.Lock("A", 0);
  lock.Unlock("A");
  EXPECT_FALSE(lock.locked);
  EXPECT_TRUE(lock.held_keys.empty());
  // A key that is not held releases nothing.
  lock.Lock("A", 0);
  lock.Unlock("Z");
  EXPECT_TRUE(lock.locked);
}

TEST_F(UILockTest, RefusedCallsChangeNothing) {
  lock.Lock("", 0);
  lock.Lock(nullptr, 0);
  lock.Unlock("");
  EXPECT_FALSE(lock.locked);
  // A value other than 0 is kept beside the key; the key itself also goes into held_keys, as a
  // plain one does.
  lock.Lock("V", 5);
  EXPECT_EQ(lock.valued_keys, (std::map<std::string, std::uint32_t>{{"V", 5}}));
  journal().Clear();
  capture.Clear();
  // Neither take replaces the 5 stored first, and neither reaches the host or the log.
  lock.Lock("V", 6);  // a valued key taken twice
  lock.Lock("V", 0);  // a plain take of a valued key
  EXPECT_EQ(lock.valued_keys, (std::map<std::string, std::uint32_t>{{"V", 5}}));
  EXPECT_EQ(lock.held_keys, (std::set<std::string>{"V"}));
  EXPECT_TRUE(journal().Entries().empty());
  EXPECT_TRUE(LockLines().empty());
  // Releasing it forgets its value too.
  lock.Unlock("V");
  EXPECT_TRUE(lock.valued_keys.empty());
  EXPECT_FALSE(lock.locked);
}

TEST_F(UILockTest, QuietModeLocksWithoutCursorOrInputCalls) {
  lock.SetCursorForLock(true);
  // Switching to quiet mode makes the unblocking calls even though nothing was locked, so the
  // journal is cleared before the lock itself is tried.
  EXPECT_EQ(InputCalls(), kUnblock);  // unlocked: the normal state is brought in line
  journal().Clear();
  capture.Clear();
  lock.Lock("A", 0);
  EXPECT_TRUE(lock.locked);
  lock.Unlock("A");
  EXPECT_FALSE(lock.locked);
  EXPECT_TRUE(InputCalls().empty());
  // The log does not follow quiet mode: a use line and a TRULY line for the take, and the same
  // pair for the release.
  EXPECT_EQ(LockLines().size(), 4u);
}

TEST_F(UILockTest, SetCursorForLockBothWaysWhileLockedKeepsTheKeys) {
  lock.Lock("A", 0);
  journal().Clear();
  lock.SetCursorForLock(true);
  // Going quiet under a held lock frees the cursor and the input, yet the lock still counts as
  // locked and A stays held.
  EXPECT_EQ(InputCalls(), kUnblock);
  EXPECT_TRUE(lock.locked);
  EXPECT_EQ(lock.held_keys, (std::set<std::string>{"A"}));
  journal().Clear();
  lock.SetCursorForLock(false);
  // Leaving quiet mode while A is held first calls LockHook with 0, then repeats the usual
  // blocking pair.
  std::vector<std::string> restore = {"wm.LockHook(0)"};
  restore.insert(restore.end(), kBlock.begin(), kBlock.end());
  EXPECT_EQ(InputCalls(), restore);
  EXPECT_TRUE(control->InputBlocked());
}

TEST_F(UILockTest, ClearAllReleasesEveryKeyAndWhileUnlockedWritesNothing) {
  lock.ClearAll();
  EXPECT_TRUE(LockLines().empty());
  EXPECT_TRUE(journal().Entries().empty());
  lock.Lock("A", 0);
  lock.Lock("B", 3);
  // Drops the lines of the two takes, so that only those of ClearAll are compared.
  capture.Clear();
  lock.ClearAll();
  EXPECT_FALSE(lock.locked);
  EXPECT_TRUE(lock.held_keys.empty());
  EXPECT_TRUE(lock.valued_keys.empty());
  // One clear line and one TRULY line, however many keys were held; no key gets an unlock line of
  // its own.
  EXPECT_EQ(LockLines(),
            (std::vector<std::string>{"$HI_GREEN$UIKEY: clear all ui lock", "$HI_GREEN$UIKEY: TRULY UNLOCK UI..."}));
  // Unlocking after that does nothing.
  journal().Clear();
  lock.Unlock("A");
  EXPECT_TRUE(journal().Entries().empty());
}

}  // namespace
