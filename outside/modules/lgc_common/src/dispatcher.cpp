/*
 * Keeps observers by signal and connection number and calls them in the order they connected,
 * since numbers rise and the maps are sorted. A removed entry is only set to null and its observer
 * queued; Flush erases and releases once no dispatch is running, so an observer may disconnect
 * itself or dispatch again from within a call.
 */
#include "dispatcher.h"

#include <utility>

namespace lgc {

int Dispatcher::Connect(int signal, ISignalObserver* observer) {
  const int connection = next_connection_++;
  signals_[signal][connection] = observer;
  return connection;
}

void Dispatcher::Disconnect(int signal, int connection) {
  auto s = signals_.find(signal);
  if (s == signals_.end()) return;
  auto c = s->second.find(connection);
  // The null left by a first Disconnect stops a second one from queueing the observer again.
  if (c == s->second.end() || c->second == nullptr) return;
  released_.push_back(c->second);
  c->second = nullptr;
  if (depth_ == 0) Flush();
}

void Dispatcher::DisconnectAll() {
  for (auto& [signal, connections] : signals_)
    for (auto& [connection, observer] : connections)
      if (observer != nullptr) released_.push_back(std::exchange(observer, nullptr));
  if (depth_ == 0) Flush();
}

int Dispatcher::Dispatch(int signal, CBasicStreamBuf& arguments) {
  auto s = signals_.find(signal);
  if (s == signals_.end()) return 0;
  // Connections made during the dispatch are first called by the next one.
  std::vector<int> connections;
  for (const auto& [connection, observer] : s->second) connections.push_back(connection);
  ++depth_;
  for (int connection : connections) {
    // Looked up again each time, as an earlier observer may have disconnected this one.
    auto c = s->second.find(connection);
    if (c == s->second.end() || c->second == nullptr) continue;
    CIStream in(arguments);
    try {
      c->second->OnSignal(in);
    } catch (...) {
    }
  }
  if (--depth_ == 0) Flush();
  return 0;
}

void Dispatcher::Flush() {
  for (auto& [signal, connections] : signals_)
    std::erase_if(connections, [](const auto& entry) { return entry.second == nullptr; });
  std::vector<ISignalObserver*> released;
  // Swapped out first, so that a Release that calls back in finds an empty queue.
  released.swap(released_);
  for (ISignalObserver* observer : released) observer->Release();
}

}  // namespace lgc
