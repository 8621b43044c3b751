// Random argument bytes to a slot of every signal form A to L: the first byte
// picks the form, the rest are the arguments. A member runs only when its
// whole argument list was read, and then exactly once; nothing reads past the
// bytes.
#include <cstdint>
#include <cstdlib>

#include "core/tests/signal/slot_forms.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The fewest argument bytes each form's values take (a text at least 5).
constexpr std::uint32_t kLeast[] = {0, 4, 8, 1, 5, 9, 13, 9, 12, 8, 12, 33};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int form = data[0] % 12;
  CDynamicStreamBuf arguments(128);
  if (size > 1) arguments.Write(data + 1, 0, static_cast<std::uint32_t>(size - 1));
  SignalDispatcher dispatcher;
  slot_forms::Receiver receiver;
  slot_forms::ConnectAll(dispatcher, &receiver);
  dispatcher.Dispatch(form + 1, arguments);
  if (receiver.count == 0) return 0;
  Check(receiver.count == 1);
  Check(receiver.calls[0] == 'A' + form);
  Check(arguments.Size() >= kLeast[form]);
  return 0;
}
