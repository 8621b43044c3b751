#pragma once
// Copies of the kit's GB18030 texts into creation-record fields: wide fields
// keep at most their size less one characters, byte fields at most their
// size less one bytes; both always end in a zero.
#include <cstddef>

#include "core/text/text_convert.h"
#include "host/wnd_data.h"

namespace KOV_CLIENT {

template <std::size_t N>
void g_SetDataText(wchar_t (&field)[N], const char* gb18030) {
  MultiByteToWide wide(gb18030);
  SetWideField(field, wide);
}

template <std::size_t N>
void g_SetDataBytes(char (&field)[N], const char* bytes) {
  SetByteField(field, bytes);
}

}  // namespace KOV_CLIENT
