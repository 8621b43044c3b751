#include "os/message_box.h"

#include <string>

#include "kept_texts.h"
#include "os/debug.h"
#include "os/message_box_stand_in.h"

namespace os {
namespace {

// Never destroyed: back threads may still write while the statics go at exit.
KeptTexts& g_shown = *new KeptTexts;

}  // namespace

int MessageBox(const char* text, const char* caption) {
  const std::string shown = text != nullptr ? text : "";
  g_shown.Add(shown);
  std::string line = "[MessageBox] ";
  if (caption != nullptr) line += std::string(caption) + ": ";
  OutputDebugString((line + shown).c_str());
  return kMessageBoxOk;
}

std::vector<std::string> ShownMessageBoxes() { return g_shown.Last(); }

void ClearMessageBoxes() { g_shown.Clear(); }

}  // namespace os
