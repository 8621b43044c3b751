#pragma once
// A name whose text is kept once for the whole process when it is longer
// than a string holds in place: the records a stage load makes by the
// thousand name a few dozen properties, and a copy of its own in each
// record was a heap block a record. Shorter texts are held in place as a
// string does; so are texts past kLongestSharedName and every new text once
// the process keeps kMostSharedNames, so that outside input cannot grow the
// kept texts past that bound. Kept texts are never freed. Shared from any
// thread: a look-up takes no lock, a new text is added under one.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace KOV_CLIENT {

inline constexpr std::size_t kLongestSharedName = 64;
inline constexpr std::size_t kMostSharedNames = 512;

class SharedName {
 public:
  // What the C++ library's string holds without a heap block of its own.
  static constexpr std::size_t kHeldInPlace = 15;

  SharedName() = default;
  // A short text is made in place at once, as a string makes it.
  SharedName(std::string_view text) : own_(text.size() <= kHeldInPlace ? text : std::string_view()) {
    if (text.size() > kHeldInPlace) Keep(text);
  }
  SharedName(const char* text) : SharedName(text != nullptr ? std::string_view(text) : std::string_view()) {}
  SharedName(const std::string& text) : SharedName(std::string_view(text)) {}
  SharedName(const SharedName& other) : own_(other.own_), text_(other.IsShared() ? other.text_ : &own_) {}
  SharedName(SharedName&& other) noexcept
      : own_(std::move(other.own_)), text_(other.IsShared() ? other.text_ : &own_) {}
  SharedName& operator=(const SharedName& other) {
    if (this != &other) {
      own_ = other.own_;
      text_ = other.IsShared() ? other.text_ : &own_;
    }
    return *this;
  }
  SharedName& operator=(SharedName&& other) noexcept {
    if (this != &other) {
      own_ = std::move(other.own_);
      text_ = other.IsShared() ? other.text_ : &own_;
    }
    return *this;
  }
  ~SharedName() = default;

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  const char* data() const { return str().data(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  // Whether the text is the process's kept one (for tests).
  bool IsShared() const { return text_ != &own_; }

  friend bool operator==(const SharedName& a, const SharedName& b) { return a.text_ == b.text_ || a.str() == b.str(); }
  friend bool operator==(const SharedName& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const SharedName& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const SharedName& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SharedName& name) { return out << name.str(); }

 private:
  // The process's text, or one of its own past the bound.
  void Keep(std::string_view text);

  std::string own_;                  // the text, unless kept for the process
  const std::string* text_ = &own_;  // own_ or the process's text
};

// The process's kept text equal to text; null for a text held in place,
// past the bound, or new once the process keeps its most.
const std::string* KeptName(std::string_view text);
// The slot of the process's table where the search for text starts (for
// tests).
std::size_t KeptNameSlot(std::string_view text);

}  // namespace KOV_CLIENT
