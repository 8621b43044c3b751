/*
 * Parses the text of a resource file in one forward pass. ParseDescriptor cuts the text into lines
 * and SplitWords cuts a line into words; the first line settles the kind, and each later statement
 * goes to Parser::Statement, which picks a handler by verb and kind. A handler checks its words,
 * adds to the descriptor being built, or leaves a reason and returns false, to which
 * ParseDescriptor adds the line number. The result is built in a local Descriptor and moved to the
 * caller only after the last line, so handlers may stop halfway through a write.
 */
#include "descriptor.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace headless_engine {
namespace {

// The order must match DescriptorKind: ParseDescriptor casts an index found here to the enum and
// KindName indexes with the enum. "action" stands at index 2, as kAction does.
constexpr const char* kKindNames[] = {"model",    "skeleton", "action", "effect",
                                      "material", "texture",  "piece",  "catalogue"};

// A carriage return is not a blank and would stick to the last word, so ParseDescriptor takes one
// off the line's end before splitting.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits a line into words; false for a quote left open or a quoted word
// running into the next.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* reason) {
  // The caller passes the same vector for every line, so the words of the previous line have to go
  // first.
  words->clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    // A quote counts only at the start of a word; inside a bare word it is an ordinary character.
    // There is no escape, so the next quote closes the word.
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) {
        *reason = "a quote left open";
        return false;
      }
      if (end + 1 < line.size() && !IsBlank(line[end + 1])) {
        *reason = "a quoted word runs into the next";
        return false;
      }
      // For "a b" at the start of a line, i is 0 and end is 4, so three characters from index 1
      // are kept. A pair of quotes with nothing between gives an empty word, which is why handlers
      // test names for being empty.
      words->emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    words->emplace_back(line.substr(i, end - i));
    i = end;
  }
  return true;
}

// Accepts a word only when strtof consumes all of it, so "1.5x" fails. The empty word needs its
// own test, since there the end pointer equals the start and it would pass as 0. "nan" and "inf"
// parse in full and are stopped by isfinite. *out is written only on success.
bool ParseFloat(const std::string& word, float* out) {
  if (word.empty()) return false;
  // strtof sets errno on a range error but does not clear it on success, so an older ERANGE would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  const float value = std::strtof(word.c_str(), &end);
  if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// Both bounds are inclusive. The base is fixed at 10, so "010" is ten and "0x10" stops at the x
// and is refused. The range test runs on the long, before the cast to int could lose anything.
bool ParseInt(const std::string& word, int low, int high, int* out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (end != word.c_str() + word.size() || errno == ERANGE || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

// Checks statements and writes them straight into the Descriptor it was given, which must outlive
// it. After a false return that Descriptor may hold part of a statement and must be dropped.
class Parser {
 public:
  explicit Parser(Descriptor& out) : out_(out) {}

  // One statement; false with reason_ set.
  bool Statement(const std::vector<std::string>& w) {
    // There must be at least one word; ParseDescriptor skips lines that have none.
    const std::string& verb = w[0];
    const DescriptorKind k = out_.kind;
    using K = DescriptorKind;
    // The kind is part of each match because a verb can mean different things: "skeleton" names
    // one file in a model but starts an entry in a catalogue. A verb that belongs to another kind
    // falls through to the unknown statement at the end.
    if (verb == "box" && (k == K::kModel || k == K::kSkeleton || k == K::kEffect || k == K::kPiece)) return Box(w);
    if (verb == "mesh" && (k == K::kModel || k == K::kPiece)) return Mesh(w);
    if (verb == "part" && (k == K::kModel || k == K::kPiece)) return Part(w);
    if (verb == "skeleton" && k == K::kModel) return Words(w, 2) && Once(out_.skeleton, w[1]);
    if (verb == "bone" && k == K::kSkeleton) return Bone(w);
    if (verb == "action" && k == K::kSkeleton) return SkeletonAction(w);
    if (verb == "length" && (k == K::kAction || k == K::kEffect)) return Words(w, 2) && Number(w[1], &out_.length);
    if (verb == "frames" && k == K::kAction) return Words(w, 2) && Integer(w[1], 0, 1 << 20, &out_.frames);
    if (verb == "sub" && k == K::kEffect) return Words(w, 2) && Append(out_.sub_objects, w[1], kMaxSubObjects);
    // The name is not compared with the sub statements here, so the two may come in either order;
    // Effect's constructor matches them by name.
    if (verb == "silhouette" && k == K::kEffect) return Words(w, 2) && Append(out_.silhouettes, w[1], kMaxSubObjects);
    if (verb == "technique" && k == K::kMaterial) return Words(w, 2) && Once(out_.technique, w[1]);
    if (verb == "texture" && k == K::kMaterial) return Words(w, 2) && Append(out_.textures, w[1], kMaxTextures);
    if (verb == "size" && k == K::kTexture)
      return Words(w, 3) && Integer(w[1], 1, 1 << 16, &out_.width) && Integer(w[2], 1, 1 << 16, &out_.height);
    if (verb == "skeleton" && k == K::kCatalogue) return CatalogueLine(w, false);
    if (verb == "action" && k == K::kCatalogue) return CatalogueLine(w, true);
    return Fail("unknown statement \"" + verb + "\"");
  }

  const std::string& reason() const { return reason_; }
  // Returning false lets a check be written as "condition || Fail(...)" or "return Fail(...)".
  bool Fail(std::string reason) {
    reason_ = std::move(reason);
    return false;
  }

 private:
  // n counts the verb as well, while the message counts only the values: "size" asks for 3 words
  // and reports 2 values.
  bool Words(const std::vector<std::string>& w, std::size_t n) {
    return w.size() == n || Fail("\"" + w[0] + "\" takes " + std::to_string(n - 1) + " values");
  }
  bool Number(const std::string& word, float* out) {
    return ParseFloat(word, out) || Fail("not a number: \"" + word + "\"");
  }
  bool Integer(const std::string& word, int low, int high, int* out) {
    return ParseInt(word, low, high, out) || Fail("not a count: \"" + word + "\"");
  }
  // An empty field means "not given yet", so an empty value must be refused or a second statement
  // would go unnoticed.
  bool Once(std::string& field, const std::string& value) {
    if (!field.empty()) return Fail("given twice");
    if (value.empty()) return Fail("an empty name");
    field = value;
    return true;
  }
  bool Append(std::vector<std::string>& list, const std::string& value, std::size_t limit) {
    if (list.size() >= limit) return Fail("more than " + std::to_string(limit));
    list.push_back(value);
    return true;
  }
  // Seven words are the verb and six numbers. has_box, not the numbers, tells whether a box was
  // given, because a box of zeros is valid.
  bool Box(const std::vector<std::string>& w) {
    if (!Words(w, 7)) return false;
    if (out_.has_box) return Fail("given twice");
    if (!BoxValues(w, 1, out_.box)) return false;
    out_.has_box = true;
    return true;
  }
  // Six numbers from w[at]: a minimum, then a maximum that it does not pass.
  bool BoxValues(const std::vector<std::string>& w, std::size_t at, float* box) {
    for (int i = 0; i < 6; ++i)
      if (!Number(w[at + i], &box[i])) return false;
    // Equal values pass, so a flat box or a single point is accepted.
    for (int i = 0; i < 3; ++i)
      if (box[i] > box[3 + i]) return Fail("a box whose minimum passes its maximum");
    return true;
  }
  bool Mesh(const std::vector<std::string>& w) {
    // Three words are the verb, the material and the shader; nine add a box, whose numbers start
    // at w[3].
    if (w.size() != 3 && w.size() != 9) return Fail("\"mesh\" takes 2 or 8 values");
    if (out_.meshes.size() >= kMaxMeshes) return Fail("more than " + std::to_string(kMaxMeshes) + " meshes");
    MeshDesc mesh{w[1], w[2]};
    if (w.size() == 9) {
      if (!BoxValues(w, 3, mesh.box)) return false;
      mesh.has_box = true;
    }
    out_.meshes.push_back(std::move(mesh));
    return true;
  }
  bool Part(const std::vector<std::string>& w) {
    // This test comes first because the unsigned w.size() - 2 below would wrap, and w.begin() + 2
    // would pass the end, for a shorter statement.
    if (w.size() < 3) return Fail("\"part\" takes a name and at least one sub-part");
    if (out_.parts.size() >= kMaxSubObjects || w.size() - 2 > kMaxSubObjects)
      return Fail("more than " + std::to_string(kMaxSubObjects));
    for (const PartDesc& p : out_.parts)
      if (p.name == w[1]) return Fail("part \"" + w[1] + "\" defined twice");
    for (std::size_t i = 1; i < w.size(); ++i)
      if (w[i].empty()) return Fail("an empty name");
    out_.parts.push_back({w[1], std::vector<std::string>(w.begin() + 2, w.end())});
    return true;
  }
  // Returns the index in order of definition, which is what a child stores as its parent, or -1
  // when there is no such bone.
  int FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < out_.bones.size(); ++i)
      if (out_.bones[i].name == name) return static_cast<int>(i);
    return -1;
  }
  // Ten words: the verb, the name, the parent and seven numbers. The bone is appended last, so one
  // that names itself as parent is refused, and a parent's index is always lower than its child's;
  // one forward pass over the bones meets parents first.
  bool Bone(const std::vector<std::string>& w) {
    if (!Words(w, 10)) return false;
    if (out_.bones.size() >= kMaxBones) return Fail("more than " + std::to_string(kMaxBones) + " bones");
    BoneDesc bone;
    bone.name = w[1];
    if (bone.name.empty()) return Fail("an empty name");
    if (FindBone(bone.name) >= 0) return Fail("bone \"" + bone.name + "\" defined twice");
    if (w[2] != "-") {
      bone.parent = FindBone(w[2]);
      if (bone.parent < 0) return Fail("parent \"" + w[2] + "\" not defined before");
    }
    float v[7];
    for (int i = 0; i < 7; ++i)
      if (!Number(w[3 + i], &v[i])) return false;
    bone.translation = {v[0], v[1], v[2]};
    // The quaternion is kept as given, x y z w; its length is not checked.
    bone.rotation = {v[3], v[4], v[5], v[6]};
    out_.bones.push_back(std::move(bone));
    return true;
  }
  bool SkeletonAction(const std::vector<std::string>& w) {
    if (!Words(w, 3)) return false;
    if (out_.actions.size() >= kMaxActions) return Fail("more than " + std::to_string(kMaxActions) + " actions");
    if (w[1].empty() || w[2].empty()) return Fail("an empty name");
    for (const NamedFile& a : out_.actions)
      if (a.name == w[1]) return Fail("action \"" + w[1] + "\" defined twice");
    out_.actions.push_back({w[1], w[2]});
    return true;
  }
  bool CatalogueLine(const std::vector<std::string>& w, bool action) {
    if (!Words(w, action ? 5 : 4)) return false;
    if (out_.entries.size() >= kMaxCatalogueEntries)
      return Fail("more than " + std::to_string(kMaxCatalogueEntries) + " entries");
    // Index of the human or pet word, one later in an action line because the name comes before
    // it. In "action walk pet male a.txt" at is 2, the sex is w[3] and the file w[4].
    const std::size_t at = action ? 2 : 1;
    CatalogueEntry e;
    e.action = action ? w[1] : "";
    // An empty action marks a base skeleton entry, so an action line may not have an empty name.
    if (action && e.action.empty()) return Fail("an empty name");
    if (w[at] != "human" && w[at] != "pet") return Fail("neither human nor pet: \"" + w[at] + "\"");
    if (w[at + 1] != "female" && w[at + 1] != "male") return Fail("neither female nor male: \"" + w[at + 1] + "\"");
    e.pet = w[at] == "pet";
    e.male = w[at + 1] == "male";
    e.file = w[at + 2];
    if (e.file.empty()) return Fail("an empty name");
    // Action, pet and male together form the key, so one action name may appear up to four times.
    for (const CatalogueEntry& o : out_.entries)
      if (o.action == e.action && o.pet == e.pet && o.male == e.male) return Fail("defined twice");
    out_.entries.push_back(std::move(e));
    return true;
  }

  Descriptor& out_;
  std::string reason_;
};

}  // namespace

// The kind must be one of the enumerators; the index is not checked.
const char* KindName(DescriptorKind kind) { return kKindNames[static_cast<int>(kind)]; }

bool ParseDescriptor(std::string_view text, Descriptor* out, std::string* error) {
  auto fail = [&](std::size_t line, const std::string& reason) {
    *error = "line " + std::to_string(line) + ": " + reason;
    return false;
  };
  if (text.size() > kMaxDescriptorBytes) return fail(0, "over " + std::to_string(kMaxDescriptorBytes) + " bytes");
  // The words are later read as C strings, by strtof for one, and those end at a zero byte.
  if (text.find('\0') != std::string_view::npos) return fail(0, "a zero byte");
  Descriptor result;
  Parser parser(result);
  std::vector<std::string> words;
  std::size_t number = 0, start = 0;
  bool headed = false;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // With no final newline this goes one past the size, which ends the loop too. A final newline
    // does not open another line.
    start = end + 1;
    ++number;
    // Measured before the carriage return is removed, so that byte counts towards the limit.
    if (line.size() > kMaxLineBytes) return fail(number, "over " + std::to_string(kMaxLineBytes) + " bytes");
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string reason;
    if (!SplitWords(line, &words, &reason)) return fail(number, reason);
    // The very first line has to be the heading; a blank line or a comment in its place is
    // refused.
    if (!headed) {
      if (words.size() != 2) return fail(number, "the first line is not a kind and a version");
      int kind = -1;
      for (int k = 0; k < static_cast<int>(std::size(kKindNames)); ++k)
        if (words[0] == kKindNames[k]) kind = k;
      if (kind < 0) return fail(number, "unknown kind \"" + words[0] + "\"");
      if (words[1] != "1") return fail(number, "unknown version \"" + words[1] + "\"");
      result.kind = static_cast<DescriptorKind>(kind);
      headed = true;
      continue;
    }
    const std::size_t first = line.find_first_not_of(" \t");
    // The word test comes first because a blank line leaves first at npos. The raw line is tested,
    // not words[0], so a quoted word that begins with '#' does not make a comment.
    if (words.empty() || line[first] == '#') continue;
    if (!parser.Statement(words)) return fail(number, parser.reason());
  }
  // Reached without a heading only for empty text, since any other first line either sets the kind
  // or is refused above.
  if (!headed) return fail(1, "an empty file");
  *out = std::move(result);
  return true;
}

}  // namespace headless_engine
