#include "platform/client_frame/avatar/effectmng/no_offset_effect_list.h"

#include <memory>

#include "core/log/log.h"
#include "core/owner.h"
#include "core/variant/variant_getters.h"
#include "xml/config/xml_value_tree.h"

namespace KOV_CLIENT {

namespace {

gsl::owner<NoOffsetEffectList*> LoadedList() {
  const gsl::owner<NoOffsetEffectList*> made = new NoOffsetEffectList;
  made->load(kNoOffsetEffectFile);
  return made;
}

}  // namespace

NoOffsetEffectList& NoOffsetEffectList::Instance() {
  // Never freed: dancers of any scene may ask until the process ends.
  static const gsl::owner<NoOffsetEffectList*> list = LoadedList();
  return *list;
}

void NoOffsetEffectList::load(const char* file) {
  m_fragments.clear();
  variant* read = nullptr;
  if (file == nullptr || convert_format_from_xml(read, file, nullptr) != 0 || read == nullptr) return;
  const std::unique_ptr<variant> document(read);
  bool dropped = false;
  // The tree lists the child elements first, then the document element's
  // own attributes as texts: those have no "name" child and are skipped.
  for (unsigned i = 0; i < document->Count(); ++i) {
    const variant* name = document->ChildAt(static_cast<int>(i))->ChildByName("name");
    std::string text;
    if (name == nullptr || variant_cast<std::string>(name, &text) != 0 || text.empty()) continue;
    if (m_fragments.size() >= kMaxNoOffsetFragments || text.size() > kMaxNoOffsetFragmentBytes) {
      dropped = true;
      continue;
    }
    m_fragments.push_back(std::move(text));
  }
  if (dropped) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("NoOffsetEffectList: names past ", kMaxNoOffsetFragments,
                                                " or longer than ", kMaxNoOffsetFragmentBytes,
                                                " bytes were ignored in ", file);
  }
}

bool NoOffsetEffectList::matches(const std::string& name) const {
  for (const std::string& fragment : m_fragments) {
    if (name.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace KOV_CLIENT
