/*
 * Turns variant trees into one line of text, builds trees from a similar notation, and copies
 * trees with their scalar leaves made text. Writing and copying walk the tree recursively and
 * share LeafText, so both spell a value alike. Reading is a recursive descent in Parser, whose pos
 * moves forward through source across the nested calls; Fail ends it with std::invalid_argument.
 * The reader takes fewer leaf forms than the writer produces, so the two are not inverses.
 */
#include "game_command/tests/variant_tree_text.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "core/variant/variant_unknown.h"

namespace command_tests {
namespace {

// The cast is unchecked: T must be the type that belongs to the leaf's Kind and ValuePtr must not
// be null, both of which LeafText settles first.
template <class T>
const T& ValueOf(const variant& leaf) {
  return *static_cast<const T*>(leaf.ValuePtr());
}

std::string FloatText(float value) {
  char text[32];
  // to_chars writes no terminator, so the string is cut at the end it returns; 0.1f becomes 0.1.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The leaf's value as a text document would hold it; kind 0 (no text form)
// for anything else.
bool LeafText(const variant& leaf, char& kind, std::string& text) {
  // A leaf without a value has no text: Append then prints its kind number and TextCopy clones it.
  if (leaf.ValuePtr() == nullptr) return false;
  switch (leaf.Kind()) {
    case VariantKind::Bool:
      kind = 'b';
      text = ValueOf<bool>(leaf) ? "true" : "false";
      return true;
    case VariantKind::Int:
      kind = 'i';
      text = std::to_string(ValueOf<int>(leaf));
      return true;
    case VariantKind::LongLong:
      kind = 'l';
      text = std::to_string(ValueOf<long long>(leaf));
      return true;
    case VariantKind::Float:
      kind = 'f';
      text = FloatText(ValueOf<float>(leaf));
      return true;
    case VariantKind::Text:
      kind = 's';
      text = ValueOf<std::string>(leaf);
      return true;
    default: return false;
  }
}

bool IsNode(const variant& v) { return v.Kind() == VariantKind::Compound || v.Kind() == VariantKind::Array; }

void Append(std::string& out, const variant& tree) {
  for (unsigned i = 0; i < tree.Count(); ++i) {
    if (i > 0) out += ' ';
    std::string name;
    tree.NameAt(name, static_cast<int>(i));
    out += name;
    const variant* child = tree.ChildAt(static_cast<int>(i));
    char kind = 0;
    std::string text;
    if (child == nullptr) {
      out += '~';
    } else if (IsNode(*child)) {
      out += '{';
      Append(out, *child);
      out += '}';
    } else if (LeafText(*child, kind, text)) {
      out += ':';
      out += kind;
      out += kind == 's' ? "=\"" + text + "\"" : "=" + text;
    } else {
      out += ":" + std::to_string(child->Kind());
    }
  }
}

variant* TextCopy(const variant& tree) {
  if (IsNode(tree)) {
    // Kind, names and childless positions are passed on, so that the children keep their index.
    variant* node = variant_unknown::Create(tree.Kind());
    for (unsigned i = 0; i < tree.Count(); ++i) {
      std::string name;
      tree.NameAt(name, static_cast<int>(i));
      const variant* child = tree.ChildAt(static_cast<int>(i));
      node->AddChild(child != nullptr ? TextCopy(*child) : nullptr, name);
    }
    return node;
  }
  char kind = 0;
  std::string text;
  if (LeafText(tree, kind, text)) return variant_impl<0, std::string>::Make(text);
  return tree.Clone();
}

// The parser of TextTree over source from pos.
struct Parser {
  std::string_view source;
  std::size_t pos = 0;

  [[noreturn]] void Fail() const { throw std::invalid_argument("bad tree text at " + std::to_string(pos)); }
  void SkipBlanks() {
    while (pos < source.size() && source[pos] == ' ') ++pos;
  }
  bool AtNameEnd() const {
    const char c = source[pos];
    return c == '=' || c == ':' || c == '{' || c == '~' || c == ' ' || c == '}';
  }
  std::string Value() {
    if (pos < source.size() && source[pos] == '"') {
      const std::size_t end = source.find('"', pos + 1);
      if (end == std::string_view::npos) Fail();
      std::string text(source.substr(pos + 1, end - pos - 1));
      pos = end + 1;
      return text;
    }
    // An unquoted value ends only at a blank, a closing brace or the end, so a=b=c gives the text
    // b=c and a= an empty one.
    const std::size_t start = pos;
    while (pos < source.size() && source[pos] != ' ' && source[pos] != '}') ++pos;
    return std::string(source.substr(start, pos - start));
  }
  // Children until the end of source, or until '}' when nested.
  void Children(variant& node, bool nested) {
    for (SkipBlanks(); pos < source.size() && source[pos] != '}'; SkipBlanks()) {
      const std::size_t start = pos;
      while (pos < source.size() && !AtNameEnd()) ++pos;
      if (pos == source.size()) Fail();
      const std::string name(source.substr(start, pos - start));
      switch (source[pos++]) {
        case '=': node.AddChild(variant_impl<0, std::string>::Make(Value()), name); break;
        case '~': node.AddChild(nullptr, name); break;
        case ':': {
          // Int is the one typed leaf read: for n:i=5 pos steps over i= and Value returns 5, while
          // n:b=true fails.
          if (source.substr(pos, 2) != "i=") Fail();
          pos += 2;
          node.AddChild(variant_impl<0, int>::Make(std::atoi(Value().c_str())), name);
          break;
        }
        case '{': {
          variant* child = variant_unknown::Create(VariantKind::Compound);
          // Attached before it is filled, so that a Fail deeper down finds it already in the
          // parent's tree.
          node.AddChild(child, name);
          Children(*child, true);
          // The nested call stops at the closing brace or at the end of source; the end means the
          // brace is missing.
          if (pos == source.size()) Fail();
          ++pos;
          break;
        }
        default: Fail();
      }
    }
    // At the top level no brace is open, so a closing one here has no partner.
    if (pos < source.size() && !nested) Fail();
  }
};

}  // namespace

std::string TreeText(const variant& tree) {
  std::string out;
  Append(out, tree);
  return out;
}

std::unique_ptr<variant> Textified(const variant& tree) { return std::unique_ptr<variant>(TextCopy(tree)); }

std::unique_ptr<variant> TextTree(std::string_view source) {
  std::unique_ptr<variant> root(variant_unknown::Create(VariantKind::Compound));
  Parser{source}.Children(*root, false);
  return root;
}

}  // namespace command_tests
