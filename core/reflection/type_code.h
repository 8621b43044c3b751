#pragma once
// Type codes and type names of reflected fields, method arguments and
// results. A reflected class or record type declares its identity once with
// KOV_REFLECTED_CLASS; every composite code and name follows from its parts:
//
//   bool -150 "bool", string -140, float -120, long long -100 (also every
//   TGenericID<long long,N>), int -60, char -20, void -10;
//   the module's own: CDynamicStreamBuf -130, ComponentUserID -110,
//   unsigned long long -90, short -80, unsigned short -70, unsigned char -40,
//   signed char -30;
//   a reflected class: its class id and its declared type name;
//   T*: the code of T plus 1 and T's name followed by "*" (void* -9,
//       const char* -19); a pointer to a class with no declared identity is
//       1 and "*", and so is a window pointer (KOV_CLIENT::TUIWnd*) in every
//       field, whether or not the window's identity is seen (methods describe
//       it otherwise, see MethodTypeTraits in callable.h);
//   std::vector<E>: the code of E plus 2, "vector<" E ">";
//   std::list<E>: E plus 3, "list<" E ">"; std::set<E>: E plus 4, "set<" E ">";
//   std::pair<A,B>: 0, "pair<" A "," B ">"; std::map<K,V>: 0, "map<" K "," V ">";
//   E[N]: 0, E "[" N "]".
#include <concepts>
#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/generic_id.h"

class CDynamicStreamBuf;
struct ComponentUserID;
namespace KOV_CLIENT {
class TUIWnd;
}

namespace oxa::reflection {

// (group << 16) | number; the numbers of a group are multiples of 10, so
// that id + 1 (a pointer) and id + 2 (a vector) name no other class.
constexpr int ClassId(int group, int number) {
  return static_cast<int>(static_cast<unsigned>(group) << 16 | static_cast<unsigned>(number));
}

// The identity of a reflected class type: `id` and `name` (the type name
// fields and signatures show). Specialised by KOV_REFLECTED_CLASS only.
template <class T>
struct ClassType {};

template <class T>
concept ReflectedType = requires {
  { ClassType<T>::id } -> std::convertible_to<int>;
  { ClassType<T>::name } -> std::convertible_to<const char*>;
};

// Code and name of one type: `code` and `Name()`, a text built once and kept
// for the process. Specialise it only for a type whose code breaks the rules
// above.
template <class T>
struct TypeTraits {};

template <class T>
concept Described = requires {
  { TypeTraits<T>::code } -> std::convertible_to<int>;
  { TypeTraits<T>::Name() } -> std::convertible_to<const char*>;
};

template <class T>
requires Described<T>
inline constexpr int TypeCode = TypeTraits<T>::code;

template <class T>
requires Described<T>
const char* TypeName() { return TypeTraits<T>::Name(); }

namespace type_detail {
template <int Code>
struct Named {
  static constexpr int code = Code;
};
}  // namespace type_detail

#define KOV_REFLECTION_FUNDAMENTAL(Type, Code, Text)   \
  template <>                                          \
  struct TypeTraits<Type> : type_detail::Named<Code> { \
    static const char* Name() { return Text; }         \
  }
KOV_REFLECTION_FUNDAMENTAL(bool, -150, "bool");
KOV_REFLECTION_FUNDAMENTAL(std::string, -140, "string");
KOV_REFLECTION_FUNDAMENTAL(float, -120, "float");
KOV_REFLECTION_FUNDAMENTAL(long long, -100, "long long");
KOV_REFLECTION_FUNDAMENTAL(int, -60, "int");
KOV_REFLECTION_FUNDAMENTAL(char, -20, "char");
KOV_REFLECTION_FUNDAMENTAL(void, -10, "void");
KOV_REFLECTION_FUNDAMENTAL(CDynamicStreamBuf, -130, "CDynamicStreamBuf");
KOV_REFLECTION_FUNDAMENTAL(ComponentUserID, -110, "ComponentUserID");
KOV_REFLECTION_FUNDAMENTAL(unsigned long long, -90, "unsigned long long");
KOV_REFLECTION_FUNDAMENTAL(short, -80, "short");
KOV_REFLECTION_FUNDAMENTAL(unsigned short, -70, "unsigned short");
KOV_REFLECTION_FUNDAMENTAL(unsigned char, -40, "unsigned char");
KOV_REFLECTION_FUNDAMENTAL(signed char, -30, "signed char");
#undef KOV_REFLECTION_FUNDAMENTAL

template <class T, int N>
struct TypeTraits<TGenericID<T, N>> : TypeTraits<T> {};

// The UI data records see the window as a forward declaration, the widget
// reflection with its identity; one pinned form keeps their fields alike.
template <>
struct TypeTraits<KOV_CLIENT::TUIWnd*> : type_detail::Named<1> {
  static const char* Name() { return "*"; }
};

template <ReflectedType T>
struct TypeTraits<T> : type_detail::Named<ClassType<T>::id> {
  static const char* Name() { return ClassType<T>::name; }
};

template <class T>
requires Described<T>
struct TypeTraits<const T> : type_detail::Named<TypeTraits<T>::code> {
  static const char* Name() {
    static const std::string text = std::string("const ") + TypeTraits<T>::Name();
    return text.c_str();
  }
};

template <class T>
requires(Described<T> || std::is_class_v<T>) struct TypeTraits<T*> {
 private:
  static constexpr bool kNamed = Described<T>;

 public:
  static constexpr int code = [] {
    if constexpr (kNamed)
      return TypeTraits<T>::code + 1;
    else
      return 1;
  }();
  static const char* Name() {
    if constexpr (kNamed) {
      static const std::string text = std::string(TypeTraits<T>::Name()) + "*";
      return text.c_str();
    } else {
      return "*";
    }
  }
};

template <class E>
requires Described<E>
struct TypeTraits<std::vector<E>> : type_detail::Named<TypeTraits<E>::code + 2> {
  static const char* Name() {
    static const std::string text = std::string("vector<") + TypeTraits<E>::Name() + ">";
    return text.c_str();
  }
};

namespace type_detail {
// "<prefix><" E ">", built once for each container type C.
template <class C, class E>
const char* ElementName(const char* prefix) {
  static const std::string text = std::string(prefix) + "<" + TypeTraits<E>::Name() + ">";
  return text.c_str();
}
}  // namespace type_detail

template <class E>
requires Described<E>
struct TypeTraits<std::list<E>> : type_detail::Named<TypeTraits<E>::code + 3> {
  static const char* Name() { return type_detail::ElementName<std::list<E>, E>("list"); }
};

template <class E>
requires Described<E>
struct TypeTraits<std::set<E>> : type_detail::Named<TypeTraits<E>::code + 4> {
  static const char* Name() { return type_detail::ElementName<std::set<E>, E>("set"); }
};

template <class K, class V>
requires(Described<K>&& Described<V>) struct TypeTraits<std::map<K, V>> : type_detail::Named<0> {
  static const char* Name() {
    static const std::string text = std::string("map<") + TypeTraits<K>::Name() + "," + TypeTraits<V>::Name() + ">";
    return text.c_str();
  }
};

template <class A, class B>
requires(Described<A>&& Described<B>) struct TypeTraits<std::pair<A, B>> : type_detail::Named<0> {
  static const char* Name() {
    static const std::string text = std::string("pair<") + TypeTraits<A>::Name() + "," + TypeTraits<B>::Name() + ">";
    return text.c_str();
  }
};

template <class E, std::size_t N>
requires Described<E>
struct TypeTraits<E[N]> : type_detail::Named<0> {
  static const char* Name() {
    static const std::string text = std::string(TypeTraits<E>::Name()) + "[" + std::to_string(N) + "]";
    return text.c_str();
  }
};

}  // namespace oxa::reflection

// Declares the identity of a reflected class type at global scope: its class
// id (group << 16 | number) and its type name, the type as spelled here
// ("KOV_CLIENT::UI_Image_Data", or "TUIButton" after a using-declaration).
#define KOV_REFLECTED_CLASS(Type, group, number)                         \
  template <>                                                            \
  struct oxa::reflection::ClassType<Type> {                              \
    static constexpr int id = ::oxa::reflection::ClassId(group, number); \
    static constexpr const char* name = #Type;                           \
  }
