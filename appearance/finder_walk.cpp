/*
 * Collects resource texts for the finders under one size bound. The helpers look names up in the
 * name table or the renderer's action catalogue and pass each file found to FinderWalk::Add, which
 * alone enforces the bound. A missing service or an unknown name adds nothing.
 */
#include "appearance/finder_walk.h"

#include "actor/finder_services.h"
#include "core/log/log.h"
#include "engine/renderer.h"
#include "host/resource_name_table.h"
#include "scene/entity_factory.h"

namespace KOV_CLIENT {

void FinderWalk::Add(std::string text) {
  if (m_full) return;
  // Reaching the bound does not set the flag; the next Add does, and drops its text. Texts already
  // in the caller's list count too.
  if (m_out.size() >= kMaxResourceTexts) {
    m_full = true;
    g_Log<LogCat::SystemLog, LogLevel::warning>("Item_Resource_Finder: the result reached ",
                                                static_cast<long long>(kMaxResourceTexts), " texts, the walk ends");
    return;
  }
  m_out.push_back(std::move(text));
}

void AddNamedFiles(FinderWalk& walk, const std::list<std::string>& names) {
  const IResourceNameTable* table = GetFinderServices().nameTable;
  if (table == nullptr) return;
  for (const std::string& name : names)
    if (IResourceNameEntry* const* entry = table->Find(name); entry != nullptr && *entry != nullptr)
      walk.Add((*entry)->GetFileName());
}

void LowerAscii(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// The renderer's action catalogue of humans answers the lookup; the flag
// chooses the catalogue's sex column.
const char* ActionFileName(const char* name, int flag) {
  if (GetFinderServices().engine == nullptr || name == nullptr) return nullptr;
  ZARO::IRenderer* renderer = g_GetRenderer();
  return renderer != nullptr ? renderer->GetActionResource(name, false, flag != 0) : nullptr;
}

void AddActionFileNames(FinderWalk& walk, const char* name, bool keep_empty) {
  // The two results are not compared, so one file given for both flags is added twice.
  for (const int flag : {1, 0}) {
    const char* file = ActionFileName(name, flag);
    if (file == nullptr || (!keep_empty && *file == '\0')) continue;
    // Copied because lower-casing works in place and the renderer's text is const.
    std::string text = file;
    LowerAscii(text);
    walk.Add(std::move(text));
  }
}

}  // namespace KOV_CLIENT
