/*
 * Delivers signals to connected observers and releases each observer when its connection ends.
 * Observers sit in one map per signal, ordered by connection id. While a dispatch runs,
 * disconnecting only nulls the entry and queues the observer; the outermost dispatch erases and
 * releases on its way out.
 */
#include "core/signal/signal_dispatcher.h"

#include <utility>

SignalDispatcher::~SignalDispatcher() {
  DisconnectAll();
  delete filter_;
}

void SignalDispatcher::SetFilter(ISignalFilter* filter) {
  if (filter_ != filter) delete filter_;
  filter_ = filter;
}

int SignalDispatcher::Connect(int signal, ISignalObserver* observer) {
  const int id = next_connection_++;
  signals_[signal][id] = observer;
  return id;
}

void SignalDispatcher::Disconnect(int signal, int connection) {
  auto s = signals_.find(signal);
  if (s == signals_.end()) return;
  auto c = s->second.find(connection);
  if (c == s->second.end() || c->second == nullptr) return;
  ISignalObserver* observer = c->second;
  if (dispatch_depth_ > 0) {
    // Erasing here could invalidate the iterator of a running walk, and releasing could destroy an
    // observer whose OnSignal is still on the stack.
    c->second = nullptr;
    pending_release_.push_back(observer);
    return;
  }
  s->second.erase(c);
  observer->Release();
}

void SignalDispatcher::DisconnectAll() {
  if (dispatch_depth_ > 0) {
    for (auto& [signal, connections] : signals_)
      for (auto& [id, observer] : connections)
        if (observer != nullptr) pending_release_.push_back(std::exchange(observer, nullptr));
    return;
  }
  // Emptied before releasing, so a Release that calls back into Disconnect finds no entry to
  // release twice.
  auto signals = std::move(signals_);
  signals_.clear();
  for (auto& [signal, connections] : signals)
    for (auto& [id, observer] : connections)
      if (observer != nullptr) observer->Release();
}

int SignalDispatcher::Dispatch(int signal, CBasicStreamBuf& arguments) {
  if (filter_ != nullptr && !filter_->Accept(signal)) return 0;
  auto s = signals_.find(signal);
  if (s == signals_.end()) return 0;
  // Entries are only nulled while a dispatch runs and map insertions keep
  // iterators valid, so walking the live map is safe.
  const int last = next_connection_ - 1;
  ++dispatch_depth_;
  for (auto& [id, observer] : s->second) {
    // Ids ascend in the map: with next_connection_ at 10002 on entry, last is 10001, and an
    // observer connected meanwhile as 10002 ends the walk.
    if (id > last) break;
    if (observer == nullptr) continue;
    CIStream in(arguments);
    // Caught here so that the depth count below still comes down.
    try {
      observer->OnSignal(in);
    } catch (...) {
    }
  }
  if (--dispatch_depth_ == 0) FlushRemovals();
  return 0;
}

void SignalDispatcher::FlushRemovals() {
  if (pending_release_.empty()) return;
  for (auto& [signal, connections] : signals_)
    std::erase_if(connections, [](const auto& entry) { return entry.second == nullptr; });
  // Taken out first, since a Release may start a dispatch that queues and flushes removals itself.
  auto released = std::move(pending_release_);
  pending_release_.clear();
  for (ISignalObserver* observer : released) observer->Release();
}
