/*
 * Turns an XML text of action tables into a set keyed by the pair of actor_type and sub_type, and
 * refuses it with a message when a limit or a number is broken. ReadActionTables loads a file and
 * hands its bytes to ParseActionTables, which clears the set and then fills it as it walks. After
 * a false return the set may therefore hold the tables read so far.
 */
#include "host/action_table_file.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

namespace headless_host {
namespace {

// Accepts a text only when from_chars uses it up: "12" passes, while "", "12x", " 12" and "+12"
// fail. The number is stored before its range is tested, so *out counts only after true.
bool Whole(const char* text, std::int64_t low, std::int64_t high, std::int64_t* out) {
  const char* end = text + std::strlen(text);
  const auto [stop, ec] = std::from_chars(text, end, *out);
  return *text != '\0' && ec == std::errc() && stop == end && *out >= low && *out <= high;
}

std::string Where(const pugi::xml_node& node, const std::string& text) {
  return "<" + std::string(node.name()) + "> at byte " + std::to_string(node.offset_debug()) + ": " + text;
}

}  // namespace

bool ParseActionTables(const std::string& text, ActionTableSet* tables, std::string* error) {
  tables->clear();
  if (text.size() > kMaxActionTableBytes) {
    *error = "longer than " + std::to_string(kMaxActionTableBytes) + " bytes";
    return false;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    *error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return false;
  }
  const pugi::xml_node root = document.child("action_tables");
  if (!root) {
    *error = "no <action_tables> element";
    return false;
  }
  std::size_t entries = 0;
  for (const pugi::xml_node table : root.children("table")) {
    std::int64_t actor = 0, sub = 0;
    if (!Whole(table.attribute("actor_type").as_string(""), 0, 255, &actor) ||
        !Whole(table.attribute("sub_type").as_string(""), 0, 255, &sub)) {
      *error = Where(table, "actor_type and sub_type are whole numbers from 0 to 255");
      return false;
    }
    // A pair that occurs twice shares one list, emptied here, so the later table replaces the
    // earlier one. The replaced actions still count towards kMaxActionEntries.
    std::vector<ActionTableEntry>& list = (*tables)[{static_cast<int>(actor), static_cast<int>(sub)}];
    list.clear();
    if (tables->size() > kMaxActionTables) {
      *error = Where(table, "more than " + std::to_string(kMaxActionTables) + " tables");
      return false;
    }
    for (const pugi::xml_node action : table.children("action")) {
      std::int64_t id = 0;
      if (!Whole(action.attribute("id").as_string(""), INT32_MIN, INT32_MAX, &id)) {
        *error = Where(action, "id is a whole number of 32 bits");
        return false;
      }
      if (++entries > kMaxActionEntries) {
        *error = Where(action, "more than " + std::to_string(kMaxActionEntries) + " actions");
        return false;
      }
      ActionTableEntry entry;
      entry.id = static_cast<std::int32_t>(id);
      if (const pugi::xml_attribute file = action.attribute("file")) entry.file = file.as_string();
      list.push_back(std::move(entry));
    }
  }
  return true;
}

bool ReadActionTables(const std::string& path, ActionTableSet* tables, std::string* error) {
  tables->clear();
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened means no tables and is no error, but one that opens and is empty
  // fails as not XML.
  if (!in) return true;
  std::string text;
  // Room for one byte over the limit lets ParseActionTables see that a file is too long without
  // the rest being read.
  text.resize(kMaxActionTableBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return ParseActionTables(text, tables, error) || (*error = path + ": " + *error, false);
}

}  // namespace headless_host
