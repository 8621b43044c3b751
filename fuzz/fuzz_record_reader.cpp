// Random bytes read as the stream form of the sample record (a field of
// every codec type, with a base class). A read either throws stream_error 1
// or 2, or gives a record whose stream form is never longer than the bytes
// it came from and reads back to the very same form; its JSON value and a
// fill from its variant view give the same record again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include <rapidjson/document.h>

#include "core/codec/converter.h"
#include "core/codec/json_converter.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/tests/codec/sample_records.h"
#include "corekit/logger.h"

namespace {

using codec_samples::Sample;
using Bytes = std::vector<std::uint8_t>;

void Check(bool ok) {
  if (!ok) std::abort();
}

// Failed reads log; formatting them is not what is tested.
[[maybe_unused]] const bool kQuiet = [] {
  if (IRumoRegistry* registry = g_GetRumoRegistry()) {
    registry->ObtainLogger()->SetLevel(LogCat::SystemLog, LogLevel::fatal);
  }
  return true;
}();

Bytes Write(const Sample& record) {
  CDynamicStreamBuf buffer(1024);
  COStream out(buffer);
  converter<Sample>::instance().Write(out, &record);
  return Bytes(buffer.Data(), buffer.Data() + buffer.Size());
}

// Bytes that must read whole; the record read from them.
Sample Read(const Bytes& bytes) {
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  Sample record;
  converter<Sample>::instance().Read(in, &record);
  Check(in.Position() == bytes.size());
  return record;
}

// The fields without variant form, which a fill from a view cannot give.
void CarryUnviewed(const Sample& from, Sample& to) {
  to.switches = from.switches;
  to.scores = from.scores;
  std::copy(std::begin(from.slots), std::end(from.slots), to.slots);
  std::copy(std::begin(from.seats), std::end(from.seats), to.seats);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  codec_samples::RegisterSampleRecords();
  CBorrowedStreamBuf input(data, static_cast<std::uint32_t>(size));
  CIStream in(input);
  Sample record;
  try {
    converter<Sample>::instance().Read(in, &record);
  } catch (const stream_error& e) {
    Check(e.code == stream_error::kOutOfRange || e.code == stream_error::kInvalidString);
    return 0;
  }
  Check(in.Position() <= size);

  // Texts are cut at an inner 0 byte and bools keep one bit: never longer.
  const Bytes form = Write(record);
  Check(form.size() <= in.Position());
  // Records without fields are capped at the bytes of the buffer they come
  // from, which a shorter form may cut again.
  if (record.empties.size() <= form.size()) Check(Write(Read(form)) == form);

  // JSON refuses only floats that are no finite float.
  rapidjson::Document doc;
  rjson::Value json;
  rjson::ToJson(json, record, doc.GetAllocator());
  try {
    Sample from_json;
    rjson::FromJson(json, from_json);
    Check(Write(from_json) == form);
  } catch (const rjson::bad_value_exception&) {
    Check(!std::isfinite(record.ratio) || !std::isfinite(record.scale));
  }

  // The fill stops at the first field without variant form.
  const std::unique_ptr<variant> view(converter<Sample>::instance().MakeVariant(&record));
  Sample filled;
  Check(converter<Sample>::instance().FromVariant(view.get(), &filled) == 1);
  CarryUnviewed(record, filled);
  Check(Write(filled) == form);
  return 0;
}
