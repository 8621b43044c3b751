#pragma once
// The named-field variant form of the commands (GameCommandBase slots 17 and
// 18): a command as a compound whose children are its fields under fixed
// keys, for callers outside the module that hold commands as trees.
//
// A class states its form as a key table of its own fields, in the order
// they are written, returned by a static VariantKeys(); GameCommandImpl then
// writes and reads the base's keys first and these after them. A class
// without its own table has its base's form. Element records state theirs
// the same way, or are given a table where they are used:
//
//   static constexpr auto VariantKeys() {
//     using namespace variant_form;
//     using C = CoupleSendHeartCfgCmd;
//     return Keys<C>(Key("questionAddHeart", &C::questionAddHeart),
//                    Key("barHitHeartMap", &C::barHitHeartMap, MapOf("pair", Key("barHit"), Key("heart"))));
//   }
//
// Entries (member: a member pointer, or a callable giving the member):
//   Key(key, member)        a scalar (int, long long, float, bool, text or
//                           player id), or a record with VariantKeys();
//   Key(key, member, form)  the member through a form: Keys<E>(...) for a
//                           record, ListOf(...), MapOf(...), or a form of the
//                           class's own (a struct derived from Form with the
//                           Write and Read of the forms below);
//   Key(key), Key(key, form)  inside MapOf, the entry's key or mapped value;
//   an entry of the class's own: any object with Write(variant& node, const
//                           Owner&) and Read(const variant& node, Owner&) ->
//                           bool, for keys that no one member gives.
// Forms:
//   ListOf(element[, element form[, start]])  a std::vector or std::list:
//                           one child per element under the element name, a
//                           leaf (scalars) or a compound (records);
//   MapOf(element, key entry, value entry)  a std::map: one compound per
//                           entry under the element name, holding the key
//                           and the mapped value under their entries' keys.
//
// Writing adds one child per entry: a typed leaf (int 5, long long and player
// id 7, float 9, bool 0, text 11) or a compound; list and map children come
// in container order (a map's: ascending keys). A child the parent refuses
// is deleted, and the writing goes on.
//
// Reading takes text leaves only (ParseVariantText, variant_cast; a leaf of
// another kind is not read). Keys are looked up by name; list and map
// children by position, while the position is below Count (asked again after
// each element), a position without a child skipped, their names not looked
// at. An element starts at the start value (E{} unless given) and is
// appended; a map keeps the first entry of each key and what it held before.
// A key's rule when it is missing or unreadable:
//   default          the member keeps its value (a player id: ZeroWhenMissing)
//   ZeroWhenMissing  read through a value that starts at 0 (or empty) and is
//                    stored whatever the outcome
//   InPlace          read straight into the member, player ids too
//   WhenPresent      as ZeroWhenMissing, but only when the key is present
//   Required         a missing key stops the read: ReadFromVariant answers
//                    false, a list or map element is dropped; what was read
//                    before stays read
//   Replaced         (a container) emptied before its key is looked up
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/generic_id.h"
#include "core/variant/variant.h"
#include "core/variant/variant_getters.h"
#include "core/variant/variant_unknown.h"

namespace KOV_CLIENT::variant_form {

// The base of every form.
struct Form {};

template <class F>
concept IsForm = std::derived_from<F, Form>;

// Adds child under name: the child when parent took it; otherwise the child
// is deleted and null returned.
variant* AddChild(variant& parent, std::string_view name, variant* child);
// A new empty compound under name, or null when parent refuses it.
variant* AddCompound(variant& parent, std::string_view name);

template <class V>
inline constexpr bool kIsPlayerId = false;
template <int N>
inline constexpr bool kIsPlayerId<TGenericID<long long, N>> = true;

template <class V>
concept IsScalar = std::same_as<V, int> || std::same_as<V, long long> || std::same_as<V, float> ||
    std::same_as<V, bool> || std::same_as<V, std::string> || kIsPlayerId<V>;

// A scalar: a typed leaf on writing, a text leaf on reading.
template <IsScalar V>
struct Scalar : Form {
  void Write(variant& parent, std::string_view name, const V& value) const {
    AddChild(parent, name, variant_impl<0, V>::Make(value));
  }
  bool Read(const variant* node, V& value) const {
    if constexpr (std::same_as<V, std::string>) {
      variant_cast<std::string>(node, &value);
    } else if constexpr (kIsPlayerId<V>) {
      ParseVariantText<long long>(node, &value.value);
    } else {
      ParseVariantText<V>(node, &value);
    }
    return true;
  }
};

// A record through its key table: a compound of the table's keys.
template <class Table>
struct Record : Form {
  Table table;

  template <class V>
  void Write(variant& parent, std::string_view name, const V& value) const {
    if (variant* node = AddCompound(parent, name)) table.WriteInto(*node, value);
  }
  template <class V>
  bool Read(const variant* node, V& value) const {
    return node == nullptr || table.ReadFrom(*node, value);
  }
};

// "The form the value's type gives": its scalar form, or its record's table.
struct Auto : Form {};

template <class Owner, class... Entries>
struct KeyTable;

template <class V, class F>
constexpr auto FormOf(const F& form) {
  if constexpr (!std::same_as<F, Auto>) {
    if constexpr (requires { typename F::owner_type; }) {
      return Record<F>{{}, form};
    } else {
      return form;
    }
  } else if constexpr (IsScalar<V>) {
    return Scalar<V>{};
  } else {
    static_assert(
        requires { V::VariantKeys(); }, "a record without VariantKeys() needs its table");
    return Record<decltype(V::VariantKeys())>{{}, V::VariantKeys()};
  }
}

enum class Missing : std::uint8_t { kByType, kKeep, kZero, kInPlace, kWhenPresent, kRequired };

// The value itself (the entries of a map's key and mapped value).
struct Whole {
  template <class T>
  constexpr T& operator()(T& value) const {
    return value;
  }
};

// One key: where its value is, its form and its rule.
template <class Access, class F>
struct Entry {
  std::string_view key;
  Access access;
  F form;
  Missing missing = Missing::kByType;
  bool replaced = false;

  constexpr Entry ZeroWhenMissing() const { return With(Missing::kZero); }
  constexpr Entry InPlace() const { return With(Missing::kInPlace); }
  constexpr Entry WhenPresent() const { return With(Missing::kWhenPresent); }
  constexpr Entry Required() const { return With(Missing::kRequired); }
  constexpr Entry Replaced() const {
    Entry entry = *this;
    entry.replaced = true;
    return entry;
  }

  template <class Owner>
  void Write(variant& node, const Owner& owner) const {
    const auto& value = std::invoke(access, owner);
    FormOf<std::remove_cvref_t<decltype(value)>>(form).Write(node, key, value);
  }

  // False when a required part is missing.
  template <class Owner>
  bool Read(const variant& node, Owner& owner) const {
    auto& value = std::invoke(access, owner);
    using V = std::remove_cvref_t<decltype(value)>;
    if constexpr (requires { value.clear(); }) {
      if (replaced) value.clear();
    }
    const variant* child = node.ChildByName(key);
    const auto value_form = FormOf<V>(form);
    switch (RuleFor<V>()) {
      case Missing::kRequired: return child != nullptr && value_form.Read(child, value);
      case Missing::kWhenPresent:
        if (child == nullptr) return true;
        [[fallthrough]];
      case Missing::kZero: {
        V read{};
        const bool ok = value_form.Read(child, read);
        value = std::move(read);
        return ok;
      }
      default: return value_form.Read(child, value);
    }
  }

 private:
  constexpr Entry With(Missing rule) const {
    Entry entry = *this;
    entry.missing = rule;
    return entry;
  }
  template <class V>
  constexpr Missing RuleFor() const {
    if (missing != Missing::kByType) return missing;
    return kIsPlayerId<V> ? Missing::kZero : Missing::kKeep;
  }
};

// Key(key): the value itself, in its type's form.
constexpr auto Key(std::string_view key) { return Entry<Whole, Auto>{key, {}, {}}; }

// Key(key, form): the value itself, through form.
template <IsForm F>
constexpr auto Key(std::string_view key, F form) {
  return Entry<Whole, F>{key, {}, form};
}

// Key(key, member): the member, in its type's form.
template <class Access>
requires(!IsForm<Access>) constexpr auto Key(std::string_view key, Access member) {
  return Entry<Access, Auto>{key, member, {}};
}

// Key(key, member, form): the member, through form.
template <class Access, IsForm F>
constexpr auto Key(std::string_view key, Access member, F form) {
  return Entry<Access, F>{key, member, form};
}

// The key table of Owner: its entries, written in order and read in order
// until one finds a required part missing.
template <class Owner, class... Entries>
struct KeyTable : Form {
  using owner_type = Owner;
  std::tuple<Entries...> entries;

  void WriteInto(variant& node, const Owner& owner) const {
    std::apply([&](const auto&... entry) { (entry.Write(node, owner), ...); }, entries);
  }
  bool ReadFrom(const variant& node, Owner& owner) const {
    return std::apply([&](const auto&... entry) { return (entry.Read(node, owner) && ...); }, entries);
  }
};

template <class Owner, class... Entries>
constexpr KeyTable<Owner, Entries...> Keys(Entries... entries) {
  return {{}, std::tuple<Entries...>(entries...)};
}

// No start value given: E{}.
struct DefaultStart {};

// What a container holds; for a map, the pair that reading fills.
template <class C>
struct ElementType {
  using type = typename C::value_type;
};
template <class C>
requires requires { typename C::mapped_type; }
struct ElementType<C> {
  using type = std::pair<typename C::key_type, typename C::mapped_type>;
};
template <class C>
using ElementOf = typename ElementType<C>::type;

// A container: a compound of one child per element under one name.
template <class ElementForm, class Start>
struct List : Form {
  std::string_view element;
  ElementForm element_form;
  Start start;

  template <class C>
  void Write(variant& parent, std::string_view name, const C& container) const {
    variant* node = AddCompound(parent, name);
    if (node == nullptr) return;
    const auto form = FormOf<ElementOf<C>>(element_form);
    for (const auto& item : container) form.Write(*node, element, item);
  }

  template <class C>
  bool Read(const variant* node, C& container) const {
    if (node == nullptr) return true;
    using E = ElementOf<C>;
    const auto form = FormOf<E>(element_form);
    for (unsigned i = 0; i < node->Count(); ++i) {
      const variant* child = node->ChildAt(static_cast<int>(i));
      if (child == nullptr) continue;
      E item = StartValue<E>();
      if (!form.Read(child, item)) continue;
      if constexpr (requires { typename C::mapped_type; }) {
        container.emplace(std::move(item));
      } else {
        container.push_back(std::move(item));
      }
    }
    return true;
  }

 private:
  template <class E>
  E StartValue() const {
    if constexpr (std::same_as<Start, DefaultStart>) {
      return E{};
    } else {
      return E(start);
    }
  }
};

// A map entry: a compound holding its key and its mapped value.
template <class KeyEntry, class ValueEntry>
struct Pair : Form {
  KeyEntry key;
  ValueEntry value;

  template <class P>
  void Write(variant& parent, std::string_view name, const P& entry) const {
    if (variant* node = AddCompound(parent, name)) {
      key.Write(*node, entry.first);
      value.Write(*node, entry.second);
    }
  }
  template <class P>
  bool Read(const variant* node, P& entry) const {
    return node == nullptr || (key.Read(*node, entry.first) && value.Read(*node, entry.second));
  }
};

template <class ElementForm = Auto>
constexpr auto ListOf(std::string_view element, ElementForm form = {}) {
  return List<ElementForm, DefaultStart>{{}, element, form, {}};
}

template <class ElementForm, class Start>
constexpr auto ListOf(std::string_view element, ElementForm form, Start start) {
  return List<ElementForm, Start>{{}, element, form, start};
}

template <class KeyEntry, class ValueEntry>
constexpr auto MapOf(std::string_view element, KeyEntry key, ValueEntry value) {
  return List<Pair<KeyEntry, ValueEntry>, DefaultStart>{{}, element, {{}, key, value}, {}};
}

// T declares a key table of its own (not only one inherited from its base).
template <class T>
concept HasOwnKeys = requires {
  T::VariantKeys();
}
&&std::same_as<typename decltype(T::VariantKeys())::owner_type, T>;

}  // namespace KOV_CLIENT::variant_form
