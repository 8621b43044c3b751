#pragma once
// What both item resource finders share inside appearance/: the result
// list with its bound, and the renderer's action-file lookup.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "appearance/item_resource_finder.h"

namespace KOV_CLIENT {

// The result of one walk. Once the list holds kMaxResourceTexts texts the
// walk is full: nothing more is appended, and one warning line tells it.
class FinderWalk {
 public:
  explicit FinderWalk(ResourceList& out) : m_out(out) {}

  void Add(std::string text);
  void AddIfNotEmpty(const std::string& text) {
    if (!text.empty()) Add(text);
  }
  bool Full() const { return m_full; }

  // The ids of the item walks still running, outermost first.
  std::vector<std::uint64_t> chain;

 private:
  ResourceList& m_out;
  bool m_full = false;
};

// The file of every name the services' name table holds an entry of,
// unchanged; nothing without the table.
void AddNamedFiles(FinderWalk& walk, const std::list<std::string>& names);

// ASCII letters lower-cased in place.
void LowerAscii(std::string& text);

// The renderer's file of an action name for the flag; null without the
// engine object or the renderer, or for a name it has no file of.
const char* ActionFileName(const char* name, int flag);

// The renderer's files of name for flag 1 and then 0, lower-cased; a null
// result adds nothing, an empty one only when keep_empty.
void AddActionFileNames(FinderWalk& walk, const char* name, bool keep_empty);

}  // namespace KOV_CLIENT
