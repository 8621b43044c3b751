/*
 * Turns a ComponentUserID into a compound variant of three children and fills an id back from such
 * a variant. Reading goes by child position and ignores the names, so the order of the AddChild
 * calls must match the ChildAt indexes.
 */
#include "core/codec/component_user_id_codec.h"

#include <memory>

#include "core/variant/variant_unknown.h"

variant* converter_helper<ComponentUserID>::NewVariant() { return MakeVariant(ComponentUserID()); }

variant* converter_helper<ComponentUserID>::MakeVariant(const ComponentUserID& id) {
  // Owns the node until release, so an exception while a child is made or added does not leak it.
  std::unique_ptr<variant_unknown> node(variant_unknown::Create(VariantKind::Compound));
  node->AddChild(variant_impl<0, unsigned short>::Make(id.kind), "kind");
  node->AddChild(variant_impl<0, unsigned short>::Make(id.zone), "zone");
  node->AddChild(variant_impl<0, long long>::Make(id.value), "value");
  return node.release();
}

int converter_helper<ComponentUserID>::FromVariant(const variant* v, ComponentUserID* out) {
  if (v == nullptr) return -1;
  const unsigned count = v->Count();
  int result = 0;
  if (count > 0) result = converter_helper<unsigned short>::FromVariant(v->ChildAt(0), &out->kind);
  if (result == 0 && count > 1) result = converter_helper<unsigned short>::FromVariant(v->ChildAt(1), &out->zone);
  if (result == 0 && count > 2) {
    // Read into a local first, so a failed conversion leaves out->value as it was.
    long long value = 0;
    result = converter_helper<long long>::FromVariant(v->ChildAt(2), &value);
    if (result == 0) out->value = value;
  }
  return result;
}
