#pragma once
// json_converter<T>: the JSON codec of one type, one process-wide instance
// per type (json_converter<T>::instance()), reached through field records as
// a json_converter_base. It reads and writes one member of a JSON object in
// T's form (core/codec/json.h). Stateless: any thread may use it on values
// it owns.
#include <string>

#include "core/codec/json.h"
#include "core/reflection/codec_base.h"

// The types with a JSON form.
template <class T>
concept HasJsonConverter = requires(rjson::Value& out, const rjson::Value& in, const T& value, T& target,
                                    rjson::Allocator& allocator) {
  rjson::json_form<T>::To(out, value, allocator);
  rjson::json_form<T>::From(in, target);
};

template <class T>
requires HasJsonConverter<T>
class json_converter final : public json_converter_base {
 public:
  // Set up on first use, never destroyed.
  static const json_converter& instance() {
    static const json_converter codec;
    return codec;
  }

  void WriteMember(const std::string& name, rjson::Value& object, const void* value,
                   rjson::Allocator& allocator) const override {
    rjson::Value built;
    rjson::ToJson(built, *static_cast<const T*>(value), allocator);
    rjson::AddMember(object, name, built, allocator);
  }

  void ReadMember(const std::string& name, const rjson::Value& object, void* value) const override {
    if (const rjson::Value* member = rjson::FindMember(object, name)) {
      rjson::FromJson(*member, *static_cast<T*>(value));
    }
  }

 private:
  constexpr json_converter() = default;
};
