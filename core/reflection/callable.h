#pragma once
// A member function described for reflection: type codes, type names and
// codecs of its result and of each argument. The description has no invoke
// operation; code that calls a reflected method knows the concrete
// Callable<F> and takes its function.
#include <string>
#include <type_traits>
#include <vector>

#include "core/reflection/field_codecs.h"
#include "core/reflection/type_code.h"

namespace oxa::reflection {

// How a method's callable describes an argument or result type: as a field
// of that type is described, unless specialised for a type whose method
// form differs (a window pointer: 1 in fields, the window class's id + 1 in
// methods; the specialisation lies beside the widget classes' identities).
template <class T>
struct MethodTypeTraits : TypeTraits<T> {};

namespace callable_detail {
template <class R, class... A>
struct Signature {};

template <class F>
struct MemberFunction;
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...)> {
  using Of = Signature<R, A...>;
};
template <class R, class C, class... A>
struct MemberFunction<R (C::*)(A...) const> : MemberFunction<R (C::*)(A...)> {};

template <class T>
const converter_base* CodecOf() {
  if constexpr (std::is_void_v<T>)
    return nullptr;
  else
    return FieldCodecs<T>::Stream();
}
}  // namespace callable_detail

class __callable__ {
 public:
  virtual ~__callable__() = default;
  __callable__(const __callable__&) = delete;
  __callable__& operator=(const __callable__&) = delete;

  int ArgCount() const { return static_cast<int>(arg_codes_.size()); }
  const std::vector<int>& ArgTypeCodes() const { return arg_codes_; }
  const std::vector<const char*>& ArgTypeNames() const { return arg_names_; }
  const std::vector<const converter_base*>& ArgCodecs() const { return arg_codecs_; }
  // -10 and "void" without a result, whose codec is then null.
  int ReturnTypeCode() const { return return_code_; }
  const char* ReturnTypeName() const { return return_name_; }
  const converter_base* ReturnCodec() const { return return_codec_; }

  // "(" + the argument type names joined by ", " + ")"; "()" without any.
  static std::string SignatureText(const __callable__& callable);

 protected:
  // Arguments are described by their type without reference and top-level
  // const: an int const& argument is an int.
  template <class R, class... A>
  explicit __callable__(callable_detail::Signature<R, A...>)
      : return_code_(MethodTypeTraits<std::remove_cvref_t<R>>::code),
        return_name_(MethodTypeTraits<std::remove_cvref_t<R>>::Name()),
        return_codec_(callable_detail::CodecOf<std::remove_cvref_t<R>>()),
        arg_codes_{MethodTypeTraits<std::remove_cvref_t<A>>::code...},
        arg_names_{MethodTypeTraits<std::remove_cvref_t<A>>::Name()...},
        arg_codecs_{callable_detail::CodecOf<std::remove_cvref_t<A>>()...} {}

 private:
  int return_code_;
  const char* return_name_;
  const converter_base* return_codec_;
  std::vector<int> arg_codes_;
  std::vector<const char*> arg_names_;
  std::vector<const converter_base*> arg_codecs_;
};

// The callable of one member function type F: R (C::*)(A...), const or not.
template <class F>
class Callable final : public __callable__ {
 public:
  explicit Callable(F function)
      : __callable__(typename callable_detail::MemberFunction<F>::Of{}), function_(function) {}
  static Callable* Create(F function) { return new Callable(function); }

  F Function() const { return function_; }

 private:
  F function_;
};

// The callable of a member function of T without arguments or result.
template <class T>
using __callable_void0__ = Callable<void (T::*)()>;

}  // namespace oxa::reflection
