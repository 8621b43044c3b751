// Random bytes read as a variant stream. A read either fails with no tree or
// gives a tree whose stream form reads back to the very same form, never
// longer than the bytes it came from; nothing is read past the end.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/variant/variant_stream.h"
#include "corekit/logger.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Failed reads log at error level; formatting them is not what is tested.
[[maybe_unused]] const bool kQuiet = [] {
  if (IRumoRegistry* registry = g_GetRumoRegistry()) {
    registry->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::fatal);
  }
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CBorrowedStreamBuf input(data, static_cast<std::uint32_t>(size));
  CIStream in(input);
  variant* tree = nullptr;
  const int result = ReadVariant(in, tree);
  Check(in.Position() <= size);
  if (result != 0) {
    Check(tree == nullptr);
    return 0;
  }
  Check(tree != nullptr);

  CDynamicStreamBuf first(128);
  COStream out(first);
  Check(WriteVariant(out, tree) == 0);
  // Texts are cut at an inner 0 byte and bools keep one bit: never longer.
  Check(first.Size() <= in.Position());

  CIStream again(first);
  variant* copy = nullptr;
  Check(ReadVariant(again, copy) == 0 && again.Position() == first.Size());
  CDynamicStreamBuf second(128);
  COStream out2(second);
  WriteVariant(out2, copy);
  Check(second.Size() == first.Size() && std::memcmp(second.Data(), first.Data(), first.Size()) == 0);

  delete copy;
  delete tree;
  return 0;
}
