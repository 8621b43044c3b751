#pragma once
// The setters behind the layout keys: each turns a property's value texts
// into the arguments of one widget operation and calls it on the target,
// when the target is of the key's widget class (or derived from it). Value
// texts are GB18030; a property with fewer values than its operation takes
// is skipped, so that nothing reads beyond the list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/cached_cast.h"
#include "host/ui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUITabContainer;

// One value text: its characters with a terminator after them, so that an
// operation taking a text gets it without a copy.
class TUIValue {
 public:
  TUIValue(const char* text) : text_(text), size_(std::strlen(text)) {}
  TUIValue(const std::string& text) : text_(text.c_str()), size_(text.size()) {}
  // text[size] is the terminator.
  TUIValue(const char* text, std::size_t size) : text_(text), size_(size) {}
  const char* c_str() const { return text_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t i) const { return text_[i]; }
  operator std::string_view() const { return {text_, size_}; }

 private:
  const char* text_;
  std::size_t size_;
};

// A property's values, in order, in one text of the list's own where each
// ends with a terminator. Filling the list again reuses its room, so that
// one list serves every property of a load.
class TUIValueList {
 public:
  TUIValueList() = default;
  TUIValueList(std::initializer_list<std::string_view> values) {
    for (std::string_view value : values) {
      starts_.push_back(static_cast<std::uint32_t>(text_.size()));
      text_.insert(text_.end(), value.begin(), value.end());
      text_.push_back('\0');
    }
    used_ = text_.size();
  }

  // The values become those of text cut at every single space: empty values
  // between adjacent spaces and after a trailing one; an empty text is one
  // empty value.
  void Split(std::string_view text) {
    used_ = text.size() + 1;
    // The room only grows: values of a load are short and of every length.
    if (text_.size() < used_) text_.resize(used_);
    starts_.clear();
    starts_.push_back(0);
    char* out = text_.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ' ') starts_.push_back(static_cast<std::uint32_t>(i + 1));
      out[i] = c == ' ' ? '\0' : c;
    }
    out[text.size()] = '\0';
  }

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  TUIValue operator[](std::size_t i) const {
    const std::size_t end = (i + 1 < starts_.size() ? starts_[i + 1] : used_) - 1;
    return TUIValue(text_.data() + starts_[i], end - starts_[i]);
  }
  TUIValue front() const { return (*this)[0]; }
  friend bool operator==(const TUIValueList& a, const TUIValueList& b) {
    return a.starts_ == b.starts_ &&
           std::string_view(a.text_.data(), a.used_) == std::string_view(b.text_.data(), b.used_);
  }

 private:
  // Every value followed by its terminator, in the first used_ bytes.
  std::vector<char> text_;
  std::size_t used_ = 0;
  std::vector<std::uint32_t> starts_;
};

class I_SetParam {
 public:
  virtual ~I_SetParam() = default;
  // controls is null when the property is applied outside a layout's load
  // (TUIFactory::ApplyPropertyGroup): then a binding binds nothing.
  virtual void Apply(TUIWnd* target, const std::string& key, const TUIValueList& values, TUIControlMap* controls) = 0;
};

// One value text as an argument of type T, the reading of the layout file:
// int, float and long long the leading number of the text or 0 (clamped to
// the type's range), bool true for exactly "true" and "True", const char*
// the text itself (valid during the call).
template <class T>
T g_LayoutValue(TUIValue text);
template <>
int g_LayoutValue<int>(TUIValue text);
template <>
float g_LayoutValue<float>(TUIValue text);
template <>
long long g_LayoutValue<long long>(TUIValue text);
template <>
bool g_LayoutValue<bool>(TUIValue text);
template <>
inline const char* g_LayoutValue<const char*>(TUIValue text) {
  return text.c_str();
}

// A window as a W: itself for TUIWnd, else through the run-time check
// (layouts cast control after control of the same few classes).
template <class W>
W* g_LayoutWidget(TUIWnd* window) {
  if constexpr (std::is_base_of_v<W, TUIWnd>) {
    return window;
  } else {
    return CachedDynamicCast<W>(window);
  }
}

// The control of id in controls, as a W; null without a map, a record or a
// control of that class.
template <class W>
W* g_LayoutControl(TUIControlMap* controls, std::string_view id) {
  if (controls == nullptr) return nullptr;
  auto it = controls->find(id);
  if (it == controls->end() || it->second == nullptr) return nullptr;
  return g_LayoutWidget<W>(it->second->control);
}

// TUISetParam_1 to TUISetParam_6: the operation of W with one to six values.
template <class W, class... V>
class TUISetParamN final : public I_SetParam {
 public:
  using Operation = void (W::*)(V...);
  explicit TUISetParamN(Operation operation) : operation_(operation) {}

  void Apply(TUIWnd* target, const std::string&, const TUIValueList& values, TUIControlMap*) override {
    if (values.size() < sizeof...(V)) return;
    W* widget = g_LayoutWidget<W>(target);
    if (widget == nullptr) return;
    Call(*widget, values, std::index_sequence_for<V...>{});
  }

 private:
  template <std::size_t... I>
  void Call(W& widget, const TUIValueList& values, std::index_sequence<I...>) {
    (widget.*operation_)(g_LayoutValue<V>(values[I])...);
  }

  Operation operation_;
};

template <class W, class A>
using TUISetParam_1 = TUISetParamN<W, A>;
template <class W, class A, class B>
using TUISetParam_2 = TUISetParamN<W, A, B>;
template <class W, class A, class B, class C>
using TUISetParam_3 = TUISetParamN<W, A, B, C>;
template <class W, class A, class B, class C, class D>
using TUISetParam_4 = TUISetParamN<W, A, B, C, D>;
template <class W, class A, class B, class C, class D, class E>
using TUISetParam_5 = TUISetParamN<W, A, B, C, D, E>;
template <class W, class A, class B, class C, class D, class E, class F>
using TUISetParam_6 = TUISetParamN<W, A, B, C, D, E, F>;

// The binding operation of W, handed the control of B the first value names.
template <class W, class B>
class TUISetParam_BindControl final : public I_SetParam {
 public:
  using Operation = void (W::*)(B*);
  explicit TUISetParam_BindControl(Operation operation) : operation_(operation) {}

  void Apply(TUIWnd* target, const std::string&, const TUIValueList& values, TUIControlMap* controls) override {
    if (values.empty()) return;
    B* bound = g_LayoutControl<B>(controls, values.front());
    if (bound == nullptr) return;
    W* widget = g_LayoutWidget<W>(target);
    if (widget != nullptr) (widget->*operation_)(bound);
  }

 private:
  Operation operation_;
};

// "BindWindow": the tab box and the page window the two values name become
// a tab of the target tab container.
class TUISetParam_TabContainer_AddTab final : public I_SetParam {
 public:
  void Apply(TUIWnd* target, const std::string& key, const TUIValueList& values, TUIControlMap* controls) override;
};

// The setter of an operation of W (declared by W or by one of its bases): a
// binding for an operation taking one window pointer, else the value setter.
template <class W, class C, class... P>
I_SetParam* g_NewSetParam(void (C::*operation)(P...)) {
  static_assert(std::is_base_of_v<C, W>, "an operation of the key's widget class");
  if constexpr (sizeof...(P) == 1 && (std::is_pointer_v<P> && ...) &&
                (std::is_base_of_v<TUIWnd, std::remove_pointer_t<P>> && ...)) {
    return new TUISetParam_BindControl<W, std::remove_pointer_t<P>...>(operation);
  } else {
    return new TUISetParamN<W, P...>(operation);
  }
}

}  // namespace KOV_CLIENT
