#pragma once
// A node built at run time: an array (kind 14) or a compound (kind 15) of
// owned children, each with a name. A node shaped after a class record keeps
// its children for life; their values change in place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/variant/variant.h"

class variant_unknown final : public variant {
 public:
  // A new free node of kind 14 or 15 without children; null for any other
  // kind.
  static variant_unknown* Create(int kind);
  // A new compound shaped after cls: one child per field in the field order
  // of the class chain, each the field codec's new variant (null where the
  // field has no codec), named after the field. SuperClassError passes.
  static variant_unknown* CreateForClass(oxa::reflection::Class* cls);

  int Kind() const override { return kind_; }
  int ByteSize() const override;
  unsigned Count() const override { return static_cast<unsigned>(children_.size()); }
  // Exact comparison, first match.
  variant* ChildByName(std::string_view name) const override;
  variant* ChildAt(int index) const override;
  // -1 on a node shaped after a class. A compound appends the child under
  // name; an array ignores name and names the child by its index ("0",
  // "1"...). Names need not be unique.
  int AddChild(variant* child, std::string_view name) override;
  // -1 on a node shaped after a class. Replaces (destroying) the first child
  // of that name, or appends the child under name whatever the kind.
  int SetChild(variant* child, std::string_view name) override;
  // Room for count children in all, so that building a node of known size
  // moves none.
  void Reserve(unsigned count) { children_.reserve(count); }
  oxa::reflection::Class* GetClass() const override { return class_; }
  int NameAt(std::string& out, int index) const override;

 private:
  struct Child {
    std::string name;
    std::unique_ptr<variant> value;
  };

  variant_unknown(int kind, oxa::reflection::Class* cls) : class_(cls), kind_(kind) {}
  // The index of the first child of that name, or -1.
  int IndexOf(std::string_view name) const;

  std::vector<Child> children_;
  oxa::reflection::Class* class_;
  int kind_;
};
