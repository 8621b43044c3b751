#pragma once
// The kit's GB18030 texts in wide creation-record fields: at most the
// field's size less one characters, always ending in a zero. Byte fields
// take their texts unconverted (SetByteField). And the host's wide texts as
// the kit's.
#include <cstddef>
#include <string>

#include "core/text/text_convert.h"
#include "host/wnd_data.h"

namespace KOV_CLIENT {

template <std::size_t N>
void g_SetDataText(wchar_t (&field)[N], const char* gb18030) {
  MultiByteToWide wide(gb18030);
  SetWideField(field, wide);
}

// A wide text in GB18030; "" for a null text (or one that does not convert).
inline std::string g_NarrowText(const wchar_t* wide) {
  WideToMultiByte text(wide);
  return text.multibyte() != nullptr ? text.multibyte() : "";
}

}  // namespace KOV_CLIENT
