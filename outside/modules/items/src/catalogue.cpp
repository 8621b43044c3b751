/*
 * Turns the XML text of an item catalogue into a Catalogue and keeps that catalogue's items
 * findable by id. ReadCatalogue checks size, syntax and element count, then hands each top-level
 * element to ReadEntry, which picks a reader by element name. The readers fill local records and
 * answer false on a value they cannot accept; ReadEntry stores a record after its reader has
 * succeeded, so a refused entry leaves nothing behind and costs one warning. Items go through
 * PutItem, which keeps an open-addressing table of pointers beside the owning container, and Find
 * searches that table.
 */
#include "catalogue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "corekit/program_log.h"
#include "records/appearance_records.h"

namespace items {
namespace {

// kError goes with the refusal of a whole document, kWarning with one skipped entry.
constexpr int kError = 400;
constexpr int kWarning = 500;

void Line(int level, const std::string& text) { corekit::ProgramLog("items", level, text); }

// A whole decimal number, nothing around it.
template <class T>
bool Number(const char* text, T& out) {
  // from_chars works on a character range and does not look for a terminating zero, so the end is
  // found first.
  const char* end = text + std::strlen(text);
  if (text == end) return false;
  // Parsing into a local leaves out untouched on failure; Optional and Flag rely on that to keep a
  // default.
  T value{};
  const auto [stop, error] = std::from_chars(text, end, value);
  // Both tests are needed: "12abc" parses as 12 without an error but stops at the a, while a
  // number too large for T consumes its digits and reports an error.
  if (error != std::errc() || stop != end) return false;
  out = value;
  return true;
}

// The attribute's number: a missing attribute leaves value and answers true;
// one that is there and does not parse answers false.
template <class T>
bool Optional(const pugi::xml_node& node, const char* name, T& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  // An attribute that is there but empty answers false, because Number refuses empty text: n="" is
  // not the same as leaving n out.
  return !attribute || Number(attribute.value(), value);
}

// Like Optional, except that a missing attribute answers false too. In both failing cases value
// stays as the caller set it.
template <class T>
bool Required(const pugi::xml_node& node, const char* name, T& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  return attribute && Number(attribute.value(), value);
}

// A yes-or-no attribute written as a whole number: 0 is false and any other number true, while a
// word such as "true" does not parse.
bool Flag(const pugi::xml_node& node, const char* name, bool& value) {
  // The caller's default goes in as 0 or 1, so that a missing attribute comes back out as the same
  // default.
  int number = value ? 1 : 0;
  if (!Optional(node, name, number)) return false;
  value = number != 0;
  return true;
}

// Line numbers of byte offsets, made only when an entry is skipped.
class Lines {
 public:
  // Keeps a view and not a copy, so the text must outlive this object.
  explicit Lines(std::string_view text) : text_(text) {}
  std::size_t Of(std::ptrdiff_t offset) {
    if (starts_.empty()) {
      starts_.push_back(0);
      for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\n') starts_.push_back(i + 1);
      }
    }
    const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0));
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin());
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

// A (number, path) pair of <file n path>-like children.
bool ReadNumberedFile(const pugi::xml_node& node, NumberedFile& file) {
  // The path is stored before the number is parsed, so file may be half filled when this answers
  // false; the callers then drop it.
  file.second = node.attribute("path").value();
  return Optional(node, "n", file.first);
}

// pugixml gives an empty string as the value of a missing attribute, so here missing and empty
// look the same and neither is an error.
std::string Text(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }

// <... id first second> with <entry map key n name> children.
bool ReadResourceGroup(const pugi::xml_node& node, ResourceGroupRecord& group) {
  // Shared by the "partner_group" children of a res_info and the "period_entry" children of an
  // action. On false the group may be partly filled and must be dropped.
  if (!Optional(node, "id", group.id)) return false;
  group.first_name = Text(node, "first");
  group.second_name = Text(node, "second");
  for (const pugi::xml_node& entry : node.children("entry")) {
    std::int32_t map = 0, key = 0, number = 0;
    // The map number is a direct subscript of group.maps, so it has to be 0 or 1 before it is
    // used; left out, it is 0.
    if (!Optional(entry, "map", map) || map < 0 || map > 1 || !Optional(entry, "key", key) ||
        !Optional(entry, "n", number)) {
      return false;
    }
    // Entries with the same map and key add up in document order; a later one does not replace an
    // earlier one.
    group.maps[map][key].emplace_back(number, Text(entry, "name"));
  }
  return true;
}

// The Has answers of <res_info has="...">, by their words.
struct HasWord {
  const char* word;
  // A pointer to member lets the one loop in ReadHasWords set whichever bool the matching row
  // names.
  bool ResInfoFields::*flag;
};
// A word without a row here makes ReadHasWords refuse the whole attribute, so a new flag needs its
// row before documents can use it.
constexpr HasWord kHasWords[] = {
    {"pair_actions", &ResInfoFields::has_pair_actions},
    {"file_set", &ResInfoFields::has_file_set},
    {"attribute_actions", &ResInfoFields::has_attribute_actions},
    {"attribute_actions2", &ResInfoFields::has_attribute_actions2},
    {"action_a", &ResInfoFields::has_action_a},
    {"needs_action_a", &ResInfoFields::needs_action_a},
    {"action_b", &ResInfoFields::has_action_b},
    {"name_triple", &ResInfoFields::has_name_triple},
    {"kind13_files", &ResInfoFields::has_kind13_files},
    {"action_c", &ResInfoFields::has_action_c},
    {"group_files", &ResInfoFields::has_group_files},
    {"partner_item", &ResInfoFields::has_partner_item},
    {"file_pair", &ResInfoFields::has_file_pair},
    {"action_info", &ResInfoFields::has_action_info},
};

// An unknown word does not parse.
bool ReadHasWords(const char* text, ResInfoFields& info) {
  // Splits at blanks, so the words may come in any order, and an empty attribute sets no flag and
  // succeeds. Flags set before an unknown word stay set, which is why info must be dropped on
  // false.
  const std::string_view words(text);
  std::size_t start = 0;
  while (start < words.size()) {
    // After the last word find answers npos, and min turns that into the text's length. In
    // "file_set action_a", 17 characters long, the words end at 8 and 17; start then becomes 18
    // and the loop stops.
    const std::size_t end = std::min(words.find(' ', start), words.size());
    const std::string_view word = words.substr(start, end - start);
    start = end + 1;
    // Two blanks in a row, or one at the front, give an empty word, which is passed over and not
    // looked up.
    if (word.empty()) continue;
    const auto known =
        std::find_if(std::begin(kHasWords), std::end(kHasWords), [&](const HasWord& has) { return word == has.word; });
    if (known == std::end(kHasWords)) return false;
    info.*(known->flag) = true;
  }
  return true;
}

// The flags come from the words of "has" alone: a "file_set" child fills info.file_set but does
// not set has_file_set, so a document states both.
bool ReadResInfo(const pugi::xml_node& node, ResInfoFields& info) {
  if (!ReadHasWords(node.attribute("has").value(), info) || !Optional(node, "action_a", info.action_a) ||
      !Optional(node, "action_b", info.action_b) || !Optional(node, "action_c", info.action_c) ||
      !Optional(node, "pair_a", info.pair_action_a) || !Optional(node, "pair_b", info.pair_action_b) ||
      !Optional(node, "kind13_action", info.kind13_action) || !Optional(node, "linked_item", info.linked_item) ||
      !Optional(node, "partner", info.partner_item)) {
    return false;
  }
  info.back_source = Text(node, "back_source");
  info.back_file_a = Text(node, "back_a");
  info.back_file_b = Text(node, "back_b");
  info.linked_file = Text(node, "linked_file");
  info.pair_file = Text(node, "pair_file");
  info.kind13_file_a = Text(node, "kind13_a");
  info.kind13_file_b = Text(node, "kind13_b");
  info.tail_file = Text(node, "tail");
  // Children of other names are passed over without an error. Text and comment nodes have an empty
  // name in pugixml and so match no branch.
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    if (what == "file" || what == "group_file") {
      NumberedFile file;
      // A bad number in one child refuses the whole res_info, and through ReadItem the whole item.
      if (!ReadNumberedFile(child, file)) return false;
      (what == "file" ? info.files : info.group_files).push_back(std::move(file));
    } else if (what == "art") {
      info.art_files.push_back(Text(child, "path"));
    } else if (what == "list_a") {
      info.files_a.push_back(Text(child, "path"));
    } else if (what == "list_b") {
      info.files_b.push_back(Text(child, "path"));
    } else if (what == "tail_file") {
      info.tail_files.push_back(Text(child, "path"));
    } else if (what == "link_a") {
      info.link_a.path = Text(child, "path");
      // A second "link_a" replaces the path, but without an action of its own it keeps the action
      // number of the first, because Optional leaves the old value.
      if (!Optional(child, "action", info.link_a.action_id)) return false;
    } else if (what == "link_b") {
      info.link_b.path = Text(child, "path");
      if (!Optional(child, "action", info.link_b.action_id)) return false;
    } else if (what == "file_set") {
      // Attributes f0 to f3 go to files and f4 to f7 to more_files, so f5 lands in more_files[1].
      // All eight are written, and one left out becomes empty.
      for (int i = 0; i < 8; ++i) {
        const std::string name = "f" + std::to_string(i);
        (i < 4 ? info.file_set.files[i] : info.file_set.more_files[i - 4]) = Text(child, name.c_str());
      }
    } else if (what == "names") {
      info.name_triple.names[0] = Text(child, "a");
      info.name_triple.names[1] = Text(child, "b");
      info.name_triple.names[2] = Text(child, "c");
    } else if (what == "group") {
      std::int32_t key = 0;
      FileGroupRecord group;
      group.name = Text(child, "name");
      // The key is required because it is the group's place in info.groups; the number n may be
      // left out.
      if (!Required(child, "key", key) || !Optional(child, "n", group.number)) return false;
      for (const pugi::xml_node& file : child.children("file")) {
        NumberedFile entry;
        if (!ReadNumberedFile(file, entry)) return false;
        group.files.push_back(std::move(entry));
      }
      // A later group with the same key replaces the earlier one together with its files.
      info.groups[key] = std::move(group);
    } else if (what == "linked") {
      LinkedItemInfo linked;
      // The element's presence alone means linked; only an explicit flag="0" turns it off while
      // still keeping the file and ids.
      linked.linked = true;
      linked.file = Text(child, "file");
      if (!Flag(child, "flag", linked.linked) || !Optional(child, "item", linked.item_id) ||
          !Optional(child, "action1", linked.first_action_id) || !Optional(child, "action2", linked.second_action_id)) {
        return false;
      }
      info.linked = std::move(linked);
    } else if (what == "walk_cloth") {
      // A filled walk_cloth is what GetWalkActionCloth tests for, so the element counts as present
      // even when both texts are empty.
      info.walk_cloth.emplace(Text(child, "first"), Text(child, "second"));
    } else if (what == "partner_group") {
      std::int32_t key = 0;
      ResourceGroupRecord group;
      // The key places the group in partner_groups and is separate from the group's own optional
      // id, which ReadResourceGroup reads from the same element.
      if (!Required(child, "key", key) || !ReadResourceGroup(child, group)) return false;
      info.partner_groups[key] = std::move(group);
    } else if (what == "file_pair") {
      info.file_pair.emplace(Text(child, "first"), Text(child, "second"));
    } else if (what == "action_info") {
      ActionInfo action;
      if (!Optional(child, "id", action.action_id)) return false;
      info.action_info = action;
    }
  }
  return true;
}

bool ReadAttach(const pugi::xml_node& node, AttachFields& attach) {
  attach.record.path = Text(node, "path");
  attach.record.text = Text(node, "text");
  for (const pugi::xml_node& file : node.children("file")) attach.files.push_back(Text(file, "path"));
  // The number is parsed last and alone decides the answer; a missing path or text is just empty.
  return Optional(node, "number", attach.record.number);
}

bool ReadExtra(const pugi::xml_node& node, ExtraFields& extra) {
  extra.main_file = Text(node, "main");
  extra.base_file = Text(node, "base");
  extra.kind42_file = Text(node, "kind42");
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    std::int32_t index = 0, other = 0;
    if (what == "part") {
      if (!Required(child, "index", index)) return false;
      extra.part_files[index] = Text(child, "file");
    } else if (what == "composed") {
      if (!Required(child, "a", index) || !Required(child, "b", other)) return false;
      // The key is the ordered pair, so a=1 b=2 and a=2 b=1 are two different entries.
      extra.composed_files[{index, other}] = Text(child, "file");
    } else if (what == "desc") {
      if (!Required(child, "index", index)) return false;
      // Only the file name comes from the document; the other fields of the record keep their
      // initial values.
      extra.descs[index].file_name = Text(child, "file");
    }
  }
  return true;
}

bool ReadChair(const pugi::xml_node& node, ChairFields& chair) {
  chair.script = Text(node, "script");
  if (!Optional(node, "kind", chair.kind)) return false;
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    std::int32_t index = 0, value = 0;
    if (what == "param") {
      // Both numbers are required, so a param without a value is refused and not stored as 0.
      if (!Required(child, "index", index) || !Required(child, "value", value)) return false;
      chair.params[index] = value;
    } else if (what == "text") {
      // The index is a direct subscript of record.texts, so anything outside 0 to 9 has to be
      // refused before the write.
      if (!Required(child, "index", index) || index < 0 || index >= 10) return false;
      chair.record.texts[index] = Text(child, "value");
    }
  }
  return true;
}

// <detail model_kind model anim> with <anim name>, <factor v> and <offset v> children.
bool ReadDetail(const pugi::xml_node& node, DetailEntry& detail) {
  if (!Optional(node, "model_kind", detail.model_kind)) return false;
  detail.model_file = Text(node, "model");
  detail.animation = Text(node, "anim");
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    if (what == "anim") {
      detail.animations.push_back(Text(child, "name"));
    } else if (what == "factor" || what == "offset") {
      float value = 0;
      // Factors and offsets are plain lists told apart by position. A missing v is refused, since
      // leaving it out would move the values after it one place forward.
      if (!Required(child, "v", value)) return false;
      (what == "factor" ? detail.factors : detail.offsets).push_back(value);
    }
  }
  return true;
}

// Fills one item from its attributes first and its children second. Anything that fails makes the
// whole item fail, so ReadEntry never stores a partial one.
bool ReadItem(const pugi::xml_node& node, ItemEntry& item) {
  // Only the id is required; each other attribute left out keeps the value a new ItemEntry starts
  // with. The chain stops at the first one that fails.
  if (!Required(node, "id", item.id) || !Optional(node, "type", item.type) || !Optional(node, "sub", item.sub_type) ||
      !Optional(node, "sex", item.made_for) || !Optional(node, "night", item.night) ||
      !Optional(node, "night2", item.second_night) || !Optional(node, "exclusive", item.exclusive_mask) ||
      !Optional(node, "career", item.weapon_career) || !Optional(node, "face_action", item.face_action) ||
      !Optional(node, "face_value", item.face_value) || !Optional(node, "magic_suit", item.magic_suit) ||
      !Optional(node, "fly_combine", item.fly_combine) || !Flag(node, "ring", item.ring) ||
      !Flag(node, "dress", item.dress) || !Flag(node, "keeps_outfit", item.keeps_outfit) ||
      !Flag(node, "covers_all", item.covers_all) || !Flag(node, "to_land", item.to_land) ||
      !Flag(node, "cosmetics", item.cosmetics) || !Flag(node, "colour", item.takes_colour) ||
      !Flag(node, "shop", item.in_shop) || !Flag(node, "transform_back", item.transform_back)) {
    return false;
  }
  item.name_male = node.attribute("name").value();
  // The attribute itself is tested, not its text: a missing name_f copies the male name, while
  // name_f="" stays empty.
  item.name_female = node.attribute("name_f") ? node.attribute("name_f").value() : item.name_male;
  // The shown name is the male one, and the female one only where the male one is empty.
  item.name_info.name = item.name_male.empty() ? item.name_female : item.name_male;
  item.love_effect = node.attribute("love_effect").value();
  item.form_resources[0] = node.attribute("form0").value();
  item.form_resources[1] = node.attribute("form1").value();
  item.form_one_effect = node.attribute("form1_effect").value();
  // Assigned only when the attribute is there, so an item without it keeps the look's initial
  // state, and an explicit 0 is still a level that was given.
  if (node.attribute("water_level")) {
    float level = 0;
    if (!Optional(node, "water_level", level)) return false;
    item.look.water_level = level;
  }
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    if (what == "res") {
      DressResource resource;
      if (!Required(child, "pos", resource.position)) return false;
      resource.name = child.attribute("name").value();
      item.resources.push_back(std::move(resource));
      // A resource makes the item a dress even if its attribute said dress="0", because the
      // children are read after the attributes.
      item.dress = true;
    } else if (what == "piece") {
      std::int32_t position = 0;
      std::uint64_t id = 0;
      if (!Required(child, "pos", position) || !Required(child, "id", id)) return false;
      // One piece per position: a later piece at the same position replaces the earlier one.
      item.pieces[position] = id;
    } else if (what == "seat") {
      std::int32_t sex = 0;
      std::uint64_t suit = 0;
      if (!Required(child, "sex", sex) || !Required(child, "suit", suit)) return false;
      // A sex may have several suits; they are kept in document order.
      item.seat_suits[sex].push_back(suit);
    } else if (what == "attr") {
      item.attributes[child.attribute("key").value()] = child.attribute("value").value();
    } else if (what == "attach_effect") {
      item.attach_effects.emplace_back(child.attribute("file").value());
    } else if (what == "follow_effect") {
      item.follow_effects.emplace_back(child.attribute("file").value());
    } else if (what == "form0_effect") {
      item.form_zero_effects.emplace_back(child.attribute("file").value());
    } else if (what == "form_pos" || what == "hide") {
      std::int32_t position = 0;
      if (!Required(child, "pos", position)) return false;
      (what == "hide" ? item.hidden : item.form_positions).push_back(position);
    } else if (what == "combine_record") {
      CombineRecord combine;
      // The result id is required, the kind is not. With several such children the last one
      // stands.
      if (!Required(child, "result", combine.result_id) || !Optional(child, "kind", combine.kind)) return false;
      item.combine = combine;
    } else if (what == "custom_text") {
      CustomTextDefinition text;
      if (!Optional(child, "n", text.number) || !Optional(child, "last", text.last)) return false;
      // The attributes count from 1 and the array from 0: t1 goes to texts[0] and t7 to texts[6].
      for (int i = 0; i < 7; ++i) text.texts[i] = Text(child, ("t" + std::to_string(i + 1)).c_str());
      item.custom_text = std::move(text);
    } else if (what == "detail") {
      DetailEntry detail;
      // The parts with readers of their own are built in a local and moved into the item once
      // complete; a second child of the same name replaces the first.
      if (!ReadDetail(child, detail)) return false;
      item.detail.emplace(std::move(detail));
    } else if (what == "res_info") {
      ResInfoFields info;
      if (!ReadResInfo(child, info)) return false;
      item.res_info.emplace(std::move(info));
    } else if (what == "attach") {
      AttachFields attach;
      if (!ReadAttach(child, attach)) return false;
      item.attach.emplace(std::move(attach));
    } else if (what == "extra") {
      ExtraFields extra;
      if (!ReadExtra(child, extra)) return false;
      item.extra.emplace(std::move(extra));
    } else if (what == "chair") {
      ChairFields chair;
      if (!ReadChair(child, chair)) return false;
      item.chair.emplace(std::move(chair));
    }
  }
  return true;
}

bool ReadCombine(const pugi::xml_node& node, CombineDress& combine) {
  if (!Required(node, "id", combine.id)) return false;
  for (const pugi::xml_node& piece : node.children("piece")) {
    std::uint64_t id = 0;
    if (!Required(piece, "id", id)) return false;
    combine.pieces.push_back(id);
  }
  // A combine without pieces is refused, so each one ReadEntry stores has at least one piece.
  return !combine.pieces.empty();
}

// The id comes back apart from the record, because ReadEntry uses it as the key in
// catalogue.buffs.
bool ReadBuff(const pugi::xml_node& node, std::int64_t& id, BuffEntry& buff) {
  if (!Required(node, "id", id)) return false;
  buff.face_male = node.attribute("face_m").value();
  buff.face_female = node.attribute("face_f").value();
  for (const pugi::xml_node& effect : node.children("effect")) {
    std::int32_t sex = 0;
    // The sex must be given, as it picks the list: 0 the male one, any other number the female
    // one.
    if (!Required(effect, "sex", sex)) return false;
    (sex == 0 ? buff.effects_male : buff.effects_female).emplace_back(effect.attribute("name").value());
  }
  return true;
}

bool ReadFaceAction(const pugi::xml_node& node, std::int32_t& id, FaceActionEntry& face) {
  if (!Required(node, "id", id) || !Optional(node, "value", face.value)) return false;
  face.name = node.attribute("name").value();
  for (const pugi::xml_node& action : node.children("action")) {
    // Without the attribute the action goes to the male list.
    bool female = false;
    if (!Flag(action, "female", female)) return false;
    (female ? face.actions_female : face.actions_male).emplace_back(action.attribute("name").value());
  }
  return true;
}

// "x,y,z" (a missing coordinate 0); false when a coordinate does not parse.
bool Vector(const pugi::xml_node& node, const char* name, KOVVec3& out) {
  // A missing attribute reads as empty text and sets out to 0,0,0. It does not keep the old value
  // as Optional does, so callers with another default test for the attribute first.
  const std::string text = node.attribute(name).value();
  float values[3] = {};
  std::size_t start = 0;
  // "1,,3" gives 1,0,3 and "1,2" gives 1,2,0. The test allows start to equal the length, so the
  // empty part after a last comma is taken as 0. Text after a third comma is not read.
  for (int i = 0; i < 3 && start <= text.size(); ++i) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string part = text.substr(start, comma - start);
    if (!part.empty()) {
      char* end = nullptr;
      values[i] = std::strtof(part.c_str(), &end);
      // strtof stops at the first character it cannot use, so a part must be consumed to its end.
      // It skips blanks in front but not behind: "1, 2" parses, "1 ,2" does not.
      if (end != part.c_str() + part.size()) return false;
    }
    start = comma + 1;
  }
  // Written only after all the parts have parsed, so out is unchanged on false.
  out = {values[0], values[1], values[2]};
  return true;
}

// Used for the "cut" children of an action and for the items of a "cut" period event, so a change
// here affects both. Vectors left out become 0,0,0.
bool ReadCutItem(const pugi::xml_node& node, ZARO::ActionPeriodCutItem& item) {
  item.boneName = node.attribute("bone").value();
  return Optional(node, "begin", item.begin) && Optional(node, "end", item.end) && Optional(node, "side", item.side) &&
         Vector(node, "from", item.from) && Vector(node, "to", item.to) && Vector(node, "dir", item.direction);
}

bool ReadAction(const pugi::xml_node& node, std::int32_t& id, ActionEntry& action) {
  if (!Required(node, "id", id) || !Flag(node, "lifts", action.lifts)) return false;
  action.name = node.attribute("name").value();
  // The cuts are gathered first because the event record takes its whole list in its constructor.
  std::vector<ZARO::ActionPeriodCutItem> cuts;
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    std::int32_t key = 0;
    if (what == "link") {
      std::int32_t target = 0;
      if (!Required(child, "which", key) || !Required(child, "id", target)) return false;
      action.linked[key] = target;
    } else if (what == "file") {
      // The kind is a direct subscript of action.files, so only 0 and 1 are let through.
      if (!Required(child, "kind", key) || key < 0 || key > 1) return false;
      action.files[key].emplace_back(child.attribute("path").value());
    } else if (what == "effect") {
      if (!Required(child, "sex", key)) return false;
      // Here any number is accepted: 0 picks the first list, and every other value is folded to 1
      // to stay inside the array.
      action.effects[key == 0 ? 0 : 1].emplace_back(child.attribute("name").value());
    } else if (what == "effect_name" || what == "named_file") {
      if (!Required(child, "key", key)) return false;
      (what == "effect_name" ? action.effect_names : action.named_files)[key].name = child.attribute("name").value();
    } else if (what == "extra") {
      action.extra_files.emplace_back(child.attribute("path").value());
    } else if (what == "period_entry") {
      ResourceGroupRecord entry;
      if (!ReadResourceGroup(child, entry)) return false;
      action.period_entries.push_back(std::move(entry));
    } else if (what == "cut") {
      ZARO::ActionPeriodCutItem item;
      if (!ReadCutItem(child, item)) return false;
      cuts.push_back(std::move(item));
    }
  }
  // An action without cuts keeps an empty pointer, so a reader of action.cut has to test it.
  if (!cuts.empty()) action.cut = std::make_unique<ZARO::ActionPeriodHumanCutEventInfo>(std::move(cuts));
  return true;
}

// A list of whole numbers between blanks ("10 11"); an absent attribute
// is an empty list.
bool Numbers(const pugi::xml_node& node, const char* name, std::vector<std::int32_t>& out) {
  const std::string text = Text(node, name);
  std::size_t at = 0;
  while (at < text.size()) {
    // Works like ReadHasWords: the last number ends at the text's length, and blanks in a row give
    // nothing. "10  11" gives 10 and 11.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) {
      std::int32_t value = 0;
      // Number measures its text up to the terminating zero, so the part is copied into a string
      // of its own; without that, "10 11" would be taken as one text and refused.
      if (!Number(text.substr(at, end - at).c_str(), value)) return false;
      // Values are added to what out already holds, and those before a bad number stay in it; the
      // callers pass a fresh list and drop it on false.
      out.push_back(value);
    }
    at = end + 1;
  }
  return true;
}

// A dress-action item's part: the action a body-part slot plays for a role
// (-1 none) and sex.
bool ReadDressPart(const pugi::xml_node& node, ZARO::ActionPeriodDressItem& item) {
  std::int32_t slot = 0, role = -1, sex = 0;
  if (!Required(node, "slot", slot) || !Optional(node, "role", role) || !Optional(node, "sex", sex)) return false;
  // A negative role picks the neutral map, whatever the sex. Role 0 and any higher role each have
  // a male map for sex 0 and a female one for every other number: role="1" sex="1" picks
  // role1Female.
  std::map<std::int32_t, std::string>* map = role < 0    ? &item.neutral
                                             : role == 0 ? (sex == 0 ? &item.role0Male : &item.role0Female)
                                                         : (sex == 0 ? &item.role1Male : &item.role1Female);
  (*map)[slot] = Text(node, "action");
  return true;
}

bool ReadCameraStep(const pugi::xml_node& node, ZARO::ActionPeriodUICameraAnimationItem& step) {
  step.cameraName = Text(node, "camera");
  // The chain stops at the first attribute that fails, leaving a half-filled step that
  // ReadMoreEvent drops. The two offsets become 0,0,0 when left out; the other attributes keep the
  // step's initial values.
  return Optional(node, "begin", step.begin) && Optional(node, "end", step.end) &&
         Optional(node, "sex", step.sexFilter) && Optional(node, "side", step.sideFilter) &&
         Vector(node, "offset", step.cameraOffset) && Vector(node, "actor_offset", step.actorOffset) &&
         Flag(node, "lock", step.lockSceneInput) && Optional(node, "side_shift", step.sideShift) &&
         Flag(node, "skip_framing", step.skipFraming) && Flag(node, "follow", step.followActor) &&
         Flag(node, "reset_scale", step.resetScale) && Optional(node, "self_female", step.selfFemale) &&
         Optional(node, "partner_female", step.partnerFemale) && Flag(node, "keep_fov", step.keepFovRatio) &&
         Optional(node, "aspect", step.aspectRatio);
}

bool ReadClothItem(const pugi::xml_node& node, ZARO::ActionPeriodChangeClothItem& item) {
  // The default scale is 1,1,1. Vector would turn a missing attribute into 0,0,0, hence the test
  // for it below. A given scale needs all three numbers, since "2" is read as 2,0,0.
  KOVVec3 scale{1, 1, 1};
  if (!Optional(node, "begin", item.begin) || !Optional(node, "end", item.end) || !Optional(node, "side", item.side) ||
      !Optional(node, "hide_dress_effects", item.hideDressEffects) ||
      (node.attribute("scale") && !Vector(node, "scale", scale)))
    return false;
  item.scale[0] = scale.x;
  item.scale[1] = scale.y;
  item.scale[2] = scale.z;
  for (const pugi::xml_node& child : node.children()) {
    const std::string_view what = child.name();
    std::int32_t sex = 0, slot = 0;
    // The sex is parsed before the child's name is looked at, so a bad one refuses the item even
    // on a child that is otherwise ignored.
    if (!Optional(child, "sex", sex)) return false;
    const bool male = sex == 0;
    if (what == "part") {
      if (!Required(child, "slot", slot)) return false;
      (male ? item.maleParts : item.femaleParts)[slot] = Text(child, "path");
    } else if (what == "add" || what == "remove") {
      // The reference is bound to one of the item's four lists, so push_back changes the item and
      // not a copy.
      std::vector<std::string>& list =
          what == "add" ? (male ? item.maleAdd : item.femaleAdd) : (male ? item.maleRemove : item.femaleRemove);
      list.push_back(Text(child, "file"));
    }
  }
  return true;
}

// The record kinds beyond visibility, cut, water, appearance and
// silhouette; null for an element of none of them (or one that does not
// parse: the caller then reads it as a bare record and refuses it).
std::unique_ptr<ZARO::ActionPeriodBaseEventInfo> ReadMoreEvent(const pugi::xml_node& node, std::string_view what,
                                                               bool enabled) {
  // Each branch follows the same plan: read every child into a list, give up with null at the
  // first bad one, and pass the finished list to the record's constructor.
  if (what == "dress") {
    ZARO::ActionPeriodDressItemList items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodDressItem item;
      bool flag = false;
      if (!Flag(child, "flag", flag) || !Optional(child, "begin", item.begin) || !Optional(child, "end", item.end))
        return nullptr;
      item.flag = flag ? 1 : 0;
      for (const pugi::xml_node& part : child.children("part"))
        if (!ReadDressPart(part, item)) return nullptr;
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodDressActionEventInfo>(std::move(items), enabled);
  }
  if (what == "change_effect") {
    std::vector<ZARO::ActionPeriodChangeEffectItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodChangeEffectItem item;
      if (!Optional(child, "begin", item.begin) || !Optional(child, "end", item.end)) return nullptr;
      for (const pugi::xml_node& effect : child.children()) {
        std::int32_t variant = 0;
        // The variant is checked for every child, including one that is neither "add" nor "hide".
        // Variant 0 picks the first list and any other number the second.
        if (!Optional(effect, "variant", variant)) return nullptr;
        const std::string_view kind = effect.name();
        if (kind == "add") (variant == 0 ? item.addEffects0 : item.addEffects1).push_back(Text(effect, "file"));
        if (kind == "hide") (variant == 0 ? item.hideEffects0 : item.hideEffects1).push_back(Text(effect, "name"));
      }
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodActionChangeEffectEventInfo>(std::move(items), enabled);
  }
  if (what == "camera") {
    // The mode belongs to the whole record and is handed over beside the steps.
    std::int32_t mode = 0;
    std::vector<ZARO::ActionPeriodUICameraAnimationItem> steps;
    if (!Optional(node, "mode", mode)) return nullptr;
    for (const pugi::xml_node& child : node.children("step")) {
      ZARO::ActionPeriodUICameraAnimationItem step;
      if (!ReadCameraStep(child, step)) return nullptr;
      steps.push_back(std::move(step));
    }
    return std::make_unique<ZARO::ActionPeriodUICameraAnimationEventInfo>(mode, std::move(steps), enabled);
  }
  if (what == "gradient_dissolve") {
    std::vector<ZARO::ActionPeriodGradientDissolveItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodGradientDissolveItem item;
      KOVVec3 colour;
      std::vector<std::int32_t> parts;
      if (!Optional(child, "begin", item.begin) || !Optional(child, "end", item.end) ||
          !Optional(child, "mode", item.mode) || !Optional(child, "a", item.valueA) ||
          !Optional(child, "b", item.valueB) || !Numbers(child, "parts", parts) ||
          (child.attribute("colour") && !Vector(child, "colour", colour)))
        return nullptr;
      // The item keeps its initial colour when the attribute is missing; the local holds a parsed
      // colour only when it is there.
      if (child.attribute("colour")) item.colour = {colour.x, colour.y, colour.z};
      item.name = Text(child, "name");
      item.partSlots.assign(parts.begin(), parts.end());
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodHumanGradientDissolveEventInfo>(std::move(items), enabled);
  }
  if (what == "cloth") {
    std::vector<ZARO::ActionPeriodChangeClothItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodChangeClothItem item;
      if (!ReadClothItem(child, item)) return nullptr;
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodHumanChangeClothEventInfo>(std::move(items), enabled);
  }
  if (what == "scale") {
    std::vector<ZARO::ActionPeriodChangeActorScaleItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodChangeActorScaleItem item;
      for (const pugi::xml_node& factor : child.children("factor")) {
        float value = 1;
        std::int32_t begin = 0, end = 0;
        if (!Optional(factor, "value", value) || !Optional(factor, "begin", begin) || !Optional(factor, "end", end))
          return nullptr;
        // The factor itself is the key, so two spans of the same factor do not both stay: the
        // later one replaces the earlier. A factor without a value counts as 1.
        item.scaleTable[value] = {begin, end};
      }
      for (const pugi::xml_node& action : child.children("action")) item.actionNames.push_back(Text(action, "name"));
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodHumanChangeActorScaleEventInfo>(std::move(items), enabled);
  }
  return nullptr;
}

// One event record of a period key, made by the record's own constructor.
std::unique_ptr<ZARO::ActionPeriodBaseEventInfo> ReadEvent(const pugi::xml_node& node) {
  const std::string_view what = node.name();
  // A record is enabled unless it says enabled="0". This is read first, for every kind, and passed
  // on to each constructor.
  bool enabled = true;
  if (!Flag(node, "enabled", enabled)) return nullptr;
  if (what == "visible") {
    std::map<std::int32_t, std::list<ZARO::ActionPeriodSpan>> periods;
    // Index 0 holds the names for sex 0 and index 1 those for any other number.
    std::vector<std::string> names[2];
    for (const pugi::xml_node& span : node.children("span")) {
      std::int32_t side = 0;
      ZARO::ActionPeriodSpan period;
      if (!Optional(span, "side", side) || !Optional(span, "begin", period.begin) ||
          !Optional(span, "end", period.end)) {
        return nullptr;
      }
      // Spans collect per side in document order; without a side they belong to side 0.
      periods[side].push_back(period);
    }
    for (const pugi::xml_node& effect : node.children("effect")) {
      std::int32_t sex = 0;
      if (!Optional(effect, "sex", sex)) return nullptr;
      names[sex == 0 ? 0 : 1].emplace_back(effect.attribute("name").value());
    }
    std::map<std::int32_t, std::list<ZARO::ActionPeriodVisibleExtra>> extras;
    for (const pugi::xml_node& child : node.children("extra")) {
      std::int32_t side = 0;
      // Both states default to on, so an "extra" that gives only effect names changes neither.
      bool keep = true, on = true;
      ZARO::ActionPeriodVisibleExtra extra;
      if (!Optional(child, "side", side) || !Flag(child, "keep_state", keep) || !Flag(child, "effects_on", on))
        return nullptr;
      extra.keepAvatarState = keep ? 1 : 0;
      extra.effectsOn = on ? 1 : 0;
      extra.startEffect = Text(child, "start_effect");
      extra.endEffect = Text(child, "end_effect");
      extras[side].push_back(std::move(extra));
    }
    return std::make_unique<ZARO::ActionPeriodHumanVisibleEventInfo>(std::move(periods), std::move(extras),
                                                                     std::move(names[0]), std::move(names[1]), enabled);
  }
  if (what == "cut") {
    std::vector<ZARO::ActionPeriodCutItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodCutItem item;
      if (!ReadCutItem(child, item)) return nullptr;
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodHumanCutEventInfo>(std::move(items), enabled);
  }
  if (what == "water") {
    std::vector<ZARO::ActionPeriodWaterLevelItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodWaterLevelItem item;
      // The levels go through as_float, which gives 0 for a missing or unreadable number and lets
      // the record stand, while a bad begin or end below refuses it.
      item.startLevel = child.attribute("start").as_float();
      item.endLevel = child.attribute("end_level").as_float();
      item.effectA = child.attribute("effect_a").value();
      item.effectB = child.attribute("effect_b").value();
      if (!Optional(child, "begin", item.begin) || !Optional(child, "end", item.end)) return nullptr;
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodWaterLevelEventInfo>(std::move(items), enabled);
  }
  if (what == "appearance") {
    std::vector<ZARO::ActionPeriodChangeAppearanceItem> items;
    for (const pugi::xml_node& child : node.children("item")) {
      ZARO::ActionPeriodChangeAppearanceItem item;
      // Numbers fills a vector, so the slots are parsed into one first and then inserted into the
      // item as a range.
      std::vector<std::int32_t> emptied;
      if (!Optional(child, "begin", item.begin) || !Optional(child, "end", item.end) ||
          !Optional(child, "bag", item.bagId) || !Numbers(child, "emptied", emptied)) {
        return nullptr;
      }
      item.emptiedSlots.insert(emptied.begin(), emptied.end());
      items.push_back(std::move(item));
    }
    return std::make_unique<ZARO::ActionPeriodHumanChangeAppearanceEventInfo>(std::move(items), enabled);
  }
  if (what == "silhouette") {
    // This record holds a single item, read from the event element itself and not from "item"
    // children.
    ZARO::ActionPeriodSilhouetteItem item;
    item.effectFile = node.attribute("effect").value();
    item.nodeName = node.attribute("node").value();
    if (!Optional(node, "begin", item.begin) || !Optional(node, "end", item.end)) return nullptr;
    for (const pugi::xml_node& corner : node.children("corner")) {
      KOVVec3 at;
      if (!Vector(corner, "at", at)) return nullptr;
      // Corners are kept by name, so a repeated name replaces the earlier point.
      item.corners[corner.attribute("name").value()] = {at.x, at.y, at.z};
    }
    return std::make_unique<ZARO::ActionPeriodSilhouetteEventInfo>(std::move(item), enabled);
  }
  // Null means either an unknown name or a known one that did not parse. Both fall through to the
  // test below, which accepts the name "event" only, so a bad "dress" is refused and does not
  // become a bare record.
  if (std::unique_ptr<ZARO::ActionPeriodBaseEventInfo> event = ReadMoreEvent(node, what, enabled)) return event;
  // Any other kind: a bare record of its type code.
  std::int32_t type = 0;
  if (what != "event" || !Required(node, "type", type)) return nullptr;
  return std::make_unique<ZARO::ActionPeriodBaseEventInfo>(type, enabled);
}

// Reads a whole period first and then merges it into the catalogue, so a bad event leaves the
// events already stored under the key as they were.
bool ReadPeriod(const pugi::xml_node& node, Catalogue& catalogue) {
  const pugi::xml_attribute key = node.attribute("key");
  // The key has to be there, but its text is not checked.
  if (!key) return false;
  PeriodEvents events;
  for (const pugi::xml_node& child : node.children()) {
    // Comments and text between the events have no index and would fail the test below, refusing
    // the whole period.
    if (child.type() != pugi::node_element) continue;
    std::int32_t index = 0;
    if (!Required(child, "index", index)) return false;
    std::unique_ptr<ZARO::ActionPeriodBaseEventInfo> event = ReadEvent(child);
    if (event == nullptr) return false;
    events[index] = std::move(event);
  }
  // Periods with the same key merge by index: if the first has 0 and 1 and the second 1 and 2, the
  // result is 0 from the first and 1 and 2 from the second. A period without events still creates
  // its key.
  PeriodEvents& kept = catalogue.periods[key.value()];
  for (auto& [index, event] : events) kept[index] = std::move(event);
  return true;
}

bool ReadActionSet(const pugi::xml_node& node, Catalogue& catalogue) {
  std::int32_t id = 0;
  bool flag = false;
  if (!Required(node, "id", id) || !Flag(node, "flag", flag)) return false;
  ActionSetEntry set;
  for (const pugi::xml_node& name : node.children("name")) {
    std::int32_t a = 0, b = 0, c = 0;
    if (!Optional(name, "a", a) || !Optional(name, "b", b) || !Optional(name, "c", c)) return false;
    // The three numbers together are the key and each is 0 when left out, so a name without any of
    // them is stored under 0,0,0.
    set.names[{a, b, c}] = name.attribute("action").value();
  }
  // The flag is part of the key, so one id can have two sets. Unlike a period, a repeated set
  // replaces the earlier one whole.
  catalogue.action_sets[{id, flag}] = std::move(set);
  return true;
}

// One top-level entry into the catalogue; false when a number of it does not parse.
bool ReadEntry(const pugi::xml_node& node, Catalogue& catalogue) {
  // An element of a name not handled here matches no branch and answers true, so it is passed over
  // without a warning.
  const std::string_view what = node.name();
  if (what == "item") {
    ItemEntry item;
    if (!ReadItem(node, item)) return false;
    // Taken before the item is moved from: the order in which a call's arguments are evaluated is
    // not fixed, so the id is not read beside the move.
    const std::uint64_t id = item.id;
    catalogue.PutItem(id, std::move(item));
  } else if (what == "default") {
    std::int32_t position = 0, sex = 0;
    std::uint64_t id = 0;
    if (!Required(node, "pos", position) || !Required(node, "sex", sex) || !Required(node, "id", id)) return false;
    catalogue.defaults[{position, sex}] = id;
  } else if (what == "combine") {
    CombineDress combine;
    if (!ReadCombine(node, combine)) return false;
    // Combines are a list in document order; two with the same id both stay.
    catalogue.combines.push_back(std::move(combine));
  } else if (what == "res_code") {
    std::uint32_t code = 0;
    if (!Required(node, "code", code)) return false;
    catalogue.resource_codes[node.attribute("name").value()] = code;
  } else if (what == "buff") {
    std::int64_t id = 0;
    BuffEntry buff;
    if (!ReadBuff(node, id, buff)) return false;
    catalogue.buffs[id] = std::move(buff);
  } else if (what == "face_action") {
    std::int32_t id = 0;
    FaceActionEntry face;
    if (!ReadFaceAction(node, id, face)) return false;
    catalogue.face_actions[id] = std::move(face);
  } else if (what == "astrolabe") {
    std::uint32_t key = 0;
    if (!Required(node, "key", key)) return false;
    catalogue.astrolabe[key] = node.attribute("effect").value();
  } else if (what == "action") {
    std::int32_t id = 0;
    ActionEntry action;
    if (!ReadAction(node, id, action)) return false;
    catalogue.actions.insert_or_assign(id, std::move(action));
  } else if (what == "period") {
    return ReadPeriod(node, catalogue);
  } else if (what == "action_set") {
    return ReadActionSet(node, catalogue);
  } else if (what == "bag") {
    std::uint64_t id = 0;
    if (!Required(node, "id", id)) return false;
    catalogue.bag.insert(id);
  } else if (what == "group") {
    std::int32_t number = 0;
    // Members are gathered apart, so a bad one leaves an earlier group of this number untouched,
    // and a good group replaces it whole and does not merge.
    std::map<std::int32_t, std::uint64_t> members;
    if (!Required(node, "number", number)) return false;
    for (const pugi::xml_node& member : node.children("member")) {
      std::int32_t key = 0;
      std::uint64_t id = 0;
      if (!Required(member, "key", key) || !Required(member, "id", id)) return false;
      members[key] = id;
    }
    catalogue.groups[number] = std::move(members);
  } else if (what == "magic_suit") {
    std::uint32_t id = 0;
    if (!Required(node, "id", id)) return false;
    catalogue.suit_effects[id] = node.attribute("effect").value();
  }
  return true;
}

// Counts the elements at every depth below root, without root itself. It walks with a loop and not
// by recursion, so deeply nested input does not use up the call stack.
std::size_t CountElements(const pugi::xml_node& root) {
  std::size_t count = 0;
  for (pugi::xml_node node = root.first_child(); node;) {
    if (node.type() == pugi::node_element) ++count;
    // Stops as soon as the limit is passed, so a large answer means "too many" and is not the full
    // count.
    if (count > kMaxCatalogueEntries) return count;
    // Children come before siblings. For a root holding a and c, with b inside a, the order is a,
    // b, c: after b the climb returns to a, whose next sibling is c.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != root) node = node.parent();
    // The climb has reached root, so its last subtree is done; going on to a sibling of root would
    // leave the tree being counted.
    if (!node || node == root) break;
    node = node.next_sibling();
  }
  return count;
}

}  // namespace

bool ResInfoEntry::GetWalkActionCloth(ChangePlayerWalkActionClothInfoStruct& cloth) const {
  // Without a walk cloth the caller's struct is left as it was.
  if (!walk_cloth) return false;
  cloth.res_name = walk_cloth->first;
  cloth.text_b = walk_cloth->second;
  return true;
}

bool ItemEntry::GetAttribute(const char* key, std::string& value) const {
  // Tested before the lookup, which would have to read the characters behind the pointer.
  if (key == nullptr) return false;
  const auto found = attributes.find(key);
  if (found == attributes.end()) return false;
  value = found->second;
  return true;
}

// Linear probing: starts at the id's own slot and goes on until it meets the id or an empty slot.
// PutItem keeps at least half the slots empty, so the loop ends.
const ItemEntry* Catalogue::Find(std::uint64_t id) const {
  // Before the first PutItem there are no slots, and size minus one would wrap round to a useless
  // mask.
  if (index_.empty()) return nullptr;
  const std::size_t mask = index_.size() - 1;
  // The number of slots is a power of two, so the mask wraps the step: with 16 slots the mask is
  // 15 and slot 15 is followed by slot 0.
  for (std::size_t slot = SlotOf(id);; slot = (slot + 1) & mask) {
    const Slot& entry = index_[slot];
    // An empty slot proves the id absent, because Index puts an item in the first free slot of
    // this same path and RemoveItem leaves no gaps.
    if (entry.item == nullptr) return nullptr;
    if (entry.id == id) return entry.item;
  }
}

void Catalogue::PutItem(std::uint64_t id, ItemEntry item) {
  // items_ owns the items and index_ only points at them, so the table depends on stored items
  // keeping their addresses while others are added.
  const auto [where, added] = items_.insert_or_assign(id, std::move(item));
  // A replaced item keeps its node, and so its slot.
  if (!added) return;
  // The new item is already counted. The first one gives 2 > 0 and makes 16 slots; these serve up
  // to 8 items, and the ninth gives 18 > 16 and doubles them to 32.
  if (2 * items_.size() > index_.size()) {
    // Reindex goes through all of items_, the new item included, so it needs no Index call of its
    // own here.
    Reindex(std::max<std::size_t>(16, 2 * index_.size()));
  } else {
    Index(id, &where->second);
  }
}

void Catalogue::RemoveItem(std::uint64_t id) {
  // Emptying just the one slot would cut the search path of others: if two ids start at slot 3 and
  // the second sits in 4, clearing 3 makes Find stop before it. The table is rebuilt at the same
  // size instead, at the cost of a pass over all items.
  if (items_.erase(id) != 0) Reindex(index_.size());
}

// Expects an id that is not in the table yet and at least one free slot; in a full table the
// search below would not end.
void Catalogue::Index(std::uint64_t id, const ItemEntry* item) {
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = SlotOf(id);
  while (index_[slot].item != nullptr) slot = (slot + 1) & mask;
  index_[slot] = {id, item};
}

// The number of slots must be a power of two, as the masks in Find and Index depend on it. PutItem
// starts at 16 and doubles, and RemoveItem passes the present size.
void Catalogue::Reindex(std::size_t slots) {
  index_.assign(slots, Slot{});
  // Set before the items are placed, to match the new size. For 16 slots countr_zero is 4 and the
  // shift 60, and a 64-bit value shifted right by 60 lies between 0 and 15, one value per slot.
  shift_ = 64 - std::countr_zero(slots);
  for (const auto& [id, item] : items_) Index(id, &item);
}

// Answers false only when the document as a whole is refused, and out then keeps its old contents.
// Skipped entries are logged and the answer is still true.
bool ReadCatalogue(std::string_view xml, Catalogue& out) {
  // Checked before parsing, so an oversized text costs neither the parser's time nor its memory.
  if (xml.size() > kMaxCatalogueBytes) {
    Line(kError, "item catalogue refused: " + std::to_string(xml.size()) + " bytes, over " +
                     std::to_string(kMaxCatalogueBytes));
    return false;
  }
  pugi::xml_document document;
  // load_buffer parses a copy of its own, so xml stays unchanged and can still be searched for
  // line numbers below.
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  const pugi::xml_node root = document.document_element();
  // Both are tested because pugixml can keep a partial tree after an error, so having a root does
  // not prove that the text parsed.
  if (!parsed || !root) {
    Line(kError, std::string("item catalogue refused: ") + (parsed ? "no document element" : parsed.description()));
    return false;
  }
  // The limit covers elements at every depth, not just the top-level entries, and is applied
  // before any record is built.
  if (CountElements(root) > kMaxCatalogueEntries) {
    Line(kError, "item catalogue refused: more than " + std::to_string(kMaxCatalogueEntries) + " entries");
    return false;
  }
  // Entries are collected here and not in out, so nothing from the old catalogue mixes with the
  // new one.
  Catalogue read;
  Lines lines(xml);
  for (const pugi::xml_node& node : root.children()) {
    // Comments and other nodes that are not elements are passed over silently; the test comes
    // first, so ReadEntry gets elements only.
    if (node.type() != pugi::node_element || ReadEntry(node, read)) continue;
    Line(kWarning, "item catalogue line " + std::to_string(lines.Of(node.offset_debug())) + ": <" + node.name() +
                       "> skipped, a number of it does not parse");
  }
  // The old contents are replaced in one step, after the last entry has been read.
  out = std::move(read);
  return true;
}

}  // namespace items
