#pragma once
// Class records of the reflection library. Every record lives in the
// registry's process-wide type map, so records registered by every module of
// the process see each other. Records are created at start-up and live for
// the process; nothing here takes a lock.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/reflection/member.h"
#include "core/reflection/type_code.h"
#include "corekit/type_map.h"

namespace oxa::reflection {

// Thrown when a class's base can be found neither by id nor by name:
// "Unable to resolve super class of " followed by the class's name.
class SuperClassError : public std::runtime_error {
 public:
  explicit SuperClassError(const std::string& class_name);
};

// Makes a new default object of a class.
using Creator = void* (*)();
// Takes an object of the base class and returns it as the class, or null.
using Cast = void* (*)(void*);

class Class : public IReflectedClass {
 public:
  // Id of a record found by name only.
  static constexpr int kNoId = -10;

  // Fills the record (a null name counts as empty) and registers it with the registry's type map. base may be a
  // Class_Holder, which the record owns until it is replaced.
  Class(const char* name, Class* base, std::uint32_t size, Creator creator, Cast cast_a, Cast cast_b, int id);
  // Leaves the type map and destroys the member records.
  virtual ~Class();
  Class(const Class&) = delete;
  Class& operator=(const Class&) = delete;

  const std::string& Name() const { return name_; }
  int Id() const { return id_; }
  std::uint32_t Size() const { return size_; }
  Creator GetCreator() const { return creator_; }
  void SetCreator(Creator creator) { creator_ = creator; }
  Cast CastA() const { return cast_a_; }
  Cast CastB() const { return cast_b_; }

  // The base class record, or null for a root class. A placeholder standing
  // for the base is replaced, on first use, by the record registered under
  // its id (unless kNoId), else under its name; throws SuperClassError when
  // neither is registered.
  Class* GetSuperClass();
  // A new default object from the creator, or null without one.
  void* NewInstance() const;

  // Member records, appended in registration order; the index by name keeps
  // the first member of a name.
  Field* AddField(std::uint32_t offset, int type_code, Class* owner, std::uint32_t access, const char* type_name,
                  const char* name, const converter_base* converter, const json_converter_base* json_converter);
  StaticField* AddStaticField(void* address, int type_code, Class* owner, std::uint32_t access, const char* type_name,
                              const char* name, const converter_base* converter);
  // Takes ownership of callable.
  Method* AddMethod(__callable__* callable, Class* owner, std::uint32_t access, const char* return_type,
                    const char* name, const char* argument_text);

  // The class's own members; base classes keep theirs.
  const std::vector<std::unique_ptr<Field>>& Fields() const { return fields_; }
  const std::vector<std::unique_ptr<StaticField>>& StaticFields() const { return static_fields_; }
  const std::vector<std::unique_ptr<Method>>& Methods() const { return methods_; }
  const Field* FindField(std::string_view name) const;
  const StaticField* FindStaticField(std::string_view name) const;
  const Method* FindMethod(std::string_view name) const;

  const char* ReflectedName() const override { return name_.c_str(); }
  int ReflectedId() const override { return id_; }
  bool IsPlaceholder() const override { return false; }

 protected:
  // A bare record of a name and an id, not yet registered.
  Class(int id, const char* name);

 private:
  template <class M>
  using Index = std::map<std::string, const M*, std::less<>>;

  std::string name_;
  Class* base_ = nullptr;
  Creator creator_ = nullptr;
  std::uint32_t size_ = 0;
  int id_;
  Cast cast_a_ = nullptr;
  Cast cast_b_ = nullptr;
  std::vector<std::unique_ptr<Field>> fields_;
  Index<Field> field_index_;
  std::vector<std::unique_ptr<StaticField>> static_fields_;
  Index<StaticField> static_field_index_;
  std::vector<std::unique_ptr<Method>> methods_;
  Index<Method> method_index_;
};

// Stands for a class known by id and name only (a base that may register
// later). Registered in the type map, where the real record replaces it;
// the lookups below never return it.
class Class_Holder final : public Class {
 public:
  Class_Holder(int id, const char* name);
  bool IsPlaceholder() const override { return true; }
};

// The record registered under that exact name (or id), or null. The type
// map is fetched from the registry on first use and kept.
Class* FindClassByName(const char* name);
Class* FindClassById(int id);

// The record registered under T's class id. Records live for the process:
// once found it is kept for T; until one is registered every call asks
// again, so that a late registration still counts.
template <ReflectedType T>
Class* FindClassOf() {
  static std::atomic<Class*> found{nullptr};
  Class* cls = found.load(std::memory_order_acquire);
  if (cls == nullptr) {
    cls = FindClassById(ClassType<T>::id);
    if (cls != nullptr) found.store(cls, std::memory_order_release);
  }
  return cls;
}

// Visits the fields of cls in registration order, then those of its base,
// up the chain: the one field order of every form of a record. visit takes a
// const Field& and returns void, or bool where false stops the walk (then
// ForEachField returns false). SuperClassError passes.
template <class Visit>
bool ForEachField(Class& cls, Visit&& visit) {
  for (Class* c = &cls; c != nullptr; c = c->GetSuperClass()) {
    for (const auto& field : c->Fields()) {
      if constexpr (std::is_void_v<decltype(visit(*field))>) {
        visit(*field);
      } else if (!visit(*field)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace oxa::reflection
