/*
 * Connects observers to signal numbers and checks what reaches them, in which order, and when they
 * are released. Arguments travel as a byte buffer: Args or Emit writes it, and an observer or slot
 * reads it back through a CIStream. The dispatcher calls Release on an observer once its
 * connection ends, be it by Disconnect, DisconnectAll or destruction. Observers here are locals,
 * so they must still be alive at that moment.
 */
#include "core/signal/signal_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signal/slot.h"

namespace {

// Reads one int and records it; counts its releases.
class Recorder : public ISignalObserver {
 public:
  // The log is kept by reference and may be shared, which is how a test sees the order of calls
  // across several observers.
  Recorder(std::vector<std::string>& log, std::string name, bool throws = false)
      : log_(log), name_(std::move(name)), throws_(throws) {}
  void OnSignal(CIStream& in) override {
    int value = 0;
    in >> value;
    log_.push_back(name_ + ":" + std::to_string(value));
    if (throws_) throw std::runtime_error("observer failed");
  }
  // Counts and does not delete, because the recorders are locals of the tests.
  void Release() override { ++releases; }
  int releases = 0;

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool throws_;
};

CDynamicStreamBuf Args(int value) {
  CDynamicStreamBuf buffer(128);
  COStream out(buffer);
  out << value;
  return buffer;
}

TEST(SignalDispatcher, ConnectionIdsCountUpFrom10000AndAreNeverReused) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b"), c(log, "c");
  SignalDispatcher d;
  EXPECT_EQ(d.Connect(7, &a), 10000);
  // Ids are counted across signals, not per signal, and a negative signal number is accepted.
  EXPECT_EQ(d.Connect(-3, &b), 10001);
  d.Disconnect(7, 10000);
  EXPECT_EQ(a.releases, 1);
  // 10000 is free again by now, but the count goes on to 10002, so an old id cannot hit a newer
  // connection.
  EXPECT_EQ(d.Connect(7, &c), 10002);
  d.DisconnectAll();
}

TEST(SignalDispatcher, EveryObserverReadsFromTheFirstByteInConnectionOrder) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b", /*throws=*/true), c(log, "c");
  SignalDispatcher d;
  d.Connect(5, &a);
  d.Connect(5, &b);
  d.Connect(5, &c);
  // The same observer on another signal. If the dispatch of 5 reached it, "a:42" would be logged
  // twice.
  d.Connect(6, &a);
  auto args = Args(42);
  EXPECT_EQ(d.Dispatch(5, args), 0);
  // b threw; c still ran, and read the same first argument.
  EXPECT_EQ(log, (std::vector<std::string>{"a:42", "b:42", "c:42"}));
  log.clear();
  // A signal without observers gives 0 as well, just like the dispatch in which one threw.
  EXPECT_EQ(d.Dispatch(99, args), 0);
  EXPECT_TRUE(log.empty());
  d.DisconnectAll();
}

TEST(SignalDispatcher, DisconnectAllReleasesEachObserverOnce) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b");
  SignalDispatcher d;
  const int ida = d.Connect(1, &a);
  d.Connect(2, &b);
  d.DisconnectAll();
  EXPECT_EQ(a.releases, 1);
  EXPECT_EQ(b.releases, 1);
  // The first call repeats a connection that is already gone, the second names a signal and an id
  // that were not connected here. Both are ignored and release nothing again.
  d.Disconnect(1, ida);
  d.Disconnect(42, 12345);
  EXPECT_EQ(a.releases, 1);
}

TEST(SignalDispatcher, DestructionReleasesObservers) {
  std::vector<std::string> log;
  Recorder a(log, "a");
  {
    // Declared in an inner scope, so it is destroyed while the recorder can still be asked for its
    // count.
    SignalDispatcher d;
    d.Connect(1, &a);
  }
  EXPECT_EQ(a.releases, 1);
}

class FilteredDispatcher : public SignalDispatcher {
 public:
  struct RefuseFive : ISignalFilter {
    bool Accept(int signal) override { return signal != 5; }
  };
  // The filter is created here and no pointer to it is kept, so its lifetime is left to the base
  // class.
  FilteredDispatcher() { SetFilter(new RefuseFive); }
};

TEST(SignalDispatcher, FilterDecidesWhatIsDelivered) {
  std::vector<std::string> log;
  Recorder a(log, "a");
  FilteredDispatcher d;
  // The filter does not stand in the way of connecting; it is the delivery of 5 that it stops.
  d.Connect(5, &a);
  d.Connect(6, &a);
  auto args = Args(1);
  d.Dispatch(5, args);
  EXPECT_TRUE(log.empty());
  d.Dispatch(6, args);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
  d.DisconnectAll();
}

// Observers that change the connections of the signal being dispatched.
class Meddler : public ISignalObserver {
 public:
  Meddler(SignalDispatcher& d, std::vector<std::string>& log) : d_(d), log_(log) {}
  // Removes itself, then a later observer, and adds a new one, all from inside the dispatch. Using
  // its members after removing itself works because its Release logs and does not delete the
  // object. The test must fill in both ids and the added observer beforehand.
  void OnSignal(CIStream&) override {
    log_.push_back("meddler");
    d_.Disconnect(3, own_id);
    d_.Disconnect(3, victim_id);
    added_id = d_.Connect(3, added);
  }
  void Release() override { log_.push_back("meddler released"); }
  SignalDispatcher& d_;
  std::vector<std::string>& log_;
  int own_id = 0, victim_id = 0, added_id = 0;
  ISignalObserver* added = nullptr;
};

TEST(SignalDispatcher, ConnectionsMayChangeWhileTheSignalIsDispatched) {
  std::vector<std::string> log;
  SignalDispatcher d;
  Meddler meddler(d, log);
  Recorder victim(log, "victim"), added(log, "added");
  meddler.added = &added;
  meddler.own_id = d.Connect(3, &meddler);
  meddler.victim_id = d.Connect(3, &victim);
  auto args = Args(9);
  d.Dispatch(3, args);
  // The removed victim is not called; the one added meanwhile waits for the next dispatch.
  EXPECT_EQ(log, (std::vector<std::string>{"meddler", "meddler released"}));
  EXPECT_EQ(victim.releases, 1);
  log.clear();
  // Only the added observer is left. It reads 9 from the same buffer, so the first dispatch did
  // not use the arguments up.
  d.Dispatch(3, args);
  EXPECT_EQ(log, (std::vector<std::string>{"added:9"}));
  // Needed here: the dispatcher was declared before its observers and so is destroyed after them.
  // Without this call its destructor would release an observer that no longer exists.
  d.DisconnectAll();
}

class Window {
 public:
  void OnProgress(unsigned percent, std::string name, bool done) {
    calls.push_back(name + ":" + std::to_string(percent) + (done ? ":done" : ""));
  }
  // Returns a value, unlike OnProgress, to show that such a member can be connected too. The text
  // is copied into the vector, so the pointer need not outlast the call.
  int OnText(const char* text) {
    calls.push_back(text);
    return 0;
  }
  std::vector<std::string> calls;
};

TEST(CSlot, ReadsTheMembersParametersAndCallsIt) {
  Window window;
  SignalDispatcher d;
  CSlot<0x100, Window>::Connect(d, &window, &Window::OnProgress);
  CSlot<0x101, Window>::Connect(d, &window, &Window::OnText);
  // The argument types follow the member's parameters: 50u for unsigned, a std::string, a bool.
  // The member then records "song:50:done".
  d.Emit(0x100, 50u, std::string("song"), true);
  d.Emit(0x101, "hello");
  // Arguments of the wrong shape: the member is not called.
  d.Emit(0x100, 1u);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"song:50:done", "hello"}));
  // The slots delete themselves when released (ASan checks that nothing leaks).
  d.DisconnectAll();
}

}  // namespace
