#pragma once
// The record of calls that the headless engine and the headless host keep
// for tests, and the text form of the values in it. Part of the control
// side: the module never includes this.
#include <string>
#include <vector>

namespace headless_engine {

// One text per call made on a recording object, in call order:
// "renderer.BeginScene", "scene1.AddObject(model3,3)", "wm.SetDisplayMode(1024,768,0)" ...
class Journal {
 public:
  // Nothing is added while switched off, and the engine counts nothing
  // either (benchmarks measure the module).
  void Add(std::string entry) {
    if (enabled_) entries_.push_back(std::move(entry));
  }
  // A fixed entry makes no text at all while switched off.
  void Add(const char* entry) {
    if (enabled_) entries_.emplace_back(entry);
  }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  // The entries that begin with prefix, in order.
  std::vector<std::string> With(const std::string& prefix) const;
  // Position of the first entry equal to entry, -1 when there is none.
  int IndexOf(const std::string& entry) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
  bool enabled_ = true;
};

// The journal's form of values: numbers in decimal (floats %g), bools 0/1,
// texts as they are (a null text "null"), pointers "set" or "null"; values
// joined by ','.
std::string FormatValue(int value);
std::string FormatValue(unsigned value);
std::string FormatValue(float value);
std::string FormatValue(bool value);
std::string FormatValue(const char* text);
std::string FormatValue(const std::string& text);
std::string FormatValue(const void* pointer);
template <class... A>
std::string FormatValues(const A&... values) {
  std::string out;
  bool first = true;  // an empty first value still gets its comma
  ((out += (first ? "" : ","), first = false, out += FormatValue(values)), ...);
  return out;
}

}  // namespace headless_engine
