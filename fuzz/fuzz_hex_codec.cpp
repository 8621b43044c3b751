// Random bytes as a hex name and as a hex blob: a name is at most 128 bytes
// up to its first 0 and encodes back to a form that decodes to it; a blob
// decodes only when its digits are even and at most 4096, into half as many
// bytes; the stream helper writes at most 128 bytes past its offset.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game_record/record_values.h"
#include "name_codec/name_data_buf.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const KOV_CLIENT::NameDataBuf name(text.c_str(), true);
  Check(name.m_name.size() <= 128);
  Check(name.m_name.find('\0') == std::string::npos);
  const KOV_CLIENT::NameDataBuf encoded(name.m_name.c_str(), false);
  Check(encoded.m_hex.size() == 2 * name.m_name.size());
  Check(KOV_CLIENT::NameDataBuf(encoded.m_hex.c_str(), true).m_name == name.m_name);

  const std::unique_ptr<variant> blob(variant_impl<0, std::string>::Make(text));
  CDynamicStreamBuf bytes(128);
  const bool decoded = KOV_CLIENT::round_record::DecodeHexBlob(blob.get(), bytes);
  Check(decoded == (size % 2 == 0 && size <= 4096));
  Check(bytes.Size() == (decoded ? size / 2 : 0));

  const std::uint32_t offset = size > 0 ? data[0] : 0;
  CDynamicStreamBuf stream(128);
  KOV_CLIENT::g_HexToStream(text.c_str(), stream, offset);
  Check(stream.Size() == 0 || stream.Size() <= offset + 128);
  return 0;
}
