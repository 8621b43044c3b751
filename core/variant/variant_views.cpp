/*
 * Builds the child lists of the typed views and finds children by position or name. A compound
 * view holds one child per field, so a child's position equals its field's position in the
 * ForEachField walk, and names are read from the class on demand. An array view derives its names
 * from the index instead.
 */
#include "core/variant/variant_views.h"

#include "core/reflection/codec_base.h"
#include "core/text/str_to_number.h"

namespace variant_detail {

using oxa::reflection::Field;

variant* TypedNode::ChildAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

CompoundView::CompoundView(oxa::reflection::Class* cls, const void* value) : class_(cls) {
  if (cls == nullptr) return;
  oxa::reflection::ForEachField(*cls, [this, value](const Field& field) {
    const converter_base* codec = field.Converter();
    // Owned before push_back, so a reallocation that throws still frees the new child.
    std::unique_ptr<variant> child(value != nullptr ? codec->MakeVariant(field.In(value)) : codec->NewVariant());
    children_.push_back(std::move(child));
  });
}

int CompoundView::ByteSize() const {
  int total = 0;
  for (const auto& child : children_) total += child->ByteSize();
  return total;
}

int CompoundView::IndexOfName(std::string_view name) const {
  if (class_ == nullptr) return -1;
  int index = 0;
  int found = -1;
  oxa::reflection::ForEachField(*class_, [&](const Field& field) {
    // Stops at the first match; as own fields come before base fields, a field hides a base field
    // of the same name.
    if (field.Name() == name) {
      found = index;
      return false;
    }
    ++index;
    return true;
  });
  return found;
}

variant* CompoundView::ChildByName(std::string_view name) const { return ChildAt(IndexOfName(name)); }

int CompoundView::NameAt(std::string& out, int index) const {
  if (class_ == nullptr || index < 0) return -1;
  int at = 0;
  const Field* found = nullptr;
  oxa::reflection::ForEachField(*class_, [&](const Field& field) {
    if (at++ != index) return true;
    found = &field;
    return false;
  });
  if (found == nullptr) return -1;
  out = found->Name();
  return 0;
}

variant* ArrayView::ChildByName(std::string_view name) const {
  const std::string text(name);
  const long index = g_LeadingNumberOrZero<long>(text.c_str());
  // Text without digits also reads as 0, hence the exact test: "7x" and "07" both give child 7,
  // but "x" and "00" give null.
  if (index < 0 || (index == 0 && text != "0")) return nullptr;
  if (static_cast<unsigned long>(index) >= children_.size()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int ArrayView::NameAt(std::string& out, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) return -1;
  out = std::to_string(index);
  return 0;
}

}  // namespace variant_detail
