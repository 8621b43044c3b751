#pragma once
// Declaring reflected classes. A record is declared in one block: its type's
// identity once beside the type, then its name, base, fields in order,
// static fields, methods and creator:
//
//   KOV_REFLECTED_CLASS(KOV_CLIENT::UI_Image_Data, 2000, 30);  // header
//
//   using KOV_CLIENT::UI_Image_Data;                            // registrar
//   oxa::reflection::Record<UI_Image_Data>("UI_Image_Data")
//       .Field("m_bShow", &UI_Image_Data::m_bShow)
//       .Field("m_sImage", &UI_Image_Data::m_sImage)
//       .Creator();
//
// Each field's type code, type name and codecs follow from the member's
// type. When the class is already registered (by name, or by id under
// another name, which is logged), the block adds nothing.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "core/reflection/callable.h"
#include "core/reflection/class.h"
#include "core/reflection/field_codecs.h"
#include "core/reflection/type_code.h"

namespace oxa::reflection {

// A base named by its id and type name.
struct BaseClass {
  int id;
  const char* type_name;
};

// Creates and registers the record of a class, or returns null without
// creating anything: when a record of that name exists, or when one of
// another name holds the id (logged at error level as "REFELCTION_SUPPORT
// repeat id <id> for <name> exist <other name>"). A base (when given) is the
// record registered under its id, or a new Class_Holder standing for it.
Class* RegisterReflectedClass(const char* name, int id, std::uint32_t size, const BaseClass* base, Cast cast_a,
                              Cast cast_b);

// Appends a field of type T at offset to cls with T's code, name and codecs
// and returns cls; does nothing when cls is null, so registrations chain.
// The field types are exactly the types with both codecs.
template <class T>
Class* RegisterField(Class* cls, std::uint32_t offset, const char* name, std::uint32_t access = 0) {
  static_assert(HasConverter<T> && HasJsonConverter<T>, "a field type needs a stream and a JSON codec");
  if (cls != nullptr) {
    Field* field = cls->AddField(offset, TypeCode<T>, cls, access, TypeName<T>(), name, FieldCodecs<T>::Stream(),
                                 FieldCodecs<T>::Json());
    field->SetStreamForm(PlanForm<T>::form, PlanForm<T>::size);
    field->SetWalkedRecord(WalkedRecord<T>);
  }
  return cls;
}

// The same for a value at a fixed address (a static member).
template <class T>
Class* RegisterStaticField(Class* cls, T* address, const char* name, std::uint32_t access = 0) {
  static_assert(HasConverter<T>, "a static field type needs a stream codec");
  if (cls != nullptr) {
    cls->AddStaticField(address, TypeCode<T>, cls, access, TypeName<T>(), name, FieldCodecs<T>::Stream());
  }
  return cls;
}

// Adds a member function as a method named name (its argument text is the
// callable's signature text) and returns cls; nothing when cls is null.
template <class F>
Class* RegisterMethod(Class* cls, F function, const char* name, std::uint32_t access = 0) {
  static_assert(std::is_member_function_pointer_v<F>);
  if (cls != nullptr) {
    auto* callable = Callable<F>::Create(function);
    cls->AddMethod(callable, cls, access, callable->ReturnTypeName(), name,
                   __callable__::SignatureText(*callable).c_str());
  }
  return cls;
}

// The creator of a default-constructed T.
template <class T>
void* New() {
  return new (std::nothrow) T();
}

// The cast from a polymorphic base: the object as a T, or null when it is
// none.
template <class Base, class T>
void* CastFromBase(void* object) {
  return dynamic_cast<T*>(static_cast<Base*>(object));
}

// The cast of a class that needs none.
inline void* NoCast(void*) { return nullptr; }

// The byte offset of a data member from the start of a T (the Itanium C++
// ABI represents a pointer to data member by that offset).
template <class T, class M>
std::uint32_t OffsetOf(M T::*member) {
  static_assert(sizeof member == sizeof(std::ptrdiff_t));
  return static_cast<std::uint32_t>(std::bit_cast<std::ptrdiff_t>(member));
}

// Declares class T (identity from KOV_REFLECTED_CLASS) under name, with the
// reflected base Base when given. Base must lie at the start of a T; the
// casts are CastFromBase<Base, T> for a polymorphic base, else NoCast. Each
// step does nothing when the declaration created no record.
template <class T, class Base = void>
class Record {
 public:
  explicit Record(const char* name) : record_(Declare(name)) {}

  // A field at member's place in T, which may be a member of a base of T.
  template <class M, class Owner>
  Record& Field(const char* name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "a member of the record or of one of its bases");
    M T::*own = member;
    RegisterField<M>(record_, OffsetOf(own), name);
    return *this;
  }
  template <class M>
  Record& StaticField(const char* name, M* address) {
    RegisterStaticField(record_, address, name);
    return *this;
  }
  template <class F>
  Record& Method(const char* name, F function) {
    RegisterMethod(record_, function, name);
    return *this;
  }
  Record& Creator(oxa::reflection::Creator creator = &New<T>) {
    if (record_ != nullptr) record_->SetCreator(creator);
    return *this;
  }

  // The new record, or null when this declaration created none.
  Class* Get() const { return record_; }

 private:
  static Class* Declare(const char* name) {
    constexpr int id = ClassType<T>::id;
    if constexpr (std::is_void_v<Base>) {
      return RegisterReflectedClass(name, id, sizeof(T), nullptr, &NoCast, &NoCast);
    } else {
      static_assert(std::is_base_of_v<Base, T>);
      const BaseClass base{ClassType<Base>::id, ClassType<Base>::name};
      Cast cast = &NoCast;
      if constexpr (std::is_polymorphic_v<Base>) cast = &CastFromBase<Base, T>;
      return RegisterReflectedClass(name, id, sizeof(T), &base, cast, cast);
    }
  }

  Class* record_;
};

}  // namespace oxa::reflection
