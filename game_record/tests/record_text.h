#pragma once
// What the game-round tests build their records from: value trees of XML
// texts, read as the stage reads a record, and hex blobs of records.
#include <memory>
#include <string>

#include "core/codec/converter.h"
#include "core/variant/variant.h"
#include "name_codec/name_data_buf.h"
#include "records/registration.h"

namespace game_record_test {

// The value tree of xml; null when it does not convert.
std::unique_ptr<variant> TreeOf(const std::string& xml);

// A record text: game_info inside <GameInfo attributes> under a root with
// that version attribute (none when version is null), with empty story-level
// and NPC lists appended unless it names them.
std::string RecordText(const std::string& game_info, const char* version = nullptr, const std::string& attributes = "");

// The whole text of a sample under resources/samples/game_record/.
std::string SampleText(const std::string& name);

// The hex digits of a record's stream form.
template <class T>
std::string HexOf(const T& record) {
  g_RegisterSharedRecords();
  CDynamicStreamBuf bytes(128);
  COStream out(bytes);
  converter<T>::instance().Write(out, &record);
  std::string hex;
  KOV_CLIENT::g_BytesToHex(bytes.Data(), hex, bytes.Size());
  return hex;
}

}  // namespace game_record_test
