#pragma once
// Records with a field of every codec type, declared the way the system's
// records are: one identity line per type and one declaration block. Shared
// by the codec tests and the record reader's fuzz target.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/generic_id.h"
#include "core/reflection/register.h"

namespace codec_samples {

struct Window {};  // a window class without identity; fields point to it

struct Inner {
  int x = 0;
  std::string label;
  friend bool operator==(const Inner&, const Inner&) = default;
};

struct Empty {  // a record without fields
  friend bool operator==(const Empty&, const Empty&) = default;
};

struct Unregistered {  // declared, never registered
  int never = 0;
  friend bool operator==(const Unregistered&, const Unregistered&) = default;
};

struct Base {
  std::string name;
  float scale = 0;
  // Pairs and fixed arrays have no variant form: the last fields of the
  // chain, so that a fill by position reaches everything else first.
  std::vector<std::pair<std::string, bool>> switches;
  std::vector<std::pair<long long, TGenericID<long long, 2>>> scores;
  long long slots[64] = {};
  TGenericID<long long, 2> seats[64] = {};
  friend bool operator==(const Base&, const Base&) = default;
};

struct Sample : Base {
  bool flag = false;
  int count = 0;
  long long big = 0;
  float ratio = 0;
  std::string text;
  char tag[13] = {};
  TGenericID<long long, 1> account;
  TGenericID<long long, 2> player;
  TGenericID<long long, 3> clan;
  void* handle = nullptr;
  Window* window = nullptr;
  Inner inner;
  std::vector<int> numbers;
  std::vector<long long> bigs;
  std::vector<bool> bits;
  std::vector<std::string> words;
  std::vector<TGenericID<long long, 2>> players;
  std::vector<Inner> inners;
  std::vector<Empty> empties;
  friend bool operator==(const Sample&, const Sample&) = default;
};

}  // namespace codec_samples

KOV_REFLECTED_CLASS(codec_samples::Inner, 9500, 10);
KOV_REFLECTED_CLASS(codec_samples::Empty, 9500, 20);
KOV_REFLECTED_CLASS(codec_samples::Unregistered, 9500, 30);
KOV_REFLECTED_CLASS(codec_samples::Base, 9500, 40);
KOV_REFLECTED_CLASS(codec_samples::Sample, 9500, 50);

namespace codec_samples {

// Registers Inner, Empty, Base and Sample once for the process.
inline void RegisterSampleRecords() {
  [[maybe_unused]] static const bool registered = [] {
    using oxa::reflection::Record;
    Record<Inner>("Inner").Field("x", &Inner::x).Field("label", &Inner::label).Creator();
    Record<Empty>("Empty").Creator();
    Record<Base>("Base")
        .Field("name", &Base::name)
        .Field("scale", &Base::scale)
        .Field("switches", &Base::switches)
        .Field("scores", &Base::scores)
        .Field("slots", &Base::slots)
        .Field("seats", &Base::seats)
        .Creator();
    Record<Sample, Base>("Sample")
        .Field("flag", &Sample::flag)
        .Field("count", &Sample::count)
        .Field("big", &Sample::big)
        .Field("ratio", &Sample::ratio)
        .Field("text", &Sample::text)
        .Field("tag", &Sample::tag)
        .Field("account", &Sample::account)
        .Field("player", &Sample::player)
        .Field("clan", &Sample::clan)
        .Field("handle", &Sample::handle)
        .Field("window", &Sample::window)
        .Field("inner", &Sample::inner)
        .Field("numbers", &Sample::numbers)
        .Field("bigs", &Sample::bigs)
        .Field("bits", &Sample::bits)
        .Field("words", &Sample::words)
        .Field("players", &Sample::players)
        .Field("inners", &Sample::inners)
        .Field("empties", &Sample::empties)
        .Creator();
    return true;
  }();
}

// A Sample with a distinct value in every field.
inline Sample FilledSample() {
  Sample s;
  s.name = "base name";
  s.scale = 2.5f;
  s.switches = {{"on", true}, {"off", false}};
  s.scores = {{-5, TGenericID<long long, 2>(9)}};
  for (int i = 0; i < 64; ++i) {
    s.slots[i] = (1LL << 40) + i;
    s.seats[i] = TGenericID<long long, 2>(-i);
  }
  s.flag = true;
  s.count = -7;
  s.big = 1LL << 50;
  s.ratio = 0.25f;
  s.text = "text";
  std::copy_n("tag-12chars!", 12, s.tag);
  s.account = TGenericID<long long, 1>(11);
  s.player = TGenericID<long long, 2>(22);
  s.clan = TGenericID<long long, 3>(33);
  s.handle = reinterpret_cast<void*>(0xFFFFFFFF80000010ULL);  // the high half matters
  s.window = reinterpret_cast<Window*>(0x1234567890ULL);
  s.inner = {42, "inner"};
  s.numbers = {1, -2, 3};
  s.bigs = {1LL << 33};
  s.bits = {true, false, true};
  s.words = {"a", "", "word"};
  s.players = {TGenericID<long long, 2>(5), TGenericID<long long, 2>(6)};
  s.inners = {{1, "one"}, {2, "two"}};
  s.empties = {{}, {}};
  return s;
}

}  // namespace codec_samples
