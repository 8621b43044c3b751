#pragma once
// converter<T>: the stream and variant codec of one type, one process-wide
// instance per type (converter<T>::instance()), reached through field
// records as a converter_base. It hands the value's address to the typed
// layer converter_helper<T>, which gives each kind of type its forms:
//
//   bool, int, float      1, 4, 4 bytes       variants of kinds 0, 5, 9
//   long long, TGenericID 8 bytes             kind 7
//   std::string, char[N]  u32 length, bytes, one 0 byte   kind 11
//   const char*           the same; read as a pointer into the buffer   13
//   void*, window T*      all 8 bytes of the address         kind 13
//   signed/unsigned char, short, unsigned short, unsigned long long
//                         their own width             kinds 1, 2, 3, 4, 8
//   CDynamicStreamBuf     u32 length, the bytes       kind 12
//   ComponentUserID       its 12-byte wire form       compound of 3
//   E[N]                  the N elements, no count    empty compound
//   std::pair<A, B>       first, then second          empty compound
//   std::vector<E>        u32 count, then each element     array view
//   std::list<E>, std::set<E>, std::map<K, V>
//                         u32 count, then each element (a map's: key,
//                         value)                      array view
//   reflected record      each field by its codec, no count or tag, own
//                         fields then each base's     compound view
//
// Reading past the end throws stream_error 1, a text without its 0 byte
// stream_error 2; no codec catches them.
#include <concepts>

#include "core/codec/component_user_id_codec.h"
#include "core/codec/container_codecs.h"
#include "core/codec/ordered_codecs.h"
#include "core/codec/record_codec.h"
#include "core/reflection/codec_base.h"
#include "core/stream/stream.h"
#include "core/variant/variant_getters.h"

// The types with a codec: exactly those converter_helper describes.
template <class T>
concept HasConverter = requires(COStream& out, CIStream& in, const T& value, T& target, const variant* v) {
  { converter_helper<T>::kFundamental } -> std::convertible_to<bool>;
  converter_helper<T>::Write(out, value);
  converter_helper<T>::Read(in, target);
  { converter_helper<T>::NewVariant() } -> std::convertible_to<variant*>;
  { converter_helper<T>::MakeVariant(value) } -> std::convertible_to<variant*>;
  { converter_helper<T>::FromVariant(v, &target) } -> std::convertible_to<int>;
};

template <class T>
requires HasConverter<T>
class converter final : public converter_base {
 public:
  // Set up on first use, never destroyed.
  static const converter& instance() {
    static const converter codec;
    return codec;
  }

  bool IsFundamental() const override { return Helper::kFundamental; }
  variant* NewVariant() const override { return Helper::NewVariant(); }
  variant* MakeVariant(const void* value) const override { return Helper::MakeVariant(*static_cast<const T*>(value)); }
  int FromVariant(const variant* v, void* value) const override {
    return Helper::FromVariant(v, static_cast<T*>(value));
  }
  COStream& Write(COStream& out, const void* value) const override {
    Helper::Write(out, *static_cast<const T*>(value));
    return out;
  }
  CIStream& Read(CIStream& in, void* value) const override {
    Helper::Read(in, *static_cast<T*>(value));
    return in;
  }

 private:
  using Helper = converter_helper<T>;
  constexpr converter() = default;
};
