#pragma once
// The display names of the scene-object file's properties: each caption
// turns into a property key and a value kind, which says how the element's
// text is rewritten before the property takes it (FormatPropertyValue).
// The player fills its tables once (StageAnimationPlayer::FillCaptionTables).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KOV_CLIENT {

// The kinds of an element's text.
enum PropertyValueKind : int {
  kSwitchValue = 0,    // "true" / "false", as it stands
  kIntegerValue = 1,   // as it stands
  kRealValue = 2,      // as it stands
  kColourValue = 3,    // "r g b a" of 0 to 255 -> "{r,g,b,a}" of 0 to 1
  kTextValue = 4,      // as it stands
  kVectorValue = 5,    // "(x,y,z)" -> "{x,y,z}"
  kLocationValue = 6,  // read by the readers themselves, never handed on
};

struct PropertyCaption {
  std::string key;
  int kind = 0;
};

// Captions to their properties, in the byte order of the captions, in one
// block: every light's read walks two of these.
class CaptionMap {
 public:
  using Entry = std::pair<std::string, PropertyCaption>;
  using const_iterator = std::vector<Entry>::const_iterator;

  // Nothing for a caption present.
  void emplace(std::string caption, PropertyCaption target);
  const_iterator find(std::string_view caption) const;
  std::size_t count(std::string_view caption) const { return find(caption) != end() ? 1 : 0; }
  // Throws std::out_of_range for a caption absent.
  const PropertyCaption& at(std::string_view caption) const;
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};
using PropertyKeySet = std::set<std::string>;

// Where a rewritten value is written: up to four components as "%f"
// writes them, with the braces and commas.
struct PropertyValueRoom {
  char text[4 * 49 + 2];
};

// The text a property of that kind receives: kinds 0, 1, 2 and 4 hand text
// on as it is (null as ""), 3 and 5 rewrite it into room (components that
// cannot be read are 0), any other kind gives "". A load rewrites thousands:
// no heap block for them.
const char* FormatPropertyValue(const char* text, int kind, PropertyValueRoom& room);

}  // namespace KOV_CLIENT
