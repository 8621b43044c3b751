/*
 * Builds class records and finds them through the registry's type map. A constructor fills its
 * record before handing it to the map, and the Add functions put each member into an owning list
 * and a name index pointing into it. Lookups turn placeholders into null, so a base that registers
 * later stays a Class_Holder until GetSuperClass swaps it.
 */
#include "core/reflection/class.h"

#include "core/reflection/callable.h"
#include "core/registry/rumo_registry_access.h"

namespace oxa::reflection {
namespace {

// Only a map that was found is kept: while the registry or its map is null, the next call asks
// again, and lookups meanwhile report nothing registered.
ITypeMap* TypeMap() {
  static ITypeMap* map = nullptr;
  if (map == nullptr) {
    if (IRumoRegistry* registry = g_GetRumoRegistry()) map = registry->GetTypeMap();
  }
  return map;
}

// Placeholders stand for classes that are not registered: they are never
// handed out, so that nothing keeps one that its user is about to replace.
Class* Real(IReflectedClass* record) {
  return record == nullptr || record->IsPlaceholder() ? nullptr : static_cast<Class*>(record);
}

template <class M, class Index>
M* Append(std::vector<std::unique_ptr<M>>& list, Index& index, std::unique_ptr<M> member) {
  // Taken before the move empties member; it stays valid when the vector grows, since the member
  // itself does not move.
  M* added = member.get();
  list.push_back(std::move(member));
  index.emplace(added->Name(), added);  // the first member of a name stays
  return added;
}

template <class Index>
auto Find(const Index& index, std::string_view name) {
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace

SuperClassError::SuperClassError(const std::string& class_name)
    : std::runtime_error("Unable to resolve super class of " + class_name) {}

Class::Class(int id, const char* name) : name_(name != nullptr ? name : ""), id_(id) {}

Class::Class(const char* name, Class* base, std::uint32_t size, Creator creator, Cast cast_a, Cast cast_b, int id)
    : Class(id, name) {
  base_ = base;
  size_ = size;
  creator_ = creator;
  cast_a_ = cast_a;
  cast_b_ = cast_b;
  if (IRumoRegistry* registry = g_GetRumoRegistry()) registry->RegisterClass(this);
}

Class::~Class() {
  if (ITypeMap* map = TypeMap()) map->Forget(this);
  // A real base may be shared by several derived records, so only a placeholder is destroyed with
  // its owner.
  if (base_ != nullptr && base_->IsPlaceholder()) delete base_;
}

Class_Holder::Class_Holder(int id, const char* name) : Class(id, name) {
  // Registered here because during the Class constructor a virtual IsPlaceholder call would still
  // answer false.
  if (IRumoRegistry* registry = g_GetRumoRegistry()) registry->RegisterClass(this);
}

Class* Class::GetSuperClass() {
  if (base_ == nullptr || !base_->IsPlaceholder()) return base_;
  // An id of -10 goes straight to the name; otherwise the id is tried first and wins even if the
  // names differ.
  Class* found = base_->id_ != kNoId ? FindClassById(base_->id_) : nullptr;
  if (found == nullptr && !base_->name_.empty()) found = FindClassByName(base_->name_.c_str());
  // base_ still holds the placeholder here, so a later call can search again.
  if (found == nullptr) throw SuperClassError(name_);
  // Both lookups read the placeholder's id and name, so it must outlive them.
  delete base_;  // the holder leaves the type map as it goes
  base_ = found;
  return found;
}

void* Class::NewInstance() const { return creator_ != nullptr ? creator_() : nullptr; }

Field* Class::AddField(std::uint32_t offset, int type_code, Class* owner, std::uint32_t access, const char* type_name,
                       const char* name, const converter_base* converter, const json_converter_base* json_converter) {
  return Append(fields_, field_index_,
                std::make_unique<Field>(owner, access, type_name, name, type_code, offset, converter, json_converter));
}

StaticField* Class::AddStaticField(void* address, int type_code, Class* owner, std::uint32_t access,
                                   const char* type_name, const char* name, const converter_base* converter) {
  return Append(static_fields_, static_field_index_,
                std::make_unique<StaticField>(owner, access, type_name, name, type_code, address, converter));
}

Method* Class::AddMethod(__callable__* callable, Class* owner, std::uint32_t access, const char* return_type,
                         const char* name, const char* argument_text) {
  auto method = std::make_unique<Method>(owner, access, return_type, name, argument_text);
  // Set before the method is listed, so that it has its key and signature once it can be found.
  method->SetCallable(callable);
  return Append(methods_, method_index_, std::move(method));
}

const Field* Class::FindField(std::string_view name) const { return Find(field_index_, name); }
const StaticField* Class::FindStaticField(std::string_view name) const { return Find(static_field_index_, name); }
const Method* Class::FindMethod(std::string_view name) const { return Find(method_index_, name); }

Class* FindClassByName(const char* name) {
  ITypeMap* map = TypeMap();
  return map != nullptr ? Real(map->FindByName(name)) : nullptr;
}

Class* FindClassById(int id) {
  ITypeMap* map = TypeMap();
  return map != nullptr ? Real(map->FindById(id)) : nullptr;
}

}  // namespace oxa::reflection
