// Random bytes read as the stream form of one UI data record: the first byte
// picks the record (the n-th by ascending class id, n taken modulo the
// number of records), the rest is its stream form. A read either throws
// stream_error 1 or 2, leaving a record that is still whole (written and
// deleted under ASan), or gives a record whose stream form is never longer
// than the bytes it came from and reads back to the very same form.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/codec/record_codec.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "ui_data/tests/record_catalogue.h"
#include "ui_data/ui_data_reflection.h"

namespace {

using ui_data_tests::Owned;
using ui_data_tests::RecordRow;
using Bytes = std::vector<std::uint8_t>;

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::vector<const RecordRow*>& RowsById() {
  static const std::vector<const RecordRow*> rows = [] {
    Check(_InitZkUIReflection() == 0);
    if (IRumoRegistry* registry = g_GetRumoRegistry()) {
      registry->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::fatal);
    }
    std::vector<const RecordRow*> sorted;
    for (const RecordRow& row : ui_data_tests::Catalogue()) sorted.push_back(&row);
    std::sort(sorted.begin(), sorted.end(), [](const RecordRow* a, const RecordRow* b) { return a->id < b->id; });
    return sorted;
  }();
  return rows;
}

Bytes Write(const RecordRow& row, const void* record) {
  CDynamicStreamBuf buffer(256);
  COStream out(buffer);
  converter_detail::WriteRecord(out, row.id, record);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// The record read from a form, which must read whole. Vectors of records
// whose form is empty (no description) read no more elements than their
// buffer holds bytes: the form is read from a buffer padded to the size of
// the one it came from, so that the same number of them comes back.
void* Read(const RecordRow& row, const Bytes& form, std::size_t came_from) {
  Bytes padded(form);
  padded.resize(std::max(form.size(), came_from));
  CBorrowedStreamBuf buffer(padded.data(), static_cast<std::uint32_t>(padded.size()));
  CIStream in(buffer);
  void* record = oxa::reflection::FindClassById(row.id)->NewInstance();
  converter_detail::ReadRecord(in, row.id, record);
  Check(in.Position() == form.size());
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const RecordRow& row = *RowsById()[data[0] % RowsById().size()];
  CBorrowedStreamBuf input(data + 1, static_cast<std::uint32_t>(size - 1));
  CIStream in(input);
  const Owned record(row, oxa::reflection::FindClassById(row.id)->NewInstance());
  try {
    converter_detail::ReadRecord(in, row.id, record.get());
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange || e.code == stream_error::kInvalidString);
    // Half read is still a record: it writes, copies and goes away whole.
    Write(row, record.get());
    const Owned copy(row, row.ops.copy(record.get()));
    return 0;
  }
  // Texts are cut at an inner 0 byte and bools keep one bit: never longer.
  const Bytes form = Write(row, record.get());
  Check(form.size() <= in.Position());
  const Owned again(row, Read(row, form, size - 1));
  Check(Write(row, again.get()) == form);
  return 0;
}
