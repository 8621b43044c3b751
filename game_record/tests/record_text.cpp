/*
 * Turns XML strings, generated record texts and sample files into inputs for the tests. Failure
 * shows only in the result: TreeOf gives null, and SampleText gives an empty string when the file
 * cannot be opened, so callers check before use.
 */
#include "game_record/tests/record_text.h"

#include <fstream>
#include <iterator>

#include "xml/config/xml_value_tree.h"

namespace game_record_test {

std::unique_ptr<variant> TreeOf(const std::string& xml) {
  variant* tree = nullptr;
  if (convert_format_from_xml_text(tree, xml) != 0) return nullptr;
  return std::unique_ptr<variant>(tree);
}

std::string RecordText(const std::string& game_info, const char* version, const std::string& attributes) {
  std::string text = "<Record";
  if (version != nullptr) text += std::string(" RecordVersion=\"") + version + "\"";
  text += "><GameInfo " + attributes + ">" + game_info;
  // The search is for the tag's opening characters, so an empty list in game_info also suppresses
  // the default.
  if (game_info.find("<StoryLevelInfoList") == std::string::npos) text += "<StoryLevelInfoList/>";
  if (game_info.find("<NPCList") == std::string::npos) text += "<NPCList/>";
  return text + "</GameInfo></Record>";
}

std::string SampleText(const std::string& name) {
  std::ifstream in("../resources/samples/game_record/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace game_record_test
