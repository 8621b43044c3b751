/*
 * Implements the node variant, an ordered list of named children that serves as array or compound.
 * Nodes from Create take children through AddChild and SetChild; nodes shaped after a class get
 * theirs up front, and both calls then refuse, which keeps the children in step with the fields.
 */
#include "core/variant/variant_unknown.h"

#include "core/reflection/class.h"
#include "core/reflection/codec_base.h"

variant_unknown* variant_unknown::Create(int kind) {
  if (kind != VariantKind::Array && kind != VariantKind::Compound) return nullptr;
  return new variant_unknown(kind, nullptr);
}

variant_unknown* variant_unknown::CreateForClass(oxa::reflection::Class* cls) {
  // Held by a unique_ptr so that an exception while filling frees the node.
  std::unique_ptr<variant_unknown> node(new variant_unknown(VariantKind::Compound, cls));
  if (cls != nullptr) {
    oxa::reflection::ForEachField(*cls, [&node](const oxa::reflection::Field& field) {
      // A field without a codec still gets an entry, with a null value, so later children keep
      // their positions.
      const converter_base* codec = field.Converter();
      node->children_.push_back({field.Name(), std::unique_ptr<variant>(codec ? codec->NewVariant() : nullptr)});
    });
  }
  return node.release();
}

int variant_unknown::ByteSize() const {
  int total = 0;
  for (const Child& child : children_)
    if (child.value) total += child.value->ByteSize();
  return total;
}

int variant_unknown::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A name not found gives index -1, which ChildAt turns into null.
variant* variant_unknown::ChildByName(std::string_view name) const { return ChildAt(IndexOf(name)); }

variant* variant_unknown::ChildAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<std::size_t>(index)].value.get();
}

int variant_unknown::AddChild(variant* child, std::string_view name) {
  if (class_ != nullptr) return -1;
  // An array ignores the given name and uses the position: its third child is named "2".
  std::string own_name = kind_ == VariantKind::Array ? std::to_string(children_.size()) : std::string(name);
  children_.push_back({std::move(own_name), std::unique_ptr<variant>(child)});
  return 0;
}

int variant_unknown::SetChild(variant* child, std::string_view name) {
  if (class_ != nullptr) return -1;
  if (const int index = IndexOf(name); index >= 0) {
    std::unique_ptr<variant>& slot = children_[static_cast<std::size_t>(index)].value;
    // Setting the child already held must do nothing: reset would delete it and keep the dangling
    // pointer.
    if (slot.get() != child) slot.reset(child);
  } else {
    children_.push_back({std::string(name), std::unique_ptr<variant>(child)});
  }
  return 0;
}

int variant_unknown::NameAt(std::string& out, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return -1;
  out = children_[static_cast<std::size_t>(index)].name;
  return 0;
}
