#pragma once
// A signal dispatcher of the fixture's own: the module's observers connect
// to it through ISignalDispatcher, and the fixture's pushes reach them as
// a SignalDispatcher's emissions do (each observer reads the argument bytes
// with its own reader; one that throws does not stop the others).
#include <cstdint>
#include <map>
#include <vector>

// The framework's face of signal dispatchers.
#include "module_base/component_client.h"

namespace lgc {

class Dispatcher final : public ISignalDispatcher {
 public:
  Dispatcher() = default;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  ~Dispatcher() override { DisconnectAll(); }

  int Connect(int signal, ISignalObserver* observer) override;
  // Removals during a dispatch take effect when it ends.
  void Disconnect(int signal, int connection) override;
  void DisconnectAll() override;
  int Dispatch(int signal, CBasicStreamBuf& arguments) override;

 private:
  void Flush();

  int next_connection_ = 10000;
  std::map<int, std::map<int, ISignalObserver*>> signals_;
  int depth_ = 0;
  std::vector<ISignalObserver*> released_;
};

}  // namespace lgc
