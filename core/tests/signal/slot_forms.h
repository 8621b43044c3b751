#pragma once
// The stage's signal argument forms A to L as members of one receiver, each
// connected under a signal id of its own: a call writes its form's letter
// and the values it got, so that tests and the fuzz target see exactly what
// reached a member.
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/component_user_id.h"
#include "core/signal/slot.h"

namespace slot_forms {

struct Receiver {
  void A() { Add("A", ""); }
  void B(std::uint32_t v) { Add("B", V(v)); }
  void C(std::uint32_t v, std::uint32_t w) { Add("C", V(v) + "," + V(w)); }
  void D(bool f) { Add("D", f ? "true" : "false"); }
  void E(const char* t) { Add("E", t); }
  void F(std::uint32_t v, const char* t) { Add("F", V(v) + "," + t); }
  void G(const char* t, std::uint32_t v, std::uint32_t w) { Add("G", std::string(t) + "," + V(v) + "," + V(w)); }
  void H(std::uint32_t v, std::string t) { Add("H", V(v) + "," + t); }
  void I(std::uint32_t v, void* p) { Add("I", V(v) + "," + P(p)); }
  void J(void* p) { Add("J", P(p)); }
  void K(ComponentUserID id) { Add("K", Id(id)); }
  void L(ComponentUserID id, std::uint32_t v, std::uint32_t w, const char* t, void* p) {
    Add("L", Id(id) + "," + V(v) + "," + V(w) + "," + t + "," + P(p));
  }

  static std::string V(std::uint32_t v) { return std::to_string(v); }
  static std::string P(void* p) {
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return text;
  }
  static std::string Id(const ComponentUserID& id) {
    return std::to_string(id.kind) + "/" + std::to_string(id.zone) + "/" + std::to_string(id.value);
  }
  // "A;" for the form without values.
  void Add(const char* form, const std::string& values) {
    ++count;
    calls += std::string(form) + (values.empty() && form[0] == 'A' ? "" : "(" + values + ")") + ";";
  }

  std::string calls;
  int count = 0;
};

// Signal ids 1 to 12 are the forms A to L.
inline void ConnectAll(ISignalDispatcher& d, Receiver* r) {
  CSlot<1, Receiver>::Connect(d, r, &Receiver::A);
  CSlot<2, Receiver>::Connect(d, r, &Receiver::B);
  CSlot<3, Receiver>::Connect(d, r, &Receiver::C);
  CSlot<4, Receiver>::Connect(d, r, &Receiver::D);
  CSlot<5, Receiver>::Connect(d, r, &Receiver::E);
  CSlot<6, Receiver>::Connect(d, r, &Receiver::F);
  CSlot<7, Receiver>::Connect(d, r, &Receiver::G);
  CSlot<8, Receiver>::Connect(d, r, &Receiver::H);
  CSlot<9, Receiver>::Connect(d, r, &Receiver::I);
  CSlot<10, Receiver>::Connect(d, r, &Receiver::J);
  CSlot<11, Receiver>::Connect(d, r, &Receiver::K);
  CSlot<12, Receiver>::Connect(d, r, &Receiver::L);
}

}  // namespace slot_forms
