#pragma once
// The JSON layer of the codecs over rapidjson DOM values: what each kind of
// type writes (ToJson) and accepts (FromJson). The caller owns the document
// and its allocator; nothing here turns JSON into text or back, converts a
// text's code page, catches or logs. A failure throws one of the two
// exceptions below; what was written or read before it stays.
//
//   bool                 true / false
//   int                  a number that fits 32-bit signed (5.0 is refused)
//   signed/unsigned char, short, unsigned short
//                        a number that fits the type
//   unsigned long long   a number that fits 64-bit unsigned
//   CDynamicStreamBuf    an array of its bytes as numbers 0 to 255; reading
//                        replaces the content, and a bad item changes nothing
//   ComponentUserID      an object: "kind", "zone", "value"; reading takes the
//                        members present
//   long long, TGenericID  a number that fits 64-bit signed
//   float                a number held as a double within the float range
//                        (an integral number such as 5 is refused)
//   std::string          a string, its bytes copied
//   void*, window T*     an unsigned number holding all 64 bits
//   char[N]              a string, cut to N - 1 characters on reading
//   E[N]                 an array of N elements; reading takes the first N
//                        and leaves positions past its end as they were
//   std::vector<E>, std::list<E>
//                        an array; reading appends
//   std::set<E>          an array; reading adds what the set does not hold
//   std::map<K, V>       an array of one-member objects, each as a pair;
//                        reading adds the keys the map does not hold
//   std::pair<A, B>      an object of one member: first (a text, or a
//                        number in decimal) as its name, second as its value
//   reflected record     an object of its fields under their names, in the
//                        one field order
//
// Reading null leaves a text array, fixed array, vector, pair or record as
// it was; for the scalars it is a wrong kind like any other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "core/generic_id.h"
#include "core/reflection/type_code.h"

namespace rjson {

using Value = rapidjson::Value;
using Allocator = rapidjson::Value::AllocatorType;

// A value of the wrong kind or range. Its std::exception base is private:
// a handler must name this type (or catch everything).
class bad_value_exception : private std::exception {
 public:
  using std::exception::what;
};

// A record or member read from something that is not an object.
class bad_node_exception : private std::exception {
 public:
  using std::exception::what;
};

// The JSON form of T: To (Value& out, const T&, Allocator&) and From (const
// Value& in, T&). Specialised per kind of type below.
template <class T>
struct json_form;

template <class T>
void ToJson(Value& out, const T& value, Allocator& allocator) {
  json_form<T>::To(out, value, allocator);
}
template <class T>
void FromJson(const Value& in, T& out) {
  json_form<T>::From(in, out);
}

// The FromJson of int, of the 64-bit kinds and of std::string.
int GetInt(const Value& in);
long long GetInt64(const Value& in);
std::string GetString(const Value& in);

// The member of that name (first match, exact bytes), or null;
// bad_node_exception when object is not an object.
const Value* FindMember(const Value& object, const std::string& name);
// Appends (name, value) to object's members, moving value; nothing when
// value is null. bad_node_exception when object is not an object.
void AddMember(Value& object, const std::string& name, Value& value, Allocator& allocator);

template <>
struct json_form<bool> {
  static void To(Value& out, bool value, Allocator&) { out.SetBool(value); }
  static void From(const Value& in, bool& out);
};

template <>
struct json_form<int> {
  static void To(Value& out, int value, Allocator&) { out.SetInt(value); }
  static void From(const Value& in, int& out) { out = GetInt(in); }
};

template <>
struct json_form<long long> {
  static void To(Value& out, long long value, Allocator&) { out.SetInt64(value); }
  static void From(const Value& in, long long& out) { out = GetInt64(in); }
};

template <int N>
struct json_form<TGenericID<long long, N>> {
  static void To(Value& out, const TGenericID<long long, N>& id, Allocator&) { out.SetInt64(id.value); }
  static void From(const Value& in, TGenericID<long long, N>& out) { out.value = GetInt64(in); }
};

namespace json_detail {
// A number within [low, high]; bad_value for any other value.
long long GetIntIn(const Value& in, long long low, long long high);

// The narrow integers.
template <class T>
struct NarrowInteger {
  static void To(Value& out, T value, Allocator&) { out.SetInt(value); }
  static void From(const Value& in, T& out) {
    out = static_cast<T>(GetIntIn(in, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  }
};
}  // namespace json_detail

template <>
struct json_form<signed char> : json_detail::NarrowInteger<signed char> {};
template <>
struct json_form<unsigned char> : json_detail::NarrowInteger<unsigned char> {};
template <>
struct json_form<short> : json_detail::NarrowInteger<short> {};
template <>
struct json_form<unsigned short> : json_detail::NarrowInteger<unsigned short> {};

template <>
struct json_form<unsigned long long> {
  static void To(Value& out, unsigned long long value, Allocator&) { out.SetUint64(value); }
  static void From(const Value& in, unsigned long long& out);
};

template <>
struct json_form<CDynamicStreamBuf> {
  static void To(Value& out, const CDynamicStreamBuf& bytes, Allocator& allocator);
  static void From(const Value& in, CDynamicStreamBuf& out);
};

template <>
struct json_form<ComponentUserID> {
  static void To(Value& out, const ComponentUserID& id, Allocator& allocator);
  static void From(const Value& in, ComponentUserID& out);
};

template <>
struct json_form<float> {
  static void To(Value& out, float value, Allocator&) { out.SetDouble(value); }
  static void From(const Value& in, float& out);
};

template <>
struct json_form<std::string> {
  static void To(Value& out, const std::string& value, Allocator& allocator) {
    out.SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator);
  }
  static void From(const Value& in, std::string& out) { out = GetString(in); }
};

namespace json_detail {
std::uintptr_t GetAddress(const Value& in);
// A text of at most room characters from in; false for null; bad_value
// for any other kind.
bool GetText(const Value& in, char* text, std::size_t room);
// True for an array, false for null (nothing to read); bad_value for any
// other kind.
bool ArrayToRead(const Value& in);
// The first member of a pair's object; null for null; bad_value for any
// other kind and for an empty object.
const Value::Member* PairMember(const Value& in);
// A pair's first as a member name, and back: a text as it is, a number in
// decimal (read as a text stream reads it: leading blanks skipped, stopping
// at the first character that cannot continue it, 0 without a number).
void PairName(Value& out, const std::string& first, Allocator& allocator);
void PairName(Value& out, long long first, Allocator& allocator);
void PairFirst(const Value& name, std::string& first);
void PairFirst(const Value& name, long long& first);
// As the 64-bit reading; bad_value when the number does not fit an int.
void PairFirst(const Value& name, int& first);
// A player id (or any 64-bit id) as its number.
template <int N>
void PairName(Value& out, const TGenericID<long long, N>& first, Allocator& allocator) {
  PairName(out, first.value, allocator);
}
template <int N>
void PairFirst(const Value& name, TGenericID<long long, N>& first) {
  PairFirst(name, first.value);
}
// The record forms over the class registered under class_id, looked up on
// every call; an unregistered class writes an empty object and reads
// nothing. Reading null changes nothing; any other non-object throws
// bad_node_exception. SuperClassError passes.
void RecordToJson(Value& out, int class_id, const void* record, Allocator& allocator);
void RecordFromJson(const Value& in, int class_id, void* record);
}  // namespace json_detail

template <class T>
requires(std::is_void_v<T> || std::is_class_v<T>) struct json_form<T*> {
  static void To(Value& out, T* pointer, Allocator&) {
    out.SetUint64(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
  }
  static void From(const Value& in, T*& out) { out = reinterpret_cast<T*>(json_detail::GetAddress(in)); }
};

template <std::size_t N>
struct json_form<char[N]> {
  static void To(Value& out, const char (&text)[N], Allocator& allocator) {
    out.SetString(text, static_cast<rapidjson::SizeType>(::strnlen(text, N)), allocator);
  }
  static void From(const Value& in, char (&out)[N]) { json_detail::GetText(in, out, N - 1); }
};

template <class E, std::size_t N>
requires(!std::is_same_v<E, char>) struct json_form<E[N]> {
  static void To(Value& out, const E (&value)[N], Allocator& allocator) {
    out.SetArray();
    out.Reserve(static_cast<rapidjson::SizeType>(N), allocator);
    for (const E& element : value) {
      Value item;
      ToJson(item, element, allocator);
      out.PushBack(item, allocator);
    }
  }
  static void From(const Value& in, E (&out)[N]) {
    if (!json_detail::ArrayToRead(in)) return;
    const std::size_t n = std::min<std::size_t>(N, in.Size());
    for (std::size_t i = 0; i < n; ++i) FromJson(in[static_cast<rapidjson::SizeType>(i)], out[i]);
  }
};

namespace json_detail {
// Each element of in, default-made, read and handed to add; an element of
// the wrong kind throws with the elements before it added. Null adds none.
template <class E, class Add>
void FromJsonArray(const Value& in, Add add) {
  if (!ArrayToRead(in)) return;
  for (const Value& item : in.GetArray()) {
    E element{};
    FromJson(item, element);
    add(std::move(element));
  }
}
template <class Container>
void ToJsonArray(Value& out, const Container& value, Allocator& allocator) {
  out.SetArray();
  out.Reserve(static_cast<rapidjson::SizeType>(value.size()), allocator);
  for (const auto& element : value) {
    Value item;
    ToJson<typename Container::value_type>(item, element, allocator);
    out.PushBack(item, allocator);
  }
}
}  // namespace json_detail

template <class E>
struct json_form<std::vector<E>> {
  static void To(Value& out, const std::vector<E>& value, Allocator& allocator) {
    json_detail::ToJsonArray(out, value, allocator);
  }
  static void From(const Value& in, std::vector<E>& out) {
    json_detail::FromJsonArray<E>(in, [&out](E&& element) { out.push_back(std::move(element)); });
  }
};

template <class E>
struct json_form<std::list<E>> {
  static void To(Value& out, const std::list<E>& value, Allocator& allocator) {
    json_detail::ToJsonArray(out, value, allocator);
  }
  static void From(const Value& in, std::list<E>& out) {
    json_detail::FromJsonArray<E>(in, [&out](E&& element) { out.push_back(std::move(element)); });
  }
};

template <class E>
struct json_form<std::set<E>> {
  static void To(Value& out, const std::set<E>& value, Allocator& allocator) {
    json_detail::ToJsonArray(out, value, allocator);
  }
  static void From(const Value& in, std::set<E>& out) {
    json_detail::FromJsonArray<E>(in, [&out](E&& element) { out.insert(std::move(element)); });
  }
};

template <class K, class V>
struct json_form<std::map<K, V>> {
  static void To(Value& out, const std::map<K, V>& value, Allocator& allocator) {
    out.SetArray();
    out.Reserve(static_cast<rapidjson::SizeType>(value.size()), allocator);
    for (const auto& [key, mapped] : value) {
      Value name;
      json_detail::PairName(name, key, allocator);
      Value second;
      ToJson(second, mapped, allocator);
      Value item(rapidjson::kObjectType);
      item.AddMember(name, second, allocator);
      out.PushBack(item, allocator);
    }
  }
  static void From(const Value& in, std::map<K, V>& out) {
    json_detail::FromJsonArray<std::pair<K, V>>(
        in, [&out](std::pair<K, V>&& entry) { out.emplace(std::move(entry.first), std::move(entry.second)); });
  }
};

template <class A, class B>
struct json_form<std::pair<A, B>> {
  static void To(Value& out, const std::pair<A, B>& value, Allocator& allocator) {
    Value name;
    json_detail::PairName(name, value.first, allocator);
    Value second;
    ToJson(second, value.second, allocator);
    out.SetObject();
    out.AddMember(name, second, allocator);
  }
  // Only the first member counts.
  static void From(const Value& in, std::pair<A, B>& out) {
    const Value::Member* member = json_detail::PairMember(in);
    if (member == nullptr) return;
    json_detail::PairFirst(member->name, out.first);
    FromJson(member->value, out.second);
  }
};

template <oxa::reflection::ReflectedType T>
struct json_form<T> {
  static constexpr int kClassId = oxa::reflection::ClassType<T>::id;
  static void To(Value& out, const T& record, Allocator& allocator) {
    json_detail::RecordToJson(out, kClassId, &record, allocator);
  }
  static void From(const Value& in, T& out) { json_detail::RecordFromJson(in, kClassId, &out); }
};

}  // namespace rjson
