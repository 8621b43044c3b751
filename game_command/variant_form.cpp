/*
 * Holds each new child in a unique_ptr until the parent's AddChild answers 0, so a refused child
 * is deleted and null returned.
 */
#include "game_command/variant_form.h"

#include <memory>

namespace KOV_CLIENT::variant_form {

variant* AddChild(variant& parent, std::string_view name, variant* child) {
  std::unique_ptr<variant> owned(child);
  if (parent.AddChild(owned.get(), name) != 0) return nullptr;
  return owned.release();
}

variant* AddCompound(variant& parent, std::string_view name) {
  return AddChild(parent, name, variant_unknown::Create(VariantKind::Compound));
}

}  // namespace KOV_CLIENT::variant_form
